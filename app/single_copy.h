#pragma once
// One copy of the app per data folder. Two copies on one folder would race on its store and keep
// each other's updates from sticking, so the first holds a lock on "<data>/plenivo.lock" for its run
// (the system lets it go when the process ends, however it ends). A later copy started with a link
// leaves the link in "<data>/plenivo.links" for the holder, which reads it on its next poll.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plenivo {

class DataFolderLock {
public:
    // Links longer than this are not handed over (the shell cuts them far shorter anyway).
    static constexpr size_t kMaxLinkBytes = 4096;

    // The folder for this process, or nothing with the reason (another copy's process id when one
    // holds it; *held tells that case from a folder where no lock can be made).
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& dataDir, std::string* why,
                                                bool* held = nullptr);
    // Leaves a link for the copy holding the folder; false with the reason when it cannot.
    static bool HandOver(const std::filesystem::path& dataDir, const std::string& link, std::string* why);

    // The holder's poll: links handed over since the last call, oldest first.
    std::vector<std::string> TakeLinks();

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    DataFolderLock(int fd, std::filesystem::path dataDir) : fd_(fd), dataDir_(std::move(dataDir)) {}
    int fd_;
    std::filesystem::path dataDir_;
};

}  // namespace plenivo
