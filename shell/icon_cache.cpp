#include "shell/icon_cache.h"

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <link.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A kept icon file is a few tens of kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
// Pictures handed over per frame, and the time that may take: each is an upload.
constexpr int kDeliveriesPerFrame = 8;
constexpr std::chrono::microseconds kDeliveryBudget{1500};

struct Job {
    std::string name;
    IconCache::Draw draw;
    fs::path file;
    bool shared = false;  // other processes may use the folder: no sweeping
};

struct Result {
    std::string name;
    engine::RgbaImage image;
    std::string warning;
};

struct Entry {
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Texture2D> texture;
    bool ready = false;
};

struct State {
    // Main thread only.
    std::unordered_map<std::string, Entry> entries;
    bool threaded = false;
    bool writeWarned = false;
    std::string sharedFolder;

    // Shared with the worker.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::deque<Result> done;
    bool stop = false;
    bool oldBuildsSwept = false;  // the worker's, or the main thread's when not threaded
    std::thread worker;

    ~State();
};

State& S() {
    static State state;
    return state;
}

std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// The GNU build id note of the main program, as hex; empty when the linker wrote none.
std::string LinkerBuildId() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            auto& result = *static_cast<std::string*>(out);
            for (int i = 0; i < info->dlpi_phnum && result.empty(); ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
                const unsigned char* end = at + ph.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const unsigned char* name = at + sizeof(ElfW(Nhdr));
                    const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
                    if (desc + note->n_descsz > end) break;
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        result = Hex(desc, note->n_descsz);
                        break;
                    }
                    at = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1;  // the first entry is the program itself
        },
        &id);
    return id;
}

// A file name of letters, digits and dashes only, unique per game name.
std::string FileName(const std::string& gameName) {
    std::string slug;
    for (unsigned char c : gameName) {
        if (std::isalnum(c) && c < 128)
            slug += static_cast<char>(std::tolower(c));
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
        if (slug.size() >= 40) break;
    }
    uint32_t hash = 2166136261u;
    for (unsigned char c : gameName) hash = (hash ^ c) * 16777619u;
    char suffix[10];
    std::snprintf(suffix, sizeof suffix, "%08x", hash);
    return slug + (slug.empty() || slug.back() == '-' ? "" : "-") + suffix + ".png";
}

// Written into every folder of kept icons this program makes: only folders holding it are ever
// swept, whatever their names. Whatever else is in the icons folder belongs to the user.
constexpr const char* kMarkerFile = ".plenivo-icons";

bool IsRealFolder(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

bool IsMarked(const fs::path& folder) {
    std::error_code ec;
    return IsRealFolder(folder) && fs::symlink_status(folder / kMarkerFile, ec).type() == fs::file_type::regular;
}

void Mark(const fs::path& folder) {
    if (IsMarked(folder)) return;
    std::ofstream(folder / kMarkerFile, std::ios::trunc) << "Icons kept by Plenivo for one build; safe to delete.\n";
}

// Folders other builds left (their icons are never read again) and half-written files earlier runs
// left in this build's folder. Only what this program made goes, and no link is followed: a linked
// icons folder, or a link inside it, leads somewhere that is not ours to clear.
void SweepOldBuilds(const fs::path& folder) {
    std::error_code ec;
    fs::path icons = folder.parent_path();
    if (!IsRealFolder(icons) || !IsRealFolder(folder)) return;
    for (const auto& entry : fs::directory_iterator(icons, ec)) {
        if (entry.path().filename() == folder.filename() || !IsMarked(entry.path())) continue;
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);  // never follows links inside
    }
    const std::string ours = "." + std::to_string(getpid()) + ".part";
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        std::error_code ignored;
        bool part = name.size() > 9 && name.ends_with(".part") && name.find(".png.") != std::string::npos;
        if (part && !name.ends_with(ours) && entry.symlink_status(ignored).type() == fs::file_type::regular)
            fs::remove(entry.path(), ignored);
    }
}

// Loads the kept picture, else draws it and keeps it. Any thread: it touches no engine state.
Result Work(const Job& job, bool& swept) {
    Result r{job.name, {}, {}};
    std::error_code ec;
    if (!job.file.empty() && fs::exists(job.file, ec)) {
        std::string reason;
        std::uintmax_t size = fs::file_size(job.file, ec);
        if (!ec && size <= kMaxFileBytes) {
            std::vector<uint8_t> bytes(static_cast<size_t>(size));
            std::ifstream in(job.file, std::ios::binary);
            if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
                auto image = engine::DecodePng(bytes, &reason);
                if (image && image->width == IconCache::kSide && image->height == IconCache::kSide) {
                    r.image = std::move(*image);
                    return r;
                }
                if (image) reason = "it is " + std::to_string(image->width) + "x" + std::to_string(image->height);
            } else {
                reason = "cannot read it";
            }
        } else {
            reason = ec ? ec.message() : "it is too large";
        }
        r.warning = "[IconCache] " + job.file.string() + " cannot be used (" + reason + "); drawing it again";
    }
    engine::Painter canvas(IconCache::kSide, IconCache::kSide);
    if (job.draw) job.draw(canvas);
    r.image = canvas.ToImage();
    if (job.file.empty()) return r;

    fs::create_directories(job.file.parent_path(), ec);
    if (!ec) Mark(job.file.parent_path());
    if (!swept && !ec && !job.shared) {
        SweepOldBuilds(job.file.parent_path());
        swept = true;
    }
    std::vector<uint8_t> png = engine::EncodePng(r.image);
    // Named per process: writers sharing the folder never write into one another's file.
    fs::path partial = job.file;
    partial += "." + std::to_string(getpid()) + ".part";
    bool written = false;
    if (!ec) {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        written = out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) &&
                  (out.close(), !out.fail());
    }
    // A whole file or none: a start killed mid-write leaves no half picture to be read later.
    if (written) fs::rename(partial, job.file, ec);
    if (!written || ec) {
        fs::remove(partial, ec);
        r.warning = "[IconCache] cannot keep icons in " + job.file.parent_path().string() +
                    "; they are drawn again on the next start";
    }
    return r;
}

