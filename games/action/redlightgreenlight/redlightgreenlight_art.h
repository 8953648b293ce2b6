#pragma once
// Red light, green light's pictures and sounds, drawn and synthesized by code: the sandy yard with
// its finish line and tree, the doll's dress and her three head views, the runners in their
// numbered tracksuits (standing, running away, running towards the viewer), the doll's song and the
// race's sounds.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::redlightgreenlight::art {

inline const engine::Color kSand(0.86f, 0.72f, 0.5f);
inline const engine::Color kTracksuit(0.1f, 0.5f, 0.42f);
inline const engine::Color kDress(0.95f, 0.5f, 0.12f);
inline const engine::Color kLine(0.85f, 0.1f, 0.15f);
inline constexpr float kFinishY = 4.6f;  // the finish line's world height

std::shared_ptr<engine::Sprite> Yard();  // 10.8 x 19.2 units, the whole view
std::shared_ptr<engine::Sprite> DollBody();
std::shared_ptr<engine::Sprite> DollHead(int view);  // 0 front, 1 side, 2 back
// A runner: facing away (running up the yard) or towards the viewer; step -1..1 swings the legs.
std::shared_ptr<engine::Sprite> Runner(bool front, int frame, int number);
std::shared_ptr<engine::Sprite> Standing(int number);
inline constexpr int kRunFrames = 4;
std::shared_ptr<engine::Sprite> ButtonFace();

std::shared_ptr<engine::AudioClip> Song();
std::shared_ptr<engine::AudioClip> Warning();
std::shared_ptr<engine::AudioClip> Alert();
std::shared_ptr<engine::AudioClip> Eliminated();
std::shared_ptr<engine::AudioClip> Complete();
std::shared_ptr<engine::AudioClip> Cheering();
std::shared_ptr<engine::AudioClip> Fail();

// The home tile: the doll over the yard with a runner before her.
void DrawIcon(engine::Painter& p);

}  // namespace games::redlightgreenlight::art
