/*
 * Keyboard rules for text boxes: a validator that maps each typed or pasted character through a
 * rule, a filter that turns Enter into a move to the next control, and a filter that swallows the
 * clipboard shortcuts. Each filter is created with its control as parent, so it lives and dies
 * with that control.
 */
#include "widgets/key_rules.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace vuvaruv {
namespace {

class ClipboardKeysFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Both the shortcut-override stage and the key press are filtered, so these keys are
        // stopped at either stage.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
                key->matches(QKeySequence::Cut))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool isControl(char32_t c) {
    // C0 controls and DEL. They are refused before the rule is asked, so no rule has to handle
    // them.
    return c < 0x20 || c == 0x7F;
}

} // namespace

CharRuleValidator::CharRuleValidator(Rule rule, QObject* parent)
    : QValidator(parent), rule_(std::move(rule)) {}

QValidator::State CharRuleValidator::validate(QString& input, int& /*pos*/) const {
    QString mapped;
    mapped.reserve(input.size());
    for (char32_t c : input.toUcs4()) {
        // One refused character rejects the whole input, not just that character.
        if (isControl(c)) return Invalid;
        const std::optional<char> kept = rule_(c);
        if (!kept) return Invalid;
        // The box gets the rule's output, not what was typed, so a rule can replace a character as
        // well as refuse it.
        mapped.append(QLatin1Char(*kept));
    }
    // input is rewritten only after every character has passed. On Invalid it is left as it was.
    input = mapped;
    return Acceptable;
}

std::optional<char> numericChar(char32_t c, bool allowPoint) {
    if (c >= U'0' && c <= U'9') return static_cast<char>(c);
    if (allowPoint && c == U'.') return '.';
    return std::nullopt;
}

CharRuleValidator* numericValidator(bool allowPoint, QObject* parent) {
    return new CharRuleValidator([allowPoint](char32_t c) { return numericChar(c, allowPoint); },
                                 parent);
}

void EnterMovesFocus::install(QWidget* control) {
    control->installEventFilter(new EnterMovesFocus(control));
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                QWidget* next = w->nextInFocusChain();
                // Walks the focus chain past controls that take no Tab focus, are hidden in the
                // window or are disabled. The walk stops when it gets back to the control itself,
                // so with no other candidate the focus stays put.
                while (next != w && (!(next->focusPolicy() & Qt::TabFocus) ||
                                     !next->isVisibleTo(w->window()) || !next->isEnabled()))
                    next = next->nextInFocusChain();
                next->setFocus(Qt::TabFocusReason);
            }
            // Enter is swallowed even when the watched object is not a widget.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void noClipboardNoMenu(QWidget* textBox) {
    textBox->setContextMenuPolicy(Qt::NoContextMenu);
    textBox->installEventFilter(new ClipboardKeysFilter(textBox));
}

void closeEditor(QWidget* window) {
    // An editor inside an MDI area is closed through its sub-window, so the frame around it goes
    // too. Otherwise the window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

} // namespace vuvaruv
