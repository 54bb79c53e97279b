// The main window's radio commands: read, write (with its optional look at what the write
// will change), the embedded-information reads and the group write; the link engine they use.

#include "app/compare_window.h"
#include "app/group_write_window.h"
#include "app/link_presenter.h"
#include "app/main_window.h"
#include "exchange/document_diff.h"
#include "link/link_engine.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_placement.h"

#include <QTimer>

namespace vuvaruv {

bool MainWindow::linkReady() {
    if (engine_) return true;
    ctx_.say(Msg::CannotOpenPort, Icon::Critical);
    return false;
}

void MainWindow::readFromRadio() {
    if (!linkReady() || linkBusy() || !unsavedChangesSettled()) return;
    closeAllChildWindows();
    engine_->startRead();
}

void MainWindow::writeToRadio() {
    if (!linkReady() || linkBusy()) return;
    // Input still pending in an editor reaches the record before the image is encoded.
    windows_->storePendingInput();
    waitSaveDataTimer_->start();
}

void MainWindow::deferredWrite() {
    waitSaveDataTimer_->stop();
    if (engine_ && !linkBusy()) {
        // With no channel the write refuses at once: nothing to read the radio for.
        if (ctx_.install.showChangesBeforeWrite && usedChannelCount(ctx_.doc.working) > 0)
            startWritePreview();
        else
            engine_->startWrite();
    }
    refreshCommandStates();
}

void MainWindow::readLocalMessage() {
    if (linkReady() && !linkBusy()) engine_->startEmbeddedInfoRead(true, true);
}

void MainWindow::readRadioInformation() {
    if (linkReady() && !linkBusy()) engine_->startEmbeddedInfoRead(false, true);
}

bool MainWindow::linkBusy() const {
    return preview_ || (engine_ && engine_->busy());
}

link::LinkEngine* MainWindow::linkEngine() const {
    return preview_ ? &preview_->engine : engine_.get();
}

bool MainWindow::cancelTransfer() {
    if (preview_) {
        preview_->cancelled = preview_->engine.cancel();
        return preview_->cancelled;
    }
    return engine_ && engine_->cancel();
}

void MainWindow::rebuildLinkEngine() {
    // An engine takes the port's and the timers' events from the one made before it and
    // leaves them to nobody when it goes: the old one goes first.
    engine_.reset();
    if (services_.port && services_.linkTimers)
        engine_ = std::make_unique<link::LinkEngine>(ctx_, *services_.port, *services_.linkTimers,
                                                     *presenter_);
}

// ---- Write to Radio, showing first what the write will change ----

void MainWindow::startWritePreview() {
    if (!services_.port || !services_.linkTimers) return;
    preview_ = std::make_unique<WritePreview>(
        ctx_, *presenter_, *services_.port, *services_.linkTimers, [this](bool success) {
            // The engine is still inside its last step: it goes once that step is done.
            preview_->ended = true;
            QTimer::singleShot(0, this, [this, success] { finishWritePreview(success); });
        });
    if (!preview_->engine.startRead() && !preview_->ended) finishWritePreview(false);
    refreshCommandStates();
}

void MainWindow::finishWritePreview(bool readSucceeded) {
    if (!preview_) return;
    std::unique_ptr<WritePreview> preview = std::move(preview_);
    // What the read learnt about the link (settings found, the password typed) serves the
    // write as it would have served a write of its own.
    ctx_.install = preview->radio.install;
    ctx_.enteredPassword = preview->radio.enteredPassword;
    const bool cancelled = preview->cancelled;
    const AppContext radio = preview->radio;
    preview.reset();
    // What the radio held before the write is the backup most worth having.
    if (readSucceeded && !cancelled) keepBackupOf(BackupKind::Read, radio);
    rebuildLinkEngine();
    showPortPanel();
    refreshCommandStates();
    if (cancelled || !engine_) return;

    const int lang = ctx_.languageIndex;
    bool write = false;
    if (readSucceeded) {
        CompareWindow w(diffDocuments(radio, ctx_, lang), qs(caption(Cap::ChangesTitle, lang)),
                        qs(caption(Cap::CompareRadio, lang)),
                        qs(caption(Cap::CompareThisDocument, lang)),
                        CompareWindow::Buttons::WriteOrCancel, lang, this);
        centreOn(w, *this);
        write = w.exec() == QDialog::Accepted;
    } else {
        write = ctx_.sayPlain(caption(Cap::ChangesReadFailed, lang), Icon::Question,
                              Buttons::YesNo) == Answer::Yes;
    }
    if (write) engine_->startWrite();
    refreshCommandStates();
}

// The group window writes through ports of its own; the frame's engine stays free for the
// other commands.
void MainWindow::groupWrite() {
    if (!linkReady() || !services_.groupWiring.makePort || !services_.groupWiring.makeTimers)
        return;
    if (!groupWriteWindow_) {
        groupWriteWindow_ = new GroupWriteWindow(
            ctx_, *services_.port, services_.groupWiring, [this] { windows_->storePendingInput(); },
            this);
        groupWriteWindow_->setAttribute(Qt::WA_DeleteOnClose);
        groupWriteWindow_->radioWritten = [this](const link::RadioResult&,
                                                 const AppContext& written) {
            keepBackupOf(BackupKind::Write, written);
        };
    }
    groupWriteWindow_->show();
    groupWriteWindow_->raise();
    groupWriteWindow_->activateWindow();
}

} // namespace vuvaruv
