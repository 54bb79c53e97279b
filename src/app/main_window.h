#pragma once
// The main window: the frame of menus, toolbar, tree of editors and status bar around the
// child windows. The child windows belong to the window manager, what a transfer shows to
// the link presenter; the frame runs the commands.

#include "app/commands.h"
#include "app/group_write_window.h"
#include "app/recent_documents.h"
#include "app/test_data_window.h"
#include "app/window_manager.h"
#include "files/backups.h"
#include "files/document_flow.h"
#include "files/history.h"
#include "link/group_write.h"
#include "shell/app_context.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QSettings;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace vuvaruv {

namespace link {
class LinkEngine;
class LinkTimers;
class SerialPort;
} // namespace link

class CompareWindow;
class LinkPresenter;
class ProgressDialog;
struct WritePreview;
class SplitterBar;

// What the frame is given from outside; every member may stay empty in tests.
struct FrameServices {
    QSettings* placementStore = nullptr; // the per-user settings store
    FileDialogs* fileDialogs = nullptr;  // default: the Qt file dialogs
    link::SerialPort* port = nullptr;    // no port: the radio commands say so
    link::LinkTimers* linkTimers = nullptr;
    // A port and timers of its own for each radio of a group write; without them the group
    // write says there is no port.
    link::GroupWrite::Wiring groupWiring;
    WindowFactories windowFactories; // the editors' windows; without one an editor is empty
    // The program's start: what the first sight of the frame does not need waits. The first
    // child window is built once the frame has been painted; whether the stored port is
    // plugged in shows once the program has checked it (storedPortChecked).
    bool programStart = false;
    // Where every image read from a radio and every document written to one is kept; empty
    // keeps none.
    std::filesystem::path backupFolder;
    // Waits until the system's fonts have been read, which the program does beside building
    // the frame; the frame calls it before it first measures text. Empty: nothing to wait for.
    std::function<void()> fontsRead;
};

class MainWindow : public QMainWindow, public WindowHooks, public DocumentFrame {
    Q_OBJECT
  public:
    // One row of the command table.
    struct Command;

