#pragma once
// The tone file behind a wave device: a bare name looked up in the working
// directory without regard to case (files/filelookup.h), opened and
// read through files/datafile.h. Every failure is raised as
// ladoris::Error with the text the error box shows:
//   Cannot open wave file "3.wav": File not found
//   Cannot open wave file "3.wav": File access denied
//   Cannot open wave file "3.wav": not a regular file   (a directory, FIFO, device)
//   Cannot open wave file "3.wav": larger than 64 MiB
//   Cannot open wave file "3.wav": I/O error 5          (the system's error number)
// No Qt, no SDL.
#include <cstddef>
#include <string>

#include "files/datafile.h"

namespace ladoris {

// Largest tone file that is read.
inline constexpr std::size_t kMaxWaveFileBytes = 64u * 1024u * 1024u;

// "Cannot open wave file "<name>": <why>".
std::string waveFileError(const std::string& bareName, const std::string& why);

// Opens the tone file `bareName` into `file`, refusing one larger than
// kMaxWaveFileBytes before anything is read. Never blocks: a FIFO or device
// bearing the name is refused.
void openWaveFile(DataFile& file, const std::string& bareName);

// The whole content of the tone file open in `file` (which may have grown
// since it was opened, up to the limit); closes it.
std::string readWaveFile(DataFile& file, const std::string& bareName);

}  // namespace ladoris
