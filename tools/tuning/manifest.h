#pragma once
// What tunegen wrote into a data folder, so that it never replaces a file that
// was changed by hand.
//
// The manifest, the file kManifestFileName in the folder, lists every other
// file tunegen wrote there with its SHA-256, one line each as sha256sum prints
// it ("<64 hex digits>  C.apl"), sorted by name: `sha256sum -c SHA256SUMS` in
// the folder checks it. A line may also take sha256sum's binary form
// ("<digits> *C.apl") and upper-case digits; CR LF line ends and blank lines
// are accepted.
//
// A data folder's own files are the ones named like data: *.apl, *.bmp, *.wav,
// the tuning file (theory/tuning.h) and the manifest.
#include <filesystem>
#include <string>
#include <string_view>

namespace ladoris::tuning {

inline constexpr std::string_view kManifestFileName = "SHA256SUMS";

// Writes the manifest of the regular files now in `dir`. Throws
// std::system_error when one cannot be read or the manifest not written.
void writeManifest(const std::filesystem::path& dir);

// Why the existing folder `dir` must not be replaced, as one line, or "" when
// it may be:
// - "it exists and is not a folder";
// - "it holds notes.txt, which is not a data file; give a new folder" for an
//   entry that is not a regular file named as a data folder's own;
// - with a manifest, "C.apl was changed by hand; give a new folder or remove it
//   first" for a file whose checksum differs from its line (or the manifest
//   itself, when a line cannot be read), "Cm.apl was added by hand; ..." for a
//   file the manifest does not list, "C.apl cannot be read: <reason>".
// A file the manifest lists but the folder lacks is no reason: replacing the
// folder loses nothing. Without a manifest only the names are checked.
std::string replaceRefusal(const std::filesystem::path& dir);

// Whether `dir` holds a manifest that can be read and lists at least one file,
// and every file it lists is there as a regular file. The manifest is the last
// file tunegen writes into a folder, so this tells a finished folder from one
// cut short or thinned out since. Checksums are not compared: that reads every
// byte, and a file changed by hand is the user's, not damage.
bool manifestComplete(const std::filesystem::path& dir);

}  // namespace ladoris::tuning
