/*
 * Simulates a share by writing an optional image and a text file into a folder under the data
 * directory, then reports the result through a delayed callback. The text file is written only if
 * the image step succeeded. Folder and latency are read from the settings at construction, so
 * later settings changes do not reach an existing object. The callback goes through Later and is
 * dropped if the object is destroyed first.
 */
#include "platform/share_sheet.h"

#include <fstream>

#include "engine/core/log.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace platform {

const char* ShareResultName(ShareResult r) {
    switch (r) {
        case ShareResult::Unknown:
            return "Unknown";
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
    }
    return "?";
}

SimShareSheet::SimShareSheet()
    : folder(Settings::GetString("/share/folder", "shared")),
      latencySeconds(Settings::GetNumber("/share/latencySeconds", 0.3)) {}

void SimShareSheet::Share(ShareRequest request, std::function<void(ShareResult, const std::string&)> onDone) {
    // The count starts again with each object, so a new one reuses names such as share-1 in the
    // same folder and overwrites what is there.
    int n = ++shares;
    std::filesystem::path dir = DataDir() / folder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = !ec;
    std::string stem = "share-" + std::to_string(n);
    // Image bytes win when both sources are set; with neither, only the text file is written.
    if (ok && (!request.imagePng.empty() || !request.imageFile.empty())) {
        std::filesystem::path image = dir / (stem + ".png");
        if (!request.imagePng.empty()) {
            std::ofstream out(image, std::ios::binary);
            out.write(reinterpret_cast<const char*>(request.imagePng.data()),
                      static_cast<std::streamsize>(request.imagePng.size()));
            ok = static_cast<bool>(out);
        } else {
            std::filesystem::copy_file(request.imageFile, image, std::filesystem::copy_options::overwrite_existing, ec);
            ok = !ec;
        }
        if (ok) written.push_back(image);
    }
    if (ok) {
        std::filesystem::path textFile = dir / (stem + ".txt");
        std::ofstream out(textFile);
        out << "title: " << request.title << "\nsubject: " << request.subject << "\n\n" << request.text << "\n";
        ok = static_cast<bool>(out);
        if (ok) written.push_back(textFile);
    }
    if (ok) {
        engine::Log::Info("[ShareSheet] Shared \"" + request.subject + "\" into " + (dir / stem).string() +
                          ".png/.txt");
        // The desktop has no share sheet: the player is told on screen where the share went.
        Services::Get().notifications().ShowNotification("Shared", "Saved in " + dir.string());
    } else
        engine::Log::Warning("[ShareSheet] Could not write the shared files into " + dir.string());
    // A failed write overrides the configured outcome. With outcome set to Unknown and good
    // writes, the caller gets Unknown and an empty target.
    ShareResult result = ok ? outcome : ShareResult::NotShared;
    Later(latencySeconds, [onDone, result] {
        if (onDone) onDone(result, result == ShareResult::Shared ? "desktop-folder" : "");
    });
}

}  // namespace platform
