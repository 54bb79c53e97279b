// The classic navigation of the channel table: floating editors over the cells and the
// original cell-entry rules, which move the cursor off some columns and open lists on entry.

#include "editors/channels/channel_table_window.h"

#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_rows.h"
#include "editors/channels/channel_table_model.h"
#include "widgets/language_text.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace vuvaruv {

// The two tone columns share one list. Columns 0, 1, 2, 10 and any other value have no list and
// give null.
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

// The one frequency box serves both frequency columns, so editorOpen only has to check whether the
// editor of editColumn_ is visible.
QWidget* ChannelTableWindow::editorOf(int column) const {
    if (column == 1 || column == 2) return frequencyBox_;
    return listFor(column);
}

bool ChannelTableWindow::editorOpen() const {
    QWidget* ed = editorOf(editColumn_);
    return ed && ed->isVisible();
}

// Gives an open floating editor the text its cell now shows. For a list, findText returns -1 when
// the text is not one of its items, and that clears the selection.
void ChannelTableWindow::refreshCellEditor() {
    if (!editorOpen()) return;
    QWidget* ed = editorOf(editColumn_);
    QString t = cellText(editRow_, editColumn_);
    if (ed == frequencyBox_) {
        frequencyBox_->setText(t);
    } else {
        // The blocker keeps the change of index from raising any of the list's signals.
        QSignalBlocker block(ed);
        auto* list = static_cast<QComboBox*>(ed);
        list->setCurrentIndex(list->findText(t));
    }
}

bool ChannelTableWindow::rowHasReceive(int row) const {
    return model_->rowHasReceive(row);
}

// Walks up from the focused widget. Any widget whose parent is the viewport is a floating list or
// its descendant.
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

// setCurrentCell takes a view row, so the table row is converted with viewRowOf. A move to the
// current cell raises no currentCellChanged, so cellEntry is called directly.
void ChannelTableWindow::moveTo(int row, int column) {
    if (currentRow() == row && currentColumn() == column)
        cellEntry(); // the move lands where the cursor is: the entry rules run all the same
    else
        view_->setCurrentCell(viewRowOf(row), column);
}

// After an editor stored its value: Enter goes down, Tab right, within the table.
void ChannelTableWindow::moveBy(int rows, int columns) {
    const QModelIndex current = view_->currentIndex();
    // The row is clamped to the model's rows. A column step counts only visible columns. From
    // column 6 with columns = 1, the hidden columns 7 and 8 are passed over and the cursor lands
    // on 9. At the first or last column the loop stops where it is.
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
    // skipNextEntry_ swallows exactly one entry, which is the one moveToNextColumn raises when it
    // sends the cursor back to column 1. An invalid current index gives row 0 and column -1, so no
    // rule runs.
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
    // Row 1, the VFO, gives channel 0 in the title.
    selectedChannel_ = row - 1;
    ctx_.selectedChannelRow = row;
    setWindowTitle(qs(channelTableTitle(selectedChannel_, ctx_.languageIndex)));
    if (isVisible()) view_->setFocus();
    // The cell last edited is kept so that openCellEditor can prefill an empty transmit frequency
    // from the receive frequency just typed on the same row.
    previousEditRow_ = editRow_;
    previousEditColumn_ = editColumn_;

    // The redirect rules re-enter this method through moveTo. The last two rules set redirecting_,
    // so the entry they cause skips the rules once and only clears the flag. The first three rules
    // set nothing, so their target cell is checked again. For example, entering column 7 goes to
    // 9, then 9 goes to 6, and a row without a receive frequency then goes on to 3.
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
        // On a row with no receive frequency, any column 2..9 sends the cursor to the decode
        // column. editColumn_ is set first, so the open-or-not test below sees column 3.
        if (col >= 2 && col <= 9 && !rowHasReceive(row)) {
            editColumn_ = 3;
            editRow_ = row;
            redirecting_ = true;
            moveTo(row, 3);
            return;
        }
        // The encode column cannot be entered while the transmit frequency is empty; the cursor
        // skips on to Scan Add.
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
    // This tests editColumn_, the column of the last opened editor or redirect, not the column
    // just entered.
    if (editColumn_ == 1 || editColumn_ == 2 || editColumn_ == 5 || editColumn_ == 7 ||
        editColumn_ == 8)
        return;
    if (rowHasReceive(row)) openCellEditor();
}

// In the other navigation mode the view's own delegate editor or the detail editor is used.
// Floating editors are placed only in classic mode.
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
            // An empty transmit frequency starts from the receive frequency when the previous
            // editor was the receive cell of this same row.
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
    // formReady_ is false during construction, so nothing is stored then. committing_ makes a
    // nested call during the store return at once.
    if (!formReady_ || committing_) return;
    QWidget* ed = editorOf(editColumn_);
    if (!ed || !ed->isVisible()) return;
    committing_ = true;
    runGuarded("frmCommChInfo_SaveShowGridData", [this, ed] {
        const int row = editRow_, col = editColumn_;
        // A list gives its current text in the current language, and SetChannelField parses that
        // text. The row is then shown anew and the editor takes the stored value, which can differ
        // from what was typed.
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
        // Past the last channel row the cursor wraps to row 1, the VFO.
        if (row > kLastChannelTableRow) row = 1;
        moveTo(row, currentColumn());
    });
}

void ChannelTableWindow::moveToNextColumn() {
    runGuarded("rmCommChInfo_GridNextCol", [this] {
        const int row = currentRow();
        const int col = currentColumn();
        // Only columns up to 5 step right. From column 6 on, the cursor goes to column 1 and then
        // to the next row. skipNextEntry_ keeps the entry rules from running for that intermediate
        // stop at column 1.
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
    // Enter in an empty receive frequency box skips the rest of the row and moves down instead of
    // across.
    if (col == 1 && frequencyBox_->isVisible() && frequencyBox_->text().isEmpty())
        moveToNextRow();
    else if (col >= 1 && col <= 9)
        moveToNextColumn();
}

} // namespace vuvaruv
