#pragma once
// DTMF encode and decode settings, remote stun and the autodial memories.

#include "editors/features/dtmf_settings.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <map>

class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace vuvaruv {

class GridCellEditor;

class DtmfWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    DtmfWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~DtmfWindow() override;
    QWidget* control(DtmfItem item) const { return controls_.at(item); }
    QTabWidget* pages = nullptr;
    QTableWidget* autodialGrid = nullptr;
    GridCellEditor* autodialEditor = nullptr;

    void showRecord();

    // EditorWindow: a replaced record is shown, dropping any typing still pending; before a
    // write the open autodial row and the code boxes being typed in are stored.
    void documentReplaced() override;
    void storePendingInput() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void store(DtmfItem item);
    QLineEdit* codeBox(DtmfItem item) const;
    // A code box the user typed in is stored; `mayComplain`: a short ID code says
    // "Invalid Data" and stores "000", else it is not stored.
    void storeTypedIdCode(bool mayComplain);
    void storeTypedStunCode();
    void leaveIdCode();
    AppContext& ctx_;
    bool replacing_ = false;
    std::map<DtmfItem, QWidget*> controls_;
};

} // namespace vuvaruv
