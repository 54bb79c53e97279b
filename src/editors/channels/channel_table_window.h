#pragma once
// The channel table. One row per channel number (the VFO first). By default it edits like a
// spreadsheet: the cursor rests where it is put, a cell edits when asked, several channels
// are selected, copied, pasted, deleted, inserted, moved and found. The classic navigation
// keeps the original cell-entry rules with their floating editors. The detail editor
// follows the current row.

#include "editors/channels/channel_rows.h"
#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QKeySequence>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vuvaruv {

class ChannelDelegate;
class ChannelTableModel;
class ChannelTableView;

class ChannelTableWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    ChannelTableWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~ChannelTableWindow() override;

    ChannelTableView* channelGrid() const { return view_; }
    // The floating text box of the frequency columns (1, 2) in the classic navigation.
    QLineEdit* frequencyEditor() const { return frequencyBox_; }
    // The floating list editing a column (3..9) in the classic navigation, or nullptr.
    QComboBox* listFor(int column) const;
    int selectedChannel() const { return selectedChannel_; }
    int editRow() const { return editRow_; }
    int editColumn() const { return editColumn_; }

    // The original cell-entry rules (moves off columns 1, 2, 5 and 9) and floating editors.
    void setClassicNavigation(bool classic) override;
    bool classicNavigation() const;

    // The channel operations, as the context menu and the Edit menu run them.
    enum class Operation { Copy, Cut, Paste, Delete, Insert, MoveUp, MoveDown, Find, Count };
    QAction* operationAction(Operation op) const {
        return operations_[static_cast<std::size_t>(op)];
    }
    void runOperation(Operation op);
    // Whether the operation would act on something now.
    bool operationAvailable(Operation op) const;
    static QKeySequence operationKey(Operation op);
    QMenu* contextMenu() const { return contextMenu_; }
    QLineEdit* findBox() const { return findBox_; }
    // The selected channel numbers (1..128) in order; the VFO row is not a channel.
    std::vector<int> selectedChannels() const;
    // Selects these channels (whole rows) and puts the cursor on the first.
    void selectChannels(const std::vector<int>& channelNumbers);

    // EditorWindow
    void channelRowChanged(int channelNumber) override { refreshRow(channelNumber + 1); }
    void showAllChannels() override { showAllFrequencies(); }
    void channelsReplaced() override { showAllRows(); }
    void documentReplaced() override { showAllRows(); }
    void storePendingInput() override;
    void runChannelOperation(int operation) override;
    bool channelOperationAvailable(int operation) const override;

    // Headers, lists, buttons and menus in the current language.
    void showCaptions();
    // Every row anew from the document.
    void showAllRows();
    // The rows of the VFO and of every used channel.
    void showAllFrequencies();
    // One table row (1 = VFO, r = channel r - 1); an editor open on it follows.
    void refreshRow(int row);
    // Opens the floating editor of the current cell (classic navigation).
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
    void setUpOperations();
    void showOperationCaptions(int languageIndex);
    void refreshCellEditor();
    void editorFollowsRecord();
    void cellEntry();
    void moveTo(int row, int column);
    void moveBy(int rows, int columns);
    void shareOutWidth();
    int currentRow() const;
    int currentColumn() const;
    QString cellText(int row, int column) const;
    bool rowHasReceive(int row) const;
    void placeEditor(QWidget* editor, int row, int column);
    void hideEditors();
    QWidget* editorOf(int column) const;
    bool editorOpen() const;
    void enterInEditor();
    void currentRowFollows();
    void copySelection();
    void pasteAtCursor();
    void deleteSelection();
    void insertAtCursor();
    void moveSelection(int direction);
    void findChannelsTyped();
    void runGuarded(const std::string& operation, const std::function<void()>& body);

    AppContext& ctx_;
    ChannelTableModel* model_ = nullptr;
    ChannelTableView* view_ = nullptr;
    ChannelDelegate* delegate_ = nullptr;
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
    QWidget* findBar_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    std::array<QAction*, static_cast<std::size_t>(Operation::Count)> operations_{};
    std::array<int, kChannelTableColumns> baseWidths_{};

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
