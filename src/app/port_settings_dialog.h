#pragma once
// PortSettingsDialog: the serial port and handshaking of the link.

#include "shell/app_context.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTimer;

namespace vuvaruv {

class PortSettingsDialog : public QDialog {
    Q_OBJECT
  public:
    // `listPorts` gives the published port numbers; empty function: the platform publishes
    // none, and the list offers COM1 ... COM255 without refreshing.
    PortSettingsDialog(AppContext& ctx, std::function<std::vector<int>()> listPorts,
                       QWidget* parent = nullptr);
    QComboBox* portList;             // ports
    QComboBox* handshakingList;      // handshaking
    QDialogButtonBox* dialogButtons; // OK and Cancel
    QTimer* portRefreshTimer;
    QLabel* portDetails; // what the selected port is: adapter, USB ids, stable name
    // Write to Radio reads the radio first and shows what will change; off by default.
    QCheckBox* showChangesBox;
    int windowPort() const { return port_; }

    // Where the system knows what a port is, the list says it, so a user can tell the cable
    // from a built-in port.
    void setPortDetails(std::function<std::map<int, std::string>()> describePorts);

    // Re-reads the port list and selects the window's port again (the timer's tick).
    void refreshPorts();

  public slots:
    void accept() override;
    void done(int result) override;

  private:
    void fillPorts(int wanted);
    AppContext& ctx_;
    void showPortDetails();
    std::function<std::vector<int>()> listPorts_;
    std::function<std::map<int, std::string>()> describePorts_;
    int port_ = 0;
};

} // namespace vuvaruv
