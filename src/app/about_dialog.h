#pragma once
// The About window and the (empty) print window.

#include "shell/app_context.h"

#include <QDialog>

class QPushButton;

namespace vuvaruv {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    AboutDialog(AppContext& ctx, QWidget* parent = nullptr);
    QPushButton* closeButton;
    QPushButton* systemInfoButton; // Chinese only

  private:
    void startSystemInfo();
    AppContext& ctx_;
};

// "打印列表": nothing is printed.
class PrintDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PrintDialog(QWidget* parent = nullptr);
};

} // namespace vuvaruv
