#pragma once
// FrmFleetSync: own fleet and ID, FleetSync rate and timings, and the fleet list.

#include "editors/features/fleet_sync.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QTableWidget;

namespace vuvaruv {

class GridCellEditor;

class FrmFleetSync : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmFleetSync(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmFleetSync() override;
    QWidget* control(FleetItem item) const { return controls_.at(item); }
    QTabWidget* tabs = nullptr;
    QTableWidget* fleetGrid = nullptr;
    GridCellEditor* fleetEditor = nullptr;

  public:
    // EditorWindow
    void documentReplaced() override { reshowRecord(); }

  public slots:
    // The record was replaced (new document, file opened): shows it, dropping any typing
    // still pending in the window.
    void reshowRecord();
    void ShowFleetSync();
    // CommitFleetCell for the open cell, if any.
    void commitPendingInput();

  private:
    void store(FleetItem item);
    AppContext& ctx_;
    std::map<FleetItem, QWidget*> controls_;
};

} // namespace vuvaruv
