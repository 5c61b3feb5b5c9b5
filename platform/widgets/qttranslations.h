#pragma once
// Qt's own texts in the interface's language: the context menus of the text
// fields ("Отменить действие", "Копировать", "Выделить всё"), the file and
// print dialogs and the buttons of Qt's standard dialogs speak Russian, as the
// windows do, whatever the system's language.
class QCoreApplication;

namespace ladoris {

// Loads Qt's Russian translation, qtbase_ru.qm, from Qt's translations folder
// (QLibraryInfo::path(QLibraryInfo::TranslationsPath): on Debian the package
// qt6-translations-l10n) and installs it in `app`, which owns it. Returns
// whether it was found; without it Qt's texts stay as Qt wrote them, in
// English, and the program runs as before.
bool installQtTranslations(QCoreApplication& app);

}  // namespace ladoris
