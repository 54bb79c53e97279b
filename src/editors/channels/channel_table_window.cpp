#include "editors/channels/channel_table_window.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_rows.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "shell/captions.h"
#include "widgets/guarded.h"
#include "widgets/key_rules.h"
#include "widgets/language_text.h"
#include "widgets/window_names.h"
#include "widgets/window_units.h"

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
constexpr int kLastRow = kChannelTableRows - 1;

bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

void fillList(QComboBox* box, const std::vector<std::string>& texts) {
    QSignalBlocker block(box);
    QString current = box->currentText();
    box->clear();
    for (const std::string& t : texts)
        box->addItem(qs(t));
    box->setCurrentIndex(box->findText(current));
}

} // namespace

ChannelTableWindow::ChannelTableWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::ChannelTable));
    setAttribute(Qt::WA_DeleteOnClose);

    channelGrid_ = new QTableWidget(kChannelTableRows - 1, kChannelTableColumns, this);
    channelGrid_->setObjectName("Grid");
    channelGrid_->verticalHeader()->hide();
    channelGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    channelGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    channelGrid_->installEventFilter(this);

    frequencyBox_ = new QLineEdit(channelGrid_->viewport());
    frequencyBox_->setObjectName("Text1");
    frequencyBox_->setValidator(numericValidator(true, frequencyBox_));
    noClipboardNoMenu(frequencyBox_);
    frequencyBox_->installEventFilter(this);

    QComboBox** lists[] = {&toneList_,      &txPowerList_, &scanAddList_,
                           &optSignalList_, &pttIdList_,   &spacingList_};
    int n = 1;
    for (QComboBox** list : lists) {
        *list = new QComboBox(channelGrid_->viewport());
        (*list)->setObjectName(QString("Combo%1").arg(n++));
        (*list)->installEventFilter(this);
        connect(*list, &QComboBox::activated, this, [this] {
            if (formReady_)
                runGuarded("frmCommChInfo_SaveShowGridData", [this] { commitCellEditor(); });
        });
    }

    detailButton_ = new QPushButton(this);
    detailButton_->setObjectName("CommandCHInfoEdit");
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName("CommandClose");
    helpButton_ = new QPushButton(this);
    helpButton_->setObjectName("CommandHelp");
    helpButton_->hide();
    connect(detailButton_, &QPushButton::clicked, this, [this] {
        runGuarded("frmCommChInfo_CommandCHInfoEdit_Click", [this] {
            commitCellEditor();
            emit detailEditorRequested();
        });
    });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeEditor(this); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(detailButton_);
    buttons->addWidget(closeButton_);
    buttons->addWidget(helpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(channelGrid_);
    layout->addLayout(buttons);

    connect(channelGrid_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        enteredByPress_ = QApplication::mouseButtons() != Qt::NoButton;
        runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    });
    connect(channelGrid_, &QTableWidget::cellClicked, this, [this](int, int) {
        if (enteredByPress_) {
            enteredByPress_ = false;
            return;
        }
        runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    });
    // The floating editor follows its cell when the table scrolls.
    auto follow = [this] {
        if (QWidget* ed = editorOf(editColumn_); ed && ed->isVisible())
            placeEditor(ed, editRow_, editColumn_);
    };
    connect(channelGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(channelGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);

    runGuarded("frmCommChInfo_Form_Load", [this, layout] {
        runGuarded("frmCommChInfo_InitShowGridError", [this] { setUpColumns(); });
        runGuarded("frmCommChInfo_ChangShowByLanguage", [this] { showCaptions(); });
        // 10000 x 6000 twips, or wide enough that every column shows without scrolling
        // sideways (the column headers may need more room than their twips).
        int columns = 0;
        for (int c = 0; c < kChannelTableColumns; ++c)
            if (!channelGrid_->isColumnHidden(c)) columns += channelGrid_->columnWidth(c);
        const int chrome = channelGrid_->verticalScrollBar()->sizeHint().width() +
                           2 * channelGrid_->frameWidth() + layout->contentsMargins().left() +
                           layout->contentsMargins().right() + 4;
        resize(std::max(twipsToPixels(this, 10000), columns + chrome), twipsToPixels(this, 6000));
        frequencyBox_->clear();
        showAllRows();
        channelGrid_->setCurrentCell(widgetRow(2), 1);
    });
    formReady_ = true;
}

