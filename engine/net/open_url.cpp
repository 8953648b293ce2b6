/*
 * Checks an address and passes it to exactly one taker: the installed handler, the log when no
 * desktop session is found, or xdg-open as a child process. Every address passes IsOpenableUrl
 * first, so a handler sees only accepted ones. The handler is shared state behind a mutex and may
 * be replaced from any thread.
 */
#include "engine/net/open_url.h"

#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/net/url.h"

extern char** environ;

namespace engine {
namespace {

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}

bool DesktopPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool SpawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // The child must be waited for or it stays a zombie, and waiting here would block the caller
    // until the opener exits. Its exit status is not used: true means only that it started.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 8192) return false;
    for (unsigned char c : url) {
        // Bytes from 0x80 up pass, so unescaped UTF-8 is accepted.
        if (c < 0x20 || c == 0x7F || c == ' ') return false;
    }
    std::string scheme = UrlScheme(url);
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return true;
    for (const std::string& own : Application::identity().urlSchemes)
        if (scheme == own) return true;
    return false;
}

bool OpenURL(std::string_view url) {
    std::string text(url);
    if (!IsOpenableUrl(text)) {
        Log::Warning("[OpenURL] Refused an address that is not a plain http, https, mailto or app link");
        return false;
    }
    std::function<bool(const std::string&)> handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = Handler();
    }
    // Called on a copy and without the lock, so a handler may itself call SetUrlHandler or OpenURL
    // without a deadlock.
    if (handler) return handler(text);
    if (!DesktopPresent()) {
        Log::Info("[OpenURL] " + text);
        return true;
    }
    if (!SpawnOpener(text)) {
        Log::Warning("[OpenURL] Could not start xdg-open for " + text);
        return false;
    }
    return true;
}

void SetUrlHandler(std::function<bool(const std::string&)> handler) {
    std::lock_guard lock(HandlerMutex());
    Handler() = std::move(handler);
}

}  // namespace engine
