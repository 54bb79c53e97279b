/*
 * Cell editing for the channel table. The delegate makes a centred numeric text box for columns 1
 * and 2 and a PickList for the list columns, fills it from the cell's edit text, and writes back
 * the text the editor shows. Its event filter turns Enter, Tab, Backtab and the arrows into
 * finish(), which commits, closes the editor and emits moveRequested, so the view moves the cursor
 * instead of the editor stepping a value. The view opens a list with its popup showing unless a
 * typed key opened it. In classic mode the view leaves every key and trigger to QTableView.
 */
#include "editors/channels/channel_delegates.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_rows.h"
#include "image/tone_codes.h"
#include "widgets/key_rules.h"
#include "widgets/language_text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace vuvaruv {

// Columns 3 to 6 and 9 are the ones createEditor fills with a list; every other column gets the
// text box or no editor at all.
bool isListColumn(int column) {
    switch (column) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
        return true;
    default:
        return false;
    }
}

// The base close runs first, so the list's current entry is final by the time listClosed reaches
// the delegate.
void PickList::hidePopup() {
    QComboBox::hidePopup();
    emit listClosed();
}

// Ignoring the event lets the wheel go on to the parent widget instead of changing the picked
// entry.
void PickList::wheelEvent(QWheelEvent* e) {
    e->ignore();
}

ChannelDelegate::ChannelDelegate(AppContext& ctx, QObject* parent)
    : QStyledItemDelegate(parent), ctx_(ctx) {}

// Any column that is neither a frequency column nor a list column returns nullptr, so the view
// opens no editor there.
QWidget* ChannelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
    const int column = index.column();
    const int lang = ctx_.languageIndex;
    if (column == 1 || column == 2) {
        auto* box = new QLineEdit(parent);
        box->setValidator(numericValidator(true, box));
        noClipboardNoMenu(box);
        box->setAlignment(Qt::AlignCenter);
        return box;
    }
    if (!isListColumn(column)) return nullptr;
    std::vector<std::string> texts;
    // Both tone columns share the tone list. Only column 9 reaches the default branch, because
    // isListColumn has already turned every other column away, and it gets the spacing choices.
    switch (column) {
    case 3:
    case 4:
        texts = toneChoiceList(lang);
        break;
    case 5:
        texts = choiceTexts(kTxPowerChoices, lang);
        break;
    case 6:
        texts = choiceTexts(kScanAddChoices, lang);
        break;
    default:
        texts = choiceTexts(kSpacingChoices, lang);
        break;
    }
    auto* list = new PickList(parent);
    for (const std::string& t : texts)
        list->addItem(qs(t));
    // A closed list, picked from or not, hands the cell back to the table: the arrow keys
    // then move the cursor instead of stepping the value.
    QPointer<PickList> guard(list);
    // connect needs a non-const receiver, and finish emits the delegate's own signals, so the
    // const createEditor casts this away.
    auto* self = const_cast<ChannelDelegate*>(this); // the editor signals come from the delegate
    connect(list, &PickList::listClosed, self, [self, guard] {
        // The zero-length timer runs finish after the popup close has settled. The QPointer turns
        // the call into nothing if the editor is already destroyed, and the visibility test skips
        // an editor that Enter or Tab has already ended.
        QTimer::singleShot(0, self, [self, guard] {
            if (guard && guard->isVisible()) self->finish(guard, 0, 0); // not closed already
        });
    });
    return list;
}

// A list selects the entry whose text equals the cell's text; a text no entry holds gives findText
// -1, which leaves the list blank.
void ChannelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString shown = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // A receive-only channel's transmit frequency starts from its receive frequency.
        const bool emptyTx = index.column() == 2 && shown.isEmpty();
        // Example: column 2 is empty and column 1 shows a frequency, so the box opens holding that
        // receive frequency.
        box->setText(emptyTx ? index.siblingAtColumn(1).data().toString() : shown);
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(list->findText(shown));
    }
}

// A list with no entry picked (index -1, as after a cell text no entry matched) stores nothing, so
// the cell keeps its value.
void ChannelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        model->setData(index, box->text());
    else if (auto* list = qobject_cast<QComboBox*>(editor); list && list->currentIndex() >= 0)
        model->setData(index, list->currentText());
}

// commitData must come before closeEditor, because the view releases the editor on close. The move
// is emitted only for a nonzero step, so a popup close (0, 0) ends the edit without moving the
// cursor.
void ChannelDelegate::finish(QWidget* editor, int rows, int columns) {
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
    if (rows || columns) emit moveRequested(rows, columns);
}

// Key presses reach this filter before the editor sees them. Enter moves one row down, Tab and
// Backtab one column right or left, Up and Down one row. Any other key goes to the base filter.
bool ChannelDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finish(editor, 1, 0);
            return true;
        case Qt::Key_Tab:
            finish(editor, 0, 1);
            return true;
        case Qt::Key_Backtab:
            finish(editor, 0, -1);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (alt && qobject_cast<QComboBox*>(editor)) break; // opens the list
            finish(editor, key->key() == Qt::Key_Up ? -1 : 1, 0);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (qobject_cast<QComboBox*>(editor)) { // a list steps no value by these keys
                finish(editor, 0, 0);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// Classic mode allows single selection and no edit triggers, so the table never opens delegate
// editors by itself. Otherwise clicks, double clicks, the edit key and typing open them, and
// several cells can be selected.
void ChannelTableView::setClassic(bool classic) {
    classic_ = classic;
    setSelectionMode(classic ? SingleSelection : ExtendedSelection);
    setEditTriggers(
        classic ? NoEditTriggers
                : EditTriggers(SelectedClicked | DoubleClicked | EditKeyPressed | AnyKeyPressed));
}

// A move of the program's own selects the cell alone, as a plain click does.
void ChannelTableView::setCurrentCell(int widgetRow, int column) {
    const QModelIndex index = model()->index(widgetRow, column);
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

QString ChannelTableView::cellText(int widgetRow, int column) const {
    return model()->index(widgetRow, column).data().toString();
}

void ChannelTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    emit currentCellChanged();
}

// AllEditTriggers makes the base class open an editor whatever triggers are set, so this works in
// classic mode too; a cell that is not editable still takes none.
bool ChannelTableView::editCurrent() {
    return edit(currentIndex(), AllEditTriggers, nullptr);
}

// When the base class refuses the edit, this returns false with nothing opened; text-box cells
// pass through untouched.
bool ChannelTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    // Typing into a list picks by the text typed; any other way of opening it shows the list.
    if (trigger != AnyKeyPressed)
        if (auto* list = qobject_cast<PickList*>(indexWidget(index));
            list && !list->view()->isVisible())
            list->showPopup();
    return true;
}

// Enter with no modifier opens the current cell's editor, or on the More column asks for that
// window. Alt+Down opens a list cell and is swallowed on any other column. Other keys keep the
// base behaviour.
void ChannelTableView::keyPressEvent(QKeyEvent* e) {
    if (classic_ || state() == EditingState) {
        QTableView::keyPressEvent(e);
        return;
    }
    const QModelIndex current = currentIndex();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && e->modifiers() == Qt::NoModifier) {
        if (current.column() == kMoreColumn)
            emit moreRequested();
        else
            editCurrent();
        return;
    }
    if (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
        if (isListColumn(current.column())) editCurrent();
        return;
    }
    QTableView::keyPressEvent(e);
}

} // namespace vuvaruv