ChannelTableWindow::~ChannelTableWindow() = default;

// The user sees the window and operation, as users report them; the cause goes to the log.
void ChannelTableWindow::runGuarded(const std::string& operation,
                                    const std::function<void()>& body) {
    guarded(*ctx_.messages, operation, body);
}

QComboBox* ChannelTableWindow::listFor(int column) const {
    switch (column) {
    case 3:
    case 4:
        return toneList_;
    case 5:
        return txPowerList_;
    case 6:
        return scanAddList_;
    case 7:
        return optSignalList_;
    case 8:
        return pttIdList_;
    case 9:
        return spacingList_;
    }
    return nullptr;
}

QWidget* ChannelTableWindow::editorOf(int column) const {
    if (column == 1 || column == 2) return frequencyBox_;
    return listFor(column);
}

void ChannelTableWindow::setUpColumns() {
    for (int c = 0; c < kChannelTableColumns; ++c) {
        int w = kChannelColumns[c].widthTwips;
        channelGrid_->setColumnHidden(c, w == 0);
        if (w) channelGrid_->setColumnWidth(c, twipsToPixels(this, w));
    }
    channelGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int r = 0; r < channelGrid_->rowCount(); ++r)
        for (int c = 0; c < kChannelTableColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 0) item->setFlags(Qt::ItemIsEnabled);
            channelGrid_->setItem(r, c, item);
        }
    hideEditors();
}

void ChannelTableWindow::showCaptions() {
    const int lang = ctx_.languageIndex;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, lang)));
    // Each column is at least its width in twips and wide enough for its texts; a header
    // wider than that is broken into two lines at a space.
    std::array<std::vector<std::string>, kChannelTableColumns> texts;
    texts[0] = {"VFO", "128"};
    texts[1] = texts[2] = {"000.00000"};
    texts[3] = texts[4] = toneChoiceList(lang);
    texts[5] = choiceTexts(kTxPowerChoices, lang);
    texts[6] = choiceTexts(kScanAddChoices, lang);
    texts[9] = choiceTexts(kSpacingChoices, lang);
    QFontMetrics headerMetrics(channelGrid_->horizontalHeader()->font());
    QFontMetrics cellMetrics(channelGrid_->font());
    constexpr int kPadding = 10;
    QStringList headers;
    for (int c = 0; c < kChannelTableColumns; ++c) {
        QString header = qtext(kChannelColumns[c].header, lang);
        if (!kChannelColumns[c].widthTwips) {
            headers << header;
            continue;
        }
        int w = twipsToPixels(this, kChannelColumns[c].widthTwips);
        for (const std::string& t : texts[static_cast<std::size_t>(c)])
            w = std::max(w, cellMetrics.horizontalAdvance(qs(t)) + kPadding);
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
        channelGrid_->setColumnWidth(c, w);
    }
    channelGrid_->setHorizontalHeaderLabels(headers);
    channelGrid_->horizontalHeader()->setFixedHeight(
        std::max(twipsToPixels(this, 500), 2 * headerMetrics.lineSpacing() + 8));
    channelGrid_->item(widgetRow(1), 0)->setText("VFO");
    for (int row = 2; row <= kLastRow; ++row)
        channelGrid_->item(widgetRow(row), 0)->setText(QString::number(row - 1));
    for (int row = 1; row <= kLastRow; ++row)
        channelGrid_->item(widgetRow(row), kMoreColumn)->setText(">>");
    fillList(toneList_, toneChoiceList(lang));
    fillList(txPowerList_, choiceTexts(kTxPowerChoices, lang));
    fillList(scanAddList_, choiceTexts(kScanAddChoices, lang));
    fillList(optSignalList_, choiceTexts(kOptSignalChoices, lang));
    fillList(pttIdList_, choiceTexts(kPttIdChoices, lang));
    fillList(spacingList_, choiceTexts(kSpacingChoices, lang));
    detailButton_->setText(qtext(kChannelEditCaption, lang));
    closeButton_->setText(qtext(captionText(Cap::Close), lang));
    helpButton_->setText(qtext(captionText(Cap::Help), lang));
}

