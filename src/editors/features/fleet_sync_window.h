#pragma once
// Own fleet and ID, FleetSync rate and timings, and the fleet list.

#include "editors/features/fleet_sync.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <map>

class QTabWidget;
class QTableWidget;

namespace vuvaruv {

class GridCellEditor;

class FleetSyncWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FleetSyncWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~FleetSyncWindow() override;
    QWidget* control(FleetItem item) const { return controls_.at(item); }
    QTabWidget* pages = nullptr;
    QTableWidget* fleetGrid = nullptr;
    GridCellEditor* fleetEditor = nullptr;

    void showRecord();

    // EditorWindow: a replaced record is shown, dropping the open fleet cell; before a write
    // the open fleet cell is stored.
    void documentReplaced() override;
    void storePendingInput() override;

  private:
    void store(FleetItem item);
    AppContext& ctx_;
    std::map<FleetItem, QWidget*> controls_;
};

} // namespace vuvaruv
