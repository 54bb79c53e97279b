#pragma once
// frmCommChInfo: the channel table. One row per channel number (the VFO first); the decode
// and encode codes and scan add are picked in the table, the other values in the detail
// editor, which this window keeps in step with the selected row.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vuvaruv {

class FrmCommChInfo : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmCommChInfo(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmCommChInfo() override;

    QTableWidget* grid() const { return Grid; }
    QLineEdit* textEditor() const { return Text1; }
    // The list editing a column (3..9), or nullptr.
    QComboBox* listFor(int column) const;
    int selectedChannel() const { return selectedChannel_; }
    int editRow() const { return editRow_; }
    int editColumn() const { return editCol_; }

  public:
    // EditorWindow
    void channelRowChanged(int channelNumber) override { reShowGrid(channelNumber + 1); }
    void showAllChannels() override { ShowAllFredata(); }
    void channelsReplaced() override { SetGridData(); }
    void storePendingInput() override { commitPendingInput(); }

  public slots:
    void InitShowGrid();
    void ChangShowByLanguage();
    void SetGridData();
    void ShowAllFredata();
    void reShowGrid(int row);
    void EnterGridEdit();
    void SaveShowGridData();
    void SetShowEditData();
    void GridNextLine();
    void GridNextCol();
    // A value still being edited is stored (before a write to the radio).
    void commitPendingInput() { SaveShowGridData(); }
    // The name the main window calls before a write to the radio.
    void ValidateControls() { commitPendingInput(); }

  signals:
    // The detail editor should be opened, or brought to the front.
    void detailEditorRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

  private:
    void cellEntry();
    void moveTo(int row, int column);
    void showRow(int row);
    bool rowHasReceive(int row) const;
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    void placeEditor(QWidget* editor, int row, int column);
    void hideEditors();
    QWidget* editorOf(int column) const;
    void enterInEditor();
    void gridNextCol();
    void guarded(const std::string& operation, const std::function<void()>& body);

    AppContext& ctx_;
    QTableWidget* Grid = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr; // tone and code list (columns 3, 4)
    QComboBox* Combo2 = nullptr; // TX power
    QComboBox* Combo3 = nullptr; // scan add
    QComboBox* Combo4 = nullptr; // optional signalling
    QComboBox* Combo5 = nullptr; // PTT ID
    QComboBox* Combo6 = nullptr; // channel spacing
    QPushButton* CommandCHInfoEdit = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandHelp = nullptr;

    int selectedChannel_ = 1;
    int editRow_ = 0; // nothing edited yet
    int editCol_ = 0;
    int prevEditRow_ = 0;
    int prevEditCol_ = 0;
    bool formReady_ = false;
    bool skip_ = false;
    bool redirect_ = false;
    bool committing_ = false;
    bool firstActivation_ = true;
    bool enteredByPress_ = false;
};

} // namespace vuvaruv
