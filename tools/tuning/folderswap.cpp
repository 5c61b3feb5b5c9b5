#include "tools/tuning/folderswap.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "tools/tuning/sha256.h"

namespace ladoris::tuning {

namespace fs = std::filesystem;

namespace {

void (*stepHook)(testing::Step) = nullptr;
bool exchangeRefused = false;

void reached(testing::Step step) {
    if (stepHook != nullptr) {
        stepHook(step);
    }
}

// NAME as it stands in the staging names.
std::string stagingStem(const std::string& name) {
    if (name.size() <= 200) {
        return name;
    }
    std::size_t cut = 180;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 character
    }
    return name.substr(0, cut) + "~" + sha256Hex(name).substr(0, 16);
}

// Whether `name` is `prefix` followed by one or more digits.
bool isPrefixAndNumber(const std::string& name, const std::string& prefix) {
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// An exclusive flock on the parent folder for the lifetime of the object.
class ParentLock {
  public:
    explicit ParentLock(const fs::path& parent)
        : fd_(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~ParentLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ParentLock(const ParentLock&) = delete;
    ParentLock& operator=(const ParentLock&) = delete;

  private:
    int fd_;
};

// Removes the staging folders a killed run left, and puts an old folder that
// was moved aside back under the name when the name is empty.
void cleanUp(const fs::path& dir) {
    const std::string stem = "." + stagingStem(dir.filename().string());
    std::vector<fs::path> parts;
    std::vector<fs::path> olds;
    std::error_code ec;
    for (fs::directory_iterator it(dir.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isPrefixAndNumber(name, stem + ".part-")) {
            parts.push_back(it->path());
        } else if (isPrefixAndNumber(name, stem + ".old-")) {
            olds.push_back(it->path());
        }
    }
    for (const fs::path& part : parts) {
        fs::remove_all(part, ec);  // tried again by the next run
    }
    if (!olds.empty() && !fs::exists(fs::symlink_status(dir, ec))) {
        const auto changed = [](const fs::path& p) {
            std::error_code ignored;
            return fs::last_write_time(p, ignored);
        };
        const auto newest =
            std::max_element(olds.begin(), olds.end(),
                             [&](const auto& a, const auto& b) { return changed(a) < changed(b); });
        fs::rename(*newest, dir);
        olds.erase(newest);
    }
    for (const fs::path& old : olds) {
        fs::remove_all(old, ec);
    }
}

// Swaps the two folders in one step; false where the file system cannot.
bool exchange(const fs::path& a, const fs::path& b) {
    if (exchangeRefused) {
        return false;
    }
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        return false;
    }
    throw fs::filesystem_error("exchange", a, b, std::error_code(errno, std::generic_category()));
}

// The hidden sibling ".NAME.<tag>-<pid>" of `dir` for this process.
fs::path stagingPath(const fs::path& dir, const char* tag) {
    return dir.parent_path() / ("." + stagingStem(dir.filename().string()) + "." + tag + "-" +
                                std::to_string(::getpid()));
}

}  // namespace

bool replaceFolder(const fs::path& dir, const std::function<void(const fs::path&)>& fill,
                   const std::function<void(const fs::path&)>& mayReplace,
                   const std::function<bool(const fs::path&)>& keep) {
    const ParentLock lock(dir.parent_path());
    cleanUp(dir);
    reached(testing::Step::CleanedUp);
    const bool replacing = fs::exists(fs::symlink_status(dir));
    if (replacing && keep && keep(dir)) {
        return false;
    }
    if (replacing) {
        mayReplace(dir);
    }
    const fs::path part = stagingPath(dir, "part");
    if (!fs::create_directory(part)) {
        throw fs::filesystem_error("staging", part, std::make_error_code(std::errc::file_exists));
    }
    std::error_code ec;
    try {
        fill(part);
        reached(testing::Step::Filled);
        if (replacing) {
            mayReplace(dir);
            if (exchange(part, dir)) {
                reached(testing::Step::Exchanged);
                fs::remove_all(part, ec);  // the old folder; else the next run removes it
                return true;
            }
        }
        const fs::path old = stagingPath(dir, "old");
        if (replacing) {
            fs::rename(dir, old);
            reached(testing::Step::MovedAside);
        }
        try {
            fs::rename(part, dir);
        } catch (...) {
            if (replacing) {
                fs::rename(old, dir, ec);
            }
            throw;
        }
        reached(testing::Step::Placed);
        if (replacing) {
            fs::remove_all(old, ec);
        }
    } catch (...) {
        fs::remove_all(part, ec);
        throw;
    }
    return true;
}

namespace testing {

void setStepHook(void (*hook)(Step)) {
    stepHook = hook;
}

void setExchangeRefused(bool refused) {
    exchangeRefused = refused;
}

}  // namespace testing

}  // namespace ladoris::tuning
