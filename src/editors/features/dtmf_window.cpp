/*
 * Builds the DTMF editor window: three tabs, with the encode and decode pages filled from the
 * dtmfItems() table, the stun code and stun type gathered in a group box on the decode page, and
 * an autodial grid on the third page. Each list or tick stores its value as soon as the user picks
 * it, and the whole record is then redrawn through showRecord. The ID and stun code boxes store
 * only when focus leaves the box, when the window closes, or before a write through
 * storePendingInput. The replacing_ flag is set only while documentReplaced runs; it turns the
 * code-box stores into no-ops and lets showRecord overwrite a focused box.
 */
#include "editors/features/dtmf_window.h"

#include "editors/features/feature_widgets.h"
#include "editors/features/grid_cell_editor.h"
#include "widgets/guarded.h"
#include "widgets/key_rules.h"
#include "widgets/window_names.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vuvaruv {

DtmfWindow::DtmfWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::Dtmf));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kDtmfTitle, lang)));

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("SSTab1"));
    // Only tabs 0 and 1 get item grids, so any table entry outside the stun group must have a tab
    // of 0 or 1, since grids holds just two layouts.
    QWidget* page[3];
    QGridLayout* grids[2] = {new QGridLayout, new QGridLayout}; // encode and decode
    for (int t = 0; t < 3; ++t) {
        page[t] = new QWidget;
        pages->addTab(page[t], qs(text(kDtmfTabs[t], lang)));
    }
    auto* stun = new QGroupBox(qs(text(kDtmfStunGroup, lang)), page[1]);
    stun->setObjectName(QStringLiteral("fraStun"));
    auto* stunGrid = new QGridLayout(stun);
    // The next free row of each tab's grid and of the stun grid; row below binds to one of these
    // by reference, so row++ advances the right counter.
    int rows[2] = {0, 0};
    int stunRow = 0;
    for (const DtmfItemInfo& info : dtmfItems()) {
        const bool inStun = info.item == DtmfItem::StunCode || info.item == DtmfItem::StunType;
        QWidget* parentWidget = inStun ? static_cast<QWidget*>(stun) : page[info.tab];
        QGridLayout* grid = inStun ? stunGrid : grids[info.tab];
        int& row = inStun ? stunRow : rows[info.tab];
        const DtmfItem item = info.item;
        QWidget* w = nullptr;
        if (info.kind == DtmfKind::List) {
            auto* b = new QComboBox(parentWidget);
            b->setMinimumContentsLength(8);
            b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            b->setMaxVisibleItems(16);
            // activated is emitted only on a user's choice, never by setCurrentIndex, so redrawing
            // a list does not store it again.
            connect(b, &QComboBox::activated, this, [this, item] { store(item); });
            EnterMovesFocus::install(b);
            w = b;
        } else if (info.kind == DtmfKind::Tick) {
            auto* b = new QCheckBox(qs(text(info.caption, lang)), parentWidget);
            // clicked, unlike toggled, is not emitted by setChecked, so showTick never triggers a
            // store.
            connect(b, &QCheckBox::clicked, this, [this, item] { store(item); });
            EnterMovesFocus::install(b);
            w = b;
        } else {
            auto* e = new QLineEdit(parentWidget);
            // Every text item other than IdCode gets the stun code length.
            e->setMaxLength(int(item == DtmfItem::IdCode ? kIdCodeMax : kStunCodeMax));
            // The ID box takes digits only and stores on leaving through leaveIdCode; the other
            // code box takes the DTMF alphabet and stores on leaving.
            if (item == DtmfItem::IdCode)
                TextBoxRules::install(e, TextBoxRules::plain(digitChar), [this] { leaveIdCode(); });
            else
                TextBoxRules::install(e, TextBoxRules::plain(dtmfCodeChar),
                                      [this] { storeTypedStunCode(); });
            w = e;
        }
        w->setObjectName(QString::fromLatin1(info.control));
        // control() looks items up with at(), so asking for an item missing from the table throws.
        controls_[item] = w;
        if (info.kind == DtmfKind::Tick) {
            // A tick carries its own caption, so it spans both columns instead of taking a label.
            grid->addWidget(w, row++, 0, 1, 2);
        } else {
            grid->addWidget(captionFor(w, info.caption, lang), row, 0);
            grid->addWidget(w, row++, 1);
        }
    }
    for (int t = 0; t < 2; ++t) {
        grids[t]->setColumnStretch(1, 1);
        auto* v = new QVBoxLayout(page[t]);
        v->addLayout(grids[t]);
        if (t == 1) v->addWidget(stun);
        v->addStretch();
    }

    autodialGrid = new QTableWidget(kAutodialRows, 2, page[2]);
    autodialGrid->setObjectName(QStringLiteral("grdAutodial"));
    autodialGrid->setHorizontalHeaderLabels(
        {qs(text(kAutodialHeadings[0], lang)), qs(text(kAutodialHeadings[1], lang))});
    autodialGrid->verticalHeader()->hide();
    autodialGrid->setSelectionMode(QAbstractItemView::NoSelection);
    fitGrid(autodialGrid, 60, 200);
    // Column 0 holds fixed row numbers 1 to kAutodialRows, flagged only as enabled, so they cannot
    // be edited or selected.
    for (int r = 0; r < kAutodialRows; ++r) {
        auto* no = new QTableWidgetItem(QString::number(r + 1));
        no->setFlags(Qt::ItemIsEnabled);
        autodialGrid->setItem(r, 0, no);
        autodialGrid->setItem(r, 1, new QTableWidgetItem);
    }
    // Only column 1 is editable; a committed cell goes to SetAutodial with row + 1, so grid row 0
    // is memory 1 (row 4 is memory 5); the second callback redraws the window.
    autodialEditor = new GridCellEditor(
        autodialGrid, {1}, int(kAutodialMax), TextBoxRules::plain(dtmfCodeChar),
        [this](int row, int, const std::string& t) {
            guarded(*ctx_.messages, "FrmDTMF_SetAutodial", [&] { SetAutodial(ctx_, row + 1, t); });
        },
        [this] { showRecord(); });
    autodialEditor->setSelectAllOnOpen(false);
    auto* autodialBox = new QVBoxLayout(page[2]);
    autodialBox->addWidget(autodialGrid);

    layOutWithCloseButton(this, pages, lang);
    // Fills every control from the record before the window is first shown.
    showRecord();
}

