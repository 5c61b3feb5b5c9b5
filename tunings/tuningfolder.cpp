/*
 * Picks and makes tuning data folders. readyFolder looks for a shipped preset's folder that holds
 * data, then for a whole folder of the user's. makeFolder writes the user's folder through
 * writeDataFolder when neither is ready. chooseStartFolder combines these at start-up with the
 * working directory and the standard folder.
 */
#include "tunings/tuningfolder.h"

#include <algorithm>
#include <system_error>

#include "tools/tuning/datafolder.h"
#include "tunings/places.h"
#include "tunings/tuningtext.h"

namespace ladoris::tunings {

namespace fs = std::filesystem;

fs::path presetFolder(const fs::path& standard, const tuning::Preset& preset) {
    // The test compares addresses, so only the very object standardPreset returns maps to the
    // standard folder itself.
    return &preset == &tuning::standardPreset() ? standard : standard / preset.folder;
}

fs::path userTuningFolder(const fs::path& userData, const OpenPitch& openPitch) {
    std::string name = formatPitches(openPitch);
    // formatPitches separates pitches by blanks, as titleName shows; hyphens keep blanks out of
    // the folder name.
    std::replace(name.begin(), name.end(), ' ', '-');
    return userData / "tunings" / name;
}

std::optional<fs::path> readyFolder(const Places& places, const OpenPitch& openPitch) {
    if (const tuning::Preset* p = shippedPreset(openPitch); p != nullptr && places.standard) {
        const fs::path shipped = presetFolder(*places.standard, *p);
        if (holdsProgramData(shipped)) {
            return shipped;
        }
    }
    if (!places.userData.empty()) {
        const fs::path own = userTuningFolder(places.userData, openPitch);
        if (tuning::isWholeDataFolder(own, openPitch)) {
            return own;
        }
    }
    return std::nullopt;
}

fs::path makeFolder(const Places& places, const OpenPitch& openPitch, const Progress& progress) {
    if (std::optional<fs::path> ready = readyFolder(places, openPitch)) {
        return *ready;
    }
    const std::string what = "Строй " + formatPitches(openPitch) + " не записан: ";
    // A relative user data path is refused like an empty one, so nothing is written relative to
    // the working directory.
    if (places.userData.empty() || places.userData.is_relative()) {
        throw TuningFolderError(what + "не найдена папка данных пользователя");
    }
    const fs::path dir = userTuningFolder(places.userData, openPitch);
    std::error_code ec;
    // Only the parent tunings folder is made here; the tuning's own folder is left to
    // writeDataFolder.
    fs::create_directories(dir.parent_path(), ec);
    if (ec) {
        throw TuningFolderError(what + "cannot create " + dir.parent_path().string() + ": " +
                                ec.message());
    }
    try {
        tuning::writeDataFolder(dir, openPitch, {progress, true});
    } catch (const tuning::FolderError& e) {
        throw TuningFolderError(what + e.what());
    }
    return dir;
}

StartFolder chooseStartFolder(const fs::path& workingDir, const Places& places,
                              const std::optional<OpenPitch>& lastTuning) {
    if (!workingDir.empty() && holdsProgramData(workingDir)) {
        // An empty StartFolder means staying put: data in the working directory wins over the last
        // tuning.
        return {};
    }
    StartFolder start;
    if (lastTuning) {
        try {
            start.folder = makeFolder(places, *lastTuning);
            return start;
        } catch (const TuningFolderError& e) {
            start.message = e.what();
        }
    }
    start.folder = places.standard;
    // The suffix goes on only when there was an error and a standard folder to fall back to.
    if (!start.message.empty() && places.standard) {
        start.message += "; открыт стандартный строй";
    }
    return start;
}

}  // namespace ladoris::tunings
