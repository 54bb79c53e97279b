#include "app/main_window.h"

#include "app/icons.h"
#include "app/link_presenter.h"
#include "app/placement.h"
#include "app/qt_dialogs.h"
#include "app/radio_information_window.h"
#include "files/data_file.h"
#include "link/link_engine.h"
#include "link/port_list.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "shell/settings_files.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vuvaruv {

// The bar between the tree pane and the child windows.
class SplitterBar : public QFrame {
  public:
    explicit SplitterBar(MainWindow* frame) : QFrame(frame), frame_(frame) {
        setObjectName(QStringLiteral("CommandMove"));
        setCursor(Qt::SplitHCursor);
        setFixedWidth(5);
        setFrameShape(QFrame::VLine);
        setFrameShadow(QFrame::Raised);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        frame_->movingTree_ = true;
        lastX_ = e->globalPosition().toPoint().x();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!frame_->movingTree_) return;
        const int x = e->globalPosition().toPoint().x();
        if (frame_->moveSplitter(x - lastX_)) lastX_ = x;
    }
    void mouseReleaseEvent(QMouseEvent*) override { frame_->movingTree_ = false; }

  private:
    MainWindow* frame_;
    int lastX_ = 0;
};

namespace {

constexpr int kMinTreePaneTwips = 300;
constexpr int kDefaultTreePaneTwips = 3600;
constexpr int kWaitSaveDataMs = 100;
// How often the title's unsaved-changes marker is brought up to date.
constexpr int kModifiedCheckMs = 400;

double dpiX(const QWidget* w) {
    return w->screen() ? w->screen()->logicalDotsPerInch() : 96.0;
}

} // namespace

MainWindow::MainWindow(AppContext& ctx, FrameServices services, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), services_(std::move(services)) {
    setObjectName(objectNameOf(WindowId::Main));
    setWindowIcon(drawnIcon(QStringLiteral("radio")));
    if (!services_.fileDialogs) {
        ownDialogs_ = std::make_unique<QtFileDialogs>(this);
        services_.fileDialogs = ownDialogs_.get();
    }
    previousWindows_ = ctx_.windows;
    ctx_.windows = this;

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    // The channel table's Edit menu entries follow the table opening and closing.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::refreshCommandStates);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setBackground(QColor(160, 168, 180));
    setAcceptDrops(true);
    WindowFactories factories = std::move(services_.windowFactories);
    if (!factories.count(WindowId::RadioInformation))
        factories[WindowId::RadioInformation] = [](AppContext& c, WindowManager&) {
            return new RadioInformationWindow(c);
        };
    windows_ = new WindowManager(ctx_, *this, *mdi_, std::move(factories));

    buildMenus();
    buildRecentDocumentEntries();
    buildToolbar();
    buildTreePane();

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(treePane_);
    splitter_ = new SplitterBar(this);
    row->addWidget(splitter_);
    row->addWidget(mdi_, 1);
    setCentralWidget(central);

    waitSaveDataTimer_ = new QTimer(this);
    waitSaveDataTimer_->setObjectName(QStringLiteral("WaitSaveDataTimer"));
    waitSaveDataTimer_->setSingleShot(true);
    waitSaveDataTimer_->setInterval(kWaitSaveDataMs);
    connect(waitSaveDataTimer_, &QTimer::timeout, this, &MainWindow::deferredWrite);
    modifiedCheck_ = new QTimer(this);
    modifiedCheck_->setInterval(kModifiedCheckMs);
    connect(modifiedCheck_, &QTimer::timeout, this, [this] {
        // A change whose check had to wait for a modal window is recorded here at the latest.
        recordPendingChange();
        showModifiedMarker();
    });
    modifiedCheck_->start();

    presenter_ =
        new LinkPresenter(ctx_, *this,
                          {[this] { afterRead(); }, [this] { showRadioInformation(); },
                           [this] { showPortPanel(); }, [this] { run(CommandId::WriteToRadio); },
                           [this] { refreshCommandStates(); }, [this] { return cancelTransfer(); },
                           [this] {
                               openChannelWindow();
                               cascade();
                           },
                           [this](BackupKind kind) { keepBackup(kind); }});
    rebuildLinkEngine();

    // The rest measures text: while the system's fonts are still being read, the icons of the
    // frame's first sight are drawn.
    QStringList firstIcons{QStringLiteral("删除"), QStringLiteral("root"),
                           QStringLiteral("editor")};
    for (const QAction* a : mainToolBar_->actions())
        if (a->isVisible() && !a->isSeparator()) firstIcons << a->objectName();
    drawIconsNow(firstIcons);
    if (services_.fontsRead) services_.fontsRead();
    buildStatusBar();

    // Every user input may change the document: the frame watches it all to record steps.
    QCoreApplication::instance()->installEventFilter(this);

    // The desktop session may end the program without closing the window: the settings are
    // written then too, after the user settled unsaved changes when the session lets us ask.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& m) {
            if (m.allowsInteraction()) {
                const bool settled = unsavedChangesSettled();
                m.release();
                if (!settled) {
                    m.cancel();
                    return;
                }
                // The session may close the window next: the user has answered already.
                exitSettled_ = true;
            }
            storeStateForExit();
        });
        connect(app, &QCoreApplication::aboutToQuit, this, &MainWindow::storeStateForExit);
    }
}

