/*
 * Runs an HTTP server on its own thread and answers from a content folder, from fixed pages and
 * from test routes. Start binds the port, registers the handlers through Routes and launches the
 * listening thread; Stop undoes this in reverse. Each request first passes a handler that logs it
 * and applies the hang and status switches, and only then reaches a route. Handlers run on pool
 * threads, so the log and the switches are shared under mutex_, while the condition variable
 * released_ lets Stop wake handlers that are waiting.
 */
#include "tools/content-server/content_server.h"

#include <chrono>
#include <fstream>
#include <httplib.h>
#include <sstream>

namespace tools {
namespace {

// Reports through ok whether the file opened, so an empty file (ok true, empty text) differs from
// one that can't be read. Binary mode keeps the bytes and the length as they are on disk.
std::string ReadFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The match is case-sensitive, and anything unlisted, such as ".bundle", goes out as raw bytes.
std::string ContentTypeFor(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

std::string Page(const std::string& title) {
    return "<!doctype html><html><head><title>" + title + "</title></head><body><p>" + title + "</p></body></html>\n";
}

// Text that doesn't start with a number, or is too large, makes stoull throw and yields the
// fallback; "12ab" reads as 12.
size_t QueryNumber(const httplib::Request& req, const char* name, size_t fallback) {
    if (!req.has_param(name)) return fallback;
    try {
        return static_cast<size_t>(std::stoull(req.get_param_value(name)));
    } catch (...) {
        return fallback;
    }
}

}  // namespace

bool IsServableName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    // Read as unsigned, bytes from 0x80 up pass, so UTF-8 names are accepted; as signed chars they
    // would fall below 0x20 and be refused.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

ContentServer::ContentServer(std::filesystem::path root) : root_(std::move(root)) {}

// Destroying a std::thread that is still joinable ends the program, so the join in Stop has to
// happen first.
ContentServer::~ContentServer() { Stop(); }

std::string ContentServer::baseUrl() const { return "http://" + host_ + ":" + std::to_string(port_); }

// While running, a second call ignores its arguments and returns the current port. Start and Stop
// touch server_ and thread_ without a lock, so they must not be called at the same time.
int ContentServer::Start(int port, const std::string& host) {
    if (running_) return port_;
    host_ = host;
    // Left true from an earlier Stop, this would release hanging requests at once and cut streams
    // short after a restart.
    stopping_ = false;
    server_ = std::make_unique<httplib::Server>();
    // Hanging requests hold a worker each; keep enough for them and the rest.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection, so that Stop never waits on an idle client.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(1);
    // A stalled client can hold a worker in one read or write for five seconds at most.
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    Routes();
    // Binding happens here, not on the thread, so that the port is known and a failure can be
    // returned to the caller.
    port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        port_ = -1;
        server_.reset();
        return -1;
    }
    running_ = true;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be lost, so Start returns only once it listens.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

// The order matters: waiting handlers are released first, since the listening thread ends only
// after its workers finish, and the server is destroyed only after the join because that thread
// still uses it. The request log and the switches survive a stop.
void ContentServer::Stop() {
    if (!server_) return;
    {
        // Setting the flag under the mutex closes the gap between a waiter's test of it and its
        // going to sleep, where the notify would be lost.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    running_ = false;
}

void ContentServer::SetHang(const std::string& path, bool hang) {
    std::lock_guard lock(mutex_);
    if (hang) {
        hangPaths_.insert(path);
    } else {
        hangPaths_.erase(path);
    }
    released_.notify_all();
}

void ContentServer::SetStatus(const std::string& path, int status) {
    std::lock_guard lock(mutex_);
    // Zero or a negative status removes the switch.
    if (status <= 0) {
        statusPaths_.erase(path);
    } else {
        statusPaths_[path] = status;
    }
}

void ContentServer::ClearSwitches() {
    std::lock_guard lock(mutex_);
    hangPaths_.clear();
    statusPaths_.clear();
    released_.notify_all();
}

// Hands out a copy, since workers may append to the log as soon as the lock is gone.
std::vector<ContentServer::RequestRecord> ContentServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int ContentServer::CountRequests(std::string_view method, std::string_view path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& r : requests_) n += (r.method == method && r.path == path) ? 1 : 0;
    return n;
}

// Sleeps until stopping_ is set; other wake-ups fail the predicate and go back to sleep. The wait
// gives up mutex_, so other requests carry on meanwhile.
void ContentServer::WaitWhileHanging() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return stopping_.load(); });
}

