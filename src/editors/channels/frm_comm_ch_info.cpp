/*
 * Shows every channel as a row of a table and edits it in place with one floating editor per kind
 * of column: Text1 for the two frequency columns and six lists for the rest, all children of the
 * grid's viewport placed over the current cell. Every change of current cell runs cellEntry, which
 * stores the editor that was open, steers the cursor to an editable column and calls EnterGridEdit
 * to open the matching editor. Stores go through SetChannelField, and reShowGrid then redraws the
 * row from the stored entry. The flags skip_, redirect_, committing_, enteredByPress_ and
 * formReady_ are shared by these methods and keep nested moves and focus events from running a
 * rule twice.
 */
#include "editors/channels/frm_comm_ch_info.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_rows.h"
#include "editors/channels/gui_support.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace vuvaruv {
namespace {

// Table rows are numbered as the user sees them: row 0 is the header (the widget's own
// header), row 1 the VFO, row r channel r - 1. The widget's row index is one less.
int widgetRow(int row) {
    return row - 1;
}
int tableRow(int widgetRowIndex) {
    return widgetRowIndex + 1;
}
// The last table row; since the header counts as row 0, the widget holds kChannelTableRows - 1
// rows, e.g. table row 2 (channel 1) is widget row 1.
constexpr int kLastRow = kChannelTableRows - 1;

bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Refills a list with signals blocked and reselects the text it showed before; if that text is
// gone, e.g. after a language change, no item is selected (index -1).
void fillList(QComboBox* box, const std::vector<std::string>& texts) {
    QSignalBlocker block(box);
    QString current = box->currentText();
    box->clear();
    for (const std::string& t : texts)
        box->addItem(qs(t));
    box->setCurrentIndex(box->findText(current));
}

} // namespace

