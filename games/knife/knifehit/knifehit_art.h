#pragma once
// Knife Hit's pictures and sounds, drawn and synthesized by code.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::PVKnifeHit::art {

// The pictures of the targets: the normal ones by level range, then the bosses.
enum class Disc { Log, Orange, Cheese, Melon, Stone, Pizza, Tomato, Lemon, Tire, Shield, Clock, Cookie };
inline constexpr int kDiscCount = 12;
inline constexpr int kPiecesPerDisc = 4;

// A target seen from the front, filling its square (rim radius 0.47 of the side).
std::shared_ptr<engine::Sprite> DiscSprite(Disc disc);
// The quarter k (0..3, counter-clockwise from upper right) of a target, the rest clear: its broken pieces.
std::shared_ptr<engine::Sprite> DiscPiece(Disc disc, int k);

// Knives, tip up, in a 1 : 4 canvas: the thrown knives of the level ranges and the characters' knives.
enum class Blade { Chef, Hunter, Dagger, Cleaver, Kunai, Machete };
inline constexpr int kBladeCount = 6;
std::shared_ptr<engine::Sprite> KnifeSprite(Blade blade);
// The knife counter's icon: a plain knife in white (ready) or dark grey (thrown).
std::shared_ptr<engine::Sprite> KnifeIcon(bool used);
// A steel spike on a round base, pointing up.
std::shared_ptr<engine::Sprite> Spike();
// A gold coin, and its left or right half.
std::shared_ptr<engine::Sprite> Coin();
std::shared_ptr<engine::Sprite> CoinHalf(bool right);
// The night backdrop behind the targets.
std::shared_ptr<engine::Sprite> Backdrop();
// A soft round spark for the hit bursts.
std::shared_ptr<engine::Sprite> Spark();
// The title on the home view.
std::shared_ptr<engine::Sprite> TitleBadge();
// A round button face with a symbol drawn by the caller's look.
enum class Symbol { Play, Gift, Knife, Gear, Sound, Mute, Music, MusicOff, Star, Share, Trophy, Home, Replay, Close };
std::shared_ptr<engine::Sprite> RoundButton(Symbol symbol, engine::Color face);
// The sunburst behind the revive offer.
std::shared_ptr<engine::Sprite> Sunburst();

// Sounds.
std::shared_ptr<engine::AudioClip> HitTarget();
std::shared_ptr<engine::AudioClip> HitKnife();
std::shared_ptr<engine::AudioClip> HitCoin();
std::shared_ptr<engine::AudioClip> LevelCompleted();
std::shared_ptr<engine::AudioClip> ButtonClick();
std::shared_ptr<engine::AudioClip> Tick();
std::shared_ptr<engine::AudioClip> Rewarded();
std::shared_ptr<engine::AudioClip> Unlock();
std::shared_ptr<engine::AudioClip> Music();

// The home tile: a log with knives in it on a night sky.
void DrawIcon(engine::Painter& p);

}  // namespace games::PVKnifeHit::art
