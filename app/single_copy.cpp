/*
 * Keeps one process per data folder with an flock on one file and passes links to that process
 * through a second file. Take opens and locks the first file, writes its process id there and
 * empties the second; the returned object owns the descriptor, and with it the lock, until it is
 * destroyed. HandOver needs no such object: it appends one line per link. TakeLinks, called on the
 * holder's object, reads those lines and empties the file. Both lock the links file while they use
 * it, separately from the folder's lock.
 */
#include "app/single_copy.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plenivo {

namespace {

namespace fs = std::filesystem;

// Links waiting for the holder, at most: a holder that stopped polling never lets the file grow.
constexpr off_t kMaxWaitingBytes = 64 << 10;

fs::path LockFile(const fs::path& dataDir) { return dataDir / "plenivo.lock"; }
fs::path LinksFile(const fs::path& dataDir) { return dataDir / "plenivo.links"; }

// Opens a regular file only: never through a link, never waiting on a FIFO. -1 with errno set.
int OpenRegular(const fs::path& path, int flags) {
    // O_CLOEXEC matters for the lock: a program started from this one would otherwise inherit the
    // descriptor and keep the folder locked after this process ends.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    // The check is on the open descriptor, not the path, so the file examined is the one later
    // used.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself; Reason turns this value into its own
        // text.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Reads errno, so call it before anything else can overwrite the failure's code.
std::string Reason(const fs::path& path) {
    return path.string() + " (" + (errno == EINVAL ? std::string("it is not a regular file") : std::strerror(errno)) +
           ")";
}

// A write may take only part of the text, so the rest is tried again. A result of 0 counts as
// failure, or the loop could spin forever.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const fs::path& dataDir, std::string* why, bool* held) {
    if (held) *held = false;
    // No O_TRUNC here: the lock is not yet won, and truncating would erase the holder's process
    // id.
    int fd = OpenRegular(LockFile(dataDir), O_RDWR | O_CREAT);
    if (fd < 0) {
        if (why) *why = "cannot lock the data folder: " + Reason(LockFile(dataDir));
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because pread and close below may overwrite it.
        int error = errno;
        char pid[32] = {};
        // This can be empty when the holder has locked the file but not yet written its id; the
        // message then leaves the process out.
        ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : "";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        if (error == EWOULDBLOCK) {
            if (held) *held = true;
            if (why)
                *why = "another copy of plenivo" + (holder.empty() ? "" : " (process " + holder + ")") +
                       " holds the data folder " + dataDir.string();
        } else if (why) {
            *why = "cannot lock the data folder: " + LockFile(dataDir).string() + " (" + std::strerror(error) + ")";
        }
        return nullptr;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave old digits behind it. The id only serves the
    // message, so a failed write does not give up the lock.
    if (::ftruncate(fd, 0) == 0) (void)WriteAll(fd, pid);
    // Links left for a copy that has ended are not this run's.
    if (int links = OpenRegular(LinksFile(dataDir), O_WRONLY); links >= 0) {
        (void)::ftruncate(links, 0);
        ::close(links);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd, dataDir));
}

DataFolderLock::~DataFolderLock() {
    // The file stays: removing it would let a third copy lock a new file while a second holds the old.
    ::close(fd_);
}

bool DataFolderLock::HandOver(const fs::path& dataDir, const std::string& link, std::string* why) {
    auto fail = [why](std::string message) {
        if (why) *why = std::move(message);
        return false;
    };
    if (link.empty() || link.size() > kMaxLinkBytes) return fail("the link is empty or longer than 4096 bytes");
    // The length 3 is needed to include the zero byte. A newline ends a record, so a link
    // containing one would be read back as two.
    if (link.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos)
        return fail("the link holds a line break");
    fs::path file = LinksFile(dataDir);
    int fd = OpenRegular(file, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) return fail("cannot hand the link over: " + Reason(file));
    bool ok = flock(fd, LOCK_EX) == 0;
    struct stat st {};
    ok = ok && fstat(fd, &st) == 0;
    // The size is tested before the append, so the file can pass the limit by one link: at 65536
    // bytes a 4096-byte link and its newline still fit, making 69633.
    if (ok && st.st_size > kMaxWaitingBytes) {
        ::close(fd);
        return fail("cannot hand the link over: the running copy is not taking links");
    }
    ok = ok && WriteAll(fd, link + "\n");
    ::close(fd);
    return ok || fail("cannot hand the link over: " + Reason(file));
}

std::vector<std::string> DataFolderLock::TakeLinks() {
    fs::path file = LinksFile(dataDir_);
    struct stat st {};
    // The usual poll finds nothing and ends here, without opening or locking the file.
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return {};
    int fd = OpenRegular(file, O_RDWR);
    if (fd < 0) return {};
    std::string text;
    // Reading and emptying share one lock, so no HandOver can append between them and have its
    // link erased unread.
    if (flock(fd, LOCK_EX) == 0) {
        char buffer[4096];
        for (ssize_t n; text.size() <= static_cast<size_t>(kMaxWaitingBytes) &&
                        ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR));)
            if (n > 0) text.append(buffer, static_cast<size_t>(n));
        (void)::ftruncate(fd, 0);
    }
    ::close(fd);
    std::vector<std::string> links;
    // "a\nb\n" gives "a" and "b"; empty lines are skipped.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line being written: never happens under the lock
        if (end > at) links.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return links;
}

}  // namespace plenivo
