#pragma once
// The program body: creates the three windows in their order, shows the main
// window and runs the message loop until the main window is closed; then the
// windows are destroyed (the tuner's audio device with its window).
class QApplication;

namespace ladoris {

// Returns the exit code, 0.
int runProgram(QApplication& app);

}  // namespace ladoris
