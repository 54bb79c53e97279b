#pragma once
// Priority channel and kind, look-back, revert channel, dropout and dwell.

#include "editors/features/scan_settings.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <array>

class QComboBox;

namespace vuvaruv {

class ScanSettingsWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    ScanSettingsWindow(AppContext& ctx, QWidget* parent = nullptr);
    QComboBox* list(ScanItem item) const { return lists_[std::size_t(item)]; }

    void showRecord();

    // EditorWindow: every pick is stored at once. When the channel table changes while the
    // window is open, the priority channel choices follow it.
    void documentReplaced() override { showRecord(); }
    void scanChannelsChanged() override;

  private:
    void showView(const ScanView& v);
    void store(ScanItem item);
    AppContext& ctx_;
    std::array<QComboBox*, kScanItemCount> lists_{};
};

} // namespace vuvaruv