QString ChannelTableWindow::cellText(int row, int column) const {
    auto* item = channelGrid_->item(widgetRow(row), column);
    return item ? item->text() : QString();
}

void ChannelTableWindow::setCellText(int row, int column, const QString& text) {
    if (auto* item = channelGrid_->item(widgetRow(row), column)) item->setText(text);
}

void ChannelTableWindow::showRow(int row) {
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

void ChannelTableWindow::showAllFrequencies() {
    runGuarded("frmCommChInfo_ShowAllFredata", [this] {
        if (ctx_.doc.companion.vfoEntry.entryFlag == 1) showRow(1);
        RadioSettings& rs = ctx_.doc.working;
        for (int p = 1; p <= usedChannelCount(rs); ++p) {
            int number = channelAt(rs, p).number;
            if (number >= 1 && number <= kChannelCapacity) showRow(number + 1);
        }
        editorFollowsRecord();
    });
}

void ChannelTableWindow::showAllRows() {
    runGuarded("frmCommChInfo_SetGridData", [this] {
        for (int row = 1; row <= kLastRow; ++row)
            for (int c = 1; c <= 9; ++c)
                setCellText(row, c, QString());
        showAllFrequencies();
    });
}

void ChannelTableWindow::refreshRow(int row) {
    runGuarded("frmCommChInfo_reShowGrid", [this, row] {
        if (row < 1 || row > kLastRow) return;
        showRow(row);
        if (row == editRow_) editorFollowsRecord();
    });
}

// Another window (the detail or batch editor, the scan settings, a read) may have changed the
// row under an open floating editor: the editor takes the record's value, so that its next
// commit cannot write the old one back. An editor whose cell has nothing left to edit closes.
void ChannelTableWindow::editorFollowsRecord() {
    if (committing_ || !editorOpen()) return;
    const bool nothingToEdit = editorOf(editColumn_) == frequencyBox_
                                   ? !rowHasReceive(editRow_)
                                   : cellText(editRow_, editColumn_).isEmpty();
    if (nothingToEdit)
        hideEditors();
    else
        refreshCellEditor();
}

bool ChannelTableWindow::editorOpen() const {
    QWidget* ed = editorOf(editColumn_);
    return ed && ed->isVisible();
}

void ChannelTableWindow::refreshCellEditor() {
    if (!editorOpen()) return;
    QWidget* ed = editorOf(editColumn_);
    QString t = cellText(editRow_, editColumn_);
    if (ed == frequencyBox_) {
        frequencyBox_->setText(t);
    } else {
        QSignalBlocker block(ed);
        auto* list = static_cast<QComboBox*>(ed);
        list->setCurrentIndex(list->findText(t));
    }
}

bool ChannelTableWindow::rowHasReceive(int row) const {
    return !cellText(row, 1).isEmpty();
}

void ChannelTableWindow::hideEditors() {
    frequencyBox_->hide();
    for (QComboBox* list :
         {toneList_, txPowerList_, scanAddList_, optSignalList_, pttIdList_, spacingList_})
        list->hide();
}

void ChannelTableWindow::placeEditor(QWidget* editor, int row, int column) {
    QRect r = channelGrid_->visualRect(channelGrid_->model()->index(widgetRow(row), column));
    editor->setGeometry(r);
}

void ChannelTableWindow::moveTo(int row, int column) {
    if (channelGrid_->currentRow() == widgetRow(row) && channelGrid_->currentColumn() == column)
        cellEntry(); // the move lands where the cursor is: the entry rules run all the same
    else
        channelGrid_->setCurrentCell(widgetRow(row), column);
}

// The cell-entry rules: every change of the current cell passes here.
void ChannelTableWindow::cellEntry() {
    if (skipNextEntry_) {
        skipNextEntry_ = false;
        return;
    }
    const int row = tableRow(channelGrid_->currentRow());
    const int col = channelGrid_->currentColumn();
    if (row < 1 || col < 0) return;
    if (col == 0) { // the channel number column takes no cursor
        moveTo(row, 1);
        return;
    }
    selectedChannel_ = row - 1;
    ctx_.selectedChannelRow = row;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, ctx_.languageIndex)));
    if (isVisible()) channelGrid_->setFocus();
    previousEditRow_ = editRow_;
    previousEditColumn_ = editColumn_;

    if (!redirecting_) {
        commitCellEditor();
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
            editColumn_ = 3;
            editRow_ = row;
            redirecting_ = true;
            moveTo(row, 3);
            return;
        }
        if (col == 4 && cellText(row, 2).isEmpty()) {
            editColumn_ = 6;
            editRow_ = row;
            redirecting_ = true;
            moveTo(row, 6);
            return;
        }
    } else {
        redirecting_ = false;
    }
    if (editColumn_ == 1 || editColumn_ == 2 || editColumn_ == 5 || editColumn_ == 7 ||
        editColumn_ == 8)
        return;
    if (rowHasReceive(row)) openCellEditor();
}

