#pragma once
// The channel table's rows over the document: row 0 the VFO, row r channel r. Each row's
// texts are kept until the row is shown anew, so painting never walks the channel list.
// A value stored through the model goes through SetChannelField, with every check it makes.

#include "editors/channels/channel_rows.h"
#include "shell/app_context.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace vuvaruv {

class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ChannelTableModel(AppContext& ctx, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stores the editor's text (the current language) through SetChannelField.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Table rows as the user counts them: 1 the VFO, r channel r - 1.
    static int tableRow(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex cellIndex(int tableRow, int column) const { return index(tableRow - 1, column); }
    QString text(int tableRow, int column) const;
    bool rowHasReceive(int tableRow) const { return !text(tableRow, 1).isEmpty(); }

    void setHeaders(const QStringList& headers);
    // One row anew from the document (1 = VFO, r = channel r - 1).
    void showRow(int tableRow);
    // Every row anew.
    void showAllRows();
    // A value is being stored through setData (the windows are being told).
    bool isStoring() const { return storing_; }

  private:
    AppContext& ctx_;
    QStringList headers_;
    bool storing_ = false;
    std::vector<QStringList> shown_;
};

} // namespace vuvaruv
