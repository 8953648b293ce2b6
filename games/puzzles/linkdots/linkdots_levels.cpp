/*
 * Turns level records into text and back. The writing side builds each record as lines tagged by
 * kind and puts a finished text on disk through a temporary file. The reading side splits a text
 * into lines, gathers them in one open record and moves that record to the result when a line
 * beginning with "Level", or the end of the text, closes it. Both sides share the list codecs,
 * whose readers keep what came before the first bad element instead of failing. A failed read
 * hands back an error and no levels.
 */
#include "games/puzzles/linkdots/linkdots_levels.h"

#include <fstream>
#include <system_error>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace games::CTemplate {

namespace fmt = engine::fmt;
using engine::Color;

// ---------------------------------------------------------------- the record

void Level::AddConnector(int dot, Color colour) {
    // Both lists grow together, because entry i of one is the start dot of path i and entry i of
    // the other its colour.
    connectorsXY.push_back(dot);
    colorsXY.push_back(colour);
}

void Level::AddGradientColors(Color top, Color bottom) {
    m_Top = top;
    m_Bottom = bottom;
}

std::optional<std::string> Level::ToText() const {
    // Only the count of numbers is tested, not their values: a board of {0,4} is written, and the
    // reader then drops it.
    if (dotsXY.size() < 2) return std::nullopt;
    using U = Utils_ConnectionGame;
    std::string out;
    auto line = [&out](std::string_view text) {
        out += text;
        out += '\n';
    };
    // The reader opens a record only at a line that is exactly this word, so nothing may be added
    // to it.
    line("Level");
    line("Dots:[" + fmt::Int(dotsXY[0]) + "," + fmt::Int(dotsXY[1]) + "]");
    line(std::string("YAxis:[") + (SetOffset ? "True" : "False") + "]");
    line("GradientColors:[" + U::ColorToString(m_Top) + "|" + U::ColorToString(m_Bottom) + "]");
    line("Connectors:[" + U::ListIntToString(connectorsXY) + "]");
    line("Multi:[" + U::ListIntToString(multiConnectorsXY) + "]");
    line("Disabled:[" + U::ListIntToString(disabledDotsXY) + "]");
    line("Removed:[" + U::ListIntToString(removedDotsXY) + "]");
    line("Colors:[" + U::ListColorToString(colorsXY) + "]");
    line("Portals:[" + U::ListVectorToString(portalsXY) + "]");
    return out;
}

bool Level::Save(const std::filesystem::path& file) const {
    const std::optional<std::string> text = ToText();
    if (!text) {
        engine::Log::Error(
            "[Level] Save: the level has no board size (Dots needs a column and a row count); nothing "
            "written");
        return false;
    }
    return WriteTextFile(file, *text);
}

std::string LevelsToText(const std::vector<Level>& levels) {
    std::string out;
    for (const Level& level : levels) {
        const std::optional<std::string> record = level.ToText();
        // A record without a board size is left out without a log line, so the text can hold fewer
        // records than the list.
        if (!record) continue;
        out += *record;
        // A record runs on to the next "Level" line, so this extra line still belongs to the
        // record just written. ToText leaves it out, which is why a level written by Save reads
        // back with background 0.
        out += "BGIndex:[" + fmt::Int(level.BGIndex) + "]\n";
    }
    return out;
}