MainWindow::~MainWindow() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    // The windows close after the frame's state is gone: the Edit menu no longer follows them.
    mdi_->disconnect(this);
    preview_.reset();
    engine_.reset();
    if (ctx_.windows == this) ctx_.windows = previousWindows_;
}

ProgressDialog* MainWindow::progressWindow() const {
    return presenter_->progressWindow();
}

// ---- Building ----

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setContentsMargins(6, 0, 6, 0);
        statusBar()->addPermanentWidget(panels_[i], i == 0 ? 1 : 0);
    }
}

QLabel* MainWindow::statusPanel(int n) const {
    return n >= 1 && n <= 3 ? panels_[static_cast<std::size_t>(n - 1)] : nullptr;
}

void MainWindow::buildTreePane() {
    treePane_ = new QWidget(this);
    treePane_->setObjectName(QStringLiteral("Picture1"));
    auto* pane = new QVBoxLayout(treePane_);
    pane->setContentsMargins(2, 2, 2, 2);
    pane->setSpacing(2);
    auto* head = new QHBoxLayout;
    treePaneTitle_ = new QLabel(treePane_);
    treePaneTitle_->setObjectName(QStringLiteral("Label1"));
    treePaneTools_ = new QToolBar(treePane_);
    treePaneTools_->setObjectName(QStringLiteral("Toolbar1"));
    treePaneTools_->setIconSize(QSize(12, 12));
    QAction* hide = treePaneTools_->addAction(drawnIcon(QStringLiteral("删除")), QString());
    hide->setObjectName(QStringLiteral("删除"));
    connect(hide, &QAction::triggered, this, [this] { setTreePaneVisible(false); });
    head->addWidget(treePaneTitle_, 1);
    head->addWidget(treePaneTools_);
    pane->addLayout(head);
    treeFrame_ = new QFrame(treePane_);
    treeFrame_->setObjectName(QStringLiteral("Frame1"));
    treeFrame_->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(treeFrame_);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    treeView_ = new QTreeWidget(treeFrame_);
    treeView_->setObjectName(QStringLiteral("TreeView1"));
    treeView_->setHeaderHidden(true);
    treeView_->setIconSize(QSize(18, 18));
    frameLayout->addWidget(treeView_);
    pane->addWidget(treeFrame_, 1);
    connect(treeView_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        treeClicked(item->data(0, Qt::UserRole).toString());
    });
    treePane_->setFixedWidth(twipsToPixels(kDefaultTreePaneTwips, dpiX(this)));
}

