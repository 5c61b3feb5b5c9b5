#include "tools/tuning/datafolder.h"

#include <unistd.h>

#include <system_error>

#include "tools/art/artgen.h"
#include "tools/voicings/voicings.h"

namespace ladoris::tuning {

namespace fs = std::filesystem;

namespace {

bool isDataFile(const fs::directory_entry& entry) {
    const std::string ext = entry.path().extension().string();
    return entry.is_regular_file() && (ext == ".apl" || ext == ".bmp" || ext == ".wav");
}

// A hidden sibling of `dir` for this process: ".<name>.<tag>-<pid>".
fs::path sibling(const fs::path& dir, const std::string& tag) {
    return dir.parent_path() /
           ("." + dir.filename().string() + "." + tag + "-" + std::to_string(::getpid()));
}

}  // namespace

void writeDataFolder(const fs::path& target, const OpenPitch& openPitch) {
    // "out/" names the folder "out".
    fs::path dir = fs::absolute(target).lexically_normal();
    if (!dir.has_filename()) {
        dir = dir.parent_path();
    }
    const std::string where = "cannot write " + target.string() + ": ";
    std::error_code ec;
    if (!fs::is_directory(dir.parent_path(), ec)) {
        throw FolderError(where + "there is no folder " + dir.parent_path().string());
    }
    if (fs::exists(fs::symlink_status(dir, ec))) {
        if (!fs::is_directory(fs::symlink_status(dir, ec))) {
            throw FolderError(where + "it exists and is not a folder");
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
            if (!isDataFile(entry)) {
                throw FolderError(where + "it holds " + entry.path().filename().string() +
                                  ", which is not a data file; give a new folder");
            }
        }
        if (ec) {
            throw FolderError(where + ec.message());
        }
    }

    const fs::path part = sibling(dir, "part");
    try {
        fs::remove_all(part);
        fs::create_directory(part);
        voicings::writeLibrary(part, openPitch);
        art::writeDataFiles(part, openPitch);
        // Replace an old folder by moving it aside first: a rename does not
        // replace a folder that holds files.
        const fs::path old = sibling(dir, "old");
        const bool replacing = fs::exists(dir);
        if (replacing) {
            fs::remove_all(old);
            fs::rename(dir, old);
        }
        try {
            fs::rename(part, dir);
        } catch (...) {
            if (replacing) {
                fs::rename(old, dir, ec);
            }
            throw;
        }
        if (replacing) {
            fs::remove_all(old, ec);
        }
    } catch (const fs::filesystem_error& e) {
        fs::remove_all(part, ec);
        throw FolderError(where + e.code().message());
    } catch (const std::exception& e) {
        fs::remove_all(part, ec);
        throw FolderError(where + e.what());
    }
}

}  // namespace ladoris::tuning
