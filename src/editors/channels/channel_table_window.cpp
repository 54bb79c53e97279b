// The channel table window: its layout, captions and rows. Operations on whole channels are in
// channel_table_operations.cpp, the classic navigation in channel_table_classic.cpp.

#include "editors/channels/channel_table_window.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_rows.h"
#include "editors/channels/channel_table_model.h"
#include "image/tone_codes.h"
#include "shell/captions.h"
#include "widgets/guarded.h"
#include "widgets/key_rules.h"
#include "widgets/language_text.h"
#include "widgets/window_names.h"
#include "widgets/window_units.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vuvaruv {
namespace {

// Counts both the main Return key and the keypad Enter.
bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The list is refilled with signals blocked. The old current text stays selected if the new list
// has it, otherwise there is no selection.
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
    // With WA_DeleteOnClose, closing the window destroys it and the model it parents.
    setObjectName(objectNameOf(WindowId::ChannelTable));
    setAttribute(Qt::WA_DeleteOnClose);

    model_ = new ChannelTableModel(ctx, this);
    view_ = new ChannelTableView(this);
    view_->setObjectName("Grid");
    view_->setModel(model_);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    // The view filter catches Enter in classic mode; the viewport filter catches resizes for
    // shareOutWidth.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    delegate_ = new ChannelDelegate(ctx, this);
    view_->setItemDelegate(delegate_);
    connect(delegate_, &ChannelDelegate::moveRequested, this,
            [this](int rows, int columns) { moveBy(rows, columns); });

    // Floating editors are children of the viewport. hideEditors and eventFilter recognise the
    // lists by that parent.
    frequencyBox_ = new QLineEdit(view_->viewport());
    frequencyBox_->setObjectName("Text1");
    frequencyBox_->setValidator(numericValidator(true, frequencyBox_));
    noClipboardNoMenu(frequencyBox_);
    frequencyBox_->installEventFilter(this);

    // The lists are named Combo1..Combo6 in this order, and those names appear in the operation
    // names of their key errors.
    QComboBox** lists[] = {&toneList_,      &txPowerList_, &scanAddList_,
                           &optSignalList_, &pttIdList_,   &spacingList_};
    int n = 1;
    for (QComboBox** list : lists) {
        *list = new QComboBox(view_->viewport());
        (*list)->setObjectName(QString("Combo%1").arg(n++));
        (*list)->installEventFilter(this);
        // Picking an item stores it at once, but only once construction is complete.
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
            // The detail editor opens only after any value still being typed has been stored.
            storePendingInput();
            emit detailEditorRequested();
        });
    });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeEditor(this); });

    findBar_ = new QWidget(this);
    findBar_->setObjectName("FindBar");
    auto* findLabel = new QLabel(findBar_);
    findLabel->setObjectName("FindLabel");
    findBox_ = new QLineEdit(findBar_);
    findBox_->setObjectName("FindText");
    findButton_ = new QPushButton(findBar_);
    findButton_->setObjectName("FindButton");
    auto* findLayout = new QHBoxLayout(findBar_);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLayout->addWidget(findLabel);
    findLayout->addWidget(findBox_, 1);
    findLayout->addWidget(findButton_);
    findBar_->hide();
    connect(findBox_, &QLineEdit::returnPressed, this, [this] { findChannelsTyped(); });
    connect(findButton_, &QPushButton::clicked, this, [this] { findChannelsTyped(); });
    findBox_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(detailButton_);
    buttons->addWidget(closeButton_);
    buttons->addWidget(helpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_);
    layout->addWidget(findBar_);
    layout->addLayout(buttons);

    // In classic mode this records whether a mouse button is down. The click that follows such a
    // press then does not run the entry rules a second time.
    connect(view_, &ChannelTableView::currentCellChanged, this, [this] {
        if (!view_->isClassic()) {
            currentRowFollows();
            return;
        }
        enteredByPress_ = QApplication::mouseButtons() != Qt::NoButton;
        runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    });
    // A click on the cell that is already current changes no cell, so it runs the entry rules here
    // instead.
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        if (!view_->isClassic()) return;
        if (enteredByPress_) {
            enteredByPress_ = false;
            return;
        }
        runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    });
    connect(view_, &ChannelTableView::moreRequested, this,
            [this] { emit detailEditorRequested(); });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!view_->isClassic() && index.column() == kMoreColumn) emit detailEditorRequested();
    });
    // The floating editor follows its cell when the table scrolls.
    auto follow = [this] {
        if (QWidget* ed = editorOf(editColumn_); ed && ed->isVisible())
            placeEditor(ed, editRow_, editColumn_);
    };
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);

    // The actions must exist before setClassicNavigation, because the mode switch stores pending
    // input through the view.
    setUpOperations();
    setClassicNavigation(ctx_.classicTableNavigation);

    runGuarded("frmCommChInfo_Form_Load", [this, layout] {
        // Columns are hidden and sized before showCaptions widens them to fit their texts.
        runGuarded("frmCommChInfo_InitShowGridError", [this] { setUpColumns(); });
        runGuarded("frmCommChInfo_ChangShowByLanguage", [this] { showCaptions(); });
        // Wide enough that every column shows without scrolling sideways, tall enough for the
        // VFO and twenty channel rows.
        constexpr int kRowsShown = 21;
        // The width is the sum of the visible columns plus the scroll bar, frames and margins. It
        // is at least 10000 twips.
        int columns = 0;
        for (int c = 0; c < kChannelTableColumns; ++c)
            if (!view_->isColumnHidden(c)) columns += view_->columnWidth(c);
        const QMargins margins = layout->contentsMargins();
        const int chrome = view_->verticalScrollBar()->sizeHint().width() +
                           2 * view_->frameWidth() + margins.left() + margins.right() + 4;
        const int height = view_->horizontalHeader()->height() +
                           kRowsShown * view_->verticalHeader()->defaultSectionSize() +
                           2 * view_->frameWidth() + margins.top() + margins.bottom() +
                           layout->spacing() + detailButton_->sizeHint().height() + 2;
        resize(std::max(twipsToPixels(this, 10000), columns + chrome), height);
        frequencyBox_->clear();
        showAllRows();
        // viewRowOf(2) is view row 1, so the cursor starts on channel 1's receive frequency.
        view_->setCurrentCell(viewRowOf(2), 1);
    });
    // Set last, so commits, list picks and editor refreshes during construction store nothing.
    formReady_ = true;
}

