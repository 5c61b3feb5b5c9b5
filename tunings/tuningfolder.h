#pragma once
// The data folder of a tuning, and the folder the program starts in.
//
// A tuning is a data folder: the program works in it exactly as if started
// there. The shipped tunings' folders lie in the shipped standard folder
// (standard's is that folder itself, every other's the folder of its name
// within it); a tuning of the user's own is made, as tunegen makes one, in the
// user's data folder, one folder per tuning, and used again when asked again.
// Nothing is ever written into the shipped folders.
//
// A folder of the user's is written whole or not at all: it is filled under a
// hidden name beside its own and put under its name in one step
// (tools/tuning/folderswap.h), with its manifest written last. A folder under
// that name is taken only when whole (tools/tuning/datafolder.h:
// isWholeDataFolder: the manifest there, every file it lists there, the tuning
// file naming the tuning); another is made again. Two programs making the same
// tuning at once take turns: the second finds the first's folder whole and
// takes it.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/tuning/tuning.h"

namespace ladoris::tunings {

using ladoris::OpenPitch;

// Where the data folders are, as the program found them at start-up.
struct Places {
    // The shipped standard folder (tunings/places.h: findStandardFolder); none
    // when the program found no shipped data.
    std::optional<std::filesystem::path> standard;
    // The user's data folder (~/.local/share/ladoris), absolute; need not exist.
    std::filesystem::path userData;
};

// The folder of a shipped tuning within the standard folder.
std::filesystem::path presetFolder(const std::filesystem::path& standard,
                                   const tuning::Preset& preset);

// Where the user's own folder of a tuning is: <userData>/tunings/ and its six
// pitches, string 6 first, joined by "-" ("tunings/C2-G2-C3-G3-C4-E4"). Each
// pitch has one name (sharps "#"), so the name is the tuning's alone, and it
// holds nothing but letters, digits, "#" and "-".
std::filesystem::path userTuningFolder(const std::filesystem::path& userData,
                                       const OpenPitch& openPitch);

// The folder of a tuning when it can be used at once: a shipped tuning's while
// it holds data, else the user's own when it is whole; none when it must be
// made first. A few file checks: fit for the GUI thread.
std::optional<std::filesystem::path> readyFolder(const Places& places, const OpenPitch& openPitch);

// A folder of the user's that could not be made; what() is one line in
// Russian, UTF-8, for the error box ("Строй C2 G2 C3 G3 C4 E4 не записан:
// cannot write ...: No space left on device").
class TuningFolderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Told the steps done of all there are, on the making thread.
using Progress = std::function<void(int done, int total)>;

// The folder of a tuning, made in the user's data folder when readyFolder has
// none: about a second of work (12 steps, told to `progress`); call it on a
// worker thread. Creates <userData>/tunings when missing. Throws
// TuningFolderError when the folder cannot be made (a disk that is full, a
// data folder that is read-only or a file, a folder of that name that holds
// other files); nothing half-made is left under the name then.
std::filesystem::path makeFolder(const Places& places, const OpenPitch& openPitch,
                                 const Progress& progress = {});

// The folder the program starts in, given the working directory it was
// started in and the last tuning used (from the user's settings):
// - the working directory itself (none) when it holds the program's data
//   (tunings/places.h: holdsProgramData);
// - else the last tuning's folder, made again if it is gone (as makeFolder,
//   on the calling thread);
// - else, or when it cannot be made, the standard folder;
// - else none: the program stays where it is and reports its missing files.
struct StartFolder {
    std::optional<std::filesystem::path> folder;  // none: stay in the working directory
    // When the last tuning's folder could not be made: why, for the error box.
    std::string message;
};
StartFolder chooseStartFolder(const std::filesystem::path& workingDir, const Places& places,
                              const std::optional<OpenPitch>& lastTuning);

}  // namespace ladoris::tunings
