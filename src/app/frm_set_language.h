#pragma once
// FrmSetLanguage: chooses the interface language for the rest of the run.

#include "shell/app_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vuvaruv {

class FrmSetLanguage : public QDialog {
    Q_OBJECT
  public:
    FrmSetLanguage(AppContext& ctx, QWidget* parent = nullptr);
    QComboBox* Combo1;
    QLabel* Label1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

    // The OK rule without closing: returns true when the language changed.
    bool applyChoice();

  public slots:
    void accept() override;

  private:
    AppContext& ctx_;
};

} // namespace vuvaruv
