#pragma once
// A temporary directory that plays the working directory with its fingering
// files, removed again after the test; the main window's model runs in one too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "files/textfile.h"
#include "tests/fingerings/aplfile.h"

namespace fingerings_test {

class LibraryDir : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ladoris-fingerings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void makeFifo(const std::string& name) const {
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
    }
    void makeDir(const std::string& name) const { std::filesystem::create_directory(dir / name); }
    // A link to a regular file that cannot be opened, even by root.
    bool makeUnopenable(const std::string& name) const {
        const char* target = "/proc/sys/vm/drop_caches";
        if (!std::filesystem::is_regular_file(target) || opens(target)) {
            return false;
        }
        std::filesystem::create_symlink(target, dir / name);
        return true;
    }
    // A link to a regular file whose read fails after a successful open.
    bool makeUnreadable(const std::string& name) const {
        const char* target = "/proc/self/mem";
        int fd = ::open(target, O_RDONLY);
        if (fd < 0) {
            return false;
        }
        char byte;
        bool fails = ::read(fd, &byte, 1) < 0;
        ::close(fd);
        if (!fails) {
            return false;
        }
        std::filesystem::create_symlink(target, dir / name);
        return true;
    }
    static bool opens(const char* path) {
        int fd = ::open(path, O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
        }
        return fd >= 0;
    }

    std::filesystem::path dir;
    ladoris::TextFile reader;  // what the lookup and the scan read with
};

}  // namespace fingerings_test
