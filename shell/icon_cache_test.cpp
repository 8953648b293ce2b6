// The home's kept icons: drawn once per build and read back on later starts, damaged files drawn
// again, an unusable folder reported once, and the threaded hand-over to the main thread.
#include "shell/icon_cache.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdlib.h>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/painter.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class IconCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plenivo-icons-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        saved = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dataDir.string());
        IconCache::Reset();
    }
    void TearDown() override {
        IconCache::SetThreaded(false);
        IconCache::Reset();
        engine::Application::SetPersistentDataPath(saved);
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    // A red disc on clear, counting its draws.
    IconCache::Draw Disc() {
        return [this](engine::Painter& canvas) {
            ++draws;
            canvas.Circle({128, 128}, 100, engine::Paint::Solid(engine::Color(1, 0, 0, 1)));
        };
    }
    static engine::Color Centre(const std::shared_ptr<engine::Sprite>& sprite) {
        return sprite->texture()->GetPixel(128, 128);
    }
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dataDir / "icons", ec))
            if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
        return files;
    }

    fs::path dataDir;
    std::string saved;
    int draws = 0;
};

TEST_F(IconCacheTest, AnIconIsDrawnOnceAndReadBackOnTheNextStart) {
    auto first = IconCache::Get("Balloon Pump", Disc());
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(IconCache::Get("Balloon Pump", Disc()), first);  // one sprite for the run
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Centre(first), engine::Color(1, 0, 0, 1));
    auto files = KeptFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parent_path(), fs::path(IconCache::Folder()));

    IconCache::Reset();  // a later start of the same build
    engine::LogCapture log;
    auto again = IconCache::Get("Balloon Pump", Disc());
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Centre(again), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(again->texture()->GetPixel(2, 2).a, 0.f);
    EXPECT_FALSE(log.Contains("[IconCache]"));
}

TEST_F(IconCacheTest, ADamagedKeptFileIsDrawnAgainAndReplaced) {
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not a picture", [] { return std::string("hello"); }, "cannot be used ("},
        {"cut short",
         [&] {
             std::ifstream in(KeptFiles()[0], std::ios::binary);
             std::string whole((std::istreambuf_iterator<char>(in)), {});
             return whole.substr(0, whole.size() / 2);
         },
         "cannot be used ("},
        {"a picture of another size",
         [] {
             engine::Painter small(16, 16, engine::Color(0, 0, 1, 1));
             auto png = engine::EncodePng(small.ToImage());
             return std::string(png.begin(), png.end());
         },
         "it is 16x16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IconCache::Reset();
        IconCache::Get("Money Gun", Disc());
        ASSERT_EQ(KeptFiles().size(), 1u);
        fs::path file = KeptFiles()[0];
        std::string bytes = c.bytes();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        IconCache::Reset();
        draws = 0;
        engine::LogCapture log;
        auto sprite = IconCache::Get("Money Gun", Disc());
        EXPECT_EQ(draws, 1);
        EXPECT_EQ(Centre(sprite), engine::Color(1, 0, 0, 1));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains("drawing it again"));
        EXPECT_GT(fs::file_size(file), 100u);  // replaced by a whole picture
    }
}

TEST_F(IconCacheTest, AFolderThatCannotBeWrittenStillGivesIconsAndWarnsOnce) {
    // The data folder's place is taken by a file: nothing can be made under it.
    fs::path blocked = dataDir / "blocked";
    std::ofstream(blocked) << "x";
    engine::Application::SetPersistentDataPath(blocked.string());
    engine::LogCapture log;
    auto a = IconCache::Get("Calculator", Disc());
    auto b = IconCache::Get("X-Ray Scanner", Disc());
    EXPECT_EQ(Centre(a), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Centre(b), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(log.Count("cannot keep icons in"), 1);
}

TEST_F(IconCacheTest, NamesBecomeDistinctFilesInsideTheFolder) {
    for (const char* name : {"../../escape", "a/b", "A B", "a b", "", "Ünïcode 🎈"}) IconCache::Get(name, Disc());
    auto files = KeptFiles();
    ASSERT_EQ(files.size(), 6u);
    std::set<std::string> names;
    for (const auto& f : files) {
        EXPECT_EQ(f.parent_path(), fs::path(IconCache::Folder())) << f;
        names.insert(f.filename().string());
        for (char c : f.filename().string())
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') << f;
    }
    EXPECT_EQ(names.size(), 6u);
}

TEST_F(IconCacheTest, OnlyFoldersThisProgramMadeAreSwept) {
    IconCache::Get("Pop It", Disc());
    fs::path icons = dataDir / "icons", outside = dataDir / "outside";
    // A folder an older build made, and what the user keeps beside it.
    fs::copy(IconCache::Folder(), icons / "0.9-oldbuild", fs::copy_options::recursive);
    fs::create_directories(icons / "0.8-mine");
    std::ofstream(icons / "0.8-mine" / "photo.png") << "user";
    std::ofstream(icons / "notes.txt") << "user";
    fs::create_directories(outside);
    fs::copy(IconCache::Folder(), outside / "0.7-linked", fs::copy_options::recursive);
    fs::create_directory_symlink(outside / "0.7-linked", icons / "0.7-linked");
    // Half-written files an earlier run left in this build's folder.
    fs::path stale = fs::path(IconCache::Folder()) / "pop-it-1.png.999999.part";
    std::ofstream(stale) << "half";

    IconCache::Reset();
    IconCache::Get("Slime", Disc());  // a later start's first drawing sweeps
    EXPECT_FALSE(fs::exists(icons / "0.9-oldbuild"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(icons / "0.8-mine" / "photo.png"));
    EXPECT_TRUE(fs::exists(icons / "notes.txt"));
    EXPECT_TRUE(fs::is_symlink(icons / "0.7-linked"));
    EXPECT_TRUE(fs::exists(outside / "0.7-linked"));
    EXPECT_EQ(KeptFiles().size(), 3u);  // Pop It, Slime and the user's photo

    // A linked icons folder leads out of the data folder: nothing there is swept.
    IconCache::Reset();
    fs::remove_all(icons);
    fs::create_directory_symlink(outside, icons);
    IconCache::Get("Pop It", Disc());
    EXPECT_TRUE(fs::exists(outside / "0.7-linked"));
}

TEST_F(IconCacheTest, ThreadedThePictureArrivesThroughPumpOnTheMainThread) {
    IconCache::SetThreaded(true);
    auto sprite = IconCache::Get("Fidget Spinner", Disc());
    EXPECT_EQ(Centre(sprite).a, 0.f);  // clear until handed over
    // The worker is a real thread: wait for its picture, bounded.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (IconCache::pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        IconCache::Pump();
        std::this_thread::yield();
    }
    ASSERT_EQ(IconCache::pending(), 0);
    EXPECT_EQ(Centre(sprite), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(KeptFiles().size(), 1u);

    // Stopped before the hand-over, the next Get asks again and gets a picture.
    IconCache::Reset();
    IconCache::SetThreaded(true);
    auto pendingSprite = IconCache::Get("Slime", Disc());
    IconCache::Stop();
    IconCache::SetThreaded(false);
    auto redrawn = IconCache::Get("Slime", Disc());
    EXPECT_NE(redrawn, pendingSprite);
    EXPECT_EQ(Centre(redrawn), engine::Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace shell
