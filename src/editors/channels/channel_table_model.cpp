/*
 * Keeps the display texts of the 129 table rows (the VFO, then channels 1..128) in shown_, with
 * model row i being table row i + 1. The texts are rebuilt from the document only when showRow or
 * showAllRows is called; data and text read the cached strings. An edit passes through flags,
 * which allows it only where the row has a receive frequency, then through SetChannelField, after
 * which the row is shown anew from the document.
 */
#include "editors/channels/channel_table_model.h"

#include "editors/channels/channel_fields.h"
#include "widgets/guarded.h"
#include "widgets/language_text.h"

namespace vuvaruv {

namespace {
// 129 model rows: the header row of the table layout is the view's header, not a model row.
constexpr int kRows = kChannelTableRows - 1;
} // namespace

ChannelTableModel::ChannelTableModel(AppContext& ctx, QObject* parent)
    : QAbstractTableModel(parent), ctx_(ctx), shown_(kRows) {
    // Columns 0 and 10 are fixed here, as the row label and ">>". Only columns 1..9 change
    // afterwards.
    for (int r = 0; r < kRows; ++r) {
        QStringList& texts = shown_[static_cast<std::size_t>(r)];
        for (int c = 0; c < kChannelTableColumns; ++c)
            texts << QString();
        texts[0] = r == 0 ? QStringLiteral("VFO") : QString::number(r);
        texts[kMoreColumn] = QStringLiteral(">>");
    }
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows;
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kChannelTableColumns;
}

QString ChannelTableModel::text(int tableRow, int column) const {
    // Out-of-range cells give an empty string, which rowHasReceive and the flags rules read as
    // "nothing there". Table row 1 is shown_[0].
    if (tableRow < 1 || tableRow > kRows || column < 0 || column >= kChannelTableColumns) return {};
    return shown_[static_cast<std::size_t>(tableRow - 1)][column];
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(tableRow(index), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Nothing shows in the header until setHeaders has been called.
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
    if (role == Qt::DisplayRole) return headers_[section];
    return {};
}

void ChannelTableModel::setHeaders(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, kChannelTableColumns - 1);
}

// Only a used row takes values; an empty one takes its receive frequency, which creates the
// channel. A receive-only channel has no encode to set.
Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    // The column 2 text is the transmit frequency already shown. An empty one means receive-only,
    // so column 4 stays read-only.
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = tableRow(index);
    bool editable = false;
    switch (index.column()) {
    case 1:
        editable = true;
        break;
    case 2:
    case 3:
    case 5:
    case 6:
    case 9:
        editable = rowHasReceive(row);
        break;
    case 4:
        editable = rowHasReceive(row) && !text(row, 2).isEmpty();
        break;
    default:
        break;
    }
    return editable ? plain | Qt::ItemIsEditable : plain;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = tableRow(index);
    const QString typed = value.toString();
    // Returning true for unchanged text keeps SetChannelField from running, so it makes no undo
    // step and raises no message.
    if (typed == text(row, index.column())) return true; // nothing changed: no step, no warning
    // While storing_ is set, the window's editorFollowsRecord leaves the open delegate editor
    // alone, because it is the source of the value.
    storing_ = true;
    guarded(*ctx_.messages, "frmCommChInfo_SaveShowGridData",
            [&] { SetChannelField(ctx_, row, index.column(), ss(typed)); });
    storing_ = false;
    // The row is shown anew from the document, so the cell holds whatever SetChannelField kept,
    // not the typed text.
    showRow(row);
    return true;
}

void ChannelTableModel::showRow(int tableRow) {
    if (tableRow < 1 || tableRow > kRows) return;
    QStringList& texts = shown_[static_cast<std::size_t>(tableRow - 1)];
    if (ChannelEntry* e = entryForRow(ctx_, tableRow)) {
        ChannelRowTexts t = channelRowTexts(ctx_, *e);
        for (int c = 1; c <= 9; ++c)
            texts[c] = qs(t[static_cast<std::size_t>(c)]);
    } else {
        for (int c = 1; c <= 9; ++c)
            texts[c].clear();
    }
    // Only columns 1..9 are reported, because columns 0 and 10 never change.
    emit dataChanged(index(tableRow - 1, 1), index(tableRow - 1, 9));
}

void ChannelTableModel::showAllRows() {
    // Everything is cleared first, so rows of channels no longer in the document end up empty.
    for (int row = 1; row <= kRows; ++row) {
        QStringList& texts = shown_[static_cast<std::size_t>(row - 1)];
        for (int c = 1; c <= 9; ++c)
            texts[c].clear();
    }
    if (ctx_.doc.companion.vfoEntry.entryFlag == 1) {
        ChannelRowTexts t = channelRowTexts(ctx_, ctx_.doc.companion.vfoEntry);
        for (int c = 1; c <= 9; ++c)
            shown_[0][c] = qs(t[static_cast<std::size_t>(c)]);
    }
    RadioSettings& rs = ctx_.doc.working;
    // Channels are walked by position 1..usedChannelCount, and each entry lands at the row of its
    // number. Channel 5 goes to shown_[5], which is model row 5 and table row 6. Numbers outside
    // 1..kChannelCapacity are skipped.
    for (int p = 1; p <= usedChannelCount(rs); ++p) {
        ChannelEntry& e = channelAt(rs, p);
        if (e.number < 1 || e.number > kChannelCapacity) continue;
        ChannelRowTexts t = channelRowTexts(ctx_, e);
        QStringList& texts = shown_[static_cast<std::size_t>(e.number)];
        for (int c = 1; c <= 9; ++c)
            texts[c] = qs(t[static_cast<std::size_t>(c)]);
    }
    emit dataChanged(index(0, 1), index(kRows - 1, 9));
}

} // namespace vuvaruv
