#pragma once

namespace ladoris {

// Registers the built-in pictures (":/res/finger.bmp" and the others). Linking
// ladoris_resources registers them at start-up already; calling this again is
// harmless and keeps the linker from dropping them.
void initPictures();

}  // namespace ladoris
