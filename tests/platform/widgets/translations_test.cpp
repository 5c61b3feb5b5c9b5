// Qt's own texts in Russian: the standard context menu of a text field, once
// Qt's translations are installed; without them the program runs as before.
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>

#include "platform/widgets/qttranslations.h"
#include "widgets_fixture.h"

class TranslationsTests : public QObject {
    Q_OBJECT
  private slots:
    void contextMenuOfATextField() {
        const QString qm =
            QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
        if (!QFileInfo::exists(qm)) {
            QVERIFY(!installQtTranslations(*qApp));
            QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
        }
        QVERIFY(installQtTranslations(*qApp));
        QLineEdit edit(QStringLiteral("C  "));
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // Without the mnemonic's "&" and the shortcut after a tab.
                texts.append(action->text().section(u'\t', 0, 0).remove(u'&'));
            }
        }
        for (const char* expected : {"Отменить действие", "Повторить действие", "Вырезать",
                                     "Копировать", "Вставить", "Удалить", "Выделить всё"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(u'|')));
        }
    }
};

QTEST_MAIN(TranslationsTests)
#include "translations_test.moc"
