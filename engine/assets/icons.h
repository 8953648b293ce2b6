#pragma once
// Icon tiles for the catalogue and buttons: a rounded tile in a colour with a motif picked from the
// name, so each name always gets the same picture and neighbours differ. Cached by name, colour, size.
#include <memory>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace engine {

class Painter;

struct Icons {
    static std::shared_ptr<Sprite> Tile(std::string_view name, Color color, int size = 256);
    // The same picture drawn on a canvas (any thread: it touches only the canvas).
    static void DrawTile(Painter& canvas, std::string_view name, Color color);
    // Which of the motifs a name draws (0..motifCount-1); stable across runs.
    static int MotifOf(std::string_view name);
    static constexpr int kMotifCount = 8;
};

}  // namespace engine
