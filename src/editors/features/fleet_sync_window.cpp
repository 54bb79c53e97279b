/*
 * Builds the FleetSync window with two tabs: one with a combo box or tick box for each FleetSync
 * item, and one with the eight-row fleet list grid, above a Close button row. A user pick goes
 * through store to storeFleetItem, then showRecord redraws every control and cell from the
 * document. That way a value changed as a side effect, such as the ID becoming 1000 when a fleet
 * is first chosen, shows at once. Grid cells are typed in a GridCellEditor whose keys pass
 * fleetCellChar, and they are committed with CommitFleetCell.
 */
#include "editors/features/fleet_sync_window.h"

#include "editors/features/feature_widgets.h"
#include "editors/features/grid_cell_editor.h"
#include "widgets/guarded.h"
#include "widgets/key_rules.h"
#include "widgets/window_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vuvaruv {

FleetSyncWindow::FleetSyncWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::FleetSync));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kFleetSyncTitle, lang)));

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget;
    auto* listPage = new QWidget;
    pages->addTab(page, qs(text(kFleetSyncTabs[0], lang)));
    pages->addTab(listPage, qs(text(kFleetSyncTabs[1], lang)));

    auto* grid = new QGridLayout;
    int gridRow = 0;
    for (const FleetItemInfo& info : fleetSyncItems()) {
        const FleetItem item = info.item;
        QWidget* w = nullptr;
        if (item == FleetItem::SideTone) {
            auto* b = new QCheckBox(qs(text(info.caption, lang)), page);
            b->setObjectName(QString::fromLatin1(info.control));
            // clicked and activated fire only on user actions, and showList and showTick raise no
            // signals, so a redraw never triggers another store.
            connect(b, &QCheckBox::clicked, this, [this, item] { store(item); });
            w = b;
            grid->addWidget(b, gridRow++, 0, 1, 2);
        } else {
            auto* b = new QComboBox(page);
            b->setObjectName(QString::fromLatin1(info.control));
            b->setMinimumContentsLength(6);
            b->setMaxVisibleItems(16);
            connect(b, &QComboBox::activated, this, [this, item] { store(item); });
            w = b;
            grid->addWidget(captionFor(b, info.caption, lang), gridRow, 0);
            grid->addWidget(b, gridRow++, 1);
        }
        EnterMovesFocus::install(w);
        // control() reads this map with at(), so asking for an item missing from fleetSyncItems
        // throws std::out_of_range.
        controls_[item] = w;
    }
    grid->setColumnStretch(1, 1);
    auto* pageBox = new QVBoxLayout(page);
    pageBox->addLayout(grid);
    pageBox->addStretch();

    fleetGrid = new QTableWidget(kFleetRows, 3, listPage);
    fleetGrid->setObjectName(QStringLiteral("grdFleetList"));
    fleetGrid->setHorizontalHeaderLabels({qs(text(kFleetListHeadings[0], lang)),
                                          qs(text(kFleetListHeadings[1], lang)),
                                          qs(text(kFleetListHeadings[2], lang))});
    fleetGrid->verticalHeader()->hide();
    fleetGrid->setSelectionMode(QAbstractItemView::NoSelection);
    fitGrid(fleetGrid, 60, 110);
    for (int r = 0; r < kFleetRows; ++r) {
        auto* no = new QTableWidgetItem(QString::number(r + 1));
        // With only ItemIsEnabled set, the number column can be neither selected nor edited.
        no->setFlags(Qt::ItemIsEnabled);
        fleetGrid->setItem(r, 0, no);
        fleetGrid->setItem(r, 1, new QTableWidgetItem);
        fleetGrid->setItem(r, 2, new QTableWidgetItem);
    }
    // Columns 1 and 2 are the editable ones. Their indices equal FleetColumn::Fleet and
    // FleetColumn::Id, which the FleetColumn casts below depend on.
    fleetEditor = new GridCellEditor(
        fleetGrid, {1, 2}, kFleetCellMax,
        [this](char32_t c, const QLineEdit& box) {
            // Without a selection, the cursor position serves as the start and the selected length
            // is 0.
            const int selStart =
                box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
            return fleetCellChar(c, ss(box.text()), selStart, int(ss(box.selectedText()).size()),
                                 FleetColumn(fleetEditor->openColumn()));
        },
        [this](int row, int column, const std::string& t) {
            // Grid rows are 0-based and fleet list rows are 1-based, hence row + 1.
            guarded(*ctx_.messages, "FrmFleetSync_CommitFleetCell",
                    [&] { CommitFleetCell(ctx_, row + 1, FleetColumn(column), t); });
        },
        [this] { showRecord(); });
    auto* listBox = new QVBoxLayout(listPage);
    listBox->addWidget(fleetGrid);

    layOutWithCloseButton(this, pages, lang);
    showRecord();
}

void FleetSyncWindow::showRecord() {
    guarded(*ctx_.messages, "FrmFleetSync_ShowFleetSync", [this] {
        FleetSyncView v = showFleetSync(ctx_);
        showList(static_cast<QComboBox*>(control(FleetItem::OwnFleet)), v.ownFleet);
        showList(static_cast<QComboBox*>(control(FleetItem::OwnId)), v.ownId);
        showList(static_cast<QComboBox*>(control(FleetItem::BaudRate)), v.baudRate);
        showList(static_cast<QComboBox*>(control(FleetItem::ModulationDelay)), v.modulationDelay);
        showList(static_cast<QComboBox*>(control(FleetItem::MessageTimer)), v.messageTimer);
        showTick(static_cast<QCheckBox*>(control(FleetItem::SideTone)), v.sideTone);
        auto cells = fleetListCells(ctx_);
        for (int r = 0; r < kFleetRows; ++r) {
            fleetGrid->item(r, 1)->setText(qs(cells[std::size_t(r)].fleet));
            fleetGrid->item(r, 2)->setText(qs(cells[std::size_t(r)].id));
        }
    });
}

void FleetSyncWindow::documentReplaced() {
    // The open cell is cancelled before the redraw, so text typed against the old document is
    // dropped rather than committed into the new one.
    fleetEditor->cancel();
    showRecord();
}

void FleetSyncWindow::store(FleetItem item) {
    guarded(*ctx_.messages, "FrmFleetSync_Store", [this, item] {
        QWidget* w = control(item);
        if (auto* b = qobject_cast<QComboBox*>(w))
            storeFleetItem(ctx_, item, b->currentIndex());
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            storeFleetItem(ctx_, item, c->isChecked() ? 1 : 0);
    });
    showRecord();
}

void FleetSyncWindow::storePendingInput() {
    // Only the open grid cell can hold unstored input; combo and tick picks are stored when made.
    fleetEditor->commitOpenCell();
}

FleetSyncWindow::~FleetSyncWindow() {
    TextBoxRules::disarmAll(this);
}

} // namespace vuvaruv
