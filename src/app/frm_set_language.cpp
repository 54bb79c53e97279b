/*
 * Offers the interface languages in a combo and records the choice in the context. The entries
 * depend on startLanguageIndex and the preselected one on languageIndex. applyChoice maps the
 * chosen text back to index 1 or 2 and, when that differs from the current index, keeps the old
 * index in shownLanguageIndex before switching; accept applies the choice and closes.
 */
#include "app/frm_set_language.h"

#include "shell/qt/qt_text.h"
#include "app/window_helpers.h"
#include "shell/captions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

FrmSetLanguage::FrmSetLanguage(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::LanguageTitle, lang)));
    Label1 = new QLabel(qs(caption(Cap::LanguageLabel, lang)), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(160);
    // A run that started in English offers English only; one that started in Chinese offers
    // both.
    Combo1->addItem(qs(languageName(lang, 1)));
    if (ctx.startLanguageIndex == 2) Combo1->addItem(qs(languageName(lang, 2)));
    // Any current index other than 2 preselects entry 1, so an index of 0 still shows the first
    // language.
    Combo1->setCurrentText(qs(languageName(lang, lang == 2 ? 2 : 1)));
    EnterMovesFocus::install(Combo1);
    CommandOK = new QPushButton(qs(caption(Cap::OK, lang)), this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(qs(caption(Cap::Cancel, lang)), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    connect(CommandOK, &QPushButton::clicked, this, &FrmSetLanguage::accept);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmSetLanguage::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Combo1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

bool FrmSetLanguage::applyChoice() {
    const int lang = ctx_.languageIndex;
    // Each entry was written by languageName in the current language, so the text is compared
    // against names made with the same lang to find its index.
    const std::string chosen = ss(Combo1->currentText());
    int index = 0;
    if (chosen == languageName(lang, 1))
        index = 1;
    else if (chosen == languageName(lang, 2))
        index = 2;
    // Index 0 would blank every caption; an unknown text keeps the language.
    if (index == 0 || index == lang) return false;
    // Example: current index 1 and the second entry chosen gives shownLanguageIndex 1,
    // languageIndex 2 and true; choosing the current language returns false and changes nothing.
    ctx_.shownLanguageIndex = lang;
    ctx_.languageIndex = index;
    return true;
}

void FrmSetLanguage::accept() {
    // The result is dropped: OK always closes as accepted, so a change shows only in the context's
    // indices.
    applyChoice();
    QDialog::accept();
}

} // namespace vuvaruv
