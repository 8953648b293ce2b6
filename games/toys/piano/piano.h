#pragma once
// Piano: a full 88-key keyboard (A0 to C8) played with up to ten fingers, in landscape, drawn with
// the immediate-mode GUI: a header band with a scroll slider, a sustain button and three instrument
// buttons. Every key plays its instrument's one sample pitch-shifted by semitones, on two voices of
// its own used in turn, so a key struck again starts a fresh note while its last one is damped.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/ui/gui.h"
#include "engine/ui/rect_transform.h"

namespace games::piano {

class PianoTouchScript : public engine::GuiBehaviour {
public:
    static constexpr int kKeys = 88;
    static constexpr int kWhite = 52;
    static constexpr int kBlack = 36;
    static constexpr int kFingers = 10;

    // Designer-set.
    int movedowntopbar = 0;
    bool hidesustain = false;
    std::shared_ptr<engine::AudioClip> Instrument1, Instrument2, Instrument3;
    int Inst1Offset = -22, Inst2Offset = -12, Inst3Offset = -21;
    float Vol1 = 0.4f, Vol2 = 0.5f, Vol3 = 0.5f;
    float NoteOffVol = 0;
    std::shared_ptr<engine::Texture> Header, WhiteKey, WhiteKeyDown, BlackKey, BlackKeyDown;
    std::shared_ptr<engine::Texture> SustainButton_1, SustainButton_2;
    std::shared_ptr<engine::Texture> Inst1Button_1, Inst1Button_2, Inst2Button_1, Inst2Button_2, Inst3Button_1,
        Inst3Button_2;
    engine::GUIStyle style;  // the slider's thumb
    engine::GUIStyle track;  // the slider's groove
    // Where the voice objects live: inside the toy's tree, so they go with it.
    engine::Ref<engine::GameObject> voiceRoot;
    // The kit's home button at the top left: the scroll slider starts clear of it.
    engine::Ref<engine::RectTransform> homeButton;

    // Computed.
    float H = 0, W = 0;
    float vSliderValue = 20;
    float keys = vSliderValue;
    int yOffset = 0;
    bool sustain = true;
    int OctaveOffset = Inst1Offset;
    int TransposeOffset = 0;
    std::array<engine::Vector2, kFingers> fingerPos{};
    float hSliderValue = 1150;
    float CurrentVol = Vol1;
    bool inst1 = true, inst2 = false, inst3 = false;
    std::vector<engine::Ref<engine::AudioSource>> Sounds1, Sounds2;
    std::array<engine::Rect, kWhite> Rects{};
    std::array<engine::Rect, kKeys> topRects{};
    std::array<engine::Rect, kKeys> playRects{};
    std::array<bool, kKeys> playedSound{};
    std::array<int, kKeys> note{};
    std::vector<engine::Ref<engine::GameObject>> voices;
    bool opened = false;  // the voices and the layout are made

    // The scroll slider's place (GUI coordinates, y down): in the header, right of the home button.
    engine::Rect SliderRect() const;

    static const std::array<int, kBlack> values1;
    static const std::array<float, kWhite> values2;
    static const std::array<int, kKeys> pitches1;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    void ResetToPotrait();
    void ClearAllSounds();
    void MouseUpMethod();

    // The pitch factor key k plays at now.
    float PitchOf(int key) const;
    // Whether a point (GUI pixels, y down) lies in one of the key's touch zones.
    bool KeyHolds(int key, engine::Vector2 p) const;
    void Strike(int key);

private:
    engine::Routine Opening();
    void Release(int key);
    void ChooseInstrument(int n);
    void TakeOverSettings();

    bool started_ = false;  // a later switch-on takes the settings again
};

}  // namespace games::piano
