#include "editors/channels/channel_table_window.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_edits.h"
#include "editors/channels/channel_fields.h"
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
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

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

// The operations in the order of the context menu and of Operation, with their keys.
struct OperationRow {
    const char* menuEntry;
    QKeySequence::StandardKey standardKey;
    QKeyCombination key;
};
constexpr OperationRow kOperationRows[] = {
    {"mnuEditCopy", QKeySequence::Copy, {}},
    {"mnuEditCut", QKeySequence::Cut, {}},
    {"mnuEditPaste", QKeySequence::Paste, {}},
    {"mnuEditDelete", QKeySequence::Delete, {}},
    {"mnuEditInsertChannel", QKeySequence::UnknownKey, QKeyCombination(Qt::Key_Insert)},
    {"mnuEditMoveUp", QKeySequence::UnknownKey, QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Up)},
    {"mnuEditMoveDown", QKeySequence::UnknownKey,
     QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Down)},
    {"mnuEditFind", QKeySequence::Find, {}},
};

std::string withQuery(std::string text, std::string_view mark, std::string_view value) {
    if (std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

ChannelTableWindow::ChannelTableWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::ChannelTable));
    setAttribute(Qt::WA_DeleteOnClose);

    model_ = new ChannelTableModel(ctx, this);
    view_ = new ChannelTableView(this);
    view_->setObjectName("Grid");
    view_->setModel(model_);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    delegate_ = new ChannelDelegate(ctx, this);
    view_->setItemDelegate(delegate_);
    connect(delegate_, &ChannelDelegate::moveRequested, this,
            [this](int rows, int columns) { moveBy(rows, columns); });

    frequencyBox_ = new QLineEdit(view_->viewport());
    frequencyBox_->setObjectName("Text1");
    frequencyBox_->setValidator(numericValidator(true, frequencyBox_));
    noClipboardNoMenu(frequencyBox_);
    frequencyBox_->installEventFilter(this);

    QComboBox** lists[] = {&toneList_,      &txPowerList_, &scanAddList_,
                           &optSignalList_, &pttIdList_,   &spacingList_};
    int n = 1;
    for (QComboBox** list : lists) {
        *list = new QComboBox(view_->viewport());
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

    connect(view_, &ChannelTableView::currentCellChanged, this, [this] {
        if (!view_->isClassic()) {
            currentRowFollows();
            return;
        }
        enteredByPress_ = QApplication::mouseButtons() != Qt::NoButton;
        runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
    });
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

    setUpOperations();
    setClassicNavigation(ctx_.classicTableNavigation);

    runGuarded("frmCommChInfo_Form_Load", [this, layout] {
        runGuarded("frmCommChInfo_InitShowGridError", [this] { setUpColumns(); });
        runGuarded("frmCommChInfo_ChangShowByLanguage", [this] { showCaptions(); });
        // Wide enough that every column shows without scrolling sideways, tall enough for
        // twenty channel rows.
        constexpr int kRowsShown = 20;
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
        view_->setCurrentCell(widgetRow(2), 1);
    });
    formReady_ = true;
}

ChannelTableWindow::~ChannelTableWindow() {
    // Rows going away with the window are no news for the Edit menu.
    view_->selectionModel()->disconnect(this);
}

// The user sees the window and operation, as users report them; the cause goes to the log.
void ChannelTableWindow::runGuarded(const std::string& operation,
                                    const std::function<void()>& body) {
    guarded(*ctx_.messages, operation, body);
}

void ChannelTableWindow::setUpOperations() {
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName("TableMenu");
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        const OperationRow& row = kOperationRows[i];
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(row.menuEntry));
        a->setShortcut(row.standardKey != QKeySequence::UnknownKey ? QKeySequence(row.standardKey)
                                                                   : QKeySequence(row.key));
        // The keys belong to the table itself: a text box being edited keeps its own keys.
        // The frame's Edit menu runs the same operations on the active table.
        a->setShortcutContext(Qt::WidgetShortcut);
        const auto op = static_cast<Operation>(i);
        connect(a, &QAction::triggered, this, [this, op] { runOperation(op); });
        view_->addAction(a);
        operations_[i] = a;
        if (op == Operation::Paste || op == Operation::Delete || op == Operation::Find)
            contextMenu_->addSeparator();
        contextMenu_->addAction(a);
    }
    // The context menu greys what would do nothing here; the keys stay live between menus.
    connect(contextMenu_, &QMenu::aboutToShow, this, [this] {
        for (std::size_t i = 0; i < operations_.size(); ++i)
            operations_[i]->setEnabled(operationAvailable(static_cast<Operation>(i)));
    });
    connect(contextMenu_, &QMenu::aboutToHide, this, [this] {
        for (QAction* a : operations_)
            a->setEnabled(true);
    });
    const auto tellFrame = [this] { ctx_.windows->channelOperationsChanged(); };
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, tellFrame);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, tellFrame);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, tellFrame);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = view_->indexAt(at);
        // A click outside the selection selects the row under the pointer first.
        if (index.isValid() && !view_->selectionModel()->isSelected(index))
            view_->setCurrentCell(index.row(), index.column());
        contextMenu_->popup(view_->viewport()->mapToGlobal(at));
    });
}

