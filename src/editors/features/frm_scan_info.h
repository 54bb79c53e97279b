#pragma once
// FrmScanInfo: priority channel and kind, look-back, revert channel, dropout and dwell.

#include "editors/features/scan_settings.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <array>

class QComboBox;

namespace vuvaruv {

class FrmScanInfo : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmScanInfo(AppContext& ctx, QWidget* parent = nullptr);
    QComboBox* list(ScanItem item) const { return lists_[std::size_t(item)]; }

  public:
    // EditorWindow
    void documentReplaced() override { reshowRecord(); }
    void scanChannelsChanged() override { ReshowByCh(); }

  public slots:
    // The record was replaced (new document, file opened): shows it, dropping any typing
    // still pending in the window.
    void reshowRecord();
    void ShowScanInfo();
    // The channel table changed while the window is open: the priority channel choices
    // follow it.
    void ReshowByCh();

  private:
    void showView(const ScanView& v);
    void store(ScanItem item);
    AppContext& ctx_;
    std::array<QComboBox*, kScanItemCount> lists_{};
};

} // namespace vuvaruv
