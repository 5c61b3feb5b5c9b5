/*
 * Opens a tone file by its bare name and reads its bytes, turning each nonzero reason that
 * DataFile returns into an Error whose text names the file. The size limit is enforced twice, once
 * on the size seen at open and again on the read, which is also capped.
 */
#include "platform/audio/wavefile.h"

#include "files/error.h"
#include "files/filelookup.h"
#include "files/textfile.h"

namespace ladoris {

namespace {

// The reason a data file gives, in the words of the wave file's messages.
std::string reasonText(int reason) {
    switch (reason) {
        case kNotRegularFile:
            return "not a regular file";
        case kTooLarge:
            // With kMaxWaveFileBytes at 64u*1024u*1024u, the division gives 64, so the text reads
            // "larger than 64 MiB".
            return "larger than " + std::to_string(kMaxWaveFileBytes / (1024 * 1024)) + " MiB";
        default:
            return ioErrorMessage(reason);
    }
}

}  // namespace

std::string waveFileError(const std::string& bareName, const std::string& why) {
    return "Cannot open wave file \"" + bareName + "\": " + why;
}

void openWaveFile(DataFile& file, const std::string& bareName) {
    int reason = file.open(resolveFileName(bareName));
    // A file that opened but is too large is closed before the error is raised, so it is not left
    // open.
    if (reason == 0 && file.size() > kMaxWaveFileBytes) {
        file.close();
        reason = kTooLarge;
    }
    if (reason != 0) {
        throw Error(waveFileError(bareName, reasonText(reason)));
    }
}

std::string readWaveFile(DataFile& file, const std::string& bareName) {
    std::string bytes;
    // The limit is passed again because the file may have grown since openWaveFile checked its
    // size.
    if (const int reason = file.readAll(bytes, kMaxWaveFileBytes); reason != 0) {
        throw Error(waveFileError(bareName, reasonText(reason)));
    }
    return bytes;
}

}  // namespace ladoris