FrmCommChInfo::FrmCommChInfo(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("frmCommChInfo");
    setAttribute(Qt::WA_DeleteOnClose);

    // One row fewer than kChannelTableRows, because the header row counts in the table numbering
    // but is the widget's own header.
    Grid = new QTableWidget(kChannelTableRows - 1, kChannelTableColumns, this);
    Grid->setObjectName("Grid");
    Grid->verticalHeader()->hide();
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->installEventFilter(this);

    // Text1 and the lists are children of the viewport, so their geometry uses the same
    // coordinates as visualRect in placeEditor; they stay hidden until EnterGridEdit shows one.
    Text1 = new QLineEdit(Grid->viewport());
    Text1->setObjectName("Text1");
    installNumericKeyRules(Text1, true);
    Text1->installEventFilter(this);

    QComboBox** lists[] = {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6};
    int n = 1;
    for (QComboBox** list : lists) {
        *list = new QComboBox(Grid->viewport());
        (*list)->setObjectName(QString("Combo%1").arg(n++));
        (*list)->installEventFilter(this);
        // Choosing an item stores it at once; before formReady_ is set, SaveShowGridData returns
        // without storing.
        connect(*list, &QComboBox::activated, this, [this] {
            if (formReady_)
                guarded("frmCommChInfo_SaveShowGridData", [this] { SaveShowGridData(); });
        });
    }

    CommandCHInfoEdit = new QPushButton(this);
    CommandCHInfoEdit->setObjectName("CommandCHInfoEdit");
    CommandClose = new QPushButton(this);
    CommandClose->setObjectName("CommandClose");
    CommandHelp = new QPushButton(this);
    CommandHelp->setObjectName("CommandHelp");
    CommandHelp->hide();
    connect(CommandCHInfoEdit, &QPushButton::clicked, this, [this] {
        guarded("frmCommChInfo_CommandCHInfoEdit_Click", [this] {
            // The open edit is stored first so the detail editor sees the current value.
            SaveShowGridData();
            emit detailEditorRequested();
        });
    });
    connect(CommandClose, &QPushButton::clicked, this, [this] { closeHostingWindow(this); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandCHInfoEdit);
    buttons->addWidget(CommandClose);
    buttons->addWidget(CommandHelp);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Grid);
    layout->addLayout(buttons);

    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        // A mouse press changes the cell and then emits cellClicked; the flag makes that following
        // click do nothing, so cellEntry runs once per press. A click on the cell that is already
        // current emits no change, so cellEntry runs from cellClicked instead.
        enteredByPress_ = QApplication::mouseButtons() != Qt::NoButton;
        guarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    });
    connect(Grid, &QTableWidget::cellClicked, this, [this](int, int) {
        if (enteredByPress_) {
            enteredByPress_ = false;
            return;
        }
        guarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    });
    // The floating editor follows its cell when the table scrolls.
    auto follow = [this] {
        if (QWidget* ed = editorOf(editCol_); ed && ed->isVisible())
            placeEditor(ed, editRow_, editCol_);
    };
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(Grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);

    guarded("frmCommChInfo_Form_Load", [this, layout] {
        guarded("frmCommChInfo_InitShowGridError", [this] { InitShowGrid(); });
        guarded("frmCommChInfo_ChangShowByLanguage", [this] { ChangShowByLanguage(); });
        // 10000 x 6000 twips, or wide enough that every column shows without scrolling
        // sideways (the column headers may need more room than their twips).
        int columns = 0;
        for (int c = 0; c < kChannelTableColumns; ++c)
            if (!Grid->isColumnHidden(c)) columns += Grid->columnWidth(c);
        // The width needed is the visible column widths plus the vertical scroll bar, the frame on
        // both sides, the layout margins and 4 pixels of slack.
        const int chrome = Grid->verticalScrollBar()->sizeHint().width() + 2 * Grid->frameWidth() +
                           layout->contentsMargins().left() + layout->contentsMargins().right() + 4;
        resize(std::max(twipsToPixels(this, 10000), columns + chrome), twipsToPixels(this, 6000));
        Text1->clear();
        SetGridData();
        // Starts on table row 2 (channel 1), column 1; cellEntry then moves on as its rules say,
        // but nothing is stored because formReady_ is still false.
        Grid->setCurrentCell(widgetRow(2), 1);
    });
    formReady_ = true;
}

FrmCommChInfo::~FrmCommChInfo() = default;

// Unlike the detail editor's version, the operation name is reported exactly as given, with no
// prefix added.
void FrmCommChInfo::guarded(const std::string& operation, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception&) {
        ctx_.sayPlain(operation); // the window and operation, as the user reports it
    }
}

QComboBox* FrmCommChInfo::listFor(int column) const {
    switch (column) {
    // Columns 3 and 4 share the tone list, and columns 1 and 2 share Text1 (see editorOf), so one
    // editor of each kind moves between cells; columns with no editor, such as 0 or the more
    // column, give null.
    case 3:
    case 4:
        return Combo1;
    case 5:
        return Combo2;
    case 6:
        return Combo3;
    case 7:
        return Combo4;
    case 8:
        return Combo5;
    case 9:
        return Combo6;
    }
    return nullptr;
}

QWidget* FrmCommChInfo::editorOf(int column) const {
    if (column == 1 || column == 2) return Text1;
    return listFor(column);
}

void FrmCommChInfo::InitShowGrid() {
    for (int c = 0; c < kChannelTableColumns; ++c) {
        int w = kChannelColumns[c].widthTwips;
        // A width of 0 in kChannelColumns hides the column; every other column gets its width
        // converted from twips to pixels.
        Grid->setColumnHidden(c, w == 0);
        if (w) Grid->setColumnWidth(c, twipsToPixels(this, w));
    }
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int r = 0; r < Grid->rowCount(); ++r)
        for (int c = 0; c < kChannelTableColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // Column 0 items are enabled but neither selectable nor editable, and cellEntry moves
            // the cursor off that column.
            if (c == 0) item->setFlags(Qt::ItemIsEnabled);
            Grid->setItem(r, c, item);
        }
    hideEditors();
}

