#pragma once
// The channel table. One row per channel number (the VFO first); the decode and encode codes
// and scan add are picked in the table, the other values in the detail editor, which this
// window keeps in step with the selected row.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vuvaruv {

class ChannelTableWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    ChannelTableWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~ChannelTableWindow() override;

    QTableWidget* channelGrid() const { return channelGrid_; }
    // The floating text box of the frequency columns (1, 2).
    QLineEdit* frequencyEditor() const { return frequencyBox_; }
    // The floating list editing a column (3..9), or nullptr.
    QComboBox* listFor(int column) const;
    int selectedChannel() const { return selectedChannel_; }
    int editRow() const { return editRow_; }
    int editColumn() const { return editColumn_; }

    // EditorWindow
    void channelRowChanged(int channelNumber) override { refreshRow(channelNumber + 1); }
    void showAllChannels() override { showAllFrequencies(); }
    void channelsReplaced() override { showAllRows(); }
    void documentReplaced() override { showAllRows(); }
    void storePendingInput() override { commitCellEditor(); }

    // Headers, fixed cells, lists and buttons in the current language.
    void showCaptions();
    // Every row anew from the document.
    void showAllRows();
    // The rows of the VFO and of every used channel.
    void showAllFrequencies();
    // One table row (1 = VFO, r = channel r - 1); a floating editor open on it follows.
    void refreshRow(int row);
    // Opens the floating editor of the current cell (Enter, or a click on an editable cell).
    void openCellEditor();
    // Stores what the open floating editor holds.
    void commitCellEditor();
    void moveToNextRow();
    void moveToNextColumn();

  signals:
    // The detail editor should be opened, or brought to the front.
    void detailEditorRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

  private:
    void setUpColumns();
    void refreshCellEditor();
    void editorFollowsRecord();
    void cellEntry();
    void moveTo(int row, int column);
    void showRow(int row);
    bool rowHasReceive(int row) const;
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    void placeEditor(QWidget* editor, int row, int column);
    void hideEditors();
    QWidget* editorOf(int column) const;
    bool editorOpen() const;
    void enterInEditor();
    void runGuarded(const std::string& operation, const std::function<void()>& body);

    AppContext& ctx_;
    QTableWidget* channelGrid_ = nullptr;
    QLineEdit* frequencyBox_ = nullptr;
    QComboBox* toneList_ = nullptr; // decode and encode (columns 3, 4)
    QComboBox* txPowerList_ = nullptr;
    QComboBox* scanAddList_ = nullptr;
    QComboBox* optSignalList_ = nullptr;
    QComboBox* pttIdList_ = nullptr;
    QComboBox* spacingList_ = nullptr;
    QPushButton* detailButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;

    int selectedChannel_ = 1;
    int editRow_ = 0; // nothing edited yet
    int editColumn_ = 0;
    int previousEditRow_ = 0;
    int previousEditColumn_ = 0;
    bool formReady_ = false;
    bool skipNextEntry_ = false;
    bool redirecting_ = false;
    bool committing_ = false;
    bool firstActivation_ = true;
    bool enteredByPress_ = false;
};

} // namespace vuvaruv
