/*
 * Checks each message against process-wide settings, prints it to stderr with markup removed, then
 * hands the unaltered text to the registered sinks. The switches, the console threshold and the
 * sink list share one mutex. LogCapture builds on the same calls: its constructor registers a sink
 * that fills its own vector, and its destructor unregisters it.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// A function-local static is built on first use, so logging also works from the static
// initialisers of other files.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

// Ignores ASCII case and takes the text between the brackets. An opening color or size tag needs a
// value: "color=" has exactly 6 characters and fails, while "size=4" passes its limit of 5.
bool IsMarkupTag(std::string_view tag) {
    std::string lower;
    for (char c : tag) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "b" || lower == "i" || lower == "/b" || lower == "/i" || lower == "/color" || lower == "/size")
        return true;
    return (lower.rfind("color=", 0) == 0 && lower.size() > 6) || (lower.rfind("size=", 0) == 0 && lower.size() > 5);
}

}  // namespace

std::string Log::ConsoleText(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '<') {
            // Stopping at either bracket leaves a '<' literal when another '<' comes before the
            // next '>'. In "<<b>>" the first '<' is kept, "<b>" is dropped and the last '>' is
            // kept, giving "<>".
            size_t close = message.find_first_of("<>", i + 1);
            if (close != std::string_view::npos && message[close] == '>' &&
                IsMarkupTag(message.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out += message[i++];
    }
    return out;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        // Relies on LogLevel being declared in rising severity. The threshold affects the console
        // only; sinks get every level.
        if (s.console && static_cast<int>(level) >= static_cast<int>(s.consoleLevel)) {
            const std::string plain =
                message.find('<') == std::string_view::npos ? std::string(message) : ConsoleText(message);
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(plain.size()), plain.data());
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Runs on the copy, after the lock is released: the mutex is not recursive, so a sink that
    // logs or adds a sink would otherwise deadlock.
    for (auto& sink : sinks) sink(level, message);
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

void Log::SetConsoleLevel(LogLevel lowest) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = lowest;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture(bool quietConsole) {
    if (quietConsole) {
        // The lock must end with this block, because AddSink takes the same mutex. Saving the old
        // setting lets captures nest: an inner one finds the console already off and leaves it off
        // when it ends.
        std::lock_guard lock(State().mutex);
        restoreConsole_ = State().console;
        State().console = false;
    }
    id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
    if (restoreConsole_) Log::SetConsole(true);
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences, so a line holding the fragment twice adds one. An empty
// fragment matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
