#pragma once
// The look of the controls: Qt's "Windows" style (the classic raised and sunken
// bevels on the button face), or the application's own style where that one is
// not built in. Each call makes a new style object for the caller to own.
class QStyle;

namespace ladoris {

QStyle* makeControlStyle();

}  // namespace ladoris
