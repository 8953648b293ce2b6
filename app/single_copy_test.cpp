// One copy per data folder: a second copy finds the folder held and hands its link to the first.
#include "app/single_copy.h"

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace plenivo {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plenivo-lock-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(DataFolderLockTest, ASecondCopyFindsTheFolderHeldAndHandsItsLinkOver) {
    std::string why;
    auto first = DataFolderLock::Take(dir, &why);
    ASSERT_TRUE(first) << why;
    EXPECT_TRUE(first->TakeLinks().empty());

    bool held = false;
    EXPECT_FALSE(DataFolderLock::Take(dir, &why, &held));
    EXPECT_TRUE(held);
    EXPECT_NE(why.find("another copy of plenivo (process " + std::to_string(getpid()) + ") holds the data folder"),
              std::string::npos)
        << why;

    ASSERT_TRUE(DataFolderLock::HandOver(dir, "plenivodl://mainmenu", &why)) << why;
    ASSERT_TRUE(DataFolderLock::HandOver(dir, "plenivodl://KeyboardGame", &why)) << why;
    EXPECT_FALSE(DataFolderLock::HandOver(dir, "plenivodl://a\nplenivodl://b", &why));
    EXPECT_EQ(first->TakeLinks(), (std::vector<std::string>{"plenivodl://mainmenu", "plenivodl://KeyboardGame"}));
    EXPECT_TRUE(first->TakeLinks().empty());

    // Once the first copy ends, the folder is free again; links left for it are not the next run's.
    ASSERT_TRUE(DataFolderLock::HandOver(dir, "plenivodl://late", &why)) << why;
    first.reset();
    auto next = DataFolderLock::Take(dir, &why);
    ASSERT_TRUE(next) << why;
    EXPECT_TRUE(next->TakeLinks().empty());
}

TEST_F(DataFolderLockTest, AFifoInTheLocksPlaceIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo((dir / "plenivo.lock").c_str(), 0600), 0);
    std::string why;
    bool held = true;
    EXPECT_FALSE(DataFolderLock::Take(dir, &why, &held));
    EXPECT_FALSE(held);
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
}

}  // namespace
}  // namespace plenivo
