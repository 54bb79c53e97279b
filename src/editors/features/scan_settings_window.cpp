/*
 * Shows the seven scan lists in a grid, one labelled row per kScanItems entry. Each user pick goes
 * through store, which saves via storeScanItem and then reshows every list, since a new priority
 * kind changes the revert entries and which lists are enabled. scanChannelsChanged reshows through
 * ReshowByCh instead, so a priority channel left without any channel becomes 255.
 */
#include "editors/features/scan_settings_window.h"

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

ScanSettingsWindow::ScanSettingsWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::ScanSettings));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kScanTitle, lang)));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const ScanItemInfo& info : kScanItems) {
        auto* b = new QComboBox(this);
        b->setObjectName(QString::fromLatin1(info.control));
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        b->setMinimumContentsLength(6);
        b->setMaxVisibleItems(16);
        EnterMovesFocus::install(b);
        const ScanItem item = info.item;
        // activated is emitted only for user picks, so showView filling the lists stores nothing.
        connect(b, &QComboBox::activated, this, [this, item] { store(item); });
        // lists_ is indexed by the enum value, so list(item) finds the right combo whatever order
        // kScanItems has.
        lists_[std::size_t(item)] = b;
        grid->addWidget(captionFor(b, info.caption, lang), row, 0);
        grid->addWidget(b, row++, 1);
    }
    grid->setColumnStretch(1, 1);
    layOutWithCloseButton(this, grid, lang);
    showRecord();
}

void ScanSettingsWindow::showView(const ScanView& v) {
    showList(list(ScanItem::Priority), v.priority);
    showList(list(ScanItem::PriorityChannel), v.channel);
    showList(list(ScanItem::LookBackA), v.lookBackA);
    showList(list(ScanItem::LookBackB), v.lookBackB);
    showList(list(ScanItem::Revert), v.revert);
    showList(list(ScanItem::Dropout), v.dropout);
    showList(list(ScanItem::TxDwell), v.txDwell);
}

void ScanSettingsWindow::showRecord() {
    guarded(*ctx_.messages, "FrmScanInfo_ShowScanInfo",
            [this] { showView(vuvaruv::ShowScanInfo(ctx_)); });
}

void ScanSettingsWindow::scanChannelsChanged() {
    guarded(*ctx_.messages, "FrmScanInfo_ReshowByCh",
            [this] { showView(vuvaruv::ReshowByCh(ctx_)); });
}

void ScanSettingsWindow::store(ScanItem item) {
    guarded(*ctx_.messages, "FrmScanInfo_Combo_Click",
            [this, item] { storeScanItem(ctx_, item, list(item)->currentIndex()); });
    // The reshow runs even if the store failed, so the lists return to the record's values.
    showRecord();
}

} // namespace vuvaruv
