/*
 * Asks for a password of at most four characters, shown masked. The box is prefilled with the one
 * entered before. typedPassword trims what the box holds before it is used.
 */
#include "app/password_dialog.h"

#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_buttons.h"
#include "widgets/key_rules.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

PasswordDialog::PasswordDialog(int lang, const std::string& entered, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPassWord"));
    setWindowTitle(qs(caption(Cap::PasswordTitle, lang)));
    promptLabel = new QLabel(qs(caption(Cap::PasswordLabel, lang)), this);
    passwordBox = new QLineEdit(qs(entered), this);
    passwordBox->setObjectName(QStringLiteral("Text1"));
    passwordBox->setMaxLength(4);
    passwordBox->setEchoMode(QLineEdit::Password);
    // Selecting the prefilled text lets typing replace it rather than append to it.
    passwordBox->selectAll();
    noClipboardNoMenu(passwordBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(passwordBox);
    dialogButtons = okCancelButtons(this, lang);
    layout->addWidget(dialogButtons);
}

std::string PasswordDialog::typedPassword() const {
    std::string s = ss(passwordBox->text());
    // The text is cut at the first NUL and then loses trailing spaces, so "ab  " gives "ab" and
    // "a\0b" gives "a".
    if (std::size_t nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace vuvaruv
