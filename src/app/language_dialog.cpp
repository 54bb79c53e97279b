/*
 * Offers the languages the run may switch to and, on OK, records the choice in the context. The
 * list always holds language 1, and holds language 2 only when the run started in language 2, each
 * named in the current language.
 */
#include "app/language_dialog.h"

#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_buttons.h"
#include "widgets/key_rules.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

LanguageDialog::LanguageDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::LanguageTitle, lang)));
    promptLabel = new QLabel(qs(caption(Cap::LanguageLabel, lang)), this);
    languageList = new QComboBox(this);
    languageList->setObjectName(QStringLiteral("Combo1"));
    languageList->setMinimumWidth(160);
    // A run that started in English offers English only; one that started in Chinese offers
    // both.
    languageList->addItem(qs(languageName(lang, 1)));
    if (ctx.startLanguageIndex == 2) languageList->addItem(qs(languageName(lang, 2)));
    // Any running language other than 2 selects language 1's entry.
    languageList->setCurrentText(qs(languageName(lang, lang == 2 ? 2 : 1)));
    EnterMovesFocus::install(languageList);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(languageList);
    layout->addSpacing(8);
    dialogButtons = okCancelButtons(this, lang);
    layout->addWidget(dialogButtons);
}

bool LanguageDialog::applyChoice() {
    const int lang = ctx_.languageIndex;
    const std::string chosen = ss(languageList->currentText());
    int index = 0;
    if (chosen == languageName(lang, 1))
        index = 1;
    else if (chosen == languageName(lang, 2))
        index = 2;
    // Index 0 would blank every caption; an unknown text keeps the language.
    if (index == 0 || index == lang) return false;
    // shownLanguageIndex keeps the language that was in use before the switch.
    ctx_.shownLanguageIndex = lang;
    ctx_.languageIndex = index;
    return true;
}

void LanguageDialog::accept() {
    // OK closes the dialog whether or not the language changed.
    applyChoice();
    QDialog::accept();
}

} // namespace vuvaruv