void ContentServer::Routes() {
    auto& s = *server_;
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        bool hang = false;
        int status = 0;
        {
            // Logging comes before any answer, so hanging and unknown paths are counted too. The
            // lock must end with this block: WaitWhileHanging takes the same non-recursive mutex.
            std::lock_guard lock(mutex_);
            requests_.push_back({req.method, req.path});
            hang = hangPaths_.count(req.path) > 0;
            if (auto it = statusPaths_.find(req.path); it != statusPaths_.end()) status = it->second;
        }
        // Hanging wins over a forced status on the same path. The 503 is set only once Stop has
        // released the wait.
        if (hang || req.path == kHangPath) {
            WaitWhileHanging();
            res.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (status > 0) {
            res.status = status;
            res.set_content("status " + std::to_string(status) + "\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    auto serveFile = [this](const std::filesystem::path& folder, const std::string& name, httplib::Response& res) {
        if (!IsServableName(name)) {
            res.status = 400;
            res.set_content("bad name\n", "text/plain");
            return;
        }
        bool ok = false;
        std::filesystem::path path = folder / name;
        // Directories and other non-files are turned away before opening and end as 404, like a
        // missing name.
        std::string body = std::filesystem::is_regular_file(path) ? ReadFile(path, ok) : std::string();
        if (!ok) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        res.set_content(body, ContentTypeFor(path));
    };

    // The pattern sees the decoded path, so an encoded slash in the name fails to match and gives
    // 404 before serveFile is reached.
    s.Get(R"(/Games/PV_Refactoring/AssetBundles/([^/]+))",
          [this, serveFile](const httplib::Request& req, httplib::Response& res) {
              serveFile(root_ / "Games" / "PV_Refactoring" / "AssetBundles", req.matches[1].str(), res);
          });
    s.Get(R"(/Games/PV_Refactoring/([^/]+))", [this, serveFile](const httplib::Request& req, httplib::Response& res) {
        serveFile(root_ / "Games" / "PV_Refactoring", req.matches[1].str(), res);
    });
    s.Get(kRemoteConfigPath, [this, serveFile](const httplib::Request&, httplib::Response& res) {
        serveFile(root_, "remote-config.json", res);
    });
    s.Get(kGeoPath,
          [this, serveFile](const httplib::Request&, httplib::Response& res) { serveFile(root_, "geo.json", res); });

    s.Get(kProbePaths[0], [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // The null entry keeps the titles in step with kProbePaths, whose first page is the 204 above;
    // the loop starts at 1 and never reads it.
    const char* titles[] = {nullptr, "Search", "Network", "Encyclopedia"};
    for (int i = 1; i < 4; ++i) {
        std::string page = Page(titles[i]);
        s.Get(kProbePaths[i],
              [page](const httplib::Request&, httplib::Response& res) { res.set_content(page, "text/html"); });
    }

    // Exactly three digits are matched, so stoi can't fail.
    s.Get(R"(/test/status/(\d{3}))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1].str());
        res.set_content("status " + req.matches[1].str() + "\n", "text/plain");
    });
    s.Get(kRedirectPath, [](const httplib::Request& req, httplib::Response& res) {
        std::string to = req.has_param("to") ? req.get_param_value("to") : std::string("/");
        if (to.empty() || to.front() != '/') to = "/" + to;
        res.set_redirect(to, 302);
    });
    s.Get(kStreamPath, [this](const httplib::Request& req, httplib::Response& res) {
        size_t bytes = QueryNumber(req, "bytes", 65536);
        // At least one byte per piece, or a stream asked for with chunk=0 would never advance.
        size_t chunk = std::max<size_t>(1, QueryNumber(req, "chunk", 4096));
        size_t delayMs = QueryNumber(req, "delayMs", 0);
        if (QueryNumber(req, "chunked", 0) != 0) {
            // No announced length: the client learns the size only by receiving it.
            res.set_chunked_content_provider("application/octet-stream", [this, bytes, chunk, sent = size_t(0)](
                                                                             size_t, httplib::DataSink& sink) mutable {
                // Returning false breaks off the transfer, so a long stream doesn't hold up Stop.
                // Progress is kept in the closure's own sent, which is why the lambda is mutable.
                if (stopping_) return false;
                if (sent >= bytes) {
                    sink.done();
                    return true;
                }
                size_t n = std::min(chunk, bytes - sent);
                std::string piece(n, 'x');
                sent += n;
                return sink.write(piece.data(), piece.size());
            });
            return;
        }
        res.set_content_provider(bytes, "application/octet-stream",
                                 [this, bytes, chunk, delayMs](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (stopping_) return false;
                                     // The first piece goes out at once. Later ones wait on
                                     // released_ instead of sleeping, so Stop can cut the delay
                                     // short.
                                     if (delayMs > 0 && offset > 0) {
                                         std::unique_lock lock(mutex_);
                                         released_.wait_for(lock, std::chrono::milliseconds(delayMs),
                                                            [this] { return stopping_.load(); });
                                         if (stopping_) return false;
                                     }
                                     size_t n = std::min(chunk, bytes - offset);
                                     std::string piece(n, '\0');
                                     // Each byte depends on its absolute offset, not on the piece:
                                     // offset 999 gives 999 % 26 = 11, an 'l', whatever the chunk
                                     // size.
                                     for (size_t i = 0; i < n; ++i)
                                         piece[i] = static_cast<char>('a' + (offset + i) % 26);
                                     return sink.write(piece.data(), piece.size());
                                 });
    });
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "\n" + req.get_header_value("Content-Type") + "\n" + req.body, "text/plain");
    };
    s.Get(kEchoPath, echo);
    s.Post(kEchoPath, echo);
    s.Put(kEchoPath, echo);
    s.Get(kNamesPath,
          [this, serveFile](const httplib::Request&, httplib::Response& res) { serveFile(root_, "names.txt", res); });
}

}  // namespace tools
