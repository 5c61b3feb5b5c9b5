/*
 * Builds the fretboard's actions and its context menu for a window, and turns their triggers into
 * BoardMenu's signals. The constructor creates every action: window-wide keys are attached to the
 * window, and widget-scoped ones are left for the widgets that add them. It then makes the
 * checkable tuning and capo groups. popupMenu assembles the menu from these on first use. The
 * window feeds state back through showTuning, checkCapo, checkLeftHanded, enableDiagrams and
 * setTuningsEnabled. Of these, only checkLeftHanded can emit, because leftHandedChanged follows
 * toggled.
 */
#include "ui/boardmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include "model/mainwindowmodel.h"
#include "tools/tuning/tuning.h"

namespace ladoris {

// Parented to the window, like every action and the menu, so all go away with it.
BoardMenu::BoardMenu(QWidget* window) : QObject(window), window_(window) {
    // Their keys are shown beside them in the menu, also where the desktop
    // hides the keys of context menus.
    const auto item = [this](const QString& text, const char* name, const QKeySequence& key,
                             Qt::ShortcutContext context) {
        auto* action = new QAction(text, window_);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutVisibleInContextMenu(true);
        action->setShortcutContext(context);
        return action;
    };
    // The key works wherever the focus is in the window.
    const auto windowItem = [&](const QString& text, const char* name, const QKeySequence& key,
                                void (BoardMenu::*asked)()) {
        QAction* action = item(text, name, key, Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, asked);
        // Adding the action to the window is what makes a WindowShortcut fire without the menu
        // ever being shown.
        window_->addAction(action);
        return action;
    };
    // Function keys: the same in every keyboard layout, and no letter is taken
    // from the buttons' mnemonics.
    strumAction_ = windowItem(QStringLiteral("Сыграть аккорд"), "StrumAction",
                              QKeySequence(Qt::Key_F5), &BoardMenu::strumAsked);
    pickAction_ = windowItem(QStringLiteral("Сыграть перебором"), "PickAction",
                             QKeySequence(Qt::Key_F6), &BoardMenu::pickAsked);
    namesAction_ = windowItem(QStringLiteral("Назвать аккорд"), "NamesAction",
                              QKeySequence(Qt::Key_F7), &BoardMenu::namesAsked);
    // The desktop's keys for saving and printing; no text field of the window
    // takes them.
    saveDiagramAction_ =
        windowItem(QStringLiteral("Сохранить диаграмму…"), "SaveDiagramAction",
                   QKeySequence(Qt::CTRL | Qt::Key_S), &BoardMenu::saveDiagramAsked);
    saveSheetAction_ =
        windowItem(QStringLiteral("Сохранить лист аккорда…"), "SaveSheetAction",
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &BoardMenu::saveSheetAsked);
    printAction_ = windowItem(QStringLiteral("Печать…"), "PrintAction",
                              QKeySequence(Qt::CTRL | Qt::Key_P), &BoardMenu::printAsked);

    // Delete and Ctrl+C work only on the widgets given these items: in a text
    // field Delete deletes and Ctrl+C copies the field's text.
    clearAction_ = item(QStringLiteral("Очистить гриф"), "ClearBoardAction",
                        QKeySequence(Qt::Key_Delete), Qt::WidgetShortcut);
    // These two are not added to the window. Qt fires a WidgetShortcut only on a focused widget
    // the action was added to.
    connect(clearAction_, &QAction::triggered, this, &BoardMenu::clearAsked);
    copyChordProAction_ = item(QStringLiteral("Копировать для ChordPro"), "CopyChordProAction",
                               QKeySequence(Qt::CTRL | Qt::Key_C), Qt::WidgetShortcut);
    connect(copyChordProAction_, &QAction::triggered, this, &BoardMenu::copyChordProAsked);
    // Nothing can be saved, copied or printed until the window calls enableDiagrams.
    enableDiagrams(false, false);

    leftHandedAction_ = new QAction(QStringLiteral("Для левши"), window_);
    leftHandedAction_->setObjectName(QStringLiteral("LeftHandedAction"));
    leftHandedAction_->setCheckable(true);
    // Connected to toggled, not triggered, so a change made through checkLeftHanded also emits
    // leftHandedChanged.
    connect(leftHandedAction_, &QAction::toggled, this, &BoardMenu::leftHandedChanged);

    makeTuningItems();
    makeCapoItems();
}

// A chosen tuning's item shows what the window then puts in force.
void BoardMenu::makeTuningItems() {
    auto* tunings = new QActionGroup(this);
    tunings->setExclusive(true);
    for (const tuning::Preset& preset : tuning::presets()) {
        auto* action = new QAction(QString::fromUtf8(preset.menuName), window_);
        action->setObjectName(QStringLiteral("TuningAction_") + QString::fromLatin1(preset.folder));
        action->setCheckable(true);
        action->setActionGroup(tunings);
        // Each lambda keeps its preset's pitches by value. After the signal, the checks are set
        // again from tuning_. The checked item is therefore the tuning last passed to showTuning,
        // possibly while the window handled the signal, rather than simply the item clicked.
        connect(action, &QAction::triggered, this, [this, pitches = preset.openPitch] {
            emit tuningAsked(pitches);
            showTuning(tuning_);
        });
        tuningActions_.push_back(action);
    }
    customTuningAction_ = new QAction(QStringLiteral("Свой строй…"), window_);
    customTuningAction_->setObjectName(QStringLiteral("CustomTuningAction"));
    connect(customTuningAction_, &QAction::triggered, this, &BoardMenu::customTuningAsked);
    // Sets the first checks from tuning_ as it stands before the window reports any tuning.
    showTuning(tuning_);
}

void BoardMenu::makeCapoItems() {
    auto* capos = new QActionGroup(this);
    capos->setExclusive(true);
    // One item per fret, from 0 (no capo) to kHighestCapo, so an item's index equals its fret,
    // which checkCapo relies on.
    for (int fret = 0; fret <= MainWindowModel::kHighestCapo; ++fret) {
        auto* action = new QAction(
            fret == 0 ? QStringLiteral("Без каподастра") : QStringLiteral("%1 лад").arg(fret),
            window_);
        action->setObjectName(QStringLiteral("CapoAction%1").arg(fret));
        action->setCheckable(true);
        action->setActionGroup(capos);
        connect(action, &QAction::triggered, this, [this, fret] { emit capoAsked(fret); });
        capoActions_.push_back(action);
    }
    // Fret 0 starts checked; the exclusive group unchecks it when another fret is checked.
    capoActions_.front()->setChecked(true);
}

QMenu* BoardMenu::popupMenu() {
    // Built once, on the first call; the action lists are read then, and later calls return the
    // same menu.
    if (menu_ == nullptr) {
        menu_ = new QMenu(window_);
        menu_->setObjectName(QStringLiteral("BoardMenu"));
        menu_->setAccessibleName(QStringLiteral("Меню грифа"));
        menu_->addActions({strumAction_, pickAction_, namesAction_, clearAction_});
        menu_->addSeparator();
        menu_->addActions(
            {saveDiagramAction_, saveSheetAction_, printAction_, copyChordProAction_});
        menu_->addSeparator();
        menu_->addAction(leftHandedAction_);
        menu_->addSeparator();
        QMenu* tunings = menu_->addMenu(QStringLiteral("Строй"));
        tunings->setObjectName(QStringLiteral("TuningMenu"));
        for (QAction* action : tuningActions_) {
            tunings->addAction(action);
        }
        tunings->addSeparator();
        tunings->addAction(customTuningAction_);
        QMenu* capo = menu_->addMenu(QStringLiteral("Каподастр"));
        capo->setObjectName(QStringLiteral("CapoMenu"));
        for (QAction* action : capoActions_) {
            capo->addAction(action);
        }
    }
    return menu_;
}

void BoardMenu::openAt(const QPoint& globalPos) {
    popupMenu()->popup(globalPos);
}

void BoardMenu::enableDiagrams(bool board, bool sheet) {
    saveDiagramAction_->setEnabled(board);
    copyChordProAction_->setEnabled(board);
    saveSheetAction_->setEnabled(sheet);
    printAction_->setEnabled(sheet);
}

void BoardMenu::showTuning(const OpenPitch& openPitch) {
    tuning_ = openPitch;
    const std::vector<tuning::Preset>& presets = tuning::presets();
    for (size_t i = 0; i < presets.size(); ++i) {
        // Indexing by preset position holds because makeTuningItems made one action per preset, in
        // the same order.
        tuningActions_[i]->setChecked(presets[i].openPitch == openPitch);
    }
}

void BoardMenu::setTuningsEnabled(bool enabled) {
    for (QAction* action : tuningActions_) {
        action->setEnabled(enabled);
    }
    customTuningAction_->setEnabled(enabled);
}

void BoardMenu::checkCapo(int fret) {
    // Frets out of range are ignored. setChecked does not emit triggered, so no capoAsked is sent
    // back.
    if (fret >= 0 && fret < static_cast<int>(capoActions_.size())) {
        capoActions_[static_cast<size_t>(fret)]->setChecked(true);
    }
}

void BoardMenu::checkLeftHanded(bool on) {
    leftHandedAction_->setChecked(on);
}

}  // namespace ladoris
