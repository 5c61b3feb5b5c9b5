#pragma once
// The program body: moves to the data folder it works in, creates the three
// windows in their order, shows the main window and runs the message loop
// until the main window is closed; then the windows are destroyed (the tuner's
// audio device with its window).
#include "tunings/tuningfolder.h"

class QApplication;

namespace ladoris {

// Where the data folders are: the shipped standard folder, found beside the
// program (the build tree) or under its prefix (installed), and the user's
// data folder, $XDG_DATA_HOME/ladoris (~/.local/share/ladoris).
tunings::Places dataPlaces();

// Returns the exit code, 0. Started in a folder that holds none of the
// program's data, it first moves to the folder of the last tuning chosen (the
// user's settings) or the standard one (tunings/tuningfolder.h:
// chooseStartFolder) and works there exactly as if started there. The main
// window finds or makes other tunings' folders in `places`.
int runProgram(QApplication& app);
// The same with the data folders given.
int runProgram(QApplication& app, const tunings::Places& places);

}  // namespace ladoris
