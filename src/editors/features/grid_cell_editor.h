#pragma once
// A grid whose cells are typed into through one edit box laid over the open cell. Entering
// another cell, or leaving the box, commits the open cell first.

#include "editors/features/feature_widgets.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace vuvaruv {

class GridCellEditor : public QObject {
  public:
    // Commits the text of a cell (row and column from 0) into the record.
    using Commit = std::function<void(int row, int column, const std::string& text)>;
    // `columns`: the columns that can be opened; a click elsewhere in a row opens the first.
    GridCellEditor(QTableWidget* grid, std::vector<int> columns, int maxLength,
                   TextBoxRules::Rule rule, Commit commit, std::function<void()> reshow);

    QLineEdit* editBox() const { return box_; }
    int openRow() const { return row_; }
    int openColumn() const { return column_; }
    // Enters a cell: commits the open one, then opens this one.
    void enter(int row, int column);
    // Commits the open cell, if any, and closes the box.
    void commitOpenCell();
    // Closes the box without committing (the record it was opened on has been replaced).
    void cancel();
    // Whether opening a cell selects its text (typing then replaces it) or puts the caret
    // after it.
    void setSelectAllOnOpen(bool on) { selectAll_ = on; }

  private:
    QTableWidget* grid_;
    QLineEdit* box_;
    std::vector<int> columns_;
    Commit commit_;
    std::function<void()> reshow_;
    int row_ = -1, column_ = -1;
    bool committing_ = false;
    bool selectAll_ = true;
};

} // namespace vuvaruv