void FrmCommChInfo::ChangShowByLanguage() {
    const int lang = ctx_.languageIndex;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, lang)));
    // Each column is at least its width in twips and wide enough for its texts; a header
    // wider than that is broken into two lines at a space.
    std::array<std::vector<std::string>, kChannelTableColumns> texts;
    // Sample texts give the widest content each column must fit; columns 7 and 8 have none, so
    // they keep their twips width unless their header needs more.
    texts[0] = {"VFO", "128"};
    texts[1] = texts[2] = {"000.00000"};
    texts[3] = texts[4] = toneChoiceList(lang);
    texts[5] = choiceTexts(kTxPowerChoices, lang);
    texts[6] = choiceTexts(kScanAddChoices, lang);
    texts[9] = choiceTexts(kSpacingChoices, lang);
    QFontMetrics headerMetrics(Grid->horizontalHeader()->font());
    QFontMetrics cellMetrics(Grid->font());
    constexpr int kPadding = 10;
    QStringList headers;
    for (int c = 0; c < kChannelTableColumns; ++c) {
        QString header = qtext(kChannelColumns[c].header, lang);
        // Hidden columns keep their header text unchanged and get no width.
        if (!kChannelColumns[c].widthTwips) {
            headers << header;
            continue;
        }
        int w = twipsToPixels(this, kChannelColumns[c].widthTwips);
        for (const std::string& t : texts[static_cast<std::size_t>(c)])
            w = std::max(w, cellMetrics.horizontalAdvance(qs(t)) + kPadding);
        // If the header does not fit, it is split at the space that makes the wider of its two
        // lines narrowest; e.g. "Busy Channel Lock-out" can break after "Busy" or after "Channel",
        // and the split whose longer half is narrower wins. A header with no space widens the
        // column to the whole header instead.
        if (headerMetrics.horizontalAdvance(header) + kPadding > w) {
            int best = -1, bestWidth = 0;
            for (int i = header.indexOf(' '); i >= 0; i = header.indexOf(' ', i + 1)) {
                int widest = std::max(headerMetrics.horizontalAdvance(header.left(i)),
                                      headerMetrics.horizontalAdvance(header.mid(i + 1)));
                if (best < 0 || widest < bestWidth) {
                    best = i;
                    bestWidth = widest;
                }
            }
            if (best >= 0) {
                header = header.left(best) + "\n" + header.mid(best + 1);
                w = std::max(w, bestWidth + kPadding);
            } else {
                w = headerMetrics.horizontalAdvance(header) + kPadding;
            }
        }
        headers << header;
        Grid->setColumnWidth(c, w);
    }
    Grid->setHorizontalHeaderLabels(headers);
    // Tall enough for two header lines, and never below 500 twips.
    Grid->horizontalHeader()->setFixedHeight(
        std::max(twipsToPixels(this, 500), 2 * headerMetrics.lineSpacing() + 8));
    Grid->item(widgetRow(1), 0)->setText("VFO");
    // Row r shows channel number r - 1, while row 1 shows "VFO".
    for (int row = 2; row <= kLastRow; ++row)
        Grid->item(widgetRow(row), 0)->setText(QString::number(row - 1));
    for (int row = 1; row <= kLastRow; ++row)
        Grid->item(widgetRow(row), kMoreColumn)->setText(">>");
    // Refilling keeps each list's selection wherever its text still exists.
    fillList(Combo1, toneChoiceList(lang));
    fillList(Combo2, choiceTexts(kTxPowerChoices, lang));
    fillList(Combo3, choiceTexts(kScanAddChoices, lang));
    fillList(Combo4, choiceTexts(kOptSignalChoices, lang));
    fillList(Combo5, choiceTexts(kPttIdChoices, lang));
    fillList(Combo6, choiceTexts(kSpacingChoices, lang));
    CommandCHInfoEdit->setText(qtext(kChannelEditCaption, lang));
    CommandClose->setText(lang == 2 ? QString::fromUtf8("关闭(&C)") : QString("&Close"));
    CommandHelp->setText(lang == 2 ? QString::fromUtf8("帮助(&H)") : QString("&Help"));
}

