#pragma once
// Command-line flags of the plenivo executable.
#include <optional>
#include <string>
#include <vector>

namespace plenivo {

struct Options {
    bool headless = false;
    int frames = -1;  // -1 runs until quit
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string contentHost;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshot;
    std::string script;
    std::string game;
    std::string openUrl;  // the link the desktop hands over (checked by the shell, never opened)
    bool fps = false;     // the frame-rate readout over every scene
    bool help = false;
    // --log LEVEL: keep log output on after the home scene (the country lookup switches it off by
    // design), writing lines of at least this level: info, warning or error.
    std::string logLevel;
    bool listGames = false;
};

// Parses argv (without the program name). On a bad flag, returns nothing and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);

extern const char* const kUsage;

// One catalogue entry as --game sees it.
struct CatalogueName {
    std::string name;
    bool built = false;
};

// Empty when --game NAME can be entered, with resolved (if given) set to the catalogue's spelling of
// it (names match regardless of case); else the error to print, naming the closest built games.
std::string CheckGameName(const std::string& name, const std::vector<CatalogueName>& catalogue,
                          std::string* resolved = nullptr);

}  // namespace plenivo
