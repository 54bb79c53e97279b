// The channel table's operations on whole channels: copy, cut, paste, delete, insert, move and
// find, from keys, the context menu and the Edit menu; each is one named undo step.

#include "editors/channels/channel_table_window.h"

#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_edits.h"
#include "editors/channels/channel_rows.h"
#include "editors/channels/channel_table_model.h"
#include "shell/captions.h"
#include "widgets/language_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace vuvaruv {
namespace {

// The operations in the order of the context menu and of Operation, with their keys.
struct OperationRow {
    // Serves as the action's object name, as the key for its menu caption and as the name of its
    // undo step.
    const char* menuEntry;
    // Used when it is not UnknownKey; otherwise key below gives the shortcut.
    QKeySequence::StandardKey standardKey;
    QKeyCombination key;
};
// Index i is cast to Operation and back, so this order must match the enum, and operations_ is
// indexed the same way.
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

// Only the first occurrence of mark is replaced. Text without the mark comes back unchanged.
std::string withQuery(std::string text, std::string_view mark, std::string_view value) {
    if (std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

void ChannelTableWindow::setUpOperations() {
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName("TableMenu");
    // Each operation gets one QAction, added to the view for its shortcut and to the context menu.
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
        // These separators split the menu into groups: copy/cut, paste, delete/insert/move, find.
        if (op == Operation::Paste || op == Operation::Delete || op == Operation::Find)
            contextMenu_->addSeparator();
        contextMenu_->addAction(a);
    }
    // The context menu greys what would do nothing here; the keys stay live between menus.
    connect(contextMenu_, &QMenu::aboutToShow, this, [this] {
        // Availability is checked only while the menu is open.
        for (std::size_t i = 0; i < operations_.size(); ++i)
            operations_[i]->setEnabled(operationAvailable(static_cast<Operation>(i)));
    });
    connect(contextMenu_, &QMenu::aboutToHide, this, [this] {
        for (QAction* a : operations_)
            a->setEnabled(true);
    });
    // The frame is told whenever something operationAvailable depends on may have changed: the
    // selection, the current cell or the clipboard.
    const auto tellFrame = [this] { ctx_.windows->channelOperationsChanged(); };
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, tellFrame);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, tellFrame);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, tellFrame);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // index.row() is already a view row, which is what setCurrentCell takes.
        const QModelIndex index = view_->indexAt(at);
        // A click outside the selection selects the row under the pointer first.
        if (index.isValid() && !view_->selectionModel()->isSelected(index))
            view_->setCurrentCell(index.row(), index.column());
        contextMenu_->popup(view_->viewport()->mapToGlobal(at));
    });
}

QKeySequence ChannelTableWindow::operationKey(Operation op) {
    // Chooses the key the same way the actions in setUpOperations do, so the frame can show the
    // same shortcut.
    const OperationRow& row = kOperationRows[static_cast<std::size_t>(op)];
    return row.standardKey != QKeySequence::UnknownKey ? QKeySequence(row.standardKey)
                                                       : QKeySequence(row.key);
}

void ChannelTableWindow::runChannelOperation(int operation) {
    // Numbers from the frame outside the enum are ignored.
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
        // Insert needs a channel row: table row 1 is the VFO and gives 0 here.
        return currentRow() - 1 >= 1;
    case Operation::MoveUp:
        // A block can move up only if its first channel is above 1, and down only if its last is
        // below kChannelCapacity.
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
    // For example, Copy is named "frmCommChInfo_mnuEditCopy" in any error shown.
    const std::string operation = "frmCommChInfo_" + ss(operationAction(op)->objectName());
    // A value still being typed is a change of its own, made before the operation.
    runGuarded(operation, [this] { storePendingInput(); });
    // However the operation was run, what it changes is one step named after its menu entry.
    ctx_.windows->namedChangeBegins(kOperationRows[index].menuEntry);
    // The operation's own changes are bracketed by namedChangeBegins and namedChangeEnds, apart
    // from the pending input stored just before.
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
    // formReady_ is false in the constructor, so the first call always applies the mode. Pending
    // input is stored and floating editors hidden before the switch, so no editor survives into
    // the other mode.
    if (view_->isClassic() == classic && formReady_) return;
    storePendingInput();
    hideEditors();
    view_->setClassic(classic);
}

bool ChannelTableWindow::classicNavigation() const {
    return view_->isClassic();
}

