/*
 * Builds the modal password dialog and trims what was typed. The edit box starts with the given
 * text, takes at most four characters shown masked, and is passed to noClipboardNoMenu;
 * typedPassword returns the box text in the form it is kept.
 */
#include "app/frm_pass_word.h"

#include "shell/qt/qt_text.h"
#include "app/window_helpers.h"
#include "shell/captions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

FrmPassWord::FrmPassWord(int lang, const std::string& entered, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPassWord"));
    setWindowTitle(qs(caption(Cap::PasswordTitle, lang)));
    Label1 = new QLabel(qs(caption(Cap::PasswordLabel, lang)), this);
    Text1 = new QLineEdit(qs(entered), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(4);
    Text1->setEchoMode(QLineEdit::Password);
    // Selecting the preset text lets the first keystroke replace it instead of appending.
    Text1->selectAll();
    noClipboardNoMenu(Text1);
    CommandOK = new QPushButton(qs(caption(Cap::OK, lang)), this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    // As the default button, OK is triggered by Enter in the edit box.
    CommandOK->setDefault(true);
    CommandCancel = new QPushButton(qs(caption(Cap::Cancel, lang)), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    connect(CommandOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
}

std::string FrmPassWord::typedPassword() const {
    std::string s = ss(Text1->text());
    // Everything from the first NUL on is dropped, e.g. "ab\0c" becomes "ab"; then trailing spaces
    // go, so "12  " yields "12" while leading spaces stay.
    if (std::size_t nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace vuvaruv
