#include "editors/features/feature_widgets.h"

#include "shell/captions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <exception>

namespace vuvaruv {
namespace {

void focusNext(QWidget* w) {
    QWidget* next = w->nextInFocusChain();
    while (next != w && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(w->window()) ||
                         !next->isEnabled()))
        next = next->nextInFocusChain();
    next->setFocus(Qt::TabFocusReason);
}

bool isEnter(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

bool isClipboardKey(const QKeyEvent* k) {
    return k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste) ||
           k->matches(QKeySequence::Cut);
}

class EnterFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            // An open drop-down takes Enter for its own choice.
            auto* combo = qobject_cast<QComboBox*>(watched);
            if (!combo || !combo->view()->isVisible()) {
                focusNext(static_cast<QWidget*>(watched));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void enterMovesFocus(QWidget* control) {
    control->installEventFilter(new EnterFilter(control));
}

TextBoxRules::TextBoxRules(QLineEdit* box, Rule rule, std::function<void()> onLeave)
    : QObject(box), box_(box), rule_(std::move(rule)), onLeave_(std::move(onLeave)) {}

TextBoxRules* TextBoxRules::install(QLineEdit* box, Rule rule, std::function<void()> onLeave) {
    auto* f = new TextBoxRules(box, std::move(rule), std::move(onLeave));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(f);
    return f;
}

void TextBoxRules::disarmAll(QWidget* window) {
    for (TextBoxRules* r : window->findChildren<TextBoxRules*>())
        r->disarm();
}

TextBoxRules::Rule TextBoxRules::plain(std::optional<char> (*rule)(char32_t)) {
    return [rule](char32_t c, const QLineEdit&) { return rule(c); };
}

bool TextBoxRules::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Claimed here so that no menu shortcut acts on them either; the key press is dropped.
        auto* k = static_cast<QKeyEvent*>(event);
        if (isClipboardKey(k)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (isEnter(k)) {
            focusNext(box_);
            return true;
        }
        if (isClipboardKey(k)) return true;
        const QString typed = k->text();
        if (typed.isEmpty()) break;
        QString put;
        bool changed = false;
        for (char32_t c : typed.toUcs4()) {
            if (c < 32 || c == 127) {
                // Backspace and the like edit the box as usual.
                if (typed.size() == 1) return QObject::eventFilter(watched, event);
                continue;
            }
            std::optional<char> ch = rule_ ? rule_(c, *box_) : sevenBitChar(c);
            if (!ch || char32_t(static_cast<unsigned char>(*ch)) != c) changed = true;
            if (ch) put.append(QChar(*ch));
        }
        if (!changed) break;
        if (!put.isEmpty()) box_->insert(put);
        return true;
    }
    case QEvent::InputMethod: {
        // Text composed by an input method is held to the same rules as typed text.
        auto* im = static_cast<QInputMethodEvent*>(event);
        QString put;
        for (char32_t c : im->commitString().toUcs4())
            if (std::optional<char> ch = rule_ ? rule_(c, *box_) : sevenBitChar(c);
                ch && c >= 32 && c != 127)
                put.append(QChar(*ch));
        if (!put.isEmpty()) box_->insert(put);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Middle-click pastes the selection on some desktops.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
        break;
    case QEvent::FocusOut: {
        // Leaving for another program, or for a menu or drop-down, is not leaving the box.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (onLeave_ && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) onLeave_();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void showList(QComboBox* box, const ListState& state) {
    const QSignalBlocker block(box);
    bool same = box->count() == int(state.choices.size());
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i) == qs(state.choices[std::size_t(i)].text);
    if (!same) {
        box->clear();
        QStringList texts;
        texts.reserve(qsizetype(state.choices.size()));
        for (const Choice& c : state.choices)
            texts << qs(c.text);
        box->addItems(texts);
    }
    box->setPlaceholderText(qs(state.placeholder));
    box->setCurrentIndex(state.index);
    box->setEnabled(state.enabled);
    box->setVisible(state.visible);
}

void showTick(QCheckBox* box, const TickState& state) {
    const QSignalBlocker block(box);
    box->setChecked(state.ticked);
    box->setEnabled(state.enabled);
    box->setVisible(state.visible);
}

void paintDisabledAsWindow(QWidget* field) {
    QPalette p = field->palette();
    const QColor window = p.color(QPalette::Active, QPalette::Window);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Button, window);
    field->setPalette(p);
}

void fitGrid(QTableWidget* grid, int numberWidth, int columnWidth) {
    const int rowHeight = grid->fontMetrics().height() + 8;
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setColumnWidth(0, numberWidth);
    for (int c = 1; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, columnWidth);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           grid->rowCount() * rowHeight + 2 * grid->frameWidth());
    grid->setMinimumWidth(numberWidth + (grid->columnCount() - 1) * columnWidth +
                          2 * grid->frameWidth());
}

QLabel* captionFor(QWidget* control, const LanguageText& caption, int languageIndex) {
    auto* l = new QLabel(qs(text(caption, languageIndex)), control->parentWidget());
    l->setObjectName(QStringLiteral("lbl_") + control->objectName());
    l->setBuddy(control);
    return l;
}

QPushButton* closeButton(QWidget* window, int languageIndex) {
    auto* b = new QPushButton(qs(caption(Cap::Close, languageIndex)), window);
    b->setObjectName(QStringLiteral("CommandClose"));
    QObject::connect(b, &QPushButton::clicked, window, [window] { closeEditor(window); });
    return b;
}

void guarded(AppContext& ctx, const char* operation, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception&) {
        ctx.sayPlain(operation);
    }
}

} // namespace vuvaruv
