/*
 * Reads the command line into Options and checks the name given to --game. ParseOptions needs only
 * the arguments and stops at the first bad one with a message. CheckGameName needs the catalogue,
 * so it runs later, once the games are registered; it settles the spelling or builds a message
 * with the closest built names. Both hand errors back as text and print nothing, which leaves the
 * output and the exit code to the caller.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>

#include "engine/core/format.h"

namespace plenivo {

namespace {
// The largest display there is (8K): its long and short sides.
constexpr int kMaxWindowSide = 7680;
// Together with the longer side this limits the area, 7680 x 4320 = 33177600 pixels, in either
// orientation. 5000x5000 passes with 25000000, while 7680x7680 keeps to the side limit but fails
// on area.
constexpr int kMinDisplaySide = 4320;
}  // namespace

// Kept by hand next to the parser below: a flag added there needs its line here too.
const char* const kUsage =
    "usage: plenivo [flags]\n"
    "  --headless            run without a window\n"
    "  --frames N            stop after N frames\n"
    "  --seed N              seed the random stream\n"
    "  --data-dir DIR        keep preferences and downloads in DIR\n"
    "  --content-host URL    fetch the manifest and packages from URL\n"
    "  --window WxH          window size in pixels (default 540x960)\n"
    "  --screenshot FILE     write a PNG of the last frame to FILE\n"
    "  --script FILE         play scripted input from FILE\n"
    "  --game NAME           enter one game directly\n"
    "  --open-url URL        start from a plenivodl:// link (the desktop's link handler)\n"
    "  --fps                 show the frame rate in a corner\n"
    "  --log LEVEL           keep writing log lines (info, warning or error and above) after the home appears\n"
    "  --list-games          print every catalogue name and whether its game is built, then exit\n"
    "  --help                show this text\n";

// Flags may come in any order, and a repeated one overwrites its earlier value. Parsing goes on
// after --help and --list-games, so a bad flag behind them still fails. The error pointer may be
// null, and its text is left alone on success.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [error](std::string message) -> std::optional<Options> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i so that the loop does not read the value as a flag. The next argument is
        // taken whatever it looks like: after --data-dir, the text --fps is the folder's name.
        // Null means the arguments ran out.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            (void)flag;
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--list-games") {
            o.listGames = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames" || a == "--seed" || a == "--data-dir" || a == "--content-host" || a == "--window" ||
                   a == "--screenshot" || a == "--script" || a == "--game" || a == "--open-url" || a == "--log") {
            const std::string* v = value(a.c_str());
            if (!v) return fail(a + " needs a value");
            if (a == "--frames") {
                int n = 0;
                if (!engine::fmt::TryParseInt(*v, n) || n < 0)
                    return fail("--frames needs a whole number >= 0, not '" + *v + "'");
                o.frames = n;
            } else if (a == "--seed") {
                long long n = 0;
                // The range is that of the uint32_t it is cast to, so 4294967295 is the largest
                // seed and none gets cut short.
                if (!engine::fmt::TryParseLong(*v, n) || n < 0 || n > 0xFFFFFFFFll)
                    return fail("--seed needs a number, not '" + *v + "'");
                o.seed = static_cast<uint32_t>(n);
            } else if (a == "--window") {
                auto x = v->find('x');
                int w = 0, h = 0;
                // The test for a missing x has to come first. Without it, 540 alone would pass as
                // 540x540, because npos + 1 wraps to 0 and both substr calls return the whole
                // text.
                if (x == std::string::npos || !engine::fmt::TryParseInt(v->substr(0, x), w) ||
                    !engine::fmt::TryParseInt(v->substr(x + 1), h) || w < 64 || h < 64)
                    return fail("--window needs WxH, for example 540x960, not '" + *v + "'");
                // No display has more (headless runs draw twice each side, four times the pixels).
                if (w > kMaxWindowSide || h > kMaxWindowSide ||
                    static_cast<long long>(w) * h > static_cast<long long>(kMaxWindowSide) * kMinDisplaySide)
                    return fail("--window " + *v + " is larger than a display: at most " +
                                std::to_string(kMaxWindowSide) + "x" + std::to_string(kMinDisplaySide) + " or " +
                                std::to_string(kMinDisplaySide) + "x" + std::to_string(kMaxWindowSide));
                o.windowWidth = w;
                o.windowHeight = h;
            } else if (a == "--data-dir") {
                o.dataDir = *v;
            } else if (a == "--content-host") {
                o.contentHost = *v;
            } else if (a == "--screenshot") {
                o.screenshot = *v;
            } else if (a == "--script") {
                o.script = *v;
            } else if (a == "--open-url") {
                o.openUrl = *v;
            } else if (a == "--log") {
                if (*v != "info" && *v != "warning" && *v != "error")
                    return fail("--log needs info, warning or error, not '" + *v + "'");
                o.logLevel = *v;
            } else {
                // Only --game gets here, as the other flags in the outer condition have branches
                // above. A new flag with a value needs its own branch as well, or its value would
                // be stored as the game's name.
                if (v->empty()) return fail("--game needs a game's name (--list-games prints every name)");
                o.game = *v;
            }
        } else {
            return fail("unknown flag '" + a + "'");
        }
    }
    return o;
}

namespace {

std::string Lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Counts the fewest single-character insertions, deletions and replacements that turn x into y,
// keeping one row of the usual table. Before the update row[j] belongs to the previous character
// of x, and diagonal keeps the old value to its left. For ab and b the row goes from 0 1 to 1 1 to
// 2 1, so the result is 1.
size_t Edits(const std::string& x, const std::string& y) {
    std::vector<size_t> row(y.size() + 1);
    for (size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= x.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= y.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// How far a typed name is from a catalogue name, ignoring case; the start of a name counts nearly
// as much as all of it, since names are typed from their first word.
size_t Distance(const std::string& typed, const std::string& name) {
    const std::string x = Lower(typed), y = Lower(name);
    if (x == y) return 0;
    // The added 1 ranks a matching start just behind the full name. Typed bub against Bubble
    // Garden costs 10 edits as a whole, but 0 + 1 by its first three letters, so the distance is
    // 1.
    return std::min(Edits(x, y), Edits(x, y.substr(0, x.size())) + 1);
}

}  // namespace

// An empty result means the game can be started, and only then is resolved written; it may be
// null.
std::string CheckGameName(const std::string& name, const std::vector<CatalogueName>& catalogue, std::string* resolved) {
    if (name.empty()) return "--game needs a game's name (--list-games prints every name)";
    // The catalogue's own spelling wins; failing that, the one name that matches regardless of case.
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    };
    const CatalogueName* match = nullptr;
    for (const auto& entry : catalogue)
        if (entry.name == name) match = &entry;
    // Runs only when no spelling matched exactly. The first match regardless of case is kept
    // unless a later one is built and it is not: with Slime unbuilt and SLIME built, slime finds
    // SLIME.
    if (!match)
        for (const auto& entry : catalogue)
            if (lower(entry.name) == lower(name) && (!match || (entry.built && !match->built))) match = &entry;
    if (match && match->built) {
        // The caller in main passes one string as both name and resolved, so name must not be read
        // after this assignment.
        if (resolved) *resolved = match->name;
        return {};
    }
    const bool listed = match != nullptr;
    std::vector<std::pair<size_t, std::string>> built;
    for (const auto& entry : catalogue)
        if (entry.built && &entry != match) built.emplace_back(Distance(name, entry.name), entry.name);
    // A stable sort keeps names at equal distance in catalogue order, so the same typing error
    // gets the same suggestions.
    std::stable_sort(built.begin(), built.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string closest;
    for (size_t i = 0; i < built.size() && i < 3; ++i) closest += (i ? ", '" : "'") + built[i].second + "'";
    std::string message = listed ? "the game '" + match->name + "' is in the catalogue but not built"
                                 : "no game named '" + name + "' in the catalogue";
    if (!closest.empty()) message += "; closest: " + closest;
    return message + " (--list-games prints every name)";
}

}  // namespace plenivo
