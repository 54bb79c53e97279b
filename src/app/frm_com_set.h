#pragma once
// FrmComSet: the serial port and handshaking of the link.

#include "shell/app_context.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QTimer;

namespace vuvaruv {

class FrmComSet : public QDialog {
    Q_OBJECT
  public:
    // `listPorts` gives the published port numbers; empty function: the platform publishes
    // none, and the list offers COM1 ... COM255 without refreshing.
    FrmComSet(AppContext& ctx, std::function<std::vector<int>()> listPorts,
              QWidget* parent = nullptr);
    QComboBox* Combo1; // ports
    QComboBox* Combo2; // handshaking
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    QTimer* ReShowComPortTimer;
    int windowPort() const { return port_; }

    // Re-reads the port list and selects the window's port again (the timer's tick).
    void refreshPorts();

  public slots:
    void accept() override;
    void done(int result) override;

  private:
    void fillPorts(int wanted);
    AppContext& ctx_;
    std::function<std::vector<int>()> listPorts_;
    int port_ = 0;
};

} // namespace vuvaruv
