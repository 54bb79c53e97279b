#pragma once
// FrmDTMF: DTMF encode and decode settings, remote stun and the autodial memories.

#include "editors/features/dtmf_settings.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace vuvaruv {

class GridCellEditor;

class FrmDTMF : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmDTMF(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmDTMF() override;
    QWidget* control(DtmfItem item) const { return controls_.at(item); }
    QTabWidget* tabs = nullptr;
    QTableWidget* autodialGrid = nullptr;
    GridCellEditor* autodialEditor = nullptr;

  public:
    // EditorWindow
    void documentReplaced() override { reshowRecord(); }

  public slots:
    // The record was replaced (new document, file opened): shows it, dropping any typing
    // still pending in the window.
    void reshowRecord();
    void ShowDtmf();
    // Commits the open autodial row (SetAutodial) and the code boxes being typed in.
    void commitPendingInput();

  private:
    void store(DtmfItem item);
    void leaveIdCode();
    void leaveStunCode();
    AppContext& ctx_;
    bool replacing_ = false;
    std::map<DtmfItem, QWidget*> controls_;
};

} // namespace vuvaruv
