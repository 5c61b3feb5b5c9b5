#pragma once
// Replacing a folder so that a kill at any moment leaves it whole: the old
// folder or the new one under its name, never a mix and never nothing.
//
// The new folder is written as a hidden sibling ".NAME.part-PID", then swapped
// with the old one in one step (renameat2 with RENAME_EXCHANGE), and the old
// one, now under the staging name, is removed. Where the file system refuses
// the exchange (EINVAL, ENOSYS, EOPNOTSUPP), the old folder is renamed aside to
// ".NAME.old-PID" and the new one into place: a kill between those two renames
// leaves the name empty until the next run, which puts the old folder back.
// A NAME too long to carry the staging suffix within the file system's 255
// bytes is cut to 180 bytes (at a character boundary) and followed by "~" and
// 16 hex digits of its SHA-256, so different long names keep apart.
//
// Each run first locks the parent folder (flock; runs into the same parent take
// turns), then cleans up after a run that was killed: it removes every
// ".NAME.part-<digits>", and when NAME is missing renames the most recently
// changed ".NAME.old-<digits>" back to NAME; the other ".NAME.old-<digits>" are
// removed. A parent that cannot be opened or listed is neither locked nor
// cleaned. Nothing is synced to disk: this guards against a killed process, not
// against a power cut.
#include <filesystem>
#include <functional>

namespace ladoris::tuning {

// Puts a folder written by `fill` under `dir` (absolute, with a file name,
// whose parent exists), replacing what is there. `fill` gets the empty
// staging folder. When `dir` exists, `mayReplace` gets it after the clean-up
// and again just before the swap, and throws to refuse; nothing is changed
// then. A failure removes the staging folder and is thrown on: the callbacks'
// exceptions as they are, the file system's as std::system_error.
//
// When `keep` is given and answers true for the `dir` found after the
// clean-up, that folder stays as it is, nothing is written, and the answer is
// false: a run that waited for the lock while another wrote the same folder
// takes that one instead of writing it again. Otherwise the answer is true.
bool replaceFolder(const std::filesystem::path& dir,
                   const std::function<void(const std::filesystem::path& staging)>& fill,
                   const std::function<void(const std::filesystem::path& existing)>& mayReplace,
                   const std::function<bool(const std::filesystem::path& existing)>& keep = {});

namespace testing {

// The moments between the steps of replaceFolder, for tests that stop a child
// process at each of them.
enum class Step {
    CleanedUp,   // the lock is held and a killed run's leftovers are dealt with
    Filled,      // the staging folder is complete
    Exchanged,   // the old folder has the staging name, the new one is in place
    MovedAside,  // without the exchange: the old folder is aside, the name empty
    Placed,      // without the exchange, or for a new folder: the new one is in place
};
void setStepHook(void (*hook)(Step));
// Acts as on a file system that refuses the exchange.
void setExchangeRefused(bool refused);

}  // namespace testing

}  // namespace ladoris::tuning
