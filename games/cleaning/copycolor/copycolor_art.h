#pragma once
// Copy the colours: the pictures and sounds of the game's frame (the drawing cards, the paint
// buttons, the pointing hand, confetti, the jingles); the colouring pictures themselves come from
// the level pack.
#include <memory>
#include <string>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::copycolor::art {

// A soft pastel backdrop with faint dots.
std::shared_ptr<engine::Sprite> Backdrop();
// A white card with rounded corners and a soft shadow (nine-sliced).
std::shared_ptr<engine::Sprite> Card();
// The palette's tray.
std::shared_ptr<engine::Sprite> Tray();
// A paint button: a white rim with a shadow (the button's own image) ...
std::shared_ptr<engine::Sprite> ButtonRim();
// ... the paint inside it, white so the colour tints it, shaded like a wet blob ...
std::shared_ptr<engine::Sprite> PaintBlob();
// ... and its gloss.
std::shared_ptr<engine::Sprite> Gloss();
// A cartoon hand pointing up and to the left; its pivot is the fingertip.
std::shared_ptr<engine::Sprite> Hand();
engine::Vector2 HandPivot();
// A scrap of confetti paper.
std::shared_ptr<engine::Sprite> Confetti();

void DrawIcon(engine::Painter& p);

// Sounds.
std::shared_ptr<engine::AudioClip> CorrectSound();
std::shared_ptr<engine::AudioClip> WrongSound();
std::shared_ptr<engine::AudioClip> ClickSound();
std::shared_ptr<engine::AudioClip> CompleteJingle(int variant);
std::shared_ptr<engine::AudioClip> Announcement(int variant);
// The picture's own little tune, played with its name when it is complete.
std::shared_ptr<engine::AudioClip> NameTune(const std::string& name, const std::string& kind);

}  // namespace games::copycolor::art
