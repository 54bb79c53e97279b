#pragma once
// FrmPassWord: the programming password sent nowhere; it is compared with the radio's.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vuvaruv {

class FrmPassWord : public QDialog {
    Q_OBJECT
  public:
    // `entered` is shown and, on OK, replaced by the typed text.
    FrmPassWord(int languageIndex, const std::string& entered, QWidget* parent = nullptr);
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;
    // The typed text as it is kept: cut at a NUL, trailing spaces removed.
    std::string typedPassword() const;
};

} // namespace vuvaruv
