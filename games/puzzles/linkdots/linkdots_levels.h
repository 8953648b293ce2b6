#pragma once
// Link The Dots' levels: the record of one level, the level text "Levels.txt" that holds them all (its
// reader, the one-record writer of the authoring tool and the whole-text writer of the level generator)
// and the list codecs the text is made of. Plain code: no world needed.
//
// One record is ten lines ("Level", "Dots:[5,7]", "YAxis:[False]", "GradientColors:[top|bottom]",
// "Connectors:[..]", "Multi:[..]", "Disabled:[..]", "Removed:[..]", "Colors:[..]", "Portals:[..]"), and
// the reader also takes "BGIndex:[n]". Colours are "r, g, b, a" with three decimals and a "." whatever
// the device's language.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace games::CTemplate {

struct IntPair {
    int x = 0, y = 0;
    bool operator==(const IntPair&) const = default;
};

struct Level {
    std::vector<int> dotsXY;  // columns, rows
    bool SetOffset = false;   // the "YAxis" flag
    std::vector<int> connectorsXY;
    std::vector<int> disabledDotsXY;
    std::vector<int> removedDotsXY;
    std::vector<int> multiConnectorsXY;
    std::vector<engine::Color> colorsXY;  // parallel to connectorsXY
    std::vector<IntPair> portalsXY;
    engine::Color m_Bottom{0, 0, 0, 0};
    engine::Color m_Top{0, 0, 0, 0};
    int BGIndex = 0;

    int Columns() const { return dotsXY.empty() ? 0 : dotsXY[0]; }
    int Rows() const { return dotsXY.size() < 2 ? 0 : dotsXY[1]; }

    void AddConnector(int dot, engine::Color colour);
    void AddMultiConnector(int dot) { multiConnectorsXY.push_back(dot); }
    void AddDisabledDot(int dot) { disabledDotsXY.push_back(dot); }
    void AddRemovedDot(int dot) { removedDotsXY.push_back(dot); }
    void AddPortal(IntPair pair) { portalsXY.push_back(pair); }
    void AddGradientColors(engine::Color top, engine::Color bottom);
    void AddOffsetOnYAxis() { SetOffset = true; }

    // The record's ten lines (no "BGIndex" line), each ended by a line break; nothing without at
    // least a column and a row count.
    std::optional<std::string> ToText() const;
    // Writes the record as the whole level text at `file`, replacing what was there: the file holds
    // this one level afterwards. False, with a log line, when the record has no board size or the
    // file cannot be written (the old text then stays whole).
    bool Save(const std::filesystem::path& file) const;

    bool operator==(const Level&) const = default;
};

// The level text as the generator writes it: every record with its "BGIndex:[n]" line.
std::string LevelsToText(const std::vector<Level>& levels);
// Writes `text` to a temporary file beside `file` and renames it into place, so a reader never meets
// half a text. False, with a log line, on failure.
bool WriteTextFile(const std::filesystem::path& file, std::string_view text);

struct LevelTextRead {
    std::vector<Level> levels;
    std::string error;  // empty when the text was read
    bool ok() const { return error.empty(); }
};
// Reads every record of a level text. A broken "GradientColors" or "BGIndex" line, or a record without
// a board size, fails the read as a whole: no level comes back and `error` says where.
LevelTextRead ReadLevelText(std::string_view text);

// The list codecs of the level text.
struct Utils_ConnectionGame {
    static std::string ListIntToString(const std::vector<int>& list);
    static std::vector<int> ToListInt(std::string_view text);
    static std::string ColorToString(const engine::Color& c);
    static std::string ListColorToString(const std::vector<engine::Color>& list);
    static std::vector<engine::Color> ToListColor(std::string_view text);
    static std::string ListVectorToString(const std::vector<IntPair>& list);
    static std::vector<IntPair> ToListVector2Int(std::string_view text);
};

}  // namespace games::CTemplate
