#pragma once
// Writing a file the user chose, so that nothing half-written is ever left:
// the content goes to a temporary file beside the target, which replaces the
// target only once every byte is written and flushed (QSaveFile). On any
// failure the temporary file is removed and an existing target is left as it
// was. Replacing an existing file is the file dialog's question, asked before
// this is called.
#include <QByteArray>
#include <QString>

namespace ladoris {

// Writes `content` to `path`. Raises ladoris::Error with the message
// "Не удалось записать <path>: <reason>" (the path as the desktop writes it),
// the reason the system's (a missing folder, no permission, a full disk, …) or
// "это папка" for a folder, "это не обычный файл" for a device, pipe or socket,
// which are never written through (a temporary file renamed over a device would
// replace the device).
void saveFile(const QString& path, const QByteArray& content);

}  // namespace ladoris
