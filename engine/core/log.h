#pragma once
// Engine log: three levels, one global switch, and sinks that tests can capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // The global switch: while off, nothing reaches any sink.
    static void SetEnabled(bool on);
    static bool Enabled();

    // The console sink writes to stderr; it is on unless switched off (tests may quieten it), and
    // writes the lines of at least its level (Info: all).
    static void SetConsole(bool on);
    static void SetConsoleLevel(LogLevel lowest);

    // A line as the console shows it: the rich-text markup the screen draws (<b>, <i>, <color=...>,
    // <size=...> and their closing tags) taken out, everything else kept as written.
    static std::string ConsoleText(std::string_view message);

    // Adds a sink and returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool quietConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_ = -1;
    bool restoreConsole_ = false;
};

}  // namespace engine
