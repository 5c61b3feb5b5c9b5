// Tunings and the capo from the board's menu: the program moves to the chosen
// tuning's data folder and works there exactly as if started there, the
// folder made first when the tuning is the user's own; the capo moves the
// chord chosen, the names, the note ruler and the sound by its frets. The
// window's title says what is in force, and the settings keep it.
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QThread>

#include <exception>
#include <memory>
#include <string>

#include "files/scopeguard.h"
#include "fingerings/foldertuning.h"
#include "platform/widgets/errorbox.h"
#include "platform/widgets/label.h"
#include "platform/widgets/memo.h"
#include "platform/widgets/text.h"
#include "platform/widgets/usersettings.h"
#include "tuner/form2.h"
#include "tunings/tuningtext.h"
#include "ui/boardmenu.h"
#include "ui/form1.h"
#include "ui/fretboardview.h"
#include "ui/tuningdialog.h"

using ladoris::qs;

namespace {

// A progress dialog shows itself once a tuning has taken this long to make.
constexpr int kProgressAfterMs = 300;

// What a tuning's making ends with: the folder, or why there is none.
struct Made {
    std::filesystem::path folder;
    std::string error;
};

}  // namespace

void TForm1::showTitle() {
    const std::string active = ladoris::tunings::activeTuningName(model_.tuning(), model_.capo());
    setWindowTitle(active.empty() ? QStringLiteral("Ладорис")
                                  : QStringLiteral("Ладорис — ") + qs(active));
}

void TForm1::lookUpAgain() {
    ladoris::runThen([this] { model_.lookUpAgain(); },
                     [this] {
                         showFingerings();
                         Label6->setText(qs(model_.message()));
                         showBoard();
                     });
}

// ---- the capo ----------------------------------------------------------------

void TForm1::setCapo(int fret) {
    if (fret < 0 || fret > ladoris::MainWindowModel::kHighestCapo) {
        return;
    }
    model_.setCapo(fret);
    board_->showCapo(fret);
    boardMenu_->checkCapo(fret);
    showTitle();
    settings_.setCapo(fret);
    describeFretboard();
    // The ruler of the notes that sound; a picture that cannot be loaded keeps
    // the one shown, and the chord is looked up all the same.
    if (model_.rulerShown()) {
        ladoris::guarded([this] { loadBoardPicture(model_.shownPicture()); });
    }
    lookUpAgain();
}

// ---- tunings -----------------------------------------------------------------

void TForm1::CustomTuningClick() {
    if (tuningDialog_ == nullptr) {
        tuningDialog_ = new ladoris::TuningDialog(this);
        ladoris::connectGuarded(tuningDialog_, &ladoris::TuningDialog::chosen, this,
                                &TForm1::chooseTuning);
    }
    tuningDialog_->openOn(model_.tuning());
}

void TForm1::chooseTuning(const ladoris::OpenPitch& openPitch) {
    if (maker_ != nullptr || openPitch == model_.tuning()) {
        return;
    }
    if (const std::optional<std::filesystem::path> ready =
            ladoris::tunings::readyFolder(places_, openPitch)) {
        enterTuningFolder(*ready);
        return;
    }
    makeTuning(openPitch);
}

// The folder is made on a thread of its own, so that the window goes on
// painting and taking the user's events; the tuning items are off meanwhile.
void TForm1::makeTuning(const ladoris::OpenPitch& openPitch) {
    boardMenu_->setTuningsEnabled(false);
    const QString name = qs(ladoris::formatPitches(openPitch));
    progress_ = new QProgressDialog(
        QStringLiteral("Готовятся аппликатуры, линейки и тоны строя %1…").arg(name), QString(), 0,
        12, this);
    progress_->setObjectName(QStringLiteral("TuningProgress"));
    progress_->setWindowTitle(QStringLiteral("Ладорис"));
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(kProgressAfterMs);
    progress_->setValue(0);  // from now, shown once that time has passed

    auto made = std::make_shared<Made>();
    maker_ = QThread::create([this, places = places_, openPitch, made] {
        try {
            made->folder =
                ladoris::tunings::makeFolder(places, openPitch, [this](int done, int total) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, done, total] {
                            if (progress_ != nullptr) {
                                progress_->setMaximum(total);
                                progress_->setValue(done);
                            }
                        },
                        Qt::QueuedConnection);
                });
        } catch (const std::exception& e) {
            made->error = e.what();
        }
    });
    maker_->setObjectName(QStringLiteral("TuningMaker"));
    connect(maker_, &QThread::finished, this, [this, made] {
        maker_->wait();
        maker_->deleteLater();
        maker_ = nullptr;
        delete progress_;
        boardMenu_->setTuningsEnabled(true);
        if (!made->error.empty()) {
            // The program stays in the tuning it had.
            boardMenu_->showTuning(model_.tuning());
            ladoris::showErrorBox(QString::fromUtf8(made->error.c_str()));
            return;
        }
        ladoris::guarded([&] { enterTuningFolder(made->folder); });
    });
    maker_->start();
}

// Everything read from a data folder is read again from the new one, as at
// start-up: the tuning file, the picture shown, the chord chosen; the tuner
// takes the folder's strings (its tones are opened by name at each ▶). Each
// of these that fails is said in the error box, and the others are done.
void TForm1::enterTuningFolder(const std::filesystem::path& folder) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(folder.string()));
    if (!QDir::setCurrent(path)) {
        ladoris::showErrorBox(QStringLiteral("Cannot open the folder %1").arg(path));
        return;
    }
    const ladoris::FolderTuning tuning = ladoris::readFolderTuning();
    if (!tuning.error.empty()) {
        ladoris::showErrorBox(QString::fromUtf8(tuning.error.c_str()));
    }
    model_.setTuning(tuning.openPitch);
    boardMenu_->showTuning(model_.tuning());
    showTitle();
    settings_.setTuning(model_.tuning());
    if (Form2 != nullptr) {
        Form2->setTuning(model_.tuning());
    }
    describeFretboard();
    ladoris::guarded([this] { loadBoardPicture(model_.shownPicture()); });
    lookUpAgain();
}