QString FrmCommChInfo::cellText(int row, int column) const {
    auto* item = Grid->item(widgetRow(row), column);
    return item ? item->text() : QString();
}

// Cells outside the grid have no item and are skipped without an error.
void FrmCommChInfo::setCellText(int row, int column, const QString& text) {
    if (auto* item = Grid->item(widgetRow(row), column)) item->setText(text);
}

void FrmCommChInfo::showRow(int row) {
    // A row without an entry has columns 1 to 9 cleared; otherwise each column c shows the entry
    // text t[c].
    ChannelEntry* e = entryForRow(ctx_, row);
    if (!e) {
        for (int c = 1; c <= 9; ++c)
            setCellText(row, c, QString());
        return;
    }
    ChannelRowTexts t = channelRowTexts(ctx_, *e);
    for (int c = 1; c <= 9; ++c)
        setCellText(row, c, qs(t[static_cast<std::size_t>(c)]));
}

void FrmCommChInfo::ShowAllFredata() {
    guarded("frmCommChInfo_ShowAllFredata", [this] {
        if (ctx_.doc.companion.vfoEntry.entryFlag == 1) showRow(1);
        RadioSettings& rs = ctx_.doc.working;
        // Each used position p holds a channel number, and the channel lands on row number + 1
        // (channel 5 goes to row 6); numbers outside 1 to kChannelCapacity are skipped.
        for (int p = 1; p <= usedChannelCount(rs); ++p) {
            int number = channelAt(rs, p).number;
            if (number >= 1 && number <= kChannelCapacity) showRow(number + 1);
        }
    });
}

void FrmCommChInfo::SetGridData() {
    guarded("frmCommChInfo_SetGridData", [this] {
        // Every row is blanked first so rows of channels that no longer have an entry do not keep
        // old texts.
        for (int row = 1; row <= kLastRow; ++row)
            for (int c = 1; c <= 9; ++c)
                setCellText(row, c, QString());
        ShowAllFredata();
        SetShowEditData();
    });
}

void FrmCommChInfo::reShowGrid(int row) {
    guarded("frmCommChInfo_reShowGrid", [this, row] {
        if (row >= 1 && row <= kLastRow) showRow(row);
    });
}

void FrmCommChInfo::SetShowEditData() {
    QWidget* ed = editorOf(editCol_);
    if (!ed || !ed->isVisible()) return;
    // The visible editor is refreshed from its cell, e.g. after a store reformatted the value; a
    // text missing from a list leaves no selection.
    QString t = cellText(editRow_, editCol_);
    if (ed == Text1) {
        Text1->setText(t);
    } else {
        QSignalBlocker block(ed);
        auto* list = static_cast<QComboBox*>(ed);
        list->setCurrentIndex(list->findText(t));
    }
}

bool FrmCommChInfo::rowHasReceive(int row) const {
    // A row counts as in use when its RX cell has text, and cellEntry opens an editor only on such
    // rows.
    return !cellText(row, 1).isEmpty();
}

void FrmCommChInfo::hideEditors() {
    for (QWidget* ed : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Combo1),
                        static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo3),
                        static_cast<QWidget*>(Combo4), static_cast<QWidget*>(Combo5),
                        static_cast<QWidget*>(Combo6)})
        ed->hide();
}

void FrmCommChInfo::placeEditor(QWidget* editor, int row, int column) {
    // Places the editor exactly over the cell; the scroll handlers call this again so the editor
    // follows the cell.
    QRect r = Grid->visualRect(Grid->model()->index(widgetRow(row), column));
    editor->setGeometry(r);
}

