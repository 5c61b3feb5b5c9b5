#pragma once
// Hint bubbles: a control's tooltip appears once the pointer has rested on it
// for half a second and disappears after two and a half seconds or when the
// pointer leaves the control. A CR LF in a hint breaks it into two lines.
class QApplication;

namespace ladoris {

inline constexpr int kHintShowDelayMs = 500;
inline constexpr int kHintHideDelayMs = 2500;

// Installs the timing. The delay is a style hint, so this also gives the
// application its style: the controls' style (platform/widgets/style.h) with
// that delay.
void installHintTiming(QApplication& app);

}  // namespace ladoris
