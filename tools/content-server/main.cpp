// plenivo-content-server --root DIR [--port N] [--host ADDR]: serves a content folder until stopped.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/content-server/content_server.h"

namespace {
// The handler does no more than set this flag, since little else is allowed inside a signal
// handler; main polls it and does the shutdown itself.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
    std::fprintf(stderr, "usage: plenivo-content-server --root DIR [--port N] [--host ADDR]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string host = "127.0.0.1";
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag given last, without its value, matches no branch below and ends in Usage.
        bool hasValue = i + 1 < argc;
        if (arg == "--root" && hasValue) {
            root = argv[++i];
        } else if (arg == "--port" && hasValue) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            // "80x" leaves end on the x and is refused, as is 65536; 0 passes on to Start.
            if (!end || *end || v < 0 || v > 65535) return Usage();
            port = static_cast<int>(v);
        } else if (arg == "--host" && hasValue) {
            host = argv[++i];
        } else {
            return Usage();
        }
    }
    if (root.empty()) return Usage();
    tools::ContentServer server(root);
    int bound = server.Start(port, host);
    if (bound < 0) {
        std::fprintf(stderr, "[ContentServer] cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    // Until here a signal has its default effect and simply ends the process.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("[ContentServer] serving %s on %s\n", root.c_str(), server.baseUrl().c_str());
    // Piped stdout is usually block-buffered, so without the flush this line could stay unseen
    // while the loop runs.
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached up to about 100 ms after the signal, the length of one sleep.
    server.Stop();
    return 0;
}
