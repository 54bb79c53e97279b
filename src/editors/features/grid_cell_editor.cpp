/*
 * Types into chosen table columns through one line edit laid over the open cell. A click or a move
 * of the current cell calls enter, which commits the open cell through the commit callback, runs
 * reshow and then places the box over the new cell. committing_ keeps grid changes made by commit
 * or reshow from re-entering enter or committing a second time.
 */
#include "editors/features/grid_cell_editor.h"

#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace vuvaruv {

GridCellEditor::GridCellEditor(QTableWidget* grid, std::vector<int> columns, int maxLength,
                               TextBoxRules::Rule rule, Commit commit, std::function<void()> reshow)
    : QObject(grid), grid_(grid), columns_(std::move(columns)), commit_(std::move(commit)),
      reshow_(std::move(reshow)) {
    // A child of the viewport, so the visual rect used in enter, which is in viewport coordinates,
    // lands the box exactly over the cell.
    box_ = new QLineEdit(grid->viewport());
    box_->setObjectName(QStringLiteral("txtGridEdit"));
    box_->setMaxLength(maxLength);
    box_->setFrame(false);
    box_->hide();
    TextBoxRules::install(box_, std::move(rule), [this] { commitOpenCell(); });
    // The table's own editors never open, so all typing goes through the box.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(grid, &QTableWidget::cellClicked, this, [this](int r, int c) { enter(r, c); });
    QObject::connect(grid, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        if (r >= 0 && c >= 0) enter(r, c);
    });
}

void GridCellEditor::enter(int row, int column) {
    if (committing_ || row < 0 || row >= grid_->rowCount()) return;
    if (std::find(columns_.begin(), columns_.end(), column) == columns_.end())
        column = columns_.front();
    // Re-entering the open cell only gives focus back, keeping what has been typed so far.
    if (row == row_ && column == column_ && box_->isVisible()) {
        box_->setFocus(Qt::OtherFocusReason);
        return;
    }
    commitOpenCell();
    row_ = row;
    column_ = column;
    QTableWidgetItem* item = grid_->item(row, column);
    box_->setText(item ? item->text() : QString());
    box_->setGeometry(grid_->visualRect(grid_->model()->index(row, column)));
    box_->show();
    box_->setFocus(Qt::OtherFocusReason);
    if (selectAll_)
        box_->selectAll();
    else
        box_->end(false);
}

void GridCellEditor::cancel() {
    row_ = column_ = -1;
    box_->hide();
}

void GridCellEditor::commitOpenCell() {
    if (row_ < 0 || committing_) return;
    committing_ = true;
    const int row = row_, column = column_;
    const std::string typed = ss(box_->text());
    // The open cell is cleared before hiding and committing, so any commit reached from there
    // finds no open cell and does nothing.
    row_ = column_ = -1;
    box_->hide();
    commit_(row, column, typed);
    reshow_();
    committing_ = false;
}

} // namespace vuvaruv
