#pragma once
// What a transfer shows besides messages: the progress window, the password window, the
// status bar's port and the windows that follow a successful read. The GUI answers with its
// windows, the command-line tool with its terminal, tests with a recorder.

#include <optional>
#include <string>

namespace vuvaruv::link {

class LinkUi {
  public:
    virtual ~LinkUi() = default;
    // FrmProgress: caption, bar at 0, label "0%". It stays up until closeProgress. It is
    // modal to the user but must return at once: the transfer runs on the same event loop.
    virtual void showProgress(const std::string& /*caption*/) {}
    virtual void setProgressCaption(const std::string& /*caption*/) {}
    // Bar and label ("42%").
    virtual void setProgress(int /*percent*/) {}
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
    // Last step of every transfer, after its message.
    virtual void transferEnded(int /*transferType*/, bool /*success*/) {}
};

} // namespace vuvaruv::link