void DtmfWindow::showRecord() {
    guarded(*ctx_.messages, "FrmDTMF_ShowDtmf", [this] {
        DtmfView v = showDtmf(ctx_);
        for (const DtmfView::Item& it : v.items) {
            QWidget* w = control(it.item);
            if (auto* b = qobject_cast<QComboBox*>(w))
                showList(b, it.list);
            else if (auto* c = qobject_cast<QCheckBox*>(w))
                showTick(c, it.tick);
            else if (auto* e = qobject_cast<QLineEdit*>(w); e && (!e->hasFocus() || replacing_))
                e->setText(qs(it.text.text));
        }
        // Reads kAutodialRows entries of v.autodial, one per grid row.
        for (int r = 0; r < kAutodialRows; ++r)
            autodialGrid->item(r, 1)->setText(qs(v.autodial[std::size_t(r)]));
    });
}

void DtmfWindow::documentReplaced() {
    // The flag is raised before cancelling the open autodial cell and redrawing, so that no typing
    // still pending is stored into the new document.
    replacing_ = true;
    autodialEditor->cancel();
    showRecord();
    replacing_ = false;
}

void DtmfWindow::store(DtmfItem item) {
    guarded(*ctx_.messages, "FrmDTMF_Store", [this, item] {
        QWidget* w = control(item);
        // Only lists and ticks are handled here; the code boxes store through their own functions.
        if (auto* b = qobject_cast<QComboBox*>(w))
            storeDtmfItem(ctx_, item, b->currentIndex());
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            storeDtmfItem(ctx_, item, c->isChecked() ? 1 : 0);
    });
    // Runs outside the guard, so the window is redrawn from the record even when the store failed.
    showRecord();
}

QLineEdit* DtmfWindow::codeBox(DtmfItem item) const {
    // Valid only for the text items, whose controls are QLineEdit.
    return static_cast<QLineEdit*>(control(item));
}

void DtmfWindow::storeTypedIdCode(bool mayComplain) {
    QLineEdit* box = codeBox(DtmfItem::IdCode);
    // setText clears a QLineEdit's modified flag, so only text typed since the box was last filled
    // gets stored.
    if (replacing_ || !box->isModified()) return;
    const std::string typed = ss(box->text());
    // Without leave to complain, an incomplete code is not stored and the record keeps its code.
    if (!mayComplain && !isCompleteIdCode(typed)) return;
    guarded(*ctx_.messages, "FrmDTMF_IdCode_LostFocus",
            [this, box, &typed] { box->setText(qs(storeIdCode(ctx_, typed))); });
}

void DtmfWindow::storeTypedStunCode() {
    QLineEdit* box = codeBox(DtmfItem::StunCode);
    if (replacing_ || !box->isModified()) return;
    // The modified flag is cleared only when guarded returns true, so a failed store is tried
    // again the next time.
    if (guarded(*ctx_.messages, "FrmDTMF_StunCode_LostFocus",
                [this, box] { storeStunCode(ctx_, ss(box->text())); }))
        box->setModified(false);
}

void DtmfWindow::leaveIdCode() {
    // Leaving a box of a window being hidden is closing it; closeEvent took care of the code.
    if (isVisible()) storeTypedIdCode(true);
}

void DtmfWindow::storePendingInput() {
    // A hidden window stores the ID code without complaining about a short one.
    storeTypedIdCode(isVisible());
    storeTypedStunCode();
    // An autodial cell still open is committed as well.
    autodialEditor->commitOpenCell();
}

void DtmfWindow::closeEvent(QCloseEvent* event) {
    // What is being typed is stored as leaving the box would store it; a short ID code keeps
    // the stored one, as the window is going away there is nobody to tell.
    storeTypedIdCode(false);
    storeTypedStunCode();
    QWidget::closeEvent(event);
}

DtmfWindow::~DtmfWindow() {
    // The rule filters' leave callbacks call back into this window, so every filter is disarmed
    // before it is torn down.
    TextBoxRules::disarmAll(this);
}

} // namespace vuvaruv
