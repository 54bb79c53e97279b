/*
 * Declares the About dialog, whose buttons are public and which keeps the application context by
 * reference.
 */
#pragma once
// The About window.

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

} // namespace vuvaruv
