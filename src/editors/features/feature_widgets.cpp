/*
 * Qt helpers shared by the feature windows. TextBoxRules is an event filter owned by its line
 * edit. It blocks clipboard keys, the context menu, drops and middle-click paste. It runs each
 * typed or composed character through a rule that may drop or map it, and it calls a leave
 * callback when focus truly leaves the box. showList and showTick push view states into controls
 * with signals blocked, and the layout helpers size grids and add a Close row.
 */
#include "editors/features/feature_widgets.h"

#include "shell/captions.h"
#include "widgets/key_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vuvaruv {
namespace {

bool isClipboardKey(const QKeyEvent* k) {
    return k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste) ||
           k->matches(QKeySequence::Cut);
}

} // namespace

TextBoxRules::TextBoxRules(QLineEdit* box, Rule rule, std::function<void()> onLeave)
    : QObject(box), box_(box), rule_(std::move(rule)), onLeave_(std::move(onLeave)) {}

TextBoxRules* TextBoxRules::install(QLineEdit* box, Rule rule, std::function<void()> onLeave) {
    auto* f = new TextBoxRules(box, std::move(rule), std::move(onLeave));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(f);
    // Installed last, so that it sees Enter before the rules do.
    EnterMovesFocus::install(box);
    return f;
}

void TextBoxRules::disarmAll(QWidget* window) {
    // findChildren searches recursively by default, so it reaches the filters parented to boxes
    // anywhere under the window.
    for (TextBoxRules* r : window->findChildren<TextBoxRules*>())
        r->disarm();
}

TextBoxRules::Rule TextBoxRules::plain(std::optional<char> (*rule)(char32_t)) {
    // Adapts a plain character rule by ignoring the box.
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
        // The clipboard key press itself is swallowed.
        if (isClipboardKey(k)) return true;
        // The erasing keys ask the rule too (by key, as not every platform gives them a text).
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            // Backspace asks the rule about "\b" and Delete about 127; a rule returning nullopt
            // blocks the erase, while the plain rules pass control characters and let it through.
            const char32_t erase = k->key() == Qt::Key_Backspace ? U'\b' : char32_t{127};
            if (rule_ && !rule_(erase, *box_)) return true;
            break;
        }
        const QString typed = k->text();
        // Keys with no text, such as arrows, get the box's normal handling.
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
            // Example: typing "a" under dtmfCodeChar maps it to "A", so changed is set, "A" is
            // inserted directly and the key press is eaten; unchanged text takes the normal path.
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
        // The committed string is filtered character by character, and the event is always
        // consumed, so no unfiltered composed text reaches the box.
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
        // The callback fires on Tab, a click elsewhere and other focus moves inside the program.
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
    // Items are rebuilt only when their texts differ, so an unchanged list keeps its items.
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
    // An index of -1 leaves nothing selected, so the combo box shows the placeholder.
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
    // A disabled field gets the window's background colour instead of the disabled base and button
    // colours.
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Button, window);
    field->setPalette(p);
}

void fitGrid(QTableWidget* grid, int numberWidth, int columnWidth) {
    // Rows are the font height plus 8 pixels.
    const int rowHeight = grid->fontMetrics().height() + 8;
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setColumnWidth(0, numberWidth);
    for (int c = 1; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, columnWidth);
    grid->horizontalHeader()->setStretchLastSection(true);
    // With scroll bars off, the minimum height must fit the header and every row; with a font
    // height of 13 and 10 rows, that is the header plus 210 plus both frames.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           grid->rowCount() * rowHeight + 2 * grid->frameWidth());
    // Example for the autodial grid: 60 + 1 × 200 plus both frames.
    grid->setMinimumWidth(numberWidth + (grid->columnCount() - 1) * columnWidth +
                          2 * grid->frameWidth());
}

QLabel* captionFor(QWidget* control, const LanguageText& caption, int languageIndex) {
    // The label is parented to the control's parent so it sits on the same page; its name is
    // "lbl_" plus the control's name, and the buddy link makes its mnemonic focus the control.
    auto* l = new QLabel(qs(text(caption, languageIndex)), control->parentWidget());
    l->setObjectName(QStringLiteral("lbl_") + control->objectName());
    l->setBuddy(control);
    return l;
}

QPushButton* closeButton(QWidget* window, int languageIndex) {
    auto* b = new QPushButton(qs(caption(Cap::Close, languageIndex)), window);
    b->setObjectName(QStringLiteral("CommandClose"));
    // A click calls closeEditor with the window.
    QObject::connect(b, &QPushButton::clicked, window, [window] { closeEditor(window); });
    return b;
}

namespace {

void addCloseRow(QWidget* window, QVBoxLayout* main, int languageIndex) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(window, languageIndex));
    main->addLayout(buttons);
}

} // namespace

void layOutWithCloseButton(QWidget* window, QWidget* body, int languageIndex) {
    auto* main = new QVBoxLayout(window);
    main->addWidget(body);
    addCloseRow(window, main, languageIndex);
}

void layOutWithCloseButton(QWidget* window, QLayout* body, int languageIndex) {
    auto* main = new QVBoxLayout(window);
    main->addLayout(body);
    // The stretch keeps a layout body at the top, above the Close row.
    main->addStretch();
    addCloseRow(window, main, languageIndex);
}

} // namespace vuvaruv