// ---- Loading, labelling, title ----

void MainWindow::loadWindow() {
    movingTree_ = false;
    if (services_.placementStore) {
        restorePlacement(*this, *services_.placementStore);
        ctx_.classicTableNavigation = readClassicTableNavigation(*services_.placementStore);
        recentDocuments_ = readRecentDocuments(*services_.placementStore);
        showRecentDocuments();
    }
    menuActions_[at(CommandId::ClassicTableNavigation)]->setChecked(ctx_.classicTableNavigation);
    // Loading the new document labels the frame.
    loadNewDocument(ctx_, *this);
    startHistory();
}

// A stored port whose cable is not plugged in stays stored and is shown as not connected.
void MainWindow::showPortPanel() {
    const int n = ctx_.install.comPort;
    // Listing the ports takes long: at the program's start the panel waits for the port check.
    const bool checkPlugged = services_.port && (!services_.programStart || storedPortChecked_);
    const bool missing = checkPlugged && n != 0 && !link::PortExists(*services_.port, n);
    panels_[2]->setText(qs(link::portPanelText(n, missing, ctx_.languageIndex)));
}

void MainWindow::storedPortChecked() {
    storedPortChecked_ = true;
    showPortPanel();
}

void MainWindow::setTitle(const std::string& title) {
    title_ = title;
    // Every open and every save names its document in the title: there it becomes the
    // newest of the recent documents.
    if (!ctx_.doc.untitled) rememberDocument();
    showModifiedMarker();
}

// The title carries Qt's marker ("*") while the document has unsaved changes; an unchanged
// document shows the title alone.
void MainWindow::showModifiedMarker() {
    const bool modified = !documentUnchanged(ctx_);
    QString shown = qs(title_);
    if (modified) shown += QStringLiteral("[*]");
    if (windowTitle() != shown) setWindowTitle(shown);
    setWindowModified(modified);
}

void MainWindow::checkLanguage() {
    if (ctx_.languageIndex == ctx_.shownLanguageIndex) return;
    ctx_.shownLanguageIndex = ctx_.languageIndex;
    relabel();
    closeAllChildWindows();
    openChannelWindow();
    cascade();
}

// ---- History ----

namespace {

// The text box that would take an Undo or Redo key itself: the focused box, or the box of a
// focused spin box or editable list.
QLineEdit* focusedTextBox() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* box = qobject_cast<QLineEdit*>(focus)) return box;
    if (qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QComboBox*>(focus))
        return focus->findChild<QLineEdit*>();
    return nullptr;
}

} // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        recordAfterInput(watched, typed);
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        recordAfterInput(watched, false);
        break;
    case QEvent::ShortcutOverride: {
        // A text box keeps Ctrl+Z for its own typing; once it has none to take back (its
        // value was stored and shown anew), the keys undo the document's last step.
        auto* key = static_cast<QKeyEvent*>(e);
        const bool undoKey = key->matches(QKeySequence::Undo);
        const bool redoKey = key->matches(QKeySequence::Redo) ||
                             key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
        if (undoKey || redoKey)
            if (QLineEdit* box = focusedTextBox(); box && box->window() == window())
                if (undoKey ? !box->isUndoAvailable() : !box->isRedoAvailable()) return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::recordAfterInput(QObject* watched, bool typed) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return;
    const int level = QThread::currentThread()->loopLevel();
    // A message box the change asks through (a deeper loop) does not rename the change.
    if (!pendingCheckLevel_ || level <= *pendingCheckLevel_)
        inputWindow_ = widget->window()->objectName();
    pendingTyped_ = pendingCheckLevel_ ? pendingTyped_ && typed : typed;
    pendingCheckLevel_ = pendingCheckLevel_ ? std::min(*pendingCheckLevel_, level) : level;
    if (checkPosted_) return;
    checkPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        checkPosted_ = false;
        recordPendingChange();
    });
}