void FrmCommChInfo::moveTo(int row, int column) {
    // setCurrentCell on the cell that is already current emits no currentCellChanged, so in that
    // case the rules are called directly.
    if (Grid->currentRow() == widgetRow(row) && Grid->currentColumn() == column)
        cellEntry(); // the move lands where the cursor is: the entry rules run all the same
    else
        Grid->setCurrentCell(widgetRow(row), column);
}

// The cell-entry rules: every change of the current cell passes here.
void FrmCommChInfo::cellEntry() {
    // A one-shot skip set by gridNextCol, so its intermediate move to column 1 applies no rules.
    if (skip_) {
        skip_ = false;
        return;
    }
    const int row = tableRow(Grid->currentRow());
    const int col = Grid->currentColumn();
    // There is no current cell.
    if (row < 1 || col < 0) return;
    if (col == 0) { // the channel number column takes no cursor
        moveTo(row, 1);
        return;
    }
    // The table row becomes the shared selection that other windows follow, e.g. row 3 selects
    // channel 2.
    selectedChannel_ = row - 1;
    ctx_.selectedChannelRow = row;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, ctx_.languageIndex)));
    if (isVisible()) Grid->setFocus();
    // The previous edit cell is kept so EnterGridEdit can tell whether the user came straight from
    // this row's RX column.
    prevEditRow_ = editRow_;
    prevEditCol_ = editCol_;

    // For a fresh move, the old editor is stored and hidden, and then the cursor is steered.
    // Columns 7 or 8 go to 9, 1 or 2 go to 3, and 5 or 9 go to 6. Any column of a row with no RX
    // goes to 3, and column 4 goes to 6 when TX is empty. These last two set redirect_, so the
    // nested cellEntry started by moveTo skips the rules once and clears the flag.
    if (!redirect_) {
        SaveShowGridData();
        hideEditors();
        if (col == 7 || col == 8) {
            moveTo(row, 9);
            return;
        }
        if (col == 1 || col == 2) {
            moveTo(row, 3);
            return;
        }
        if (col == 5 || col == 9) {
            moveTo(row, 6);
            return;
        }
        if (col >= 2 && col <= 9 && !rowHasReceive(row)) {
            editCol_ = 3;
            editRow_ = row;
            redirect_ = true;
            moveTo(row, 3);
            return;
        }
        if (col == 4 && cellText(row, 2).isEmpty()) {
            editCol_ = 6;
            editRow_ = row;
            redirect_ = true;
            moveTo(row, 6);
            return;
        }
    } else {
        redirect_ = false;
    }
    if (editCol_ == 1 || editCol_ == 2 || editCol_ == 5 || editCol_ == 7 || editCol_ == 8) return;
    // Only rows that have an RX frequency get an editor.
    if (rowHasReceive(row)) EnterGridEdit();
}

// Opens the editor of the current cell, makes that cell the edit cell and tells the detail window
// to refresh. Enter on the grid also calls this directly, which skips cellEntry's cursor rules.
void FrmCommChInfo::EnterGridEdit() {
    guarded("frmCommChInfo_EnterGridEdit", [this] {
        const int row = tableRow(Grid->currentRow());
        const int col = Grid->currentColumn();
        editCol_ = col;
        editRow_ = row;
        ctx_.windows->refreshChannelDetail();
        hideEditors();
        if (col == 1 || col == 2) {
            // Moving from a row's RX straight to its empty TX starts the TX cell with the RX text.
            if (col == 2 && cellText(row, 2).isEmpty() && prevEditCol_ == 1 && prevEditRow_ == row)
                setCellText(row, 2, cellText(row, 1));
            placeEditor(Text1, row, col);
            Text1->setText(cellText(row, col));
            Text1->show();
            Text1->setFocus();
            Text1->selectAll();
        } else if (QComboBox* list = listFor(col)) {
            placeEditor(list, row, col);
            {
                QSignalBlocker block(list);
                list->setCurrentIndex(list->findText(cellText(row, col)));
            }
            list->setEnabled(true);
            list->show();
            list->setFocus();
        } else if (col == kMoreColumn) {
            emit detailEditorRequested();
        }
    });
}

