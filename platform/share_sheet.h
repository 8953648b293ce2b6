#pragma once
// The native share sheet for an image and a text. The stand-in writes both into the data folder
// (shared/share-N.png, shared/share-N.txt, the text file with the title and subject), logs where, and
// reports that the share was done.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sim.h"

namespace platform {

struct ShareRequest {
    std::string text;
    std::string subject;
    std::string title;
    std::vector<uint8_t> imagePng;    // encoded image bytes, or
    std::filesystem::path imageFile;  // an image file to share
};

enum class ShareResult { Unknown, Shared, NotShared };
const char* ShareResultName(ShareResult r);

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(ShareRequest request, std::function<void(ShareResult, const std::string& target)> onDone) = 0;
};

class SimShareSheet : public ShareSheet, public SimService {
public:
    SimShareSheet();
    std::string folder = "shared";
    double latencySeconds = 0.3;
    ShareResult outcome = ShareResult::Shared;
    int shares = 0;
    std::vector<std::filesystem::path> written;  // every file written, in order

    void Share(ShareRequest request, std::function<void(ShareResult, const std::string& target)> onDone) override;
};

}  // namespace platform
