// The one reader of data files: a regular file read whole within its bound, a
// prefix of a larger one, and the reasons it cannot be read.
#include "files/datafile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class DataFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // A folder of each test's own: ctest runs the tests side by side.
        dir = fs::path(testing::TempDir()) /
              (std::string("datafile_") +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "ten.bin", std::ios::binary) << "0123456789";
    }
    fs::path dir;
};

TEST_F(DataFileTest, WholeWithinItsBoundOrAPrefix) {
    std::string bytes = "left over";
    EXPECT_EQ(ladoris::readDataFile(dir, "TEN.BIN", 10, bytes), 0);  // any letter case
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(ladoris::readDataFile(dir, "ten.bin", 9, bytes), ladoris::kTooLarge);

    ladoris::DataFile file;
    ASSERT_EQ(file.open(dir / "ten.bin"), 0);
    EXPECT_EQ(file.size(), 10u);
    EXPECT_EQ(file.readPrefix(bytes, 4), 0);
    EXPECT_EQ(bytes, "0123");
    EXPECT_FALSE(file.isOpen());  // read, then closed
}

TEST_F(DataFileTest, WhatCannotBeRead) {
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::string bytes;
    EXPECT_EQ(ladoris::readDataFile(dir, "missing", 10, bytes), ENOENT);
    EXPECT_EQ(ladoris::readDataFile(dir, "folder", 10, bytes), ladoris::kNotRegularFile);
    EXPECT_EQ(ladoris::readDataFile(dir, "fifo", 10, bytes), ladoris::kNotRegularFile);  // no block
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
