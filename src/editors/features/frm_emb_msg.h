#pragma once
// FrmEmbMsg: the two lines of the radio's embedded message; every change is stored.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

class QLineEdit;

namespace vuvaruv {

class FrmEmbMsg : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmEmbMsg(AppContext& ctx, QWidget* parent = nullptr);
    QLineEdit* line1 = nullptr;
    QLineEdit* line2 = nullptr;

  public:
    // EditorWindow
    void documentReplaced() override { reshowRecord(); }
    void storePendingInput() override { commitPendingInput(); }

  public slots:
    // The record was replaced (new document, file opened): shows it, dropping any typing
    // still pending in the window.
    void reshowRecord();
    void ShowEmbMsg();
    // Both lines as the boxes hold them (before the image is encoded for writing).
    void commitPendingInput();
    void ValidateControls() { commitPendingInput(); }

  private:
    void store(int line);
    AppContext& ctx_;
};

} // namespace vuvaruv
