/*
 * Shows the four programmable-key lists and stores each pick as soon as it is made. The
 * constructor builds one combo box per key in record order, ties each box's user pick to store,
 * and ends by filling the lists through SetShowData. store writes the pick and then calls
 * SetShowData again, so the lists always show what the record holds after the store.
 */
#include "editors/features/frm_key_assignm.h"

#include "editors/features/feature_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

FrmKeyAssignm::FrmKeyAssignm(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("FrmKeyAssignm"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kKeyAssignmTitle, lang)));
    auto* grid = new QGridLayout;
    for (int k = 0; k < kKeyCount; ++k) {
        auto* b = new QComboBox(this);
        b->setObjectName(QStringLiteral("Combo%1").arg(k + 1));
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        enterMovesFocus(b);
        // Qt emits activated only for a user's pick, so refilling a list in SetShowData does not
        // loop back into store.
        connect(b, &QComboBox::activated, this, [this, k] { store(k); });
        keys[std::size_t(k)] = b;
        auto* l = captionFor(b, {"", kKeyLabels[k], kKeyLabels[k]}, lang);
        grid->addWidget(l, k, 0);
        grid->addWidget(b, k, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(this, lang));
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch();
    main->addLayout(buttons);
    // Filling the lists here may already change the record, because a never-assigned key is stored
    // as 0 while it is shown.
    SetShowData();
}

void FrmKeyAssignm::SetShowData() {
    guarded(ctx_, "FrmKeyAssignm_SetShowData", [this] {
        auto states = vuvaruv::SetShowData(ctx_);
        for (int k = 0; k < kKeyCount; ++k)
            showList(keys[std::size_t(k)], states[std::size_t(k)]);
    });
}

void FrmKeyAssignm::reshowRecord() {
    SetShowData();
}

void FrmKeyAssignm::store(int key) {
    guarded(ctx_, "FrmKeyAssignm_Combo_Click",
            [this, key] { storeKey(ctx_, key, keys[std::size_t(key)]->currentIndex()); });
    SetShowData();
}

} // namespace vuvaruv
