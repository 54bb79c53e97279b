#include "app/link_presenter.h"

#include "app/password_dialog.h"
#include "app/progress_dialog.h"
#include "link/link_engine.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_placement.h"

#include <QTimer>

namespace vuvaruv {

LinkPresenter::LinkPresenter(AppContext& ctx, QWidget& host, FrameCalls calls)
    : QObject(&host), ctx_(ctx), host_(host), calls_(std::move(calls)) {}

void LinkPresenter::showProgress(const std::string& caption) {
    if (progress_) closeProgress();
    dataSent_ = false;
    cancelRequested_ = false;
    progress_ = new ProgressDialog(ctx_.languageIndex, qs(caption), &host_);
    connect(progress_, &ProgressDialog::cancelRequested, this, [this] {
        cancelRequested_ = calls_.cancelTransfer && calls_.cancelTransfer();
        // Refused (a write got past its first block meanwhile): the button says why.
        if (!cancelRequested_ && progress_)
            progress_->setCancelPossible(
                false, qs(vuvaruv::caption(Cap::CancelAfterFirstBlock, ctx_.languageIndex)));
    });
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowModality(Qt::ApplicationModal);
    centreOn(*progress_, host_);
    progress_->show();
}

void LinkPresenter::setProgressCaption(const std::string& caption) {
    if (progress_) progress_->setWindowTitle(qs(caption));
}

void LinkPresenter::setProgress(int percent) {
    if (percent > 0) dataSent_ = true;
    if (progress_) progress_->showProgressValue(percent);
}

void LinkPresenter::cancelPossible(bool possible, int transferType) {
    if (!progress_) return;
    // After the user's own Cancel the button stays off without a reason to give.
    const bool writeUnderway =
        transferType == static_cast<int>(link::TransferKind::Write) && !cancelRequested_;
    progress_->setCancelPossible(
        possible && !cancelRequested_,
        writeUnderway ? qs(caption(Cap::CancelAfterFirstBlock, ctx_.languageIndex)) : QString());
}

void LinkPresenter::closeProgress() {
    if (!progress_) return;
    ProgressDialog* p = progress_;
    progress_ = nullptr;
    p->endTransfer();
    // The frame takes the keyboard again, as it had it before the transfer.
    host_.activateWindow();
}

std::optional<std::string> LinkPresenter::askPassword() {
    PasswordDialog w(ctx_.languageIndex, ctx_.enteredPassword,
                     progress_ ? static_cast<QWidget*>(progress_) : &host_);
    centreOn(w, host_);
    if (w.exec() != QDialog::Accepted) return std::nullopt;
    return w.typedPassword();
}

void LinkPresenter::portAdopted(int /*port*/) {
    if (calls_.portChanged) calls_.portChanged();
}

void LinkPresenter::readDecoded() {
    if (calls_.keepBackup) calls_.keepBackup(BackupKind::Read);
    if (calls_.readDecoded) calls_.readDecoded();
}

void LinkPresenter::embeddedInfoDecoded() {
    if (calls_.keepBackup) calls_.keepBackup(BackupKind::Info);
    if (calls_.embeddedInfoDecoded) calls_.embeddedInfoDecoded();
}

void LinkPresenter::transferEnded(int transferType, bool success) {
    const bool partlyWritten =
        transferType == static_cast<int>(link::TransferKind::Write) && !success && dataSent_;
    dataSent_ = false;
    const bool readCancelled =
        cancelRequested_ && transferType == static_cast<int>(link::TransferKind::Read) && !success;
    cancelRequested_ = false;
    if (success && transferType == static_cast<int>(link::TransferKind::Write) && calls_.keepBackup)
        calls_.keepBackup(BackupKind::Write);
    if (calls_.transferEnded) calls_.transferEnded();
    if (readCancelled && calls_.readCancelled) calls_.readCancelled();
    if (!partlyWritten) return;
    // The radio holds part of the new data and part of the old: it must not be used so.
    const Answer a = ctx_.sayPlain(caption(Cap::RadioPartlyWritten, ctx_.languageIndex),
                                   Icon::Warning, Buttons::YesNo);
    // The engine finishes its own step first; the new write starts from the event loop.
    if (a == Answer::Yes && calls_.writeAgain) QTimer::singleShot(0, this, calls_.writeAgain);
}

Answer WritePreviewUi::ask(const link::LinkQuestion& question) {
    switch (question.id) {
    case link::LinkQuestionId::ConfirmRead: // the user asked for the write already
    case link::LinkQuestionId::ReadDone:
        return Answer::Ok;
    default:
        return shown_.ask(question);
    }
}

} // namespace vuvaruv
