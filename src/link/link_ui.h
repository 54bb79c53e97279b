#pragma once
// What a transfer shows besides its progress: the progress window, the password window, the
// status bar's port, the windows that follow a successful read, and every message and
// question of a transfer. The GUI answers with its windows, the command-line tool with its
// terminal, tests with a recorder.

#include "shell/messages.h"

#include <cstdio>
#include <optional>
#include <string>

namespace vuvaruv::link {

// Every message and question a transfer can put to the user.
enum class LinkQuestionId {
    ConfirmRead,      // OK starts the read
    ConfirmWrite,     // OK starts the write
    NoChannel,        // a write with no channel to send
    EncodeFailed,     // reason: why the document cannot become an image
    CannotOpenPort,   // port, reason: the port did not open
    PortFailed,       // port, reason: the port failed during the transfer
    ModelWrong,       // programModel, radioModel: the radio is another model
    BandDiffers,      // OK overwrites a radio of another band
    PasswordFailure,  // the typed password is wrong
    Retry,            // Retry (or OK) tries the transfer again from its start
    ConnectionFailed, // the embedded-information read gave up (OK only)
    ReadDone,
    WriteDone,
};

struct LinkQuestion {
    LinkQuestionId id = LinkQuestionId::Retry;
    // The text in the current language, its icon and buttons, as a message box shows them.
    Message message;
    // Arguments; empty where the question has none.
    std::string port;   // "COM3 (/dev/ttyUSB0)"
    std::string reason; // the system's or the encoder's reason
    // What the user can do about a port that does not open. The message carries it too when
    // the device is there (no permission, in use by another program).
    std::string advice;
    std::string programModel;
    std::string radioModel;
    // The sink the default answer shows the message in.
    MessageSink* messages = nullptr;
};

class LinkUi {
  public:
    virtual ~LinkUi() = default;
    // Every message and question of a transfer. By default the message goes to the message
    // sink exactly as a plain message would; a presenter answers by id instead.
    virtual Answer ask(const LinkQuestion& question) {
        // The system's reason goes to the log; the message stays the one the user knows.
        if (!question.reason.empty() && (question.id == LinkQuestionId::CannotOpenPort ||
                                         question.id == LinkQuestionId::PortFailed))
            std::fprintf(stderr, "vuvaruv: %s: %s\n", question.port.c_str(),
                         question.reason.c_str());
        return question.messages ? question.messages->show(question.message) : Answer::Cancel;
    }
    // FrmProgress: caption, bar at 0, label "0%". It stays up until closeProgress. It is
    // modal to the user but must return at once: the transfer runs on the same event loop.
    virtual void showProgress(const std::string& /*caption*/) {}
    virtual void setProgressCaption(const std::string& /*caption*/) {}
    // Bar and label ("42%").
    virtual void setProgress(int /*percent*/) {}
    // Whether the user may cancel the transfer now (a transfer starts cancellable). A write
    // can no longer be cancelled once its first block went out. transferType as below.
    virtual void cancelPossible(bool /*possible*/, int /*transferType*/) {}
    virtual void closeProgress() {}
    // FrmPassWord: the typed text on OK, nullopt on Cancel. This one may block (a modal
    // dialog): no timer is armed while the password is asked for.
    virtual std::optional<std::string> askPassword() { return std::nullopt; }
    // The link settings changed (status bar: "COM" + port).
    virtual void portAdopted(int /*port*/) {}
    // A read succeeded and the image is decoded into the working record.
    virtual void readDecoded() {}
    // An embedded-information read succeeded and its fields are decoded (FrmEMG).
    virtual void embeddedInfoDecoded() {}
    // Last step of every transfer, after its message. transferType is the TransferKind of
    // link_engine.h as a number.
    virtual void transferEnded(int /*transferType*/, bool /*success*/) {}
};

} // namespace vuvaruv::link