void FrmCommChInfo::SaveShowGridData() {
    // committing_ stops a nested store started by the focus changes that the store itself causes;
    // guarded catches std::exception, so the flag is reset even after a failed store.
    if (!formReady_ || committing_) return;
    QWidget* ed = editorOf(editCol_);
    if (!ed || !ed->isVisible()) return;
    committing_ = true;
    guarded("frmCommChInfo_SaveShowGridData", [this, ed] {
        const int row = editRow_, col = editCol_;
        QString value;
        if (ed == Text1) {
            value = Text1->text();
            // A text that parses as a number is shown reformatted by formatFrequency, but
            // SetChannelField receives the text as typed; the row is then redrawn from what was
            // stored.
            if (auto mhz = numberFromText(ss(value)))
                setCellText(row, col, qs(formatFrequency(*mhz)));
        } else {
            value = static_cast<QComboBox*>(ed)->currentText();
            setCellText(row, col, value);
        }
        SetChannelField(ctx_, row, col, ss(value));
        reShowGrid(row);
        SetShowEditData();
    });
    committing_ = false;
}

void FrmCommChInfo::GridNextLine() {
    guarded("frmCommChInfo_GridNextLine", [this] {
        int row = tableRow(Grid->currentRow()) + 1;
        // Past the last row, the cursor wraps to row 1, the VFO.
        if (row > kLastRow) row = 1;
        moveTo(row, Grid->currentColumn());
    });
}

void FrmCommChInfo::GridNextCol() {
    guarded("rmCommChInfo_GridNextCol", [this] { gridNextCol(); });
}

void FrmCommChInfo::gridNextCol() {
    int row = tableRow(Grid->currentRow());
    int col = Grid->currentColumn();
    // Columns below 6 step one column right; from column 6 onward the cursor goes to column 1 of
    // the next row. For example, Enter at row 4, column 6 lands on row 5, column 1, which the
    // entry rules then move to column 3.
    if (col + 1 < 7) {
        moveTo(row, col + 1);
        return;
    }
    // The move to column 1 of the current row only positions the cursor; skip_ keeps it from
    // storing or opening an editor before GridNextLine moves down.
    skip_ = true;
    moveTo(row, 1);
    GridNextLine();
}

void FrmCommChInfo::enterInEditor() {
    const int col = Grid->currentColumn();
    // Enter in an empty RX box goes down a row instead of across.
    if (col == 1 && Text1->isVisible() && Text1->text().isEmpty())
        GridNextLine();
    else if (col >= 1 && col <= 9)
        GridNextCol();
}

bool FrmCommChInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && isEnter(event)) {
        EnterGridEdit();
        return true;
    }
    // Text1 and the six lists, all placed on the viewport, share the same Enter and focus-loss
    // handling.
    if (watched == Text1 || (watched->parent() == Grid->viewport() && watched != Text1)) {
        if (isEnter(event)) {
            std::string operation =
                watched == Text1 ? std::string("rmCommChInfo_Text1_KeyPress")
                                 : "frmCommChInfo_" + ss(watched->objectName()) + "_KeyPress";
            guarded(operation, [this] { enterInEditor(); });
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            auto* w = static_cast<QWidget*>(watched);
            // Focus moving to a list's own popup does not store, and a hidden or disabled editor
            // has nothing to store.
            if (reason != Qt::PopupFocusReason && w->isVisible() && w->isEnabled())
                SaveShowGridData();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCommChInfo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The constructor ran the rules while the window was not yet visible, so they run once more on
    // first show, when cellEntry can give the grid focus.
    if (firstActivation_) {
        firstActivation_ = false;
        guarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    }
}

} // namespace vuvaruv
