#pragma once
// frmMain: the multiple-document frame with the menu bar, the toolbar, the tree of editors,
// the status bar and the radio commands.

#include "app/frm_test_data.h"
#include "files/document_flow.h"
#include "link/link_ui.h"
#include "shell/app_context.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QSettings;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vuvaruv {

namespace link {
class LinkEngine;
class LinkTimers;
class SerialPort;
} // namespace link

class FrmProgress;
class SplitterBar;

// What the frame is given from outside; every member may stay empty in tests.
struct FrameServices {
    QSettings* placementStore = nullptr; // the per-user settings store
    FileDialogs* fileDialogs = nullptr;  // default: the Qt file dialogs
    link::SerialPort* port = nullptr;    // no port: the radio commands say so
    link::LinkTimers* linkTimers = nullptr;
};

class FrmMain : public QMainWindow, public WindowHooks, public DocumentFrame, public link::LinkUi {
    Q_OBJECT
  public:
    // Creates a child window by object name; registered by the editors.
    using WindowFactory = std::function<QWidget*(AppContext&, FrmMain&)>;
    // Stores what the window's focused control still holds (before a write to the radio).
    using WindowValidator = std::function<void(QWidget*)>;
    // An empty factory removes the registration.
    static void registerWindow(const QString& objectName, WindowFactory factory,
                               WindowValidator validate = {});

    FrmMain(AppContext& ctx, FrameServices services, QWidget* parent = nullptr);
    ~FrmMain() override;

    // The load step: placement, hidden entries, captions, tree, then a new document.
    void loadWindow();

    // Routing by menu-entry name, toolbar key and tree key.
    void command(const QString& menuEntry);
    void toolbarClicked(const QString& key);
    void treeClicked(const QString& key);

    // Show-or-focus a child window by object name; the window, or nullptr when there is no
    // window of that name.
    QWidget* showOrFocus(const QString& objectName);
    QWidget* childWindow(const QString& objectName) const;
    QStringList openChildNames() const;

    // The activation rule: re-label and reopen when the language changed.
    void checkLanguage();
    // The tree pane's splitter moved by dx pixels; false when the rule refused it.
    bool moveSplitter(int dx);
    int treePaneWidth() const;

    // Components, for the editors and the tests.
    QAction* menuAction(const QString& name) const { return menuActions_.value(name); }
    QAction* toolbarAction(const QString& key) const { return toolbarActions_.value(key); }
    QTreeWidget* tree() const { return TreeView1; }
    QMdiArea* mdiArea() const { return mdi_; }
    QLabel* statusPanel(int n) const; // 1..3
    QString dataFileFilterText() const { return filter_; }
    link::LinkEngine* linkEngine() const { return engine_.get(); }
    FrmProgress* progressWindow() const { return progress_; }
    QTimer* waitSaveDataTimer() const { return WaitSaveDataTimer; }

    // DocumentFrame
    void closeAllChildWindows() override;
    void relabel() override; // Change_Language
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

    // link::LinkUi
    void showProgress(const std::string& caption) override;
    void setProgressCaption(const std::string& caption) override;
    void setProgress(int percent) override;
    void closeProgress() override;
    std::optional<std::string> askPassword() override;
    void portAdopted(int port) override;
    void readDecoded() override;
    void embeddedInfoDecoded() override;

    void showPortPanel();

  signals:
    void documentReplacedSignal();

  protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void buildMenus();
    void buildToolbar();
    void buildTreePane();
    void buildStatusBar();
    void rebuildTree();
    QMdiSubWindow* findSub(const QString& objectName) const;
    void fitSubWindow(QMdiSubWindow* sub);
    void setTreePaneVisible(bool visible);

    // Commands.
    void openModal(const QString& objectName);
    void fileNew();
    void fileNewNoQuestion();
    void fileOpenCmd();
    void fileSaveCmd();
    void fileSaveAsCmd();
    void printWindow();
    void modelInfo();
    void readFromRadio();
    void writeToRadio();
    void deferredWrite();
    void readEmbeddedInfo();
    void readRadioInfo();
    void passwordCmd();
    void comSet();
    void setLanguage();
    void testData();
    void toggleTree();
    void toggleToolbar();
    void toggleStatusBar();
    void tileHorizontal();
    void tileVertical();
    void about();
    bool linkReady();

    AppContext& ctx_;
    WindowHooks* previousWindows_ = nullptr;
    FrameServices services_;
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<MessageSink> ownMessages_;
    std::unique_ptr<link::LinkEngine> engine_;
    TestDataWindowState testDataState_;

    QHash<QString, QAction*> menuActions_;
    QHash<QString, QAction*> toolbarActions_;
    QToolBar* tbToolBar = nullptr;
    QWidget* Picture1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Frame1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    SplitterBar* CommandMove = nullptr;
    QMdiArea* mdi_ = nullptr;
    QLabel* panels_[3] = {nullptr, nullptr, nullptr};
    QTimer* WaitSaveDataTimer = nullptr;
    QTimer* WaitTimer = nullptr;
    FrmProgress* progress_ = nullptr;
    QString filter_;
    bool moveTree = false;
    bool shownOnce_ = false;
    friend class SplitterBar;
};

} // namespace vuvaruv
