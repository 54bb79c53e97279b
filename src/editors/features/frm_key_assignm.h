#pragma once
// FrmKeyAssignm: the function of each programmable key, for a short and a long press.

#include "editors/features/key_assignment.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <array>

class QComboBox;

namespace vuvaruv {

class FrmKeyAssignm : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmKeyAssignm(AppContext& ctx, QWidget* parent = nullptr);
    // In record order: PF1, PF2, PF1_1s, PF2_1s.
    std::array<QComboBox*, kKeyCount> keys{};

  public:
    // EditorWindow
    void documentReplaced() override { reshowRecord(); }

  public slots:
    // The record was replaced (new document, file opened): shows it, dropping any typing
    // still pending in the window.
    void reshowRecord();
    void SetShowData();

  private:
    void store(int key);
    AppContext& ctx_;
};

} // namespace vuvaruv
