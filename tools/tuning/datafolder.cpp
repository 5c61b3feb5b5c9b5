/*
 * Writes a tuning's data folder through replaceFolder. writeDataFolder resolves the target to an
 * absolute folder with a name and checks that its parent exists. It then fills a staging folder
 * with the fingering library, the art files and, last, the manifest, reporting progress after each
 * step. Refusals and every other exception come out as FolderError prefixed with the target as
 * given. isWholeDataFolder lets keepWhole take a finished folder of the same tuning instead of
 * rewriting it.
 */
#include "tools/tuning/datafolder.h"

#include <system_error>

#include "files/datafile.h"
#include "tools/art/artgen.h"
#include "tools/tuning/folderswap.h"
#include "tools/tuning/manifest.h"
#include "tools/voicings/voicings.h"

namespace ladoris::tuning {

namespace fs = std::filesystem;

namespace {

// A reason to stop, the caller adds which folder.
class Refusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `target` as an absolute path with a file name ("out/" names the folder "out").
fs::path folderPath(const fs::path& target) {
    fs::path dir = target;
    if (target.is_relative()) {
        std::error_code ec;
        const fs::path cwd = fs::current_path(ec);
        if (ec == std::errc::no_such_file_or_directory) {
            throw Refusal("the working folder no longer exists");
        }
        if (ec) {
            throw Refusal("the working folder cannot be found: " + ec.message());
        }
        dir = cwd / target;
    }
    // "/a/out/" keeps an empty file name after normalising, so its parent "/a/out" is taken; "/"
    // still has no file name after that and is refused.
    dir = dir.lexically_normal();
    if (!dir.has_filename()) {
        dir = dir.parent_path();
    }
    if (!dir.has_filename()) {
        throw Refusal("it is the root folder");
    }
    return dir;
}

}  // namespace

bool isWholeDataFolder(const fs::path& dir, const OpenPitch& openPitch) {
    std::string named;
    // The tuning file must match the generated text byte for byte, so a folder of another tuning
    // is never whole.
    return manifestComplete(dir) && readDataFile(dir, kTuningFileName, 4096, named) == 0 &&
           named == art::tuningFileText(openPitch);
}

bool writeDataFolder(const fs::path& target, const OpenPitch& openPitch,
                     const WriteOptions& options) {
    if (target.empty()) {
        throw FolderError("no folder given: its name is empty");
    }
    // Built before resolving the path, so messages name the folder as the caller typed it.
    const std::string where = "cannot write " + target.string() + ": ";
    try {
        const fs::path dir = folderPath(target);
        std::error_code ec;
        if (!fs::is_directory(dir.parent_path(), ec)) {
            throw Refusal("there is no folder " + dir.parent_path().string());
        }
        // The fingering files, each of the art's files, the manifest.
        constexpr int kSteps = 1 + art::kDataFileCount + 1;
        int done = 0;
        const auto step = [&] {
            if (options.progress) {
                options.progress(++done, kSteps);
            }
        };
        std::function<bool(const fs::path&)> keep;
        if (options.keepWhole) {
            keep = [&](const fs::path& existing) { return isWholeDataFolder(existing, openPitch); };
        }
        return replaceFolder(
            dir,
            [&](const fs::path& staging) {
                voicings::writeLibrary(staging, openPitch);
                step();
                // The art writer reports once per file it finishes, and each report counts as one
                // step.
                art::writeDataFiles(staging, openPitch, [&](const std::string&) { step(); });
                writeManifest(staging);
                step();
            },
            [](const fs::path& existing) {
                // replaceFolder calls this both after clean-up and just before the swap, so a
                // folder changed while staging was filled is still refused.
                if (const std::string why = replaceRefusal(existing); !why.empty()) {
                    throw Refusal(why);
                }
            },
            keep);
    } catch (const std::system_error& e) {
        // Caught before std::exception so a file-system failure reads as its system message only;
        // Refusal lands in the next handler.
        throw FolderError(where + e.code().message());
    } catch (const std::exception& e) {
        throw FolderError(where + e.what());
    }
}

}  // namespace ladoris::tuning