ChannelTableWindow::~ChannelTableWindow() {
    // Rows going away with the window are no news for the Edit menu.
    view_->selectionModel()->disconnect(this);
}

// The user sees the window and operation, as users report them; the cause goes to the log.
void ChannelTableWindow::runGuarded(const std::string& operation,
                                    const std::function<void()>& body) {
    // Each handler gets a name that identifies it in the messages and log.
    guarded(*ctx_.messages, operation, body);
}

int ChannelTableWindow::currentRow() const {
    // An invalid current index has row -1, which gives table row 0.
    return ChannelTableModel::tableRow(view_->currentIndex());
}

int ChannelTableWindow::currentColumn() const {
    return view_->currentIndex().column();
}

void ChannelTableWindow::setUpColumns() {
    for (int c = 0; c < kChannelTableColumns; ++c) {
        // A width of 0 hides the column; kChannelColumns gives 0 to Opt Signal and PTT ID.
        int w = kChannelColumns[c].widthTwips;
        view_->setColumnHidden(c, w == 0);
        if (w) view_->setColumnWidth(c, twipsToPixels(this, w));
    }
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    hideEditors();
}

void ChannelTableWindow::showCaptions() {
    const int lang = ctx_.languageIndex;
    // Before any cell is entered, selectedChannel_ holds whatever it was initialised to.
    setWindowTitle(qs(channelTableTitle(selectedChannel_, lang)));
    // Each column is at least its width in twips and wide enough for its texts; a header
    // wider than that is broken into two lines at a space.
    std::array<std::vector<std::string>, kChannelTableColumns> texts;
    // These sample texts set the minimum widths. The hidden columns 7 and 8 and the More column
    // have none.
    texts[0] = {"VFO", "128"};
    texts[1] = texts[2] = {"000.00000"};
    texts[3] = texts[4] = toneChoiceList(lang);
    texts[5] = choiceTexts(kTxPowerChoices, lang);
    texts[6] = choiceTexts(kScanAddChoices, lang);
    texts[9] = choiceTexts(kSpacingChoices, lang);
    QFontMetrics headerMetrics(view_->horizontalHeader()->font());
    QFontMetrics cellMetrics(view_->font());
    constexpr int kPadding = 10;
    QStringList headers;
    for (int c = 0; c < kChannelTableColumns; ++c) {
        QString header = qtext(kChannelColumns[c].header, lang);
        if (!kChannelColumns[c].widthTwips) {
            headers << header;
            continue;
        }
        int w = twipsToPixels(this, kChannelColumns[c].widthTwips);
        // A column is at least its twips width and at least its widest sample text plus padding.
        for (const std::string& t : texts[static_cast<std::size_t>(c)])
            w = std::max(w, cellMetrics.horizontalAdvance(qs(t)) + kPadding);
        // A header that does not fit is split at the space that leaves the wider half narrowest.
        // With one space, as in "CTCSS/DCS Decode", that is the only choice. A header with no
        // space widens the column to the full header instead.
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
        // The widths found here are what shareOutWidth scales, so it must run after them.
        baseWidths_[static_cast<std::size_t>(c)] = w;
        view_->setColumnWidth(c, w);
    }
    model_->setHeaders(headers);
    // The header is tall enough for two lines, so a split header shows whole.
    view_->horizontalHeader()->setFixedHeight(
        std::max(twipsToPixels(this, 500), 2 * headerMetrics.lineSpacing() + 8));
    shareOutWidth();
    fillList(toneList_, toneChoiceList(lang));
    fillList(txPowerList_, choiceTexts(kTxPowerChoices, lang));
    fillList(scanAddList_, choiceTexts(kScanAddChoices, lang));
    fillList(optSignalList_, choiceTexts(kOptSignalChoices, lang));
    fillList(pttIdList_, choiceTexts(kPttIdChoices, lang));
    fillList(spacingList_, choiceTexts(kSpacingChoices, lang));
    detailButton_->setText(qtext(kChannelEditCaption, lang));
    closeButton_->setText(qtext(captionText(Cap::Close), lang));
    helpButton_->setText(qtext(captionText(Cap::Help), lang));
    showOperationCaptions(lang);
}