QKeySequence ChannelTableWindow::operationKey(Operation op) {
    const OperationRow& row = kOperationRows[static_cast<std::size_t>(op)];
    return row.standardKey != QKeySequence::UnknownKey ? QKeySequence(row.standardKey)
                                                       : QKeySequence(row.key);
}

void ChannelTableWindow::runChannelOperation(int operation) {
    if (operation >= 0 && operation < static_cast<int>(Operation::Count))
        runOperation(static_cast<Operation>(operation));
}

bool ChannelTableWindow::channelOperationAvailable(int operation) const {
    return operation >= 0 && operation < static_cast<int>(Operation::Count) &&
           operationAvailable(static_cast<Operation>(operation));
}

bool ChannelTableWindow::operationAvailable(Operation op) const {
    const std::vector<int> numbers = selectedChannels();
    switch (op) {
    case Operation::Copy:
    case Operation::Cut:
    case Operation::Delete:
        return !numbers.empty();
    case Operation::Paste:
        return !QApplication::clipboard()->text().isEmpty();
    case Operation::Insert:
        return currentRow() - 1 >= 1;
    case Operation::MoveUp:
        return !numbers.empty() && numbers.front() > 1;
    case Operation::MoveDown:
        return !numbers.empty() && numbers.back() < kChannelCapacity;
    case Operation::Find:
        return true;
    case Operation::Count:
        break;
    }
    return false;
}

void ChannelTableWindow::runOperation(Operation op) {
    const std::size_t index = static_cast<std::size_t>(op);
    const std::string operation = "frmCommChInfo_" + ss(operationAction(op)->objectName());
    // A value still being typed is a change of its own, made before the operation.
    runGuarded(operation, [this] { storePendingInput(); });
    // However the operation was run, what it changes is one step named after its menu entry.
    ctx_.windows->namedChangeBegins(kOperationRows[index].menuEntry);
    runGuarded(operation, [this, op] {
        switch (op) {
        case Operation::Copy:
            copySelection();
            break;
        case Operation::Cut:
            copySelection();
            deleteSelection();
            break;
        case Operation::Paste:
            pasteAtCursor();
            break;
        case Operation::Delete:
            deleteSelection();
            break;
        case Operation::Insert:
            insertAtCursor();
            break;
        case Operation::MoveUp:
            moveSelection(-1);
            break;
        case Operation::MoveDown:
            moveSelection(1);
            break;
        case Operation::Find:
            findBar_->show();
            findBox_->setFocus();
            findBox_->selectAll();
            break;
        case Operation::Count:
            break;
        }
    });
    ctx_.windows->namedChangeEnds();
}

void ChannelTableWindow::setClassicNavigation(bool classic) {
    if (view_->isClassic() == classic && formReady_) return;
    storePendingInput();
    hideEditors();
    view_->setClassic(classic);
}

bool ChannelTableWindow::classicNavigation() const {
    return view_->isClassic();
}

void ChannelTableWindow::storePendingInput() {
    if (view_->isClassic()) {
        commitCellEditor();
        return;
    }
    if (view_->isEditing())
        if (QWidget* editor = view_->indexWidget(view_->currentIndex()))
            emit delegate_->commitData(editor);
}

std::vector<int> ChannelTableWindow::selectedChannels() const {
    std::vector<int> numbers;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        if (int number = index.row(); number >= 1) numbers.push_back(number);
    if (numbers.empty() && view_->currentIndex().row() >= 1)
        numbers.push_back(view_->currentIndex().row());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void ChannelTableWindow::selectChannels(const std::vector<int>& channelNumbers) {
    if (channelNumbers.empty()) return;
    const int column = std::max(1, view_->currentIndex().column());
    view_->setCurrentCell(channelNumbers.front(), column);
    QItemSelection selection;
    for (int number : channelNumbers)
        selection.select(model_->index(number, 0), model_->index(number, kMoreColumn));
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Every window showing channels follows an operation on several of them.
void ChannelTableWindow::currentRowFollows() {
    const int row = currentRow();
    if (row < 1) return;
    const bool moved = row != ctx_.selectedChannelRow;
    selectedChannel_ = row - 1;
    ctx_.selectedChannelRow = row;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, ctx_.languageIndex)));
    if (moved) ctx_.windows->refreshChannelDetail();
}