bool WriteTextFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    // Appends to the name itself, so "Levels.txt" becomes "Levels.txt.tmp" in the same folder and
    // the rename need not cross file systems.
    temporary += ".tmp";
    {
        // Binary mode keeps each line break as the single LF it was built with, on Windows too.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a write error that shows up only then is caught by the
        // test below, along with a failed open. The file must also be closed before it is renamed.
        out.close();
        if (!out) {
            engine::Log::Error("[Level] cannot write " + temporary.string());
            std::error_code ignored;
            // The error_code overload does not throw, so a failed clean-up still ends in a plain
            // false.
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        engine::Log::Error("[Level] cannot move " + temporary.string() + " to " + file.string() + ": " +
                           error.message());
        // Reusing `error` is fine here because its message has already been logged.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- list codecs

std::string Utils_ConnectionGame::ListIntToString(const std::vector<int>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += fmt::Int(list[i]);
    }
    return out;
}

std::vector<int> Utils_ConnectionGame::ToListInt(std::string_view text) {
    std::vector<int> out;
    for (const std::string& piece : fmt::Split(text, ',')) {
        int v = 0;
        // Stops at the first piece that is no whole number and keeps the ones before it:
        // "1,2,three,3" gives 1 and 2.
        if (!fmt::TryParseInt(piece, v)) break;
        out.push_back(v);
    }
    return out;
}

std::string Utils_ConnectionGame::ColorToString(const Color& c) {
    // Rounding to three decimals means a channel with finer steps does not read back exactly. The
    // commas stay inside one colour, which leaves '|' free to part colours in a list.
    return fmt::Fixed(c.r, 3) + ", " + fmt::Fixed(c.g, 3) + ", " + fmt::Fixed(c.b, 3) + ", " + fmt::Fixed(c.a, 3);
}

std::string Utils_ConnectionGame::ListColorToString(const std::vector<Color>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += '|';
        out += ColorToString(list[i]);
    }
    return out;
}

namespace {

// Four numbers r, g, b, a from "r, g, b, a" (more pieces are ignored); none when one is missing or bad.
std::optional<Color> ParseColour(std::string_view text) {
    const std::vector<std::string> pieces = fmt::Split(text, ',');
    if (pieces.size() < 4) return std::nullopt;
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!fmt::TryParseFloat(pieces[static_cast<size_t>(i)], v[i])) return std::nullopt;
    return Color(v[0], v[1], v[2], v[3]);
}

}  // namespace

std::vector<Color> Utils_ConnectionGame::ToListColor(std::string_view text) {
    std::vector<Color> out;
    for (const std::string& piece : fmt::Split(text, '|')) {
        const std::optional<Color> c = ParseColour(piece);
        // Skipping a bad colour instead of stopping would shift the later ones onto the wrong
        // paths, since colours match connectors by position.
        if (!c) break;
        out.push_back(*c);
    }
    return out;
}

std::string Utils_ConnectionGame::ListVectorToString(const std::vector<IntPair>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += '|';
        out += "(" + fmt::Int(list[i].x) + ", " + fmt::Int(list[i].y) + ")";
    }
    return out;
}

std::vector<IntPair> Utils_ConnectionGame::ToListVector2Int(std::string_view text) {
    std::vector<IntPair> out;
    // With the parentheses gone, "(5, 30)|(10, 12)" is "5, 30|10, 12" and splits first by '|' and
    // then by ','.
    const std::string bare = fmt::Replace(fmt::Replace(text, "(", ""), ")", "");
    for (const std::string& piece : fmt::Split(bare, '|')) {
        const std::vector<std::string> xy = fmt::Split(piece, ',');
        IntPair p;
        // The size test comes first so that xy[1] is not touched when a pair has one number.
        if (xy.size() < 2 || !fmt::TryParseInt(xy[0], p.x) || !fmt::TryParseInt(xy[1], p.y)) break;
        out.push_back(p);
    }
    return out;
}

// ---------------------------------------------------------------- the reader

