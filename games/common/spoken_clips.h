#pragma once
// Spoken words and short phrases (vehicle and food names, praise, remarks), synthesized at build
// time by tools/speechmaker into the build's assets folder, one WAV file per phrase in a folder per
// set. A game folder names its phrases beside its plenivo_game() line and loads them by the same
// text; a missing or damaged file is logged once and gives a short soft tone instead, so timings
// that wait for a clip's length still run.
//
//   # games/puzzles/matchhalves/CMakeLists.txt
//   plenivo_spoken_clips(vehicles "Car" "Bus" "Fire truck" "Well done")
//
//   vehicle.vehicleNameClip = kit::SpokenClip("vehicles", "Fire truck");  // vehicles/fire_truck.wav
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace games::kit {

// The clip of a phrase of a set, read once and shared; never null.
std::shared_ptr<engine::AudioClip> SpokenClip(std::string_view set, std::string_view phrase);

// The file a phrase is spoken into, as plenivo_spoken_clips names it: ASCII letters and digits in
// lower case, every other run of characters one "_", none at either end ("Fire truck!" gives
// "fire_truck.wav"); empty when nothing is left.
std::string SpokenClipFileName(std::string_view phrase);

// Where the sets are: the build's assets/speech folder unless set otherwise (tests, an installed
// copy). Setting it drops the clips read so far.
const std::filesystem::path& SpokenClipsFolder();
void SetSpokenClipsFolder(std::filesystem::path folder);

// A clip from the bytes of a PCM WAV file (8, 16, 24 or 32-bit integers, or 32-bit floats); null,
// with the reason in problem, for anything else.
std::shared_ptr<engine::AudioClip> ClipFromWav(std::string name, std::span<const std::byte> bytes,
                                               std::string& problem);

}  // namespace games::kit
