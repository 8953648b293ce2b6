/*
 * Runs the simulated services' delayed work on the world clock, hands callbacks to a separate
 * thread, and appends JSON records to files in the data folder. Delayed work passes from
 * SimService::Later, which guards it with a lifetime token, through Schedule to the current
 * world's SimScheduler, which runs it at frame start. SDK callbacks run on one lazily started
 * thread while the caller blocks until its own has finished. Appending holds one lock, which also
 * guards the memory of the last warning.
 */
#include "platform/sim.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "platform/ad_overlay.h"

namespace platform {

void SimScheduler::After(double seconds, std::function<void()> fn) {
    engine::World* world = engine::World::Current();
    const auto& t = world->time();
    // The frame bound holds even for a zero delay: work added in frame 10 waits for frame 11, so a
    // callback that reschedules itself cannot keep the loop in OnFrameStart spinning. Negative
    // delays count as zero.
    items_.push_back({t.unscaledTime + std::max(0.0, seconds), t.frameCount + 1, nextSeq_++, std::move(fn)});
}

void SimScheduler::OnFrameStart() {
    engine::World* world = engine::World::Current();
    const auto& t = world->time();
    AdOverlayModel::Get().Tick(t.unscaledDeltaTime);
    // Each pass picks one item and then scans afresh, because the callback may have changed the
    // list.
    for (;;) {
        // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // slightly less than 1.0 in double, yet work due at 1.0 should run then.
        auto ready = [&](const Item& i) { return i.due <= t.unscaledTime + 1e-6 && i.dueFrame <= t.frameCount; };
        auto best = items_.end();
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (!ready(*it)) continue;
            // Earliest due time first, ties in order of scheduling. Items due at 2.0, 1.5 and 1.5
            // with seq 1, 2 and 3 run as 2, 3, 1.
            if (best == items_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
        }
        if (best == items_.end()) break;
        // Moved out and erased before the call: the callback may schedule more work, which can
        // reallocate the vector and leave the iterator dangling.
        auto fn = std::move(best->fn);
        items_.erase(best);
        fn();
    }
}

void Schedule(double seconds, std::function<void()> fn) {
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Warning("[Platform] No running world; simulated work dropped");
        return;
    }
    world->System<SimScheduler>().After(seconds, std::move(fn));
}

