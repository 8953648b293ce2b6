/*
 * Checks the package format by itself, then the whole fetch against a local content server. The
 * format tests write packages, read them back and match each refusal to its reason. The fetch
 * tests share a fixture that starts the server, empties a cache folder and steps a World frame by
 * frame until the routine sets done. They compare the folder, the log and the server's request
 * count to tell a download from a cached load and to see what a failure leaves behind.
 */
#include "shell/packages.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/testing/unprivileged.h"
#include "engine/testing/world.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// A real 4x4 picture from the engine's own encoder, so tests can decode it or patch its header
// bytes.
std::vector<uint8_t> SmallPng() {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    return texture->EncodeToPNG();
}

// Opened in binary so that two files can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The name has to match the template field of the packages used here, including the served sample;
// otherwise Complete refuses them as unknown.
void RegisterSampleTemplate() {
    engine::Assets::RegisterTemplate("Destructor", [](engine::TemplateBuilder& b) { return b.Object("Destructor"); });
}

TEST(PackageFormat, ReadsWhatItWritesAndRefusesEverythingElse) {
    engine::testing::World world;
    RegisterSampleTemplate();
    std::string good = PackageFormat::Write("Destructor", {{"speed", 2}}, {{"icon", SmallPng()}});
    std::string error;
    auto package = PackageFormat::Parse(good, &error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->templateName, "Destructor");
    EXPECT_EQ(package->data["speed"], 2);
    ASSERT_TRUE(package->images.count("icon"));
    // The 4 is the width SmallPng gave, so the picture survived encoding, base64 and decoding.
    EXPECT_EQ(package->images["icon"]->texture()->width(), 4);

    // Six bytes are too short for a PNG header, so they count as 0 pixels, pass the pixel limit
    // and are refused by the decoder. The empty braces are null data, which Write turns into an
    // empty object.
    std::string badImage = PackageFormat::Write("Destructor", {}, {{"icon", {1, 2, 3, 4, 5, 6}}});
    // why is a piece of the expected error, so a case passes only when it is refused for the right
    // reason.
    struct Case {
        std::string bytes;
        const char* why;
    };
    std::vector<Case> cases = {
        {good.substr(0, good.size() / 2), "no JSON"},
        {"<html><body>404</body></html>", "no JSON"},
        {R"({"format":"zip","version":1,"template":"Destructor"})", "format"},
        {R"({"format":"plenivo-package","version":2,"template":"Destructor"})", "version"},
        {R"({"format":"plenivo-package","version":1,"template":"NoSuchGame"})", "unknown template"},
        {R"({"format":"plenivo-package","version":1,"template":"Destructor","data":[1]})", "data"},
        {R"({"format":"plenivo-package","version":1,"template":"Destructor","images":{"icon":"@@@@"}})", "base64"},
        {R"({"format":"plenivo-package","version":1,"template":"Destructor","images":{"../x":""}})", "image name"},
        {badImage, "not a picture"},
        {R"({"format":1,"version":1,"template":"Destructor"})", "format"},
        {R"({"format":"plenivo-package","version":"1","template":"Destructor"})", "version"},
        {R"({"format":"plenivo-package","version":1,"template":["Destructor"]})", "template"},
        {R"({"format":"plenivo-package","version":1,"template":"Destructor","images":{"icon":7}})", "not text"},
        {R"({"format":"plenivo-package","version":1,"template":"Destructor","data":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "deeper than 64"},
    };
    // Too many pictures, or pictures that together claim too many pixels, are refused before any is
    // decoded: headers alone claiming 4096x4096 each.
    std::map<std::string, std::vector<uint8_t>> many, huge;
    // The <= makes 65 pictures, one more than the limit of 64.
    for (size_t i = 0; i <= PackageFormat::kMaxImages; ++i) many["i" + std::to_string(i)] = SmallPng();
    // Bytes 16 to 19 and 20 to 23 are 00 00 10 00, which is 4096 each way. No picture data
    // follows, so a decoder would fail with another message; the expected one shows that the
    // header count came first.
    const std::vector<uint8_t> bigHeader = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                            'R',  0,   0,   0x10, 0,    0,    0,    0x10, 0, 8, 6, 0,  0,   0};
    // Three are needed: two claim exactly 33554432 pixels, which is allowed, and the third exceeds
    // it.
    for (int i = 0; i < 3; ++i) huge["big" + std::to_string(i)] = bigHeader;
    cases.push_back({PackageFormat::Write("Destructor", {}, many), "more than 64"});
    cases.push_back({PackageFormat::Write("Destructor", {}, huge), "more than 33554432 pixels"});
    for (auto& c : cases) {
        // Cleared so that the reason of the case before cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(PackageFormat::Parse(c.bytes, &error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.why << ": " << error;
    }
    // Covers the empty text and groups with two, one and no padding characters; the last text is
    // the bytes 0 to 7 over three groups.
    for (std::string text : {"", "QQ==", "QUI=", "QUJD", "AAECAwQFBgc="})
        EXPECT_EQ(Base64Encode(*Base64Decode(text)), text);
    EXPECT_FALSE(Base64Decode("QQ=A"));
}