void MainWindow::recordPendingChange() {
    if (!pendingCheckLevel_ || QThread::currentThread()->loopLevel() > *pendingCheckLevel_) return;
    pendingCheckLevel_.reset();
    // The batch editor changes many channels at once: its apply is named after it.
    const bool batch = inputWindow_ == objectNameOf(WindowId::BatchChannel);
    recordChange(pendingTyped_, batch ? "MnuBatch" : nullptr);
}

void MainWindow::recordChange(bool typed, const char* action) {
    if (history_.record(ctx_, action ? action : runningAction_, typed)) {
        refreshHistoryActions();
        showModifiedMarker();
        refreshComparison();
    }
}

void MainWindow::startHistory() {
    pendingCheckLevel_.reset();
    history_.start(ctx_);
    refreshHistoryActions();
    refreshComparison();
}

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // Back at work after a session end was cancelled: ask again before closing.
        exitSettled_ = false;
        checkLanguage();
    }
    if (e->type() == QEvent::Show && !shownOnce_) {
        shownOnce_ = true;
        QTimer::singleShot(0, this, [this] { windows_->fitAll(); });
    }
    // The frame's own first paint, not the update request before it: on some platforms that
    // request comes before the window is exposed, and the channel table would then be built
    // before anything of the frame could be seen.
    if (e->type() == QEvent::Paint && channelWindowPending_) {
        const bool handled = QMainWindow::event(e);
        channelWindowPending_ = false;
        QTimer::singleShot(0, this, [this] {
            openChannelWindow();
            cascade();
            windows_->fitAll();
        });
        return handled;
    }
    return QMainWindow::event(e);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    // The tree pane may not be wider than the frame's inside.
    if (treePane_->width() > width()) treePane_->setFixedWidth(std::max(1, width() - 10));
    QMainWindow::resizeEvent(e);
}

void MainWindow::storeStateForExit() {
    if (services_.placementStore) savePlacement(*this, *services_.placementStore);
    writeFeatureFlags(ctx_.paths, ctx_.flags);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // A group write asks first; the frame stays until its radios have ended.
    if (groupWriteWindow_ && groupWriteWindow_->group() && groupWriteWindow_->group()->busy()) {
        groupWriteWindow_->close();
        e->ignore();
        return;
    }
    if (linkBusy() || !(exitSettled_ || unsavedChangesSettled())) {
        e->ignore();
        return;
    }
    storeStateForExit();
    closeAllChildWindows();
    e->accept();
}

bool MainWindow::unsavedChangesSettled() {
    // What an editor still holds in its focused control is part of the document.
    windows_->storePendingInput();
    if (documentUnchanged(ctx_)) return true;
    switch (ctx_.say(Msg::SaveChanges, Icon::Warning, Buttons::YesNoCancel)) {
    case Answer::Yes: {
        // An untitled document goes through the save dialog; a failed or cancelled save
        // keeps everything.
        const bool saved = ctx_.doc.untitled ? fileSaveAs(ctx_, *this, *services_.fileDialogs)
                                             : writeDocument(ctx_, ctx_.doc.documentPath);
        if (saved) setTitle(vuvaruv::windowTitle(ctx_));
        return saved;
    }
    case Answer::No:
        return true;
    default:
        return false;
    }
}

// ---- Tree pane and splitter ----

int MainWindow::treePaneWidth() const {
    return treePane_->width();
}

bool MainWindow::moveSplitter(int dx) {
    const int newWidth = treePane_->width() + dx;
    if (pixelsToTwips(newWidth, dpiX(this)) < kMinTreePaneTwips ||
        newWidth > centralWidget()->width())
        return false;
    treePane_->setFixedWidth(newWidth);
    return true;
}

void MainWindow::setTreePaneVisible(bool visible) {
    treePane_->setVisible(visible);
    splitter_->setVisible(visible);
    menuActions_[static_cast<std::size_t>(CommandId::TreeView)]->setChecked(visible);
}