void SimService::Later(double seconds, std::function<void()> fn) const {
    // A weak reference, so queued work does not keep the token alive; whether the service still
    // exists is checked when the work comes due, not when it is queued.
    std::weak_ptr<char> alive = alive_;
    Schedule(seconds, [alive, fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

namespace {

// A single worker that runs jobs in submission order. The queue holds pointers to the callers'
// functions, which stay valid because RunAndWait does not return before its job has finished.
class SdkThread {
public:
    SdkThread() : thread_([this] { Run(); }) {}
    ~SdkThread() {
        {
            // The flag is set under the mutex so that the worker cannot test it, miss the
            // notification and then sleep for good.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void RunAndWait(const std::function<void()>& fn) {
        std::unique_lock lock(mutex_);
        // Jobs finish in ticket order, so a count suffices: with callers holding tickets 4 and 5,
        // finished_ reaching 4 releases the first while the second waits on.
        uint64_t ticket = ++submitted_;
        jobs_.push_back(&fn);
        wake_.notify_all();
        done_.wait(lock, [&] { return finished_ >= ticket; });
    }
    std::thread::id id() const { return thread_.get_id(); }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            // Stopping takes effect only once the queue is empty, so jobs already queued still
            // run.
            if (jobs_.empty()) return;
            const std::function<void()>* job = jobs_.front();
            jobs_.pop_front();
            // Released while the job runs, so other threads can queue work meanwhile.
            lock.unlock();
            try {
                (*job)();
            } catch (...) {
                // An exception leaving the thread would end the program; swallowing it here also
                // lets finished_ advance, so the waiting caller is released.
                engine::Log::Error("[Platform] An SDK callback threw");
            }
            lock.lock();
            ++finished_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<const std::function<void()>*> jobs_;
    uint64_t submitted_ = 0, finished_ = 0;
    bool stop_ = false;
    // Declared last: members are initialised in this order, and the thread starts using the mutex,
    // conditions and queue as soon as it is constructed.
    std::thread thread_;
};

SdkThread& Sdk() {
    static SdkThread t;
    return t;
}

}  // namespace

namespace {
// Dynamic initialisation runs on the program's first thread.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

// Must not be called from within such a job: the worker would wait for a ticket that only it can
// finish.
void RunOnSdkThread(const std::function<void()>& fn) { Sdk().RunAndWait(fn); }

bool OnSdkThread() { return std::this_thread::get_id() == Sdk().id(); }

std::filesystem::path DataDir() {
    std::string path = engine::Application::persistentDataPath();
    if (!path.empty()) return path;
    return engine::DefaultDataDir();
}

namespace {

// One warning per kind of trouble until a line gets through again: a full disk warns once, not at
// every event.
struct RecordTrouble {
    std::mutex mutex;
    std::string warned;
    void Warn(const std::string& what) {
        if (std::exchange(warned, what) != what) engine::Log::Warning(what);
    }
};

RecordTrouble& Trouble() {
    static RecordTrouble t;
    return t;
}

// Moves a FIFO, socket or device found in a record's place aside, untouched: opening one could wait
// forever. True when the place is free or holds a file.
bool SetAsideUnlessFile(const std::filesystem::path& file) {
    std::error_code ec;
    auto type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular) return true;
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::filesystem::rename(file, aside, ec);
    if (ec) return false;
    engine::Log::Warning("[Platform] " + file.string() + " is not a regular file; moved it aside to " + aside.string());
    return true;
}

}  // namespace

void AppendJsonLine(std::string_view fileName, const nlohmann::json& line, uintmax_t capBytes) {
    std::filesystem::path dir = DataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / std::string(fileName);
    RecordTrouble& trouble = Trouble();
    std::lock_guard lock(trouble.mutex);
    SetAsideUnlessFile(file);
    std::error_code sizeError;
    uintmax_t size = std::filesystem::file_size(file, sizeError);
    // The size is checked before the append, so a line may carry the file past the cap. With a cap
    // of 100, a file of 99 bytes still takes a line and the next call rotates it. A file that does
    // not exist yet sets sizeError and skips this.
    if (!sizeError && size >= capBytes) {
        std::filesystem::path older = file;
        older += ".1";
        std::filesystem::rename(file, older, ec);
        if (ec) {
            // The record is kept whole: new lines wait until the older one's place is free again.
            trouble.Warn("[Platform] Cannot rotate " + file.string() + " to " + older.string() + " (" + ec.message() +
                         "); new lines are not written");
            return;
        }
    }
    // Without blocking, so a FIFO put there meanwhile fails the open instead of waiting for a reader.
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat st {};
    // Checks what was really opened through the descriptor, since the path may have changed after
    // the earlier test.
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::string why = fd < 0 ? std::strerror(errno) : "it is not a regular file";
        if (fd >= 0) ::close(fd);
        trouble.Warn("[Platform] Cannot append to " + file.string() + " (" + why + ")");
        return;
    }
    // Dumped without indentation, so the newline at the end is the only one and separates records.
    // Invalid UTF-8 is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // A line an earlier run left unfinished is closed first, so no record continues another.
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text.insert(text.begin(), '\n');
    // A whole line or none: what a full disk lets through of it is taken back.
    size_t done = 0;
    int error = 0;
    // A write may accept only part of the text, so the rest is offered again until all of it is
    // through or an error stops the loop.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A write that accepts nothing counts as a full disk, so the loop cannot spin.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
    }
    if (error != 0 && done > 0 && ::ftruncate(fd, st.st_size) != 0)
        engine::Log::Warning("[Platform] Cannot take back a cut line at the end of " + file.string());
    ::close(fd);
    if (error != 0) {
        trouble.Warn("[Platform] Cannot write a line to " + file.string() + " (" + std::strerror(error) +
                     "); the event is not recorded");
        return;
    }
    // A line got through, so the next trouble warns again even if its text is the same.
    trouble.warned.clear();
}

// Scripted outcomes are used up from the front. With script {false, true} and fill true, the calls
// give false, true, then true from there on.
bool SimFill::Next() {
    if (!script.empty()) {
        bool v = script.front();
        script.erase(script.begin());
        return v;
    }
    return fill;
}

// A key that is absent or of the wrong type keeps its current value; the script is left alone.
void SimFill::Configure(const nlohmann::json& node) {
    if (!node.is_object()) return;
    if (node.contains("fill") && node["fill"].is_boolean()) fill = node["fill"].get<bool>();
    if (node.contains("latencySeconds") && node["latencySeconds"].is_number()) {
        latencySeconds = node["latencySeconds"].get<double>();
    }
}

}  // namespace platform
