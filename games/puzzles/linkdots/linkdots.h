#pragma once
// Link The Dots: a grid of hexagon dots with a few coloured path starts; the player drags a path out
// of each start through neighbouring dots until every dot is covered. Multi dots are passed twice,
// portals carry a path to their partner, disabled dots are greyed and removed ones hidden. Levels
// come from the level text "Levels.txt"; the level reached is kept in "currentLevel", and after the
// last level a random one follows.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/puzzles/linkdots/linkdots_levels.h"

namespace games::CTemplate {

// The level text the game ships with.
std::string_view ShippedLevelText();

class GameManager;

// The level store on the game's root.
class LevelManager : public engine::Behaviour {
public:
    static engine::Ref<LevelManager> instance;

    std::string m_LevelFile;  // the level text; empty: none assigned
    bool hasLevelFile = false;
    std::vector<Level> m_Levels;

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

    // Every level of the text; none (and an error line) when the text breaks its rules. No text
    // assigned gives an empty list.
    std::optional<std::vector<Level>> GetAllLevels() const;
};

// One dot of the board: its parts and what the paths have done to it.
class Dot {
public:
    explicit Dot(engine::GameObject* object);

    engine::Ref<engine::GameObject> dot;
    engine::Ref<engine::GameObject> Sprite, Fade, Portal, Ring, Multi;
    std::vector<engine::Ref<engine::GameObject>> Lines;
    engine::Ref<engine::Transform> tempLine;
    engine::Ref<engine::GameObject> Line;  // the line group
    std::shared_ptr<engine::Sprite> m_CircleEnabled, m_CircleRing, m_CircleDisabled;
    engine::Vector3 activeScale{1, 1, 1}, inactiveScale{0.8f, 0.8f, 1};
    std::vector<engine::Color> m_CurrentColors;
    std::vector<engine::Ref<engine::GameObject>> m_CurrentLinkedDots;
    bool portal = false, multiConnector = false, linked = false, active = true;
    Dot* endOfPortal = nullptr;
    int m_CurIndex = 0;
    int m_MultiIndex = 0;

    engine::GameObject* GetDotObject() const { return dot.get(); }
    bool isPortal() const { return portal; }
    bool isActive() const { return active; }
    bool isLinked() const { return linked; }
    bool isMultiConnector() const { return multiConnector; }
    engine::Vector2 localPosition() const;

    void ConnectDot(engine::Color colour);
    void LinkDot(engine::Color colour, Dot* next);
    void DisconnectDot();
    void SetAsMulti();
    void SetAsPortal(Dot* partner);
    void SetActive(bool on);
    void SetColor(engine::Color colour);
    void SetLineColor(engine::Color colour);
    void RotateLine(engine::GameObject* line, engine::GameObject* linked);
    // The passes a dot can hold: one, two for a multi dot.
    int Slots() const { return static_cast<int>(m_CurrentColors.size()); }

private:
    void ShowSprite();
};

// One coloured path: its dots behind the head, its head and its colour.
class Connector {
public:
    Connector(Dot* start, engine::Color colour, GameManager* manager);

    std::vector<Dot*> m_Dots;
    Dot* m_ConnectorDot = nullptr;
    engine::Color m_DotsColor;
    int m_Index = 0;
    engine::Vector2 m_DotPosition, MouseCanvasPosition;
    float Distance = 0.f;
    GameManager* m_GameManagerInstance = nullptr;

    bool IsClicked(engine::Vector2 pointer);
    void OnDrag(engine::Vector2 pointer);
    bool isConnector(const Dot* dot) const;
    void ConnectDot(Dot* next);
    void ResetPosition(int k);
};

class GameManager : public engine::Behaviour {
public:
    static engine::Ref<GameManager> instance;
    static constexpr float kNextLevelDelay = 1.f;
    static constexpr float kLineLengthenDelay = 1.f;

    // Designer-set.
    engine::Ref<engine::AudioSource> tapSound, completeSound;
    engine::Ref<engine::GameObject> nextLevelBtn, tapToNext, linesParent;
    engine::Ref<engine::GameObject> endingParticles;  // a HexBurst
    std::vector<engine::Ref<engine::Image>> BGs;
    int m_DotsXY = 7;
    float m_CurRadiusXY = 0.f;
    float m_MaxRadiusXY = 200.f;
    engine::Ref<engine::RectTransform> m_Canvas;
    engine::Ref<engine::GameObject> m_GridOverlay;
    engine::Ref<engine::Transform> m_GridParent, m_LinesParent;
    engine::Ref<engine::GameObject> m_DotPrefab;
    engine::Ref<engine::Text> m_LevelText;

    bool m_OffsetYAxis = false;
    std::vector<std::shared_ptr<Dot>> m_Dots;
    std::vector<std::shared_ptr<Connector>> m_Connectors;
    engine::Color m_GradientTopColor, m_GradientBottomColor;
    std::vector<Level> m_Levels;
    int m_CurLevel = 0;
    int m_Index = 0;
    std::vector<engine::Ref<engine::GameObject>> myDots;
    bool allLinked = false;
    int completions = 0;  // times the completion effects ran

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetRadius();
    void LoadLevel(const Level& level);
    bool IsConnectionCompleted();
    void CompletionEffects();
    void GoToNextLevelWithDelay();
    void GoToNextLevel();
    Dot* GetNearestDot(engine::Vector2 head, engine::Vector2 pointer, float distance) const;

    // The pointer on the board, in the board's own units.
    engine::Vector2 CanvasPosition(engine::Vector2 screen) const;
    void OnPointerDown(engine::Vector2 screen);
    void OnPointerDrag(engine::Vector2 screen);
    Dot* DotAt(int index) const;

private:
    void ShowLevel(int index);
};

// The head marker's ripple: each time it is shown it swells out from the head and fades away.
class FadePulse : public engine::Behaviour {
public:
    float seconds = 0.45f;
    float from = 0.5f, to = 1.5f;

    void OnEnable() override;
    void Update() override;
    float progress() const { return t_ / seconds; }

private:
    float t_ = 0.f;
};

// The sparkles that burst over a solved board: hexagon flakes thrown out from the middle.
class HexBurst : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> flakes;
    std::vector<engine::Color> colours;
    float duration = 1.4f;

    void Play();
    bool isPlaying() const { return t_ < duration; }
    void Update() override;

private:
    struct Flight {
        engine::Vector2 velocity;
        float spin = 0.f;
    };
    std::vector<Flight> flights_;
    float t_ = 1e9f;
};

}  // namespace games::CTemplate