// Width beyond what the columns need is shared out among them in proportion to their size.
void ChannelTableWindow::shareOutWidth() {
    // Only visible columns count.
    int needed = 0;
    for (int c = 0; c < kChannelTableColumns; ++c)
        if (!view_->isColumnHidden(c)) needed += baseWidths_[static_cast<std::size_t>(c)];
    if (needed <= 0) return;
    const int room = view_->viewport()->width();
    // Columns only ever grow from their base widths. With room 1000 and needed 900, each column
    // gets 1.111 times its base. When there is no spare room, the base widths are put back and the
    // table scrolls sideways.
    const double scale = room > needed ? static_cast<double>(room) / needed : 1.0;
    int given = 0, last = -1;
    for (int c = 0; c < kChannelTableColumns; ++c) {
        if (view_->isColumnHidden(c)) continue;
        const int w = static_cast<int>(baseWidths_[static_cast<std::size_t>(c)] * scale);
        view_->setColumnWidth(c, w);
        given += w;
        last = c;
    }
    // What truncation to whole pixels left over goes to the last visible column, so the columns
    // fill the viewport exactly.
    if (scale > 1.0 && last >= 0 && given < room)
        view_->setColumnWidth(last, view_->columnWidth(last) + room - given);
}

QString ChannelTableWindow::cellText(int row, int column) const {
    return model_->text(row, column);
}

void ChannelTableWindow::showAllFrequencies() {
    // Frequencies are part of every row, so this just reshows all rows.
    showAllRows();
}

void ChannelTableWindow::showAllRows() {
    runGuarded("frmCommChInfo_SetGridData", [this] {
        model_->showAllRows();
        editorFollowsRecord();
    });
}

void ChannelTableWindow::refreshRow(int row) {
    runGuarded("frmCommChInfo_reShowGrid", [this, row] {
        // Rows outside 1..129 are ignored.
        if (row < 1 || row > kLastChannelTableRow) return;
        model_->showRow(row);
        if (row == editRow_) editorFollowsRecord();
    });
}

// Another window (the detail or batch editor, the scan settings, a read) may have changed the
// row under an open editor: the editor takes the record's value, so that its next commit
// cannot write the old one back. A floating editor whose cell has nothing left to edit closes.
void ChannelTableWindow::editorFollowsRecord() {
    if (!view_->isClassic()) {
        // In delegate mode an editor being stored through setData is left alone. An editor whose
        // cell is no longer editable is closed without writing back.
        const QModelIndex current = view_->currentIndex();
        if (model_->isStoring() || !view_->isEditing()) return;
        if (QWidget* editor = view_->indexWidget(current)) {
            if (model_->flags(current) & Qt::ItemIsEditable)
                delegate_->setEditorData(editor, current);
            else
                emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        }
        return;
    }
    // During commitCellEditor the commit refreshes the editor itself.
    if (committing_ || !editorOpen()) return;
    // The frequency box closes when its row lost the receive frequency, and a list closes when its
    // cell shows nothing.
    const bool nothingToEdit = editorOf(editColumn_) == frequencyBox_
                                   ? !rowHasReceive(editRow_)
                                   : cellText(editRow_, editColumn_).isEmpty();
    if (nothingToEdit)
        hideEditors();
    else
        refreshCellEditor();
}

bool ChannelTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // A resize is not consumed; it only spreads the columns over the new width.
    if (watched == view_->viewport() && event->type() == QEvent::Resize) shareOutWidth();
    if (watched == findBox_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        findBar_->hide();
        view_->setFocus();
        return true;
    }
    // Everything below applies to classic navigation only.
    if (!view_->isClassic()) return QWidget::eventFilter(watched, event);
    if (watched == view_ && isEnter(event)) {
        openCellEditor();
        return true;
    }
    if (watched == frequencyBox_ ||
        (watched->parent() == view_->viewport() && watched != frequencyBox_)) {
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
            // Opening a list's own dropdown takes focus with PopupFocusReason, which must not
            // commit. A hidden or disabled editor has nothing to store.
            if (reason != Qt::PopupFocusReason && w->isVisible() && w->isEnabled())
                commitCellEditor();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChannelTableWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The constructor's first entry ran while the window was hidden and could not take focus. The
    // rules run again for the start cell on the first show.
    if (firstActivation_) {
        firstActivation_ = false;
        if (view_->isClassic())
            runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
        else
            currentRowFollows();
    }
}

} // namespace vuvaruv
