#pragma once
// A small HTTP content host for development and tests. It serves a content folder on a loopback
// port: the games manifest and packages, the remote configuration, the country lookup and four
// connectivity probe pages, plus test routes and switches (never-answering paths, forced statuses).
//
//   tools::ContentServer server(testdataDir);
//   int port = server.Start();            // a free port
//   ... server.baseUrl() + tools::ContentServer::kManifestPath ...
//
// Folder layout:  Games/PV_Refactoring/<manifest files>, Games/PV_Refactoring/AssetBundles/<packages>,
//                 remote-config.json, geo.json.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tools {

class ContentServer {
public:
    static constexpr const char* kGamesPath = "/Games/PV_Refactoring/";
    static constexpr const char* kBundlesPath = "/Games/PV_Refactoring/AssetBundles/";
    static constexpr const char* kManifestPath = "/Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt";
    static constexpr const char* kRemoteConfigPath = "/remote-config.json";
    static constexpr const char* kGeoPath = "/json";
    // The four probe pages, in probe order: an empty 204 answer, then three small pages.
    static constexpr const char* kProbePaths[4] = {"/probe/generate_204", "/probe/search", "/probe/cdn",
                                                   "/probe/encyclopedia"};
    // Test routes: never answers; answers with the status in the path; redirects to ?to=; streams
    // ?bytes=N in ?chunk=K pieces ?delayMs=D apart (with ?chunked=1: no length announced); lists file names as a
    // package index would.
    static constexpr const char* kHangPath = "/test/hang";
    static constexpr const char* kStatusPrefix = "/test/status/";
    static constexpr const char* kRedirectPath = "/test/redirect";
    static constexpr const char* kStreamPath = "/test/stream";
    static constexpr const char* kNamesPath = "/test/names";
    // Answers any method with "METHOD\nContent-Type\nbody" of the request.
    static constexpr const char* kEchoPath = "/test/echo";

    struct RequestRecord {
        std::string method;
        std::string path;
    };

    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Listens on host:port (0 picks a free port) on a background thread; the bound port, or -1.
    int Start(int port = 0, const std::string& host = "127.0.0.1");
    // Releases hanging requests and stops listening; idempotent.
    void Stop();
    bool running() const { return running_; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    const std::filesystem::path& root() const { return root_; }

    // Switches, for any path (exact match, decoded): never answer, or answer with a bare status.
    void SetHang(const std::string& path, bool hang = true);
    void SetStatus(const std::string& path, int status);
    void ClearSwitches();

    // Every request seen, in arrival order.
    std::vector<RequestRecord> requests() const;
    int CountRequests(std::string_view method, std::string_view path) const;

private:
    void Routes();
    void WaitWhileHanging();

    std::filesystem::path root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
    int port_ = -1;
    std::string host_ = "127.0.0.1";

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::string> hangPaths_;
    std::map<std::string, int> statusPaths_;
    std::vector<RequestRecord> requests_;
};

// True for a name that may be looked up as one file inside a served folder.
bool IsServableName(std::string_view name);

}  // namespace tools
