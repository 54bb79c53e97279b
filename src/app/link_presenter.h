#pragma once
// What the user sees of a transfer: the progress window, the password question, the windows
// that follow a read, and the plain word after a write that stopped halfway.

#include "files/backups.h"
#include "link/link_engine.h"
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

// The read that comes before a write when the user asked to see what the write will change.
// It shows what any read shows (progress, password, failures) through the presenter, but it
// asks nothing before it starts, says nothing when it is done and opens no window: the read
// document is only compared with the one to be written.
class WritePreviewUi : public link::LinkUi {
  public:
    WritePreviewUi(link::LinkUi& shown, std::function<void(bool success)> ended)
        : shown_(shown), ended_(std::move(ended)) {}

    Answer ask(const link::LinkQuestion& question) override;
    void showProgress(const std::string& caption) override { shown_.showProgress(caption); }
    void setProgressCaption(const std::string& caption) override {
        shown_.setProgressCaption(caption);
    }
    void setProgress(int percent) override { shown_.setProgress(percent); }
    void cancelPossible(bool possible, int transferType) override {
        shown_.cancelPossible(possible, transferType);
    }
    void closeProgress() override { shown_.closeProgress(); }
    std::optional<std::string> askPassword() override { return shown_.askPassword(); }
    void portAdopted(int port) override { shown_.portAdopted(port); }
    void transferEnded(int /*transferType*/, bool success) override { ended_(success); }

  private:
    link::LinkUi& shown_;
    std::function<void(bool)> ended_;
};

// The read before a write: the scratch document it reads into (a copy of the document, which
// the read never touches), what it shows and its engine on the frame's port.
struct WritePreview {
    WritePreview(const AppContext& ctx, link::LinkUi& shown, link::SerialPort& port,
                 link::LinkTimers& timers, std::function<void(bool success)> onEnded)
        : radio(withoutWindows(ctx)), ui(shown, std::move(onEnded)),
          engine(radio, port, timers, ui) {}
    AppContext radio;
    WritePreviewUi ui;
    link::LinkEngine engine;
    bool cancelled = false; // the user cancelled the read
    bool ended = false;     // the read reported its end

  private:
    static AppContext withoutWindows(const AppContext& ctx) {
        AppContext copy = ctx;
        static WindowHooks noWindows;
        copy.windows = &noWindows;
        return copy;
    }
};

} // namespace vuvaruv
