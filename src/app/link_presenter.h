#pragma once
// What the user sees of a transfer: the progress window, the password question, the windows
// that follow a read, and the plain word after a write that stopped halfway.

#include "files/backups.h"
#include "link/link_ui.h"
#include "shell/app_context.h"

#include <QObject>

#include <functional>

class QWidget;

namespace vuvaruv {

class ProgressDialog;

class LinkPresenter : public QObject, public link::LinkUi {
  public:
    // What the frame does when a transfer reports; each may stay empty.
    struct FrameCalls {
        std::function<void()> readDecoded;
        std::function<void()> embeddedInfoDecoded;
        std::function<void()> portChanged;
        // Starts Write to Radio again (the user chose so after a partial write).
        std::function<void()> writeAgain;
        // Every transfer's last step: the commands that wait for the link may run again.
        std::function<void()> transferEnded;
        // The progress window's Cancel; false when the transfer cannot be cancelled now.
        std::function<bool()> cancelTransfer;
        // A read the user cancelled: the editors it closed come back on the unchanged document.
        std::function<void()> readCancelled;
        // A read, an information read or a write went well: its image and document are kept.
        std::function<void(BackupKind)> keepBackup;
    };

    LinkPresenter(AppContext& ctx, QWidget& host, FrameCalls calls);

    ProgressDialog* progressWindow() const { return progress_; }

    void showProgress(const std::string& caption) override;
    void setProgressCaption(const std::string& caption) override;
    void setProgress(int percent) override;
    void cancelPossible(bool possible, int transferType) override;
    void closeProgress() override;
    std::optional<std::string> askPassword() override;
    void portAdopted(int port) override;
    void readDecoded() override;
    void embeddedInfoDecoded() override;
    void transferEnded(int transferType, bool success) override;

  private:
    AppContext& ctx_;
    QWidget& host_;
    FrameCalls calls_;
    ProgressDialog* progress_ = nullptr;
    // Data blocks went out in this transfer (the bar moved at least once, retries included).
    bool dataSent_ = false;
    bool cancelRequested_ = false; // the user pressed Cancel in this transfer
};

} // namespace vuvaruv