void ChannelTableWindow::openCellEditor() {
    runGuarded("frmCommChInfo_EnterGridEdit", [this] {
        const int row = tableRow(channelGrid_->currentRow());
        const int col = channelGrid_->currentColumn();
        editColumn_ = col;
        editRow_ = row;
        ctx_.windows->refreshChannelDetail();
        hideEditors();
        if (col == 1 || col == 2) {
            if (col == 2 && cellText(row, 2).isEmpty() && previousEditColumn_ == 1 &&
                previousEditRow_ == row)
                setCellText(row, 2, cellText(row, 1));
            placeEditor(frequencyBox_, row, col);
            frequencyBox_->setText(cellText(row, col));
            frequencyBox_->show();
            frequencyBox_->setFocus();
            frequencyBox_->selectAll();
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

void ChannelTableWindow::commitCellEditor() {
    if (!formReady_ || committing_) return;
    QWidget* ed = editorOf(editColumn_);
    if (!ed || !ed->isVisible()) return;
    committing_ = true;
    runGuarded("frmCommChInfo_SaveShowGridData", [this, ed] {
        const int row = editRow_, col = editColumn_;
        QString value;
        if (ed == frequencyBox_) {
            value = frequencyBox_->text();
            if (auto mhz = numberFromText(ss(value)))
                setCellText(row, col, qs(formatFrequency(*mhz)));
        } else {
            value = static_cast<QComboBox*>(ed)->currentText();
            setCellText(row, col, value);
        }
        SetChannelField(ctx_, row, col, ss(value));
        refreshRow(row);
        refreshCellEditor();
    });
    committing_ = false;
}

void ChannelTableWindow::moveToNextRow() {
    runGuarded("frmCommChInfo_GridNextLine", [this] {
        int row = tableRow(channelGrid_->currentRow()) + 1;
        if (row > kLastRow) row = 1;
        moveTo(row, channelGrid_->currentColumn());
    });
}

void ChannelTableWindow::moveToNextColumn() {
    runGuarded("rmCommChInfo_GridNextCol", [this] {
        const int row = tableRow(channelGrid_->currentRow());
        const int col = channelGrid_->currentColumn();
        if (col + 1 < 7) {
            moveTo(row, col + 1);
            return;
        }
        skipNextEntry_ = true;
        moveTo(row, 1);
        moveToNextRow();
    });
}

void ChannelTableWindow::enterInEditor() {
    const int col = channelGrid_->currentColumn();
    if (col == 1 && frequencyBox_->isVisible() && frequencyBox_->text().isEmpty())
        moveToNextRow();
    else if (col >= 1 && col <= 9)
        moveToNextColumn();
}

bool ChannelTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == channelGrid_ && isEnter(event)) {
        openCellEditor();
        return true;
    }
    if (watched == frequencyBox_ ||
        (watched->parent() == channelGrid_->viewport() && watched != frequencyBox_)) {
        if (isEnter(event)) {
            std::string operation =
                watched == frequencyBox_
                    ? std::string("rmCommChInfo_Text1_KeyPress")
                    : "frmCommChInfo_" + ss(watched->objectName()) + "_KeyPress";
            runGuarded(operation, [this] { enterInEditor(); });
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            auto* w = static_cast<QWidget*>(watched);
            if (reason != Qt::PopupFocusReason && w->isVisible() && w->isEnabled())
                commitCellEditor();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChannelTableWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (firstActivation_) {
        firstActivation_ = false;
        runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    }
}

} // namespace vuvaruv