// Loads the sample straight from the source tree, so a broken sample shows up here rather than as
// a failed download in the fetch tests.
TEST(PackageFormat, TheServedSampleIsValid) {
    engine::testing::World world;
    RegisterSampleTemplate();
    std::string error;
    auto package =
        PackageFormat::LoadFile(fs::path(PLENIVO_SOURCE_DIR) /
                                    "tools/content-server/testdata/Games/PV_Refactoring/AssetBundles/destructor.pvpkg",
                                &error);
    ASSERT_TRUE(package) << error;
    EXPECT_TRUE(package->images.count("icon"));
}

// The cache folder is named after the process, so runs side by side do not share it, while tests
// within one process do; SetUp therefore empties it each time. The url is built after Start, once
// the server is running.
class PackageFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        RegisterSampleTemplate();
        folder = fs::path(::testing::TempDir()) / ("packages-fetch-" + std::to_string(getpid()));
        fs::remove_all(folder);
        url = server.baseUrl() + tools::ContentServer::kBundlesPath + "destructor.pvpkg";
    }
    // The map of loaded packages is static and outlives the fixture, so it is emptied to keep one
    // test's package out of the next.
    void TearDown() override { Packages::Clear(); }

    // Steps frames until the fetch is done or 5000 have passed. The sleep gives the server and any
    // reading thread time to work and makes the limit at least five seconds, well beyond the
    // one-second timeout a test asks for.
    std::shared_ptr<PackageFetch> Run(int timeoutSeconds = 10) {
        auto state = std::make_shared<PackageFetch>();
        auto* host = engine::GameObject::Create("Host")->AddComponent<Waiter>();
        host->StartCoroutine(PackageLoader::Fetch(url, folder, state, timeoutSeconds));
        for (int i = 0; i < 5000 && !state->done; ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(state->done);
        return state;
    }
    // Has no behaviour of its own; it is there to own the coroutine.
    struct Waiter : engine::Behaviour {};

    engine::testing::World world;
    tools::ContentServer server{fs::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    fs::path folder;
    std::string url;
};

TEST_F(PackageFetchTest, DownloadsOnceThenLoadsTheCachedCopy) {
    auto first = Run();
    ASSERT_TRUE(first->result) << first->error;
    EXPECT_FALSE(first->fromCache);
    EXPECT_FLOAT_EQ(first->progress, 1.f);
    EXPECT_EQ(first->result.get(), engine::Assets::Template("Destructor"));
    EXPECT_TRUE(fs::exists(folder / "destructor.pvpkg"));
    ASSERT_TRUE(Packages::Loaded("Destructor"));
    EXPECT_TRUE(engine::Assets::Get<engine::Sprite>("packages/Destructor/icon"));

    std::string path = std::string(tools::ContentServer::kBundlesPath) + "destructor.pvpkg";
    // The count before the second run is the proof: if it does not change, the package came from
    // disk.
    int requests = server.CountRequests("GET", path);
    auto second = Run();
    EXPECT_TRUE(second->result);
    EXPECT_TRUE(second->fromCache);
    EXPECT_EQ(server.CountRequests("GET", path), requests);

    // Read and decoded on a thread of its own (the realtime app), the same package arrives.
    Packages::Clear();
    // The setting is process-wide, so it is put back right after the run, before the ASSERT below
    // can leave the test early.
    PackageLoader::SetThreaded(true);
    auto threaded = Run();
    PackageLoader::SetThreaded(false);
    EXPECT_TRUE(threaded->result) << threaded->error;
    EXPECT_TRUE(threaded->fromCache);
    ASSERT_TRUE(Packages::Loaded("Destructor"));
    // The map was cleared before this run, so the entry and its texture come from the threaded
    // load.
    EXPECT_GT(Packages::Loaded("Destructor")->images.at("icon")->texture()->width(), 0);
}

TEST_F(PackageFetchTest, FailedDownloadsLeaveNoFileAndCorruptCopiesAreFetchedAgain) {
    std::string path = std::string(tools::ContentServer::kBundlesPath) + "destructor.pvpkg";
    server.SetStatus(path, 503);
    engine::LogCapture log;
    auto failed = Run();
    EXPECT_FALSE(failed->result);
    EXPECT_TRUE(log.Contains("Error on the get request at: " + url));
    EXPECT_FALSE(fs::exists(folder / "destructor.pvpkg"));

    server.ClearSwitches();
    server.SetHang(path);
    // The server accepts the path but hangs, so the one-second timeout has to end the request.
    auto timedOut = Run(1);
    EXPECT_FALSE(timedOut->result);
    EXPECT_FALSE(fs::exists(folder / "destructor.pvpkg"));
    server.ClearSwitches();

    fs::create_directories(folder);
    { std::ofstream(folder / "destructor.pvpkg") << "{\"format\":\"plenivo-pack"; }
    // The cut file can be read but is not JSON, so Fetch deletes it and downloads. The warning in
    // the log shows that the bad copy was tried first.
    auto mended = Run();
    ASSERT_TRUE(mended->result) << mended->error;
    EXPECT_FALSE(mended->fromCache);
    EXPECT_TRUE(log.Contains("Failed to load asset bundle from file: "));
    EXPECT_EQ(Slurp(folder / "destructor.pvpkg"),
              Slurp(server.root() / "Games/PV_Refactoring/AssetBundles/destructor.pvpkg"));
}

// A content host whose package folder holds the given files.
struct HostileHost {
    // The files are written before the server is made on their folder, which is why the server is
    // an optional filled in last.
    explicit HostileHost(const std::map<std::string, std::string>& packages) {
        root = fs::path(::testing::TempDir()) / ("packages-hostile-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Games/PV_Refactoring/AssetBundles");
        for (auto& [name, bytes] : packages)
            std::ofstream(root / "Games/PV_Refactoring/AssetBundles" / name, std::ios::binary) << bytes;
        server.emplace(root);
    }
    ~HostileHost() {
        // The server goes before the folder it serves is deleted.
        server.reset();
        fs::remove_all(root);
    }
    fs::path root;
    std::optional<tools::ContentServer> server;
};

TEST_F(PackageFetchTest, PackagesThatFailToLoadNeverEnterTheCache) {
    // A 16384 x 16384 picture in a few hundred bytes of header.
    std::vector<uint8_t> bomb = SmallPng();
    // Bytes 16 to 23 of a PNG are its width and height, big-endian: 00 00 40 00 is 16384. The
    // product, 268435456 pixels, is eight times kMaxPixels, so the package is refused from the
    // header without decoding.
    bomb[16] = 0x00, bomb[17] = 0x00, bomb[18] = 0x40, bomb[19] = 0x00;  // IHDR width 16384
    bomb[20] = 0x00, bomb[21] = 0x00, bomb[22] = 0x40, bomb[23] = 0x00;  // IHDR height 16384
    HostileHost host({{"number.pvpkg", R"({"format":1,"version":1,"template":"Destructor"})"},
                      {"bomb.pvpkg", PackageFormat::Write("Destructor", {}, {{"icon", bomb}})},
                      {"deep.pvpkg", std::string(100000, '[') + std::string(100000, ']')}});
    ASSERT_GT(host.server->Start(), 0);
    for (const char* name : {"number.pvpkg", "bomb.pvpkg", "deep.pvpkg"}) {
        SCOPED_TRACE(name);
        // Run reads the fixture's url, so changing it points the same fetch at this host instead
        // of the fixture's own server.
        url = host.server->baseUrl() + tools::ContentServer::kBundlesPath + name;
        engine::LogCapture log;
        auto state = Run();
        EXPECT_TRUE(state->done);  // the failure path ran: the tile stops downloading
        EXPECT_FALSE(state->result);
        EXPECT_FALSE(state->error.empty());
        EXPECT_TRUE(log.Contains("Failed to load asset bundle from file: "));
        // An empty folder means that neither the staged .temp file nor the final name was left.
        EXPECT_TRUE(fs::is_empty(folder)) << "left in the cache";
    }
}

TEST_F(PackageFetchTest, ACachedCopyThatCannotBeReadIsKept) {
    auto first = Run();
    ASSERT_TRUE(first->result) << first->error;
    fs::path copy = folder / "destructor.pvpkg";
    std::string bytes = Slurp(copy);
    fs::permissions(copy, fs::perms::none);
    Packages::Clear();
    // File permissions do not stop a privileged user, so the fetch has to run as an ordinary one
    // for the read to fail.
    int rc = engine::testing::RunUnprivileged([&] {
        engine::LogCapture log;
        auto state = std::make_shared<PackageFetch>();
        auto* host = engine::GameObject::Create("Host")->AddComponent<Waiter>();
        host->StartCoroutine(PackageLoader::Fetch(url, folder, state, 10));
        // Ten frames are enough: with threading off the file is read at once, and the failed read
        // ends the fetch before any download.
        for (int i = 0; i < 10 && !state->done; ++i) world.Frame();
        EXPECT_TRUE(state->done);
        EXPECT_FALSE(state->result);
        EXPECT_NE(state->error.find("cannot read the file: Permission denied"), std::string::npos) << state->error;
        EXPECT_TRUE(log.Contains("Failed to load asset bundle from file: " + copy.string()));
        EXPECT_TRUE(fs::exists(copy));
    });
    // Restored before the skip and before the copy is read again, so the file is usable whichever
    // way the test ends.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
    if (rc == engine::testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Slurp(copy), bytes);  // still there for a later run offline
}

}  // namespace
}  // namespace shell
