#pragma once
// What the feature windows share: the text box rules, showing a list or tick state on a
// control, captions and the Close button.

#include "editors/features/feature_common.h"
#include "shell/app_context.h"
#include "shell/qt/qt_text.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace vuvaruv {

// The rules of a text box: Enter moves the focus on; Ctrl+C, Ctrl+V, Ctrl+X, the context
// menu, middle-click pasting and dropping are refused, so nothing is pasted; every typed
// character goes through `rule` (characters above 127 never reach the box), Backspace and
// Delete as '\b' and 127; `onLeave` runs when the focus moves to another control of the
// program.
class TextBoxRules : public QObject {
    Q_OBJECT
  public:
    using Rule = std::function<std::optional<char>(char32_t, const QLineEdit&)>;
    static TextBoxRules* install(QLineEdit* box, Rule rule, std::function<void()> onLeave = {});
    // After this the box no longer reports leaving: a window being destroyed calls it, so
    // that no focus change during its destruction reaches its half-destroyed members.
    void disarm() { onLeave_ = nullptr; }
    static void disarmAll(QWidget* window);
    // A rule that looks only at the character.
    static Rule plain(std::optional<char> (*rule)(char32_t));

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TextBoxRules(QLineEdit* box, Rule rule, std::function<void()> onLeave);
    QLineEdit* box_;
    Rule rule_;
    std::function<void()> onLeave_;
};

// Shows a list state without raising the control's signals. The entries are replaced only
// when they differ from the shown ones.
void showList(QComboBox* box, const ListState& state);
void showTick(QCheckBox* box, const TickState& state);
// A disabled field takes the window's background colour.
void paintDisabledAsWindow(QWidget* field);

// A grid shows all its rows and columns without scrolling: the number column `numberWidth`,
// the others at least `columnWidth`.
void fitGrid(QTableWidget* grid, int numberWidth, int columnWidth);

// A caption label named "lbl_" + the control's name, right beside its control.
QLabel* captionFor(QWidget* control, const LanguageText& caption, int languageIndex);
// The Close button ("CommandClose"): closes the child window holding `window`.
QPushButton* closeButton(QWidget* window, int languageIndex);
// The window's body above a row with the Close button on the right. A body given as a layout
// (a form) keeps to the top and leaves the room below it empty.
void layOutWithCloseButton(QWidget* window, QWidget* body, int languageIndex);
void layOutWithCloseButton(QWidget* window, QLayout* body, int languageIndex);

} // namespace vuvaruv
