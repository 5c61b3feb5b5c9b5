// tunegen: makes the data folder of a guitar tuning, in which the program shows
// that tuning's fingerings and note rulers and plays its open strings.
//
//   tunegen <folder> <tuning>          a tuning of six pitches, string 6 first
//                                      ("C2 G2 D3 G3 B3 D4", quoted or not; H is
//                                      taken as B), or a preset name ("drop-d")
//   tunegen --presets <dir>            every preset but standard, each into
//                                      <dir>/<preset> (the build runs this)
//   tunegen --desktop-actions <file>   the menu entry's actions, one per preset,
//                                      with @LADORIS_DATA_PATH@ and @LADORIS_EXEC@
//                                      left for the installation to fill in
//
// A folder is written whole or not at all, and a folder tunegen wrote is only
// replaced while its files are as it wrote them (tools/tuning/datafolder.h).
// Errors are one line on standard error and a non-zero exit.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/tuning/datafolder.h"
#include "tools/tuning/tuning.h"

namespace {

namespace fs = std::filesystem;
using namespace ladoris::tuning;

constexpr const char* kUsage =
    "usage: tunegen <folder> <six pitches, string 6 first (E2 A2 D3 G3 B3 E4; H is taken as B), "
    "or a preset name>";

void writeDesktopActions(const fs::path& file) {
    std::string ids;
    std::string groups;
    for (const Preset& p : presets()) {
        const std::string folder = &p == &standardPreset() ? "" : std::string("/") + p.folder;
        ids += std::string(p.folder) + ";";
        groups += std::string("\n[Desktop Action ") + p.folder + "]\nName=" + p.name +
                  "\nName[ru]=" + p.menuName + "\nExec=env -C @LADORIS_DATA_PATH@" + folder +
                  " @LADORIS_EXEC@\n";
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "Actions=" << ids << '\n' << groups;
    out.close();
    if (!out) {
        throw FolderError("cannot write " + file.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << kUsage << '\n';
        return 2;
    }
    const std::string_view first = argv[1];
    try {
        if (first == "--presets" && argc == 3) {
            if (*argv[2] == '\0') {
                throw FolderError("no folder given: its name is empty");
            }
            for (const Preset& p : presets()) {
                if (&p != &standardPreset()) {
                    writeDataFolder(fs::path(argv[2]) / p.folder, p.openPitch);
                }
            }
        } else if (first == "--desktop-actions" && argc == 3) {
            writeDesktopActions(argv[2]);
        } else if (first.starts_with("-")) {
            std::cerr << kUsage << '\n';
            return 2;
        } else {
            // The pitches may come as one argument or as six.
            std::string tuning;
            for (int i = 2; i < argc; ++i) {
                tuning += (i == 2 ? "" : " ") + std::string(argv[i]);
            }
            writeDataFolder(argv[1], parseTuning(tuning));
        }
    } catch (const std::exception& e) {
        std::cerr << "tunegen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
