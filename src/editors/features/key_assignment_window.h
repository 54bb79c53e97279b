#pragma once
// The function of each programmable key, for a short and a long press.

#include "editors/features/key_assignment.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <array>

class QComboBox;

namespace vuvaruv {

class KeyAssignmentWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    KeyAssignmentWindow(AppContext& ctx, QWidget* parent = nullptr);
    // In record order: PF1, PF2, PF1_1s, PF2_1s.
    std::array<QComboBox*, kKeyCount> keyLists{};

    void showRecord();

    // EditorWindow: every pick is stored at once, so a replaced record is all there is.
    void documentReplaced() override { showRecord(); }

  private:
    void store(int key);
    AppContext& ctx_;
};

} // namespace vuvaruv