void ChannelTableWindow::copySelection() {
    const std::vector<int> numbers = selectedChannels();
    if (numbers.empty()) return;
    QApplication::clipboard()->setText(qs(copyChannelsText(ctx_, numbers)));
}

void ChannelTableWindow::pasteAtCursor() {
    const QString clipboardText = QApplication::clipboard()->text();
    if (clipboardText.isEmpty()) return;
    const int first = std::max(1, currentRow() - 1);
    const PasteReport report = pasteChannelsText(ctx_, first, ss(clipboardText));
    showAllRows();
    ctx_.windows->refreshChannelDetail();
    ctx_.windows->reshowScanChannels();
    // One message for the whole paste: the frequencies moved and every line refused.
    if (const std::string told = pasteReportText(report, ctx_.languageIndex); !told.empty())
        ctx_.sayPlain(told, Icon::Warning);
}

void ChannelTableWindow::deleteSelection() {
    const std::vector<int> numbers = selectedChannels();
    if (numbers.empty()) return;
    deleteChannels(ctx_, numbers);
    showAllRows();
    ctx_.windows->refreshChannelDetail();
    ctx_.windows->reshowScanChannels();
}

void ChannelTableWindow::insertAtCursor() {
    const int number = currentRow() - 1;
    if (number < 1) return;
    if (insertChannelAt(ctx_, number) == InsertResult::LastChannelInUse) {
        ctx_.sayPlain(text(kInsertRefusedText, ctx_.languageIndex), Icon::Warning);
        return;
    }
    showAllRows();
    ctx_.windows->refreshChannelDetail();
    ctx_.windows->reshowScanChannels();
}

// The selected channels move one number together; at an end nothing moves.
void ChannelTableWindow::moveSelection(int direction) {
    std::vector<int> numbers = selectedChannels();
    if (numbers.empty()) return;
    const int edge = direction < 0 ? numbers.front() : numbers.back();
    if (edge + direction < 1 || edge + direction > kChannelCapacity) return;
    if (direction > 0) std::reverse(numbers.begin(), numbers.end());
    for (int number : numbers)
        moveChannel(ctx_, number, direction);
    for (int& number : numbers)
        number += direction;
    std::sort(numbers.begin(), numbers.end());
    showAllRows();
    selectChannels(numbers);
    ctx_.windows->refreshChannelDetail();
    ctx_.windows->reshowScanChannels();
}

void ChannelTableWindow::findChannelsTyped() {
    runGuarded("frmCommChInfo_Find", [this] {
        const std::string query = ss(findBox_->text().trimmed());
        if (query.empty()) return;
        const std::vector<int> found = findChannels(ctx_, query);
        if (found.empty()) {
            ctx_.sayPlain(withQuery(text(kFindNothing, ctx_.languageIndex), "{q}", query),
                          Icon::Information);
            return;
        }
        selectChannels(found);
        view_->scrollTo(view_->currentIndex());
        view_->setFocus();
    });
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

int ChannelTableWindow::currentRow() const {
    return tableRow(view_->currentIndex().row());
}

int ChannelTableWindow::currentColumn() const {
    return view_->currentIndex().column();
}

void ChannelTableWindow::setUpColumns() {
    for (int c = 0; c < kChannelTableColumns; ++c) {
        int w = kChannelColumns[c].widthTwips;
        view_->setColumnHidden(c, w == 0);
        if (w) view_->setColumnWidth(c, twipsToPixels(this, w));
    }
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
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
        baseWidths_[static_cast<std::size_t>(c)] = w;
        view_->setColumnWidth(c, w);
    }
    model_->setHeaders(headers);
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
    for (std::size_t i = 0; i < operations_.size(); ++i)
        operations_[i]->setText(qs(menuCaption(kOperationRows[i].menuEntry, lang)));
    findBar_->findChild<QLabel*>("FindLabel")->setText(qtext(kFindLabel, lang));
    findButton_->setText(qtext(kFindButton, lang));
}

// Width beyond what the columns need is shared out among them in proportion to their size.
void ChannelTableWindow::shareOutWidth() {
    int needed = 0;
    for (int c = 0; c < kChannelTableColumns; ++c)
        if (!view_->isColumnHidden(c)) needed += baseWidths_[static_cast<std::size_t>(c)];
    if (needed <= 0) return;
    const int room = view_->viewport()->width();
    const double scale = room > needed ? static_cast<double>(room) / needed : 1.0;
    int given = 0, last = -1;
    for (int c = 0; c < kChannelTableColumns; ++c) {
        if (view_->isColumnHidden(c)) continue;
        const int w = static_cast<int>(baseWidths_[static_cast<std::size_t>(c)] * scale);
        view_->setColumnWidth(c, w);
        given += w;
        last = c;
    }
    if (scale > 1.0 && last >= 0 && given < room)
        view_->setColumnWidth(last, view_->columnWidth(last) + room - given);
}