void ChannelTableWindow::storePendingInput() {
    // In delegate mode, emitting commitData for the open editor writes it through the model's
    // setData.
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
    // View row r is channel r, because view row 0 is the VFO; the VFO is never included. Several
    // selected cells of one row give one number, so cells in rows 3, 3 and 5 give {3, 5}.
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        if (int number = index.row(); number >= 1) numbers.push_back(number);
    // With nothing selected, the current channel row counts as the selection.
    if (numbers.empty() && view_->currentIndex().row() >= 1)
        numbers.push_back(view_->currentIndex().row());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void ChannelTableWindow::selectChannels(const std::vector<int>& channelNumbers) {
    if (channelNumbers.empty()) return;
    // The current cell is set first because it can change the selection; the whole-row selection
    // then replaces it. Column 0 is avoided.
    const int column = std::max(1, view_->currentIndex().column());
    view_->setCurrentCell(channelNumbers.front(), column);
    QItemSelection selection;
    for (int number : channelNumbers)
        selection.select(model_->index(number, 0), model_->index(number, kMoreColumn));
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Every window showing channels follows an operation on several of them.
void ChannelTableWindow::currentRowFollows() {
    // An invalid current index gives row 0, and nothing follows.
    const int row = currentRow();
    if (row < 1) return;
    const bool moved = row != ctx_.selectedChannelRow;
    selectedChannel_ = row - 1;
    ctx_.selectedChannelRow = row;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, ctx_.languageIndex)));
    // The detail window reloads only when the row really changed.
    if (moved) ctx_.windows->refreshChannelDetail();
}

void ChannelTableWindow::copySelection() {
    const std::vector<int> numbers = selectedChannels();
    if (numbers.empty()) return;
    // copyChannelsText builds the text; Paste reads the clipboard back as text.
    QApplication::clipboard()->setText(qs(copyChannelsText(ctx_, numbers)));
}

void ChannelTableWindow::pasteAtCursor() {
    const QString clipboardText = QApplication::clipboard()->text();
    if (clipboardText.isEmpty()) return;
    // The paste starts at the current channel. On the VFO row, table row 1, this gives 0 and is
    // raised to 1.
    const int first = std::max(1, currentRow() - 1);
    const PasteReport report = pasteChannelsText(ctx_, first, ss(clipboardText));
    // Every row and both other channel windows are reshown, since a paste can touch many channels.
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
    // All selected channels are deleted in one call, then the table, detail window and scan
    // channels are reshown.
    deleteChannels(ctx_, numbers);
    showAllRows();
    ctx_.windows->refreshChannelDetail();
    ctx_.windows->reshowScanChannels();
}

void ChannelTableWindow::insertAtCursor() {
    const int number = currentRow() - 1;
    // There is no insert on the VFO row.
    if (number < 1) return;
    // When the last channel is in use, the insert is refused with a message and nothing is
    // reshown.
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
    // Before anything changes, the block is tested at its leading edge. Moving up from {1, 2}
    // stops here, so no channel moves.
    const int edge = direction < 0 ? numbers.front() : numbers.back();
    if (edge + direction < 1 || edge + direction > kChannelCapacity) return;
    // Moving down, the highest number goes first; moving up, the lowest. For {3, 4} down, channel
    // 4 moves before channel 3.
    if (direction > 0) std::reverse(numbers.begin(), numbers.end());
    for (int number : numbers)
        moveChannel(ctx_, number, direction);
    // The selection then follows the moved channels to their new numbers.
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
        // The typed query is trimmed, and an empty query does nothing.
        const std::string query = ss(findBox_->text().trimmed());
        if (query.empty()) return;
        const std::vector<int> found = findChannels(ctx_, query);
        if (found.empty()) {
            // The message shows the query as typed, in place of {q}.
            ctx_.sayPlain(withQuery(text(kFindNothing, ctx_.languageIndex), "{q}", query),
                          Icon::Information);
            return;
        }
        // The first found channel becomes current and all found rows are selected. Then the view
        // scrolls to it.
        selectChannels(found);
        view_->scrollTo(view_->currentIndex());
        view_->setFocus();
    });
}

void ChannelTableWindow::showOperationCaptions(int lang) {
    // Captions are looked up by the same menu entry names the frame uses, so both show the same
    // text.
    for (std::size_t i = 0; i < operations_.size(); ++i)
        operations_[i]->setText(qs(menuCaption(kOperationRows[i].menuEntry, lang)));
    findBar_->findChild<QLabel*>("FindLabel")->setText(qtext(kFindLabel, lang));
    findButton_->setText(qtext(kFindButton, lang));
}

} // namespace vuvaruv
