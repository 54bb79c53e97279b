#pragma once
// The About window and the (empty) print window.

#include "shell/app_context.h"

#include <QDialog>

class QPushButton;

namespace vuvaruv {

class FrmAbout : public QDialog {
    Q_OBJECT
  public:
    FrmAbout(AppContext& ctx, QWidget* parent = nullptr);
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo; // Chinese only

  private:
    void startSystemInfo();
    AppContext& ctx_;
};

// "打印列表": nothing is printed.
class FrmPrint : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPrint(QWidget* parent = nullptr);
};

} // namespace vuvaruv
