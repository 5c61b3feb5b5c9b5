// Writing a file the user chose, all or nothing.
#include "ui/export/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "files/error.h"

namespace ladoris {

void saveFile(const QString& path, const QByteArray& content) {
    const auto fail = [&](const QString& reason) {
        throw Error(QStringLiteral("Не удалось записать %1: %2")
                        .arg(QDir::toNativeSeparators(path), reason)
                        .toStdString());
    };
    const QFileInfo target(path);
    // Folders and existing paths that are not regular files are refused before QSaveFile makes its
    // temporary file.
    if (target.isDir()) {
        fail(QStringLiteral("это папка"));
    }
    if (target.exists() && !target.isFile()) {
        fail(QStringLiteral("это не обычный файл"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
    }
    if (file.write(content) != content.size()) {
        // The reason is read before cancelling, so the message gives the write's own failure.
        // Cancelling keeps commit() from replacing the target.
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(reason);
    }
    if (!file.commit()) {
        fail(file.errorString());
    }
}

}  // namespace ladoris
