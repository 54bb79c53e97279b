/*
 * Shows one function list per programmable key and stores each pick at once. The constructor
 * creates the lists in record order, links each list's user pick to store and fills them through
 * showRecord. store writes the chosen position and then calls showRecord, so the lists show what
 * the record holds after the store.
 */
#include "editors/features/key_assignment_window.h"

#include "editors/features/feature_widgets.h"
#include "widgets/guarded.h"
#include "widgets/key_rules.h"
#include "widgets/window_names.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

KeyAssignmentWindow::KeyAssignmentWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::KeyAssignment));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kKeyAssignmTitle, lang)));
    auto* grid = new QGridLayout;
    for (int k = 0; k < kKeyCount; ++k) {
        auto* b = new QComboBox(this);
        b->setObjectName(QStringLiteral("Combo%1").arg(k + 1));
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        EnterMovesFocus::install(b);
        // Only a user's pick emits activated, so showList refilling a list does not call store.
        connect(b, &QComboBox::activated, this, [this, k] { store(k); });
        keyLists[std::size_t(k)] = b;
        auto* l = captionFor(b, {"", kKeyLabels[k], kKeyLabels[k]}, lang);
        grid->addWidget(l, k, 0);
        grid->addWidget(b, k, 1);
    }
    grid->setColumnStretch(1, 1);
    layOutWithCloseButton(this, grid, lang);
    // Showing may write to the record, since an unassigned key is stored as 0 while it is shown.
    showRecord();
}

void KeyAssignmentWindow::showRecord() {
    guarded(*ctx_.messages, "FrmKeyAssignm_SetShowData", [this] {
        auto states = vuvaruv::SetShowData(ctx_);
        for (int k = 0; k < kKeyCount; ++k)
            showList(keyLists[std::size_t(k)], states[std::size_t(k)]);
    });
}

void KeyAssignmentWindow::store(int key) {
    guarded(*ctx_.messages, "FrmKeyAssignm_Combo_Click",
            [this, key] { storeKey(ctx_, key, keyLists[std::size_t(key)]->currentIndex()); });
    showRecord();
}

} // namespace vuvaruv
