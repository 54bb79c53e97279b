#pragma once
// The typing rules of the program's text boxes, as validators: a rule takes one character
// (a Unicode code point) and gives the character that goes into the box, or nothing when the
// character is refused. Typed and pasted text pass the same rule.

#include <QObject>
#include <QValidator>

#include <functional>
#include <optional>

class QWidget;

namespace vuvaruv {

class CharRuleValidator : public QValidator {
  public:
    using Rule = std::function<std::optional<char>(char32_t)>;
    CharRuleValidator(Rule rule, QObject* parent);
    // Maps every character through the rule; Invalid when any is refused.
    State validate(QString& input, int& pos) const override;

  private:
    Rule rule_;
};

// Digits, and "." when allowed; nothing above 127.
std::optional<char> numericChar(char32_t c, bool allowPoint);
CharRuleValidator* numericValidator(bool allowPoint, QObject* parent);

// Enter (or Return) in the control moves the focus to the next control that takes it and is
// swallowed.
class EnterMovesFocus : public QObject {
  public:
    using QObject::QObject;
    static void install(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Text boxes: Ctrl+C, Ctrl+V and Ctrl+X are dropped and there is no context menu.
void noClipboardNoMenu(QWidget* textBox);

// Closes the window, or the frame's child window that holds it.
void closeEditor(QWidget* window);

} // namespace vuvaruv
