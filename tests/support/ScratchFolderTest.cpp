#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Lumora::Testing {
namespace {

namespace fs = std::filesystem;

// Two folders of one name are two folders, each empty, and each is gone with what it holds when
// it ends: fixtures of the same test in two processes get the second case.
TEST(ScratchFolder, FoldersOfOneNameAreDistinctEmptyAndRemovedWithTheirFiles) {
    fs::path first;
    fs::path second;
    {
        ScratchFolder a("scratch-test");
        ScratchFolder b("scratch-test");
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_TRUE(fs::is_directory(first));
        EXPECT_TRUE(fs::is_empty(first));
        fs::create_directories(a / "data" / "inner");
        std::ofstream(a / "data" / "inner" / "save.json") << "{}";
        EXPECT_TRUE(fs::is_empty(second));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

// A parameterised test's name holds '/': the folder is still made directly in the temp folder.
TEST(ScratchFolder, ANameWithASlashStaysOneFolderAndClearKeepsIt) {
    ScratchFolder folder("Suite/Case/0");
    EXPECT_TRUE(fs::equivalent(folder.Path().parent_path(), fs::temp_directory_path()));
    std::ofstream(folder / "file") << "x";
    folder.Clear();
    EXPECT_TRUE(fs::is_directory(folder.Path()));
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace Lumora::Testing
