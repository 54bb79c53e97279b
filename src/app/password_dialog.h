#pragma once
// PasswordDialog: the programming password sent nowhere; it is compared with the radio's.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QDialogButtonBox;
class QPushButton;

namespace vuvaruv {

class PasswordDialog : public QDialog {
    Q_OBJECT
  public:
    // `entered` is shown and, on OK, replaced by the typed text.
    PasswordDialog(int languageIndex, const std::string& entered, QWidget* parent = nullptr);
    QLabel* promptLabel;
    QLineEdit* passwordBox;
    QDialogButtonBox* dialogButtons; // OK and Cancel
    // The typed text as it is kept: cut at a NUL, trailing spaces removed.
    std::string typedPassword() const;
};

} // namespace vuvaruv
