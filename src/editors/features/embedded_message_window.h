#pragma once
// The two lines of the radio's embedded message; every change is stored.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

class QLineEdit;

namespace vuvaruv {

class EmbeddedMessageWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    EmbeddedMessageWindow(AppContext& ctx, QWidget* parent = nullptr);
    QLineEdit* firstLineBox = nullptr;
    QLineEdit* secondLineBox = nullptr;

    void showRecord();

    // EditorWindow: a replaced record is shown; before a write both lines are stored as the
    // boxes hold them.
    void documentReplaced() override { showRecord(); }
    void storePendingInput() override;

  private:
    QLineEdit* lineBox(int line) const;
    void store(int line);
    AppContext& ctx_;
};

} // namespace vuvaruv
