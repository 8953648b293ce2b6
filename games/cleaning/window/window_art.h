#pragma once
// The window game's pictures and sounds, made by code: five room walls with their window frames
// (the three panes cut out), five views behind the glass (the last a rainbow sky), the grime of a
// dirty pane, a glass glint, the sponge and its bucket, the buttons, the rub and foam loops.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::window::art {

inline constexpr float kViewWidth = 10.8f, kViewHeight = 19.2f;
inline constexpr int kWindowStyles = 5;
inline constexpr int kViews = 5;
// The three panes, in world units: centres at x = -kPaneStep, 0, kPaneStep and y = kPaneY.
inline constexpr float kPaneStep = 3.f, kPaneY = 1.f, kPaneWidth = 2.7f, kPaneHeight = 8.f;

// The wall of a room with its window frame: opaque except where the panes are.
std::shared_ptr<engine::Sprite> WindowWall(int style);
// What is seen through the glass.
std::shared_ptr<engine::Sprite> View(int index);
// A dirty pane: haze, drips, smudges and specks (the paint layer's start state).
std::shared_ptr<engine::Texture2D> Grime();
std::shared_ptr<engine::Sprite> Glint();
std::shared_ptr<engine::Sprite> Sponge();
std::shared_ptr<engine::Sprite> Bucket();
std::shared_ptr<engine::Sprite> BucketFront();
std::shared_ptr<engine::Sprite> ReloadIcon();
std::shared_ptr<engine::Sprite> SparkleIcon();

std::shared_ptr<engine::AudioClip> RubLoop();
std::shared_ptr<engine::AudioClip> FoamLoop();

}  // namespace games::window::art