// ---- Child windows ----

void MainWindow::closeAllChildWindows() {
    channelWindowPending_ = false;
    windows_->closeAll();
}

void MainWindow::openChannelWindow() {
    documentStarted_ = true;
    if (services_.programStart && !shownOnce_) {
        channelWindowPending_ = true;
        return;
    }
    // Without the channel table's factory the frame opens no child window.
    if (windows_->hasFactory(WindowId::ChannelTable)) windows_->showOrFocus(WindowId::ChannelTable);
}

void MainWindow::cascade() {
    windows_->cascade();
}

bool MainWindow::isOpen(std::string_view objectName) const {
    const QString name =
        QString::fromUtf8(objectName.data(), static_cast<qsizetype>(objectName.size()));
    return name == QObject::objectName() || windows_->isOpen(name);
}

void MainWindow::channelRowChanged(int channelNumber) {
    if (EditorWindow* e = windows_->editor(WindowId::ChannelTable))
        e->channelRowChanged(channelNumber);
}

void MainWindow::showAllFrequencies() {
    if (EditorWindow* e = windows_->editor(WindowId::ChannelTable)) e->showAllChannels();
}

void MainWindow::channelsReplaced() {
    if (EditorWindow* e = windows_->editor(WindowId::ChannelTable)) e->channelsReplaced();
}

// The detail editor follows the channel selected in the table.
void MainWindow::refreshChannelDetail() {
    if (EditorWindow* e = windows_->editor(WindowId::ChannelDetail)) e->selectedChannelChanged();
}

void MainWindow::reshowScanChannels() {
    if (EditorWindow* e = windows_->editor(WindowId::ScanSettings)) e->scanChannelsChanged();
}

void MainWindow::documentReplaced() {
    windows_->forEachEditor([](EditorWindow& e) { e.documentReplaced(); });
    emit documentReplacedSignal();
}

// A change made before the named one is a step of its own. The outermost name wins: an Edit
// menu entry running a table operation is one step under the entry's name.
void MainWindow::namedChangeBegins(const char* menuEntry) {
    recordPendingChange();
    recordChange();
    namedChangesOuter_.push_back(runningAction_);
    if (!runningAction_) runningAction_ = menuEntry;
}

void MainWindow::namedChangeEnds() {
    recordChange();
    if (namedChangesOuter_.empty()) return;
    runningAction_ = namedChangesOuter_.back();
    namedChangesOuter_.pop_back();
}

void MainWindow::channelOperationsChanged() {
    refreshCommandStates();
}

void MainWindow::afterRead() {
    // A read replaces the document: one step, which Undo takes back as a whole.
    recordPendingChange();
    history_.record(ctx_, "mnuReadFromRadio");
    refreshHistoryActions();
    closeAllChildWindows();
    relabel();
    openChannelWindow();
    cascade();
}

void MainWindow::showRadioInformation() {
    if (auto* w = qobject_cast<RadioInformationWindow*>(
            windows_->showOrFocus(WindowId::RadioInformation)))
        w->showRadioInformation();
}

// Kept without asking; a backup that cannot be written is said once in the status bar and
// leaves the transfer as it went. The next backup that is kept clears the word.
void MainWindow::keepBackup(BackupKind kind) {
    keepBackupOf(kind, ctx_);
}

void MainWindow::keepBackupOf(BackupKind kind, const AppContext& transferred) {
    if (services_.backupFolder.empty()) return;
    const BackupOutcome kept = keepTransferBackup(services_.backupFolder, kind, transferred);
    panels_[0]->setText(kept.ok ? QString()
                                : qs(caption(Cap::BackupNotKept, ctx_.languageIndex)) +
                                      QDir::toNativeSeparators(
                                          QString::fromStdU16String(kept.failedAt.u16string())));
}

} // namespace vuvaruv
