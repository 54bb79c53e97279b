#pragma once
// The channel table's view and its cell editors. A frequency cell edits in a text box with the
// table's key filter; a list cell in a list that opens when the user asks for it (click on the
// current cell, Enter, F2, Alt+Down) or takes the text typed into it. Leaving an editor by
// Enter, Tab or an arrow stores what it holds and moves the cursor, never the value.

#include "shell/app_context.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableView>

namespace vuvaruv {

// A list that never steps its value by the wheel; tells when its open list closes.
class PickList : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;
    void hidePopup() override;

  signals:
    void listClosed();

  protected:
    void wheelEvent(QWheelEvent* e) override;
};

class ChannelDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    ChannelDelegate(AppContext& ctx, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  signals:
    // After an editor stored its value: move the cursor by rows and columns.
    void moveRequested(int rows, int columns);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void finish(QWidget* editor, int rows, int columns);

    AppContext& ctx_;
};

class ChannelTableView : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;

    // The original entry rules: no edit triggers here, the window places its own editors.
    void setClassic(bool classic);
    bool isClassic() const { return classic_; }
    // The view's own index of a table row (1 = VFO) and column.
    void setCurrentCell(int widgetRow, int column);
    QString cellText(int widgetRow, int column) const;
    // Opens the editor of the current cell as a user's request does; false when it takes none.
    bool editCurrent();
    bool isEditing() const { return state() == EditingState; }

  signals:
    void currentCellChanged();
    // Enter on the "More" column.
    void moreRequested();

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    bool classic_ = false;
};

// Whether a column edits through a list.
bool isListColumn(int column);

} // namespace vuvaruv