QString ChannelTableWindow::cellText(int row, int column) const {
    return model_->text(row, column);
}

void ChannelTableWindow::showAllFrequencies() {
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
        if (row < 1 || row > kLastRow) return;
        model_->showRow(row);
        if (row == editRow_) editorFollowsRecord();
    });
}

// Another window (the detail or batch editor, the scan settings, a read) may have changed the
// row under an open editor: the editor takes the record's value, so that its next commit
// cannot write the old one back. A floating editor whose cell has nothing left to edit closes.
void ChannelTableWindow::editorFollowsRecord() {
    if (!view_->isClassic()) {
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
    return model_->rowHasReceive(row);
}

void ChannelTableWindow::hideEditors() {
    // A focused editor hands the focus to the table first: hiding it would pass the focus on
    // to whatever comes next.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == frequencyBox_ || w->parentWidget() == view_->viewport()) {
            view_->setFocus();
            break;
        }
    frequencyBox_->hide();
    for (QComboBox* list :
         {toneList_, txPowerList_, scanAddList_, optSignalList_, pttIdList_, spacingList_})
        list->hide();
}

void ChannelTableWindow::placeEditor(QWidget* editor, int row, int column) {
    editor->setGeometry(view_->visualRect(model_->cellIndex(row, column)));
}

void ChannelTableWindow::moveTo(int row, int column) {
    if (currentRow() == row && currentColumn() == column)
        cellEntry(); // the move lands where the cursor is: the entry rules run all the same
    else
        view_->setCurrentCell(widgetRow(row), column);
}

// After an editor stored its value: Enter goes down, Tab right, within the table.
void ChannelTableWindow::moveBy(int rows, int columns) {
    const QModelIndex current = view_->currentIndex();
    int row = std::clamp(current.row() + rows, 0, model_->rowCount() - 1);
    int column = current.column();
    while (columns != 0) {
        const int next = column + (columns > 0 ? 1 : -1);
        if (next < 0 || next >= kChannelTableColumns) break;
        column = next;
        if (!view_->isColumnHidden(column)) columns += columns > 0 ? -1 : 1;
    }
    view_->setCurrentCell(row, column);
    view_->setFocus();
}

// The cell-entry rules of the classic navigation: every change of the current cell passes here.
void ChannelTableWindow::cellEntry() {
    if (skipNextEntry_) {
        skipNextEntry_ = false;
        return;
    }
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 1 || col < 0) return;
    if (col == 0) { // the channel number column takes no cursor
        moveTo(row, 1);
        return;
    }
    selectedChannel_ = row - 1;
    ctx_.selectedChannelRow = row;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, ctx_.languageIndex)));
    if (isVisible()) view_->setFocus();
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
        const int row = currentRow();
        const int col = currentColumn();
        if (!view_->isClassic()) {
            if (col == kMoreColumn)
                emit detailEditorRequested();
            else
                view_->editCurrent();
            return;
        }
        editColumn_ = col;
        editRow_ = row;
        ctx_.windows->refreshChannelDetail();
        hideEditors();
        if (col == 1 || col == 2) {
            QString shown = cellText(row, col);
            if (col == 2 && shown.isEmpty() && previousEditColumn_ == 1 && previousEditRow_ == row)
                shown = cellText(row, 1);
            placeEditor(frequencyBox_, row, col);
            frequencyBox_->setText(shown);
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
        const QString value = ed == frequencyBox_ ? frequencyBox_->text()
                                                  : static_cast<QComboBox*>(ed)->currentText();
        SetChannelField(ctx_, row, col, ss(value));
        refreshRow(row);
        refreshCellEditor();
    });
    committing_ = false;
}

void ChannelTableWindow::moveToNextRow() {
    runGuarded("frmCommChInfo_GridNextLine", [this] {
        int row = currentRow() + 1;
        if (row > kLastRow) row = 1;
        moveTo(row, currentColumn());
    });
}

void ChannelTableWindow::moveToNextColumn() {
    runGuarded("rmCommChInfo_GridNextCol", [this] {
        const int row = currentRow();
        const int col = currentColumn();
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
    const int col = currentColumn();
    if (col == 1 && frequencyBox_->isVisible() && frequencyBox_->text().isEmpty())
        moveToNextRow();
    else if (col >= 1 && col <= 9)
        moveToNextColumn();
}

bool ChannelTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize) shareOutWidth();
    if (watched == findBox_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        findBar_->hide();
        view_->setFocus();
        return true;
    }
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
        if (view_->isClassic())
            runGuarded("frmCommChInfo_FlexConcludeRx", [this] { cellEntry(); });
        else
            currentRowFollows();
    }
}

} // namespace vuvaruv
