#pragma once
// LanguageDialog: chooses the interface language for the rest of the run.

#include "shell/app_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QDialogButtonBox;
class QPushButton;

namespace vuvaruv {

class LanguageDialog : public QDialog {
    Q_OBJECT
  public:
    LanguageDialog(AppContext& ctx, QWidget* parent = nullptr);
    QComboBox* languageList;
    QLabel* promptLabel;
    QDialogButtonBox* dialogButtons; // OK and Cancel

    // The OK rule without closing: returns true when the language changed.
    bool applyChoice();

  public slots:
    void accept() override;

  private:
    AppContext& ctx_;
};

} // namespace vuvaruv