    MainWindow(AppContext& ctx, FrameServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step: placement, hidden entries, captions, tree, then a new document.
    void loadWindow();

    // Runs the command unless its rule disables it now.
    void run(CommandId id);
    bool commandEnabled(CommandId id) const;
    // A click on the tree entry with this key ("N1" ...); the keys of the hidden entries
    // ("N5", "N6") are understood too.
    void treeClicked(const QString& key);

    QWidget* showOrFocus(WindowId id) { return windows_->showOrFocus(id); }
    QWidget* childWindow(const QString& objectName) const {
        return windows_->childWindow(objectName);
    }
    QStringList openChildNames() const { return windows_->openChildNames(); }
    WindowManager& windows() const { return *windows_; }

    // The activation rule: re-label and reopen when the language changed.
    void checkLanguage();
    // The tree pane's splitter moved by dx pixels; false when the rule refused it.
    bool moveSplitter(int dx);
    int treePaneWidth() const;

    // Components, for the tests. Menu actions are found by their entry's object name.
    QAction* menuAction(const QString& objectName) const;
    QAction* toolbarAction(CommandId id) const;
    QTreeWidget* tree() const { return treeView_; }
    QMdiArea* mdiArea() const { return mdi_; }
    QLabel* statusPanel(int n) const; // 1..3
    QString dataFileFilterText() const { return filter_; }
    // The engine of the transfer running now: the read before a write while it runs.
    link::LinkEngine* linkEngine() const;
    ProgressDialog* progressWindow() const;
    // Write to Group of Radios, while it is open.
    GroupWriteWindow* groupWriteWindow() const { return groupWriteWindow_; }
    QTimer* waitSaveDataTimer() const { return waitSaveDataTimer_; }
    const DocumentHistory& history() const { return history_; }
    // Records what the user changed since the last step as one step; the frame does this by
    // itself once the event that made the change has been handled.
    void recordChange(bool typed = false, const char* action = nullptr);

    // Opens the data file at `path` as Open does (unsaved changes are settled first); the File
    // menu's recent documents and a file dropped on the window come here.
    bool openDocumentAt(const QString& path);
    // Imports the channel CSV file at `path` as File → Import Channels does once its dialog
    // has named the file: the preview first, then one step. True when the import was applied.
    bool importChannelsFile(const QString& path);
    // The File menu's recent documents, newest first, and the entry of the n-th (0..7).
    QStringList recentDocuments() const { return recentDocuments_; }
    QAction* recentDocumentAction(int index) const;

    // Opens a backup's data file as a new, untitled document (unsaved changes are settled
    // first, as Open does): Save asks where it goes.
    bool openBackup(const std::string& dataPath);

    // Settles unsaved changes before the document is dropped: nothing to settle, or the user
    // saved or chose to discard them. False: the user cancelled, or the save failed.
    bool unsavedChangesSettled();

    // DocumentFrame
    void closeAllChildWindows() override;
    void relabel() override;
    void openChannelWindow() override;
    void setTitle(const std::string& title) override;
    void cascade() override;

    // WindowHooks
    bool isOpen(std::string_view objectName) const override;
    void channelRowChanged(int channelNumber) override;
    void showAllFrequencies() override;
    void channelsReplaced() override;
    void refreshChannelDetail() override;
    void reshowScanChannels() override;
    void documentReplaced() override;
    void namedChangeBegins(const char* menuEntry) override;
    void namedChangeEnds() override;
    void channelOperationsChanged() override;

    void showPortPanel();
    // The program has checked the stored port against the ports there are.
    void storedPortChecked();

  signals:
    void documentReplacedSignal();

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    static const Command& command(CommandId id);

    void buildMenus();
    void buildToolbar();
    void buildTreePane();
    void buildStatusBar();
    void buildRecentDocumentEntries();
    void showRecentDocuments();
    void rememberDocument();
    void openRecentDocument(int index);
    void rebuildTree();
    void refreshCommandStates();
    void setTreePaneVisible(bool visible);
    void showModifiedMarker();
    void refreshHistoryActions();
    // A change may follow the input event being handled: record it once the event is done.
    void recordAfterInput(QObject* watched, bool typed);
    void recordPendingChange();
    void startHistory();
    // The feature flags and the window placement, however the program ends.
    void storeStateForExit();

    // Command handlers.
    template <WindowId id> void open() { windows_->showOrFocus(id); }
    void fileNew();
    void newDocument();
    void fileOpenCommand();
    void fileSaveCommand();
    void fileSaveAsCommand();
    void printWindow();
    void exitProgram();
    void undo();
    void redo();
    void showHistoryStep(bool modelChanged);
    void modelInformation();
    void batchChannelEdit();
    void readFromRadio();
    void writeToRadio();
    void deferredWrite();
    void readLocalMessage();
    void groupWrite();
    void readRadioInformation();
    void importChannels();
    void exportChannels();
    void exportPdf();
    void password();
    void portSettings();
    void language();
    void testData();
    void toggleTree();
    void toggleToolbar();
    void toggleStatusBar();
    void tileHorizontally();
    void tileVertically();
    void about();
    // The channel table's operations (its Operation values) on the table, opened if need be.
    template <int op> void tableOperation() { runTableOperation(op); }
    void runTableOperation(int op);
    void toggleClassicTable();
    bool linkReady();
    // A transfer runs, or a write waits for the user to see what it will change.
    bool linkBusy() const;
    void compareWith();
    // The open Compare With window shows the compared file against the document as it is now,
    // in the current language: after every step the history records or takes back, and on a
    // change of language.
    void refreshComparison();
    void showRadioInformation();
    void afterRead();
    void showBackups();
    void keepBackup(BackupKind kind);
    // The same for a context of its own (one radio of a group write).
    void keepBackupOf(BackupKind kind, const AppContext& transferred);

    // Write to Radio with "show what will change" on: the radio is read into a scratch
    // document by an engine of its own, the differences are shown, and Write runs the
    // ordinary write on the frame's engine.
    void startWritePreview();
    void finishWritePreview(bool readSucceeded);
    void rebuildLinkEngine();
    // The progress window's Cancel; false when the transfer cannot be cancelled now.
    bool cancelTransfer();

    AppContext& ctx_;
    QPointer<GroupWriteWindow> groupWriteWindow_;
    // The file of File > Compare With while its window is open.
    struct ComparedFile {
        AppContext document; // it has no windows of its own
        QString fileName;
    };
    QPointer<CompareWindow> compareWindow_;
    std::unique_ptr<ComparedFile> compared_;
    WindowHooks* previousWindows_ = nullptr;
    FrameServices services_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<link::LinkEngine> engine_;
    std::unique_ptr<WritePreview> preview_;
    TestDataWindowState testDataState_;

    std::array<QAction*, static_cast<std::size_t>(CommandId::Count)> menuActions_{};
    std::array<QAction*, static_cast<std::size_t>(CommandId::Count)> toolbarActions_{};
    QList<QAction*> menuBarActions_;
    QStringList recentDocuments_;
    std::array<QAction*, kRecentDocumentCount> recentActions_{};
    QAction* recentSeparator_ = nullptr;
    QToolBar* mainToolBar_ = nullptr;
    QWidget* treePane_ = nullptr;
    QToolBar* treePaneTools_ = nullptr;
    QLabel* treePaneTitle_ = nullptr;
    QFrame* treeFrame_ = nullptr;
    QTreeWidget* treeView_ = nullptr;
    SplitterBar* splitter_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    WindowManager* windows_ = nullptr;
    LinkPresenter* presenter_ = nullptr;
    std::array<QLabel*, 3> panels_{};
    QTimer* waitSaveDataTimer_ = nullptr;
    QTimer* modifiedCheck_ = nullptr;
    QString filter_;
    std::string title_;
    bool movingTree_ = false;
    bool shownOnce_ = false;
    bool channelWindowPending_ = false; // waits for the frame's first paint
    bool storedPortChecked_ = false;
    bool exitSettled_ = false; // unsaved changes were settled when the session ended
    DocumentHistory history_;
    // The menu entry of the command running now: it names the step its change makes.
    const char* runningAction_ = nullptr;
    // The names the running action had before each named change still going on.
    std::vector<const char*> namedChangesOuter_;
    // A change check waits for the event loop at this level (a modal window's loop is
    // deeper): a message box in the middle of a commit must not split it in two steps.
    std::optional<int> pendingCheckLevel_;
    bool checkPosted_ = false;
    bool pendingTyped_ = false;    // every input since the last check typed a character
    QString inputWindow_;          // the window the last input went to, by object name
    bool documentStarted_ = false; // New or Open loaded a document
    QString importPath_;           // a file to import without asking (a drop)
    bool importApplied_ = false;   // the last import reached the document
    friend class SplitterBar;
};

} // namespace vuvaruv
