#pragma once
// Pot the ball: a small pool table with six coloured pockets. Tilting the phone tilts the table's
// gravity; every ball must roll into the pocket of its own colour. One ball in a wrong pocket ends the
// rack with the oops dialog; all balls potted right win it. The start dialog picks 1, 3 or 6 balls or a
// custom count; every rack brings the next table background. A first-run tutorial pages through the
// rules on a page-snapping scroll view.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace games::pottheball {

// The six colours, in the order of the pockets.
struct PoolColour {
    const char* pocket;      // the pocket object's name
    const char* pocketTag;   // the pocket trigger's tag
    const char* ballTag;     // the tag of a ball of this colour
    engine::Vector2 offset;  // the trigger's offset in its pocket
};
inline constexpr int kColourCount = 6;
extern const PoolColour kPoolColours[kColourCount];
inline constexpr float kPocketRadius = 32.38808f;
inline constexpr int kRackSize = 9;
inline constexpr float kTiltGravity = 50.f;
inline constexpr float kPotDelay = 0.3f;
inline constexpr float kNextRackDelay = 0.5f;
inline constexpr const char* kTutorialShownKey = "IsPoolGameTutorialShown";
inline constexpr const char* kBackgroundKey = "poolGameBG";

// The colour index of a ball or pocket tag, -1 for any other tag.
int ColourOfBallTag(const std::string& tag);
int ColourOfPocketTag(const std::string& tag);
// The balls a difficulty puts in play; a custom count comes from the slider.
int BallsFor(const std::string& toggleName, int customCount);
// "Play with 1 ball", "Play with 4 balls".
std::string CustomCountLabel(int count);
// A stored background index brought inside the backgrounds there are (0 when there are none).
int WrapBackground(int stored, int count);

// Widens a perspective camera's view on screens wider than 9:16 and moves it along its parent's depth
// axis so the scene keeps its size on the screen; once, when it first runs.
class ResolutionBasedCameraHandler : public engine::Behaviour {
public:
    static constexpr float kReferenceAspect = 0.5625f;
    engine::Ref<engine::Camera> mainCamera;
    float defaultFOV = 55.f;
    float defaultCameraDistance = 10.f;
    float maxFOV = 75.f;
    std::function<void()> onComplete;

    void Start() override { AdjustCameraZ(); }
    void AdjustCameraZ();
};

// A scroll view turned pager: its content's children are pages side by side; after a drag the content
// glides to the nearest page, or one on after a fast swipe.
class ScrollSnapRect_PoolGame : public engine::Behaviour,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10.f;
    engine::Ref<engine::Button> prevButton, nextButton;
    std::shared_ptr<engine::Sprite> unselectedPage, selectedPage;
    engine::Ref<engine::Transform> pageSelectionIcons;
    std::vector<engine::Ref<engine::GameObject>> circleDots;

    int _fastSwipeThresholdMaxLimit = 0;
    engine::Ref<engine::ScrollRect> _scrollRectComponent;
    engine::Ref<engine::RectTransform> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    engine::Vector2 _lerpTo;
    std::vector<engine::Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0.f;
    engine::Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<engine::Ref<engine::Image>> _pageSelectionImages;

    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void NextScreen();
    void PreviousScreen();
    void SetPage(int page);
    void LerpToPage(int page);
    int GetNearestPage() const;

private:
    void SetPagePositions();
    void InitPageSelection();
    void SetPageSelection(int page);
    void ShowDots();
    bool started_ = false;
};

// A black cover over the screen that fades away whenever it is switched on.
class FadeInScreen : public engine::Behaviour {
public:
    float seconds = 0.5f;
    engine::Ref<engine::Image> cover;
    void OnEnable() override;
    void Restart();
};

// On each ball.
class poolGameScript : public engine::Behaviour {
public:
    bool shouldCheckCollission = true;
    engine::Ref<engine::AudioSource> clack;

    void OnEnable() override { shouldCheckCollission = true; }
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    int colour() const;

private:
    engine::Routine Potted();
    engine::Routine WrongPocket();
};

class poolGameFunctionalities : public engine::Behaviour {
public:
    static engine::Ref<poolGameFunctionalities> instance;

    // Designer-set, filled by the template.
    std::vector<std::shared_ptr<engine::Sprite>> BGs;
    engine::Ref<engine::SpriteRenderer> background;
    std::vector<engine::Ref<engine::Toggle>> myToggles;
    engine::Ref<engine::GameObject> customSlider;
    engine::Ref<engine::GameObject> gamePlayBtn;
    engine::Ref<engine::Text> sliderTextValue;
    engine::Ref<engine::GameObject> startingGameDialog;
    std::vector<engine::Ref<engine::GameObject>> myBalls;
    std::vector<engine::Ref<engine::GameObject>> instantiatedBalls;
    std::vector<engine::Vector2> ballPositions;
    engine::Ref<engine::GameObject> ballParent;
    engine::Ref<engine::Slider> customSliderValue;
    engine::Ref<engine::GameObject> levelCompleteParticles;
    engine::Ref<engine::GameObject> settingsBtn;
    engine::Ref<engine::GameObject> tapToNextText;
    engine::Ref<FadeInScreen> fadeInScreen;
    std::string toggleName = "easyToggle";
    engine::Ref<engine::GameObject> tutorialDialog;
    engine::Ref<engine::GameObject> oopsDialog;
    engine::Ref<engine::GameObject> playBtnTemplate;  // "playBtnCustomPotBall"
    engine::Ref<engine::GameObject> tapToContinoueBtn;
    engine::Ref<engine::AudioSource> winSound;

    std::vector<engine::Ref<engine::CircleCollider2D>> _pocketColliders;
    engine::Ref<engine::GameObject> _playBtn;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void easyMode(engine::Toggle* toggle) { FixedMode(toggle, 1); }
    void mediumMode(engine::Toggle* toggle) { FixedMode(toggle, 3); }
    void hardMode(engine::Toggle* toggle) { FixedMode(toggle, 6); }
    void customMode(engine::Toggle* toggle);
    void gameModeToggle(engine::Toggle* toggle);
    void getCunstomSliderValue(engine::Slider* slider);
    void playBtnFun();
    void settingBtnFun();
    void dissbalePanel(engine::GameObject* panel);
    void setActiveFalseTutorial2(engine::GameObject* page);
    void TapToContinueBtn();
    bool getChildState() const;

    // What a ball reports.
    void BallPotted();
    void WrongPot();
    // The world's gravity from the tilt, through the settings the game gives back when it is left.
    void Tilt(engine::Vector2 gravity);

    int ballsInPlay() const;
    int backgroundShown = 0;

private:
    void FindPockets();
    void ShowPlayButtonUnderDialog();
    void BackgroundStep();
    void PulseTapText();
    void CreateBalls();
    void DestroyBalls();
    void SwitchOnBalls(int count);
    void SwitchOffBalls();
    void SetSimulated(bool on);
    void FixedMode(engine::Toggle* toggle, int count);
    engine::Routine NextRack();
    engine::Vector3 tapTextScale_{1, 1, 1};
};

}  // namespace games::pottheball