void RunWorker(State& s) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
            if (s.stop) return;
            job = std::move(s.queue.front());
            s.queue.pop_front();
        }
        bool swept = s.oldBuildsSwept;
        Result r = Work(job, swept);
        std::lock_guard lock(s.mutex);
        s.oldBuildsSwept = swept;
        if (!s.stop) s.done.push_back(std::move(r));
    }
}

void StopWorker(State& s) {
    {
        std::lock_guard lock(s.mutex);
        s.stop = true;
        s.queue.clear();
    }
    s.wake.notify_all();
    if (s.worker.joinable()) s.worker.join();
    std::lock_guard lock(s.mutex);
    s.done.clear();
    s.stop = false;
}

State::~State() { StopWorker(*this); }

void Report(State& s, const std::string& warning) {
    if (warning.empty()) return;
    bool aboutWriting = warning.find("cannot keep icons") != std::string::npos;
    if (aboutWriting && std::exchange(s.writeWarned, true)) return;
    engine::Log::Warning(warning);
}

std::shared_ptr<engine::Texture2D> NewTexture() {
    auto texture =
        std::make_shared<engine::Texture2D>(IconCache::kSide, IconCache::kSide, engine::TextureFormat::RGBA32);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}

// Once on the graphics device an icon is only drawn, never read: the copy here goes (98 icons are
// 26 MB of it); without a device the pixels stay, the only copy.
void Hand(Entry& entry, engine::RgbaImage& image) {
    if (entry.texture->SwapRawTextureData(image.pixels)) entry.texture->Apply(false, true);
    entry.ready = true;
}

}  // namespace

const std::string& IconCache::BuildKey() {
    static const std::string key = [] {
        std::string id = LinkerBuildId();
        if (id.empty()) {
            std::error_code ec;
            auto size = fs::file_size("/proc/self/exe", ec);
            auto time = fs::last_write_time("/proc/self/exe", ec).time_since_epoch().count();
            id = std::to_string(size) + "-" + std::to_string(time);
        }
        std::string version;
        for (char c : engine::Application::version())
            version += std::isalnum(static_cast<unsigned char>(c)) || c == '.' ? c : '_';
        return version + "-" + id.substr(0, 24);
    }();
    return key;
}

void IconCache::SetSharedFolder(std::string folder) { S().sharedFolder = std::move(folder); }

std::string IconCache::Folder() {
    if (!S().sharedFolder.empty()) return (fs::path(S().sharedFolder) / BuildKey()).string();
    std::string data = engine::Application::persistentDataPath();
    if (data.empty()) return {};
    return (fs::path(data) / "icons" / BuildKey()).string();
}

std::shared_ptr<engine::Sprite> IconCache::Get(const std::string& gameName, const Draw& draw) {
    State& s = S();
    if (auto it = s.entries.find(gameName); it != s.entries.end()) return it->second.sprite;
    std::string folder = Folder();
    Job job{gameName, draw, folder.empty() ? fs::path() : fs::path(folder) / FileName(gameName),
            !s.sharedFolder.empty()};
    Entry entry;
    entry.texture = NewTexture();
    entry.sprite = engine::Sprite::Create(entry.texture, engine::Rect(0, 0, kSide, kSide), {0.5f, 0.5f}, 100.f);
    if (!s.threaded) {
        Result r = Work(job, s.oldBuildsSwept);
        Report(s, r.warning);
        Hand(entry, r.image);
    } else {
        {
            std::lock_guard lock(s.mutex);
            s.queue.push_back(std::move(job));
        }
        if (!s.worker.joinable()) s.worker = std::thread([&s] { RunWorker(s); });
        s.wake.notify_one();
    }
    return s.entries.emplace(gameName, std::move(entry)).first->second.sprite;
}

void IconCache::SetThreaded(bool threaded) {
    State& s = S();
    if (s.threaded && !threaded) Stop();
    s.threaded = threaded;
}

bool IconCache::threaded() { return S().threaded; }

void IconCache::Pump() {
    State& s = S();
    if (!s.threaded) return;
    auto start = Clock::now();
    for (int handed = 0; handed < kDeliveriesPerFrame && Clock::now() - start < kDeliveryBudget; ++handed) {
        Result r;
        {
            std::lock_guard lock(s.mutex);
            if (s.done.empty()) return;
            r = std::move(s.done.front());
            s.done.pop_front();
        }
        Report(s, r.warning);
        auto it = s.entries.find(r.name);
        if (it != s.entries.end() && !it->second.ready) Hand(it->second, r.image);
    }
}

int IconCache::pending() {
    int n = 0;
    for (const auto& [name, entry] : S().entries) n += entry.ready ? 0 : 1;
    return n;
}

void IconCache::Stop() {
    State& s = S();
    StopWorker(s);
    // Pictures never handed over are asked for again by the next Get.
    std::erase_if(s.entries, [](const auto& item) { return !item.second.ready; });
}

void IconCache::Reset() {
    Stop();
    S().entries.clear();
    S().oldBuildsSwept = false;
    S().writeWarned = false;
}

}  // namespace shell