namespace {

// substr clamps to the length of the line, so a line shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Every CR and every LF ends a line, each on its own (so CR LF leaves an empty line between).
std::vector<std::string> SplitLines(std::string_view text) {
    // Starting with one empty line keeps back() valid for the first character and lines[0] valid
    // for an empty text.
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\r' || ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

// The kinds of line inside a record, in the order their prefixes are tried.
constexpr std::string_view kKinds[] = {"Dots",  "YAxis",   "GradientColors", "Connectors", "Disabled", "Removed",
                                       "Multi", "Portals", "Colors",         "BGIndex",    "Level"};

std::string Payload(std::string_view line, std::string_view kind) {
    // "Dots:[5,7]" becomes "5,7". A line that lacks the ":[" keeps its kind's name in the payload,
    // so a number list read from it comes out empty.
    return fmt::Replace(fmt::Replace(line, std::string(kind) + ":[", ""), "]", "");
}

// Reads one line into the record; an error text when the line breaks the rules.
std::string ReadLine(Level& level, std::string_view kind, const std::string& payload) {
    using U = Utils_ConnectionGame;
    if (kind == "Dots") {
        level.dotsXY = U::ToListInt(payload);
    } else if (kind == "YAxis") {
        // The flag is only ever switched on: a later "False" in the same record does not clear it.
        if (payload.find("True") != std::string::npos) level.SetOffset = true;
    } else if (kind == "GradientColors") {
        const std::vector<std::string> parts = fmt::Split(payload, '|');
        if (parts.size() < 2) return "GradientColors needs two colours";
        // Both colours are parsed before either is stored, so a bad line leaves the record's
        // gradient untouched.
        const std::optional<Color> top = ParseColour(parts[0]), bottom = ParseColour(parts[1]);
        if (!top || !bottom) return "a GradientColors colour needs four numbers";
        level.m_Top = *top;
        level.m_Bottom = *bottom;
    } else if (kind == "Connectors") {
        level.connectorsXY = U::ToListInt(payload);
    } else if (kind == "Disabled") {
        level.disabledDotsXY = U::ToListInt(payload);
    } else if (kind == "Removed") {
        level.removedDotsXY = U::ToListInt(payload);
    } else if (kind == "Multi") {
        level.multiConnectorsXY = U::ToListInt(payload);
    } else if (kind == "Portals") {
        level.portalsXY = U::ToListVector2Int(payload);
    } else if (kind == "Colors") {
        level.colorsXY = U::ToListColor(payload);
    } else if (kind == "BGIndex") {
        if (!fmt::TryParseInt(payload, level.BGIndex)) return "BGIndex needs one whole number";
    }
    return {};
}

}  // namespace

LevelTextRead ReadLevelText(std::string_view text) {
    LevelTextRead result;
    const std::vector<std::string> lines = SplitLines(text);
    engine::Log::Info("LENGTH: " + fmt::Int(static_cast<long long>(lines.size())) + " " + lines[0]);
    auto fail = [&result](size_t line, std::string_view why) {
        // Levels read before the bad line are dropped too, so a result never holds both levels and
        // an error.
        result.levels.clear();
        result.error = "line " + fmt::Int(static_cast<long long>(line + 1)) + ": " + std::string(why);
        return result;
    };
    std::optional<Level> record;
    size_t recordLine = 0;
    // Ends the open record; false when it has no board size.
    auto close = [&]() {
        if (!record) return true;
        // Empty means there was no Dots line, or its first element was no number.
        if (record->dotsXY.empty()) return false;
        // Only the column count decides here. "Dots:[3]" is kept with Rows() of 0, and
        // "Dots:[0,4]" is dropped without an error.
        if (record->dotsXY[0] >= 1) result.levels.push_back(std::move(*record));
        // Moving the level out leaves the optional engaged, so it must be reset or the record
        // would still count as open.
        record.reset();
        return true;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!record) {
            if (line == "Level") {
                record.emplace();
                recordLine = i;
            }
            continue;
        }
        std::string_view kind;
        for (std::string_view k : kKinds)
            if (StartsWith(line, k)) {
                kind = k;
                break;
            }
        if (kind.empty()) continue;
        if (kind == "Level") {
            // Reports the line that opened the record, not the one that closed it.
            if (!close()) return fail(recordLine, "a level without its Dots");
            // A line such as "Level 2" has closed the record above but opens none, so the lines
            // after it are skipped until an exact "Level".
            if (line == "Level") {
                record.emplace();
                recordLine = i;
            }
            continue;
        }
        const std::string why = ReadLine(*record, kind, Payload(line, kind));
        if (!why.empty()) return fail(i, why);
    }
    // The last record has no "Level" line after it, so the end of the text closes it.
    if (!close()) return fail(recordLine, "a level without its Dots");
    return result;
}

}  // namespace games::CTemplate
