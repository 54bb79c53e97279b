/*
 * The main window: menus, toolbar, a tree pane with a draggable bar, a status bar and an MDI area
 * of child editor windows. Menu, toolbar and tree clicks are routed by name through command,
 * toolbarClicked and treeClicked to FrmMain's handlers or to showOrFocus, which builds child
 * windows from factories held in a static map by object name. While the frame lives it stands in
 * ctx_.windows, restored by the destructor. Radio transfers run through a LinkEngine, created only
 * when a port and link timers are supplied, which calls back for progress, passwords and decoded
 * data. A write first stores editors' pending input, then starts after a short single-shot delay.
 */
#include "app/frm_main.h"

#include "widgets/editor_window.h"

#include "app/frm_about.h"
#include "app/frm_com_set.h"
#include "app/frm_emg.h"
#include "app/frm_model_info.h"
#include "app/frm_pass_word.h"
#include "app/frm_progress.h"
#include "app/frm_set_language.h"
#include "app/icons.h"
#include "app/placement.h"
#include "app/qt_dialogs.h"
#include "link/link_engine.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "shell/settings_files.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace vuvaruv {

// CommandMove: the bar between the tree pane and the child windows.
class SplitterBar : public QFrame {
  public:
    // Dragging resizes the tree pane through FrmMain::moveSplitter; the frame's moveTree flag
    // marks a drag in progress between press and release.
    explicit SplitterBar(FrmMain* frame) : QFrame(frame), frame_(frame) {
        setObjectName(QStringLiteral("CommandMove"));
        setCursor(Qt::SplitHCursor);
        setFixedWidth(5);
        setFrameShape(QFrame::VLine);
        setFrameShadow(QFrame::Raised);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        frame_->moveTree = true;
        lastX_ = e->globalPosition().toPoint().x();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!frame_->moveTree) return;
        int x = e->globalPosition().toPoint().x();
        // lastX_ moves only when the width change was accepted. Example: lastX_ 500, pointer at
        // 490 refused as too narrow; lastX_ stays 500, so the pane grows again only after the
        // pointer passes 500.
        if (frame_->moveSplitter(x - lastX_)) lastX_ = x;
    }
    void mouseReleaseEvent(QMouseEvent*) override { frame_->moveTree = false; }

  private:
    FrmMain* frame_;
    int lastX_ = 0;
};

namespace {

// The windows the menus open, with or without their editor yet.
std::map<QString, FrmMain::WindowFactory>& factories() {
    // Function-local statics exist before the first registration and are shared by every FrmMain.
    static std::map<QString, FrmMain::WindowFactory> f;
    return f;
}
std::map<QString, FrmMain::WindowValidator>& validators() {
    static std::map<QString, FrmMain::WindowValidator> v;
    return v;
}

// Editors that arrive later: until their factory is registered the menu opens an empty
// window carrying their name.
const char* const kEditorWindows[] = {"frmCommChInfo", "FrmOptFeatures", "FrmKeyAssignm",
                                      "FrmScanInfo",   "FrmDTMF",        "FrmFleetSync",
                                      "FrmEmbMsg"};

const char* menuEntryOfWindow(const QString& name) {
    // Editor window name to the menu entry whose caption titles its empty window; any other name
    // gives nullptr, and showOrFocus then opens nothing for it.
    static const std::pair<const char*, const char*> kMap[] = {
        {"frmCommChInfo", "mnuChannelInfo"},
        {"FrmOptFeatures", "mnuOptFeature"},
        {"FrmKeyAssignm", "mnuKeyAssignm"},
        {"FrmScanInfo", "mnuScanInfo"},
        {"FrmDTMF", "mnuDTMF"},
        {"FrmFleetSync", "mnuFleetSync"},
        {"FrmEmbMsg", "mnuEmbeddedMsg"},
    };
    for (const auto& [w, m] : kMap)
        if (name == QLatin1String(w)) return m;
    return nullptr;
}

// Tree pane limits in twips: 300 is 20 px and 3600 is 240 px at 96 dpi.
constexpr int kMinTreePaneTwips = 300;
constexpr int kDefaultTreePaneTwips = 3600;
constexpr int kWaitSaveDataMs = 100;

// Falls back to 96 dpi while the widget has no screen.
double dpiX(const QWidget* w) {
    return w->screen() ? w->screen()->logicalDotsPerInch() : 96.0;
}

bool isShownInMode(Shown s, bool testMode) {
    // TestDataOnly items appear only while the context is in test mode.
    return s == Shown::Yes || (s == Shown::TestDataOnly && testMode);
}

} // namespace

void FrmMain::registerWindow(const QString& objectName, WindowFactory factory,
                             WindowValidator validate) {
    // An empty factory or validator removes the earlier registration for that name, so each call
    // replaces both.
    if (factory)
        factories()[objectName] = std::move(factory);
    else
        factories().erase(objectName);
    if (validate)
        validators()[objectName] = std::move(validate);
    else
        validators().erase(objectName);
}

FrmMain::FrmMain(AppContext& ctx, FrameServices services, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), services_(services) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(drawnIcon(QStringLiteral("radio")));
    // Without supplied file dialogs the frame makes its own, owned by ownDialogs_, so the file
    // commands always have one.
    if (!services_.fileDialogs) {
        ownDialogs_ = std::make_unique<QtFileDialogs>(this);
        services_.fileDialogs = ownDialogs_.get();
    }
    // The earlier value is kept so the destructor can put it back, which it does only if ctx still
    // points at this frame.
    previousWindows_ = ctx_.windows;
    ctx_.windows = this;

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setBackground(QColor(160, 168, 180));

    buildMenus();
    buildToolbar();
    buildTreePane();
    buildStatusBar();

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Left to right: tree pane, splitter bar, then the MDI area, which alone takes the spare width
    // (stretch 1).
    row->addWidget(Picture1);
    CommandMove = new SplitterBar(this);
    row->addWidget(CommandMove);
    row->addWidget(mdi_, 1);
    setCentralWidget(central);

    WaitSaveDataTimer = new QTimer(this);
    WaitSaveDataTimer->setObjectName(QStringLiteral("WaitSaveDataTimer"));
    // Single shot of 100 ms between writeToRadio and deferredWrite, giving the stores started in
    // writeToRadio time to run before the transfer begins.
    WaitSaveDataTimer->setSingleShot(true);
    WaitSaveDataTimer->setInterval(kWaitSaveDataMs);
    connect(WaitSaveDataTimer, &QTimer::timeout, this, &FrmMain::deferredWrite);
    WaitTimer = new QTimer(this);
    WaitTimer->setObjectName(QStringLiteral("WaitTimer"));

    // Without a port or link timers there is no engine, and every radio command reports
    // CannotOpenPort through linkReady.
    if (services_.port && services_.linkTimers)
        engine_ =
            std::make_unique<link::LinkEngine>(ctx_, *services_.port, *services_.linkTimers, *this);
}

FrmMain::~FrmMain() {
    // The engine goes first, while the frame it reports to still exists.
    engine_.reset();
    if (ctx_.windows == this) ctx_.windows = previousWindows_;
}

// ---- Building ----

void FrmMain::buildMenus() {
    // Menus by name so later entries find their parent; a parent must come before its children in
    // menuEntries, or menus.at throws.
    std::map<std::string, QMenu*> menus;
    for (const MenuEntry& e : menuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        // An empty parent marks a top-level menu; its menuAction is registered under the same name
        // so relabel and loadWindow reach it too.
        if (*e.parent == '\0') {
            QMenu* m = menuBar()->addMenu(QString());
            m->setObjectName(name);
            menus[e.name] = m;
            m->menuAction()->setObjectName(name);
            menuActions_.insert(name, m->menuAction());
            continue;
        }
        QMenu* parentMenu = menus.at(e.parent);
        // A "-" entry is a separator and gets no action.
        if (name == QLatin1String("-")) {
            parentMenu->addSeparator();
            continue;
        }
        QAction* a = parentMenu->addAction(QString());
        a->setObjectName(name);
        menuActions_.insert(name, a);
        // Each action sends its own name to command.
        connect(a, &QAction::triggered, this, [this, name] { command(name); });
    }
    // These three start checked because the tree pane, toolbar and status bar start shown.
    for (const char* checkable : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        QAction* a = menuActions_.value(QString::fromLatin1(checkable));
        a->setCheckable(true);
        a->setChecked(true);
    }
    menuActions_.value(QStringLiteral("mnuFileNew"))->setShortcut(QKeySequence::New);
    menuActions_.value(QStringLiteral("mnuFileOpen"))->setShortcut(QKeySequence::Open);
    menuActions_.value(QStringLiteral("mnuFileSave"))->setShortcut(QKeySequence::Save);
}

void FrmMain::buildToolbar() {
    tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setIconSize(QSize(24, 24));
    for (const ToolbarButton& b : toolbarButtons()) {
        // An empty key is a separator.
        if (*b.key == '\0') {
            tbToolBar->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        QAction* a = tbToolBar->addAction(drawnIcon(key), QString());
        a->setObjectName(key);
        // Only Shown::Yes buttons are visible; unlike menu entries, loadWindow does not set their
        // visibility again for test mode.
        a->setVisible(b.shown == Shown::Yes);
        toolbarActions_.insert(key, a);
        connect(a, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }
}

void FrmMain::buildTreePane() {
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* pane = new QVBoxLayout(Picture1);
    pane->setContentsMargins(2, 2, 2, 2);
    pane->setSpacing(2);
    auto* head = new QHBoxLayout;
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Toolbar1 = new QToolBar(Picture1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(12, 12));
    // The pane head's one action hides the pane; the same key names its icon and object.
    QAction* hide = Toolbar1->addAction(drawnIcon(QStringLiteral("删除")), QString());
    hide->setObjectName(QStringLiteral("删除"));
    connect(hide, &QAction::triggered, this, [this] { setTreePaneVisible(false); });
    head->addWidget(Label1, 1);
    head->addWidget(Toolbar1);
    pane->addLayout(head);
    Frame1 = new QFrame(Picture1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(Frame1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIconSize(QSize(18, 18));
    frameLayout->addWidget(TreeView1);
    pane->addWidget(Frame1, 1);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // Each item's key sits in UserRole; treeClicked turns it into a menu command or window
        // name.
        treeClicked(item->data(0, Qt::UserRole).toString());
    });
    // Starting width 3600 twips, converted at the screen's DPI.
    Picture1->setFixedWidth(twipsToPixels(kDefaultTreePaneTwips, dpiX(this)));
}

void FrmMain::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    for (int i = 0; i < 3; ++i) {
        // Panel1 takes the spare width; Panel2 shows model and band, Panel3 the port.
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setContentsMargins(6, 0, 6, 0);
        statusBar()->addPermanentWidget(panels_[i], i == 0 ? 1 : 0);
    }
}

void FrmMain::rebuildTree() {
    // Rebuilt from scratch: a root keyed "N0" titled with the model name, then one child per tree
    // node shown in the current mode, captioned in the current language.
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, QStringList(qs(ctx_.model.modelName)));
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    root->setIcon(0, drawnIcon(QStringLiteral("root")));
    for (const TreeNode& n : treeNodes()) {
        if (!isShownInMode(n.shown, ctx_.testMode)) continue;
        auto* item = new QTreeWidgetItem(
            root, QStringList(qs(withoutAmpersands(menuCaption(n.menuEntry, ctx_.languageIndex)))));
        item->setData(0, Qt::UserRole, QString::fromLatin1(n.key));
        item->setIcon(0, drawnIcon(QStringLiteral("editor")));
    }
    root->setExpanded(true);
}

QLabel* FrmMain::statusPanel(int n) const {
    // Numbered 1 to 3 as Panel1 to Panel3; any other number gives nullptr.
    return n >= 1 && n <= 3 ? panels_[n - 1] : nullptr;
}

// ---- Loading and labelling ----

void FrmMain::loadWindow() {
    // Order matters: placement first, then menu visibility for test mode, then captions, then a
    // new document.
    moveTree = false;
    if (services_.placementStore) restorePlacement(*this, *services_.placementStore);
    for (const MenuEntry& e : menuEntries())
        if (QAction* a = menuActions_.value(QString::fromLatin1(e.name)))
            a->setVisible(isShownInMode(e.shown, ctx_.testMode));
    relabel();
    loadNewDocument(ctx_, *this);
}

void FrmMain::relabel() {
    const int lang = ctx_.languageIndex;
    for (const MenuEntry& e : menuEntries())
        if (QAction* a = menuActions_.value(QString::fromLatin1(e.name)))
            a->setText(qs(text(e.caption, lang)));
    for (const ToolbarButton& b : toolbarButtons())
        if (QAction* a = toolbarActions_.value(QString::fromUtf8(b.key)))
            a->setToolTip(qs(withoutAmpersands(menuCaption(b.menuEntry, lang))));
    // The pane head's only action takes the tree-view menu caption as its tooltip.
    Toolbar1->actions().value(0)->setToolTip(
        qs(withoutAmpersands(menuCaption("mnuTreeView", lang))));
    filter_ = qtFilter(dataFileFilter(lang));
    useQtTranslations(lang);
    // Model name followed by the band in brackets, such as "Name[band]".
    panels_[1]->setText(qs(ctx_.model.modelName + "[" + ctx_.model.bandText + "]"));
    showPortPanel();
    Label1->setText(qs(ctx_.model.modelName));
    setTitle(vuvaruv::windowTitle(ctx_));
    // The tree is rebuilt because its captions depend on the language.
    rebuildTree();
}

void FrmMain::showPortPanel() {
    panels_[2]->setText(
        qs(caption(Cap::Port, ctx_.languageIndex) + std::to_string(ctx_.install.comPort)));
}

void FrmMain::setTitle(const std::string& title) {
    setWindowTitle(qs(title));
}

void FrmMain::checkLanguage() {
    // Runs only when the language differs from the one last shown; child windows are then closed
    // and the channel window reopened so they are built in the new language.
    if (ctx_.languageIndex == ctx_.shownLanguageIndex) return;
    ctx_.shownLanguageIndex = ctx_.languageIndex;
    relabel();
    closeAllChildWindows();
    openChannelWindow();
    cascade();
}

bool FrmMain::event(QEvent* e) {
    // Checked on every activation, so a language changed while the frame was inactive takes effect
    // when it is active again.
    if (e->type() == QEvent::WindowActivate) checkLanguage();
    if (e->type() == QEvent::Show && !shownOnce_) {
        shownOnce_ = true;
        // Windows opened while the frame was hidden are laid out again on its first show.
        QTimer::singleShot(0, this, [this] {
            for (QMdiSubWindow* sub : mdi_->subWindowList())
                fitSubWindow(sub);
        });
    }
    return QMainWindow::event(e);
}

void FrmMain::resizeEvent(QResizeEvent* e) {
    WaitTimer->stop();
    // The tree pane may not be wider than the frame's inside.
    if (Picture1->width() > width()) Picture1->setFixedWidth(std::max(1, width() - 10));
    QMainWindow::resizeEvent(e);
}

void FrmMain::closeEvent(QCloseEvent* e) {
    // Closing is refused while a transfer runs; the event is ignored without a message.
    if (engine_ && engine_->busy()) {
        e->ignore();
        return;
    }
    // Placement and feature flags are saved before the child windows close.
    if (services_.placementStore) savePlacement(*this, *services_.placementStore);
    writeFeatureFlags(ctx_.paths, ctx_.flags);
    closeAllChildWindows();
    e->accept();
}

// ---- Tree pane and splitter ----

int FrmMain::treePaneWidth() const {
    return Picture1->width();
}

bool FrmMain::moveSplitter(int dx) {
    const double dpi = dpiX(this);
    const int newWidth = Picture1->width() + dx;
    // Refused when the new width is under 300 twips or wider than the central widget; false tells
    // SplitterBar to keep its last point.
    if (pixelsToTwips(newWidth, dpi) < kMinTreePaneTwips || newWidth > centralWidget()->width())
        return false;
    Picture1->setFixedWidth(newWidth);
    return true;
}

void FrmMain::setTreePaneVisible(bool visible) {
    Picture1->setVisible(visible);
    CommandMove->setVisible(visible);
    // Keeps the menu check in step when the pane's own hide button is used.
    menuActions_.value(QStringLiteral("mnuTreeView"))->setChecked(visible);
}

// ---- Child windows ----

QMdiSubWindow* FrmMain::findSub(const QString& objectName) const {
    // Matches the wrapped widget's object name; the first match wins.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName) return sub;
    return nullptr;
}

QWidget* FrmMain::childWindow(const QString& objectName) const {
    QMdiSubWindow* sub = findSub(objectName);
    return sub ? sub->widget() : nullptr;
}

QStringList FrmMain::openChildNames() const {
    QStringList names;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget()) names << sub->widget()->objectName();
    return names;
}

QWidget* FrmMain::showOrFocus(const QString& objectName) {
    // An open window is restored from minimised, activated and raised; no second instance is made.
    if (QMdiSubWindow* sub = findSub(objectName)) {
        if (sub->isMinimized()) sub->showNormal();
        mdi_->setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }
    QWidget* w = nullptr;
    // Lookup order: registered factory, then the built-in FrmEMG, then an empty window for a known
    // editor name; any other name returns nullptr.
    auto f = factories().find(objectName);
    if (f != factories().end()) {
        w = f->second(ctx_, *this);
    } else if (objectName == QLatin1String("FrmEMG")) {
        w = new FrmEMG(ctx_);
    } else if (const char* entry = menuEntryOfWindow(objectName)) {
        // An editor still to come: an empty window with its name and caption.
        w = new QWidget;
        w->setObjectName(objectName);
        w->setWindowTitle(qs(withoutAmpersands(menuCaption(entry, ctx_.languageIndex))));
        w->resize(480, 320);
    }
    if (!w) return nullptr;
    // Both the widget and its subwindow are deleted on close.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // While a child window is maximised the new one opens maximised over it, as the area does
    // by itself; cascading would throw the maximised window out of that state.
    bool anyMaximised = false;
    for (QMdiSubWindow* open : mdi_->subWindowList())
        anyMaximised = anyMaximised || open->isMaximized();
    // WA_Resized is set only when the widget was given a size, such as the empty window's 480 by
    // 320.
    const bool sized = w->testAttribute(Qt::WA_Resized);
    const QSize wanted = w->size();
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that chose no size of its own gets most of the frame.
    if (!sized) {
        // Before the frame is first laid out the area is not yet its final size.
        QSize area = mdi_->isVisible() ? mdi_->viewport()->size()
                                       : QSize(width() - Picture1->width() - 10, height() - 120);
        // Three quarters of the area, at least the size hint: an 800 by 600 area with a 300 by 200
        // hint gives 600 by 450.
        sub->resize(std::max(sub->sizeHint().width(), area.width() * 3 / 4),
                    std::max(sub->sizeHint().height(), area.height() * 3 / 4));
    }
    sub->setWindowIcon(drawnIcon(QStringLiteral("editor")));
    sub->show();
    if (sized) {
        // The child window takes the size the window chose for itself, frame added, once
        // both are laid out.
        sub->setProperty("chosenSize", wanted);
        QPointer<QMdiSubWindow> guard(sub);
        QTimer::singleShot(0, this, [this, guard] {
            if (guard) fitSubWindow(guard);
        });
    }
    // Cascading lays out every child window, the new one included.
    if (!anyMaximised) cascade();
    mdi_->setActiveSubWindow(sub);
    return w;
}

void FrmMain::fitSubWindow(QMdiSubWindow* sub) {
    const QSize chosen = sub->property("chosenSize").toSize();
    // Windows without a chosen size, without a widget, or maximised or minimised are left alone.
    if (!chosen.isValid() || !sub->widget() || sub->isMaximized() || sub->isMinimized()) return;
    // Adds the frame's border to the chosen size: chosen 480 by 320 in a frame 8 by 30 larger
    // gives 488 by 350.
    sub->resize(chosen + (sub->size() - sub->widget()->size()));
}

void FrmMain::closeAllChildWindows() {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        // Deleting in the loop is possible because subWindowList returned its own list.
        sub->close();
        // Gone at once, so that "is it open" is answered truly right after.
        delete sub;
    }
}

void FrmMain::openChannelWindow() {
    // Until the channel table's factory is registered the frame opens no child window.
    if (factories().count(QStringLiteral("frmCommChInfo")))
        showOrFocus(QStringLiteral("frmCommChInfo"));
}

void FrmMain::cascade() {
    mdi_->cascadeSubWindows();
}

bool FrmMain::isOpen(std::string_view objectName) const {
    const QString name = QString::fromUtf8(objectName.data(), qsizetype(objectName.size()));
    // True for the frame's own name, an open child window, or any visible top-level widget with
    // that name, such as a modal dialog.
    if (name == QObject::objectName() || findSub(name)) return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return true;
    return false;
}

namespace {

// The open window as an editor, or nullptr.
EditorWindow* editorOf(QWidget* w) {
    // Null for a missing window or one that is not an EditorWindow.
    return w ? qobject_cast<EditorWindow*>(w) : nullptr;
}

} // namespace

void FrmMain::channelRowChanged(int channelNumber) {
    // Each of these notifications reaches only the named window, and only when it is open as an
    // EditorWindow; otherwise nothing happens.
    if (EditorWindow* e = editorOf(childWindow(QStringLiteral("frmCommChInfo"))))
        e->channelRowChanged(channelNumber);
}

void FrmMain::showAllFrequencies() {
    if (EditorWindow* e = editorOf(childWindow(QStringLiteral("frmCommChInfo"))))
        e->showAllChannels();
}

void FrmMain::channelsReplaced() {
    if (EditorWindow* e = editorOf(childWindow(QStringLiteral("frmCommChInfo"))))
        e->channelsReplaced();
}

// The detail editor follows the channel selected in the table.
void FrmMain::refreshChannelDetail() {
    if (EditorWindow* e = editorOf(childWindow(QStringLiteral("FrmCHInfoEdit"))))
        e->selectedChannelChanged();
}

void FrmMain::reshowScanChannels() {
    if (EditorWindow* e = editorOf(childWindow(QStringLiteral("FrmScanInfo"))))
        e->scanChannelsChanged();
}

void FrmMain::documentReplaced() {
    // Every open editor hears first, then documentReplacedSignal is emitted.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (EditorWindow* e = editorOf(sub->widget())) e->documentReplaced();
    emit documentReplacedSignal();
}

// ---- Routing ----

void FrmMain::command(const QString& menuEntry) {
    using Handler = void (FrmMain::*)();
    // clang-format off
    static const std::pair<const char*, Handler> kCommands[] = {
        {"mnuFileNew",              &FrmMain::fileNew},
        {"mnuFileOpen",             &FrmMain::fileOpenCmd},
        {"mnuFileSave",             &FrmMain::fileSaveCmd},
        {"mnuFileSaveAs",           &FrmMain::fileSaveAsCmd},
        {"mnuFilePrint",            &FrmMain::printWindow},
        {"mnuModelInfo",            &FrmMain::modelInfo},
        {"mnuEMG",                  &FrmMain::readEmbeddedInfo},
        {"mnuRadioInfo",            &FrmMain::readRadioInfo},
        {"mnuTestData",             &FrmMain::testData},
        {"mnuReadFromRadio",        &FrmMain::readFromRadio},
        {"mnuWriteToRadio",         &FrmMain::writeToRadio},
        {"MnuProPassWord",          &FrmMain::passwordCmd},
        {"mnuComm",                 &FrmMain::comSet},
        {"mnuLanguage",             &FrmMain::setLanguage},
        {"mnuTreeView",             &FrmMain::toggleTree},
        {"mnuViewToolbar",          &FrmMain::toggleToolbar},
        {"mnuViewStatusBar",        &FrmMain::toggleStatusBar},
        {"mnuWindowCascade",        &FrmMain::cascade},
        {"mnuWindowTileHorizontal", &FrmMain::tileHorizontal},
        {"mnuWindowTileVertical",   &FrmMain::tileVertical},
        {"mnuCloseAll",             &FrmMain::closeAllChildWindows},
        {"mnuHelpAbout",            &FrmMain::about},
    };
    // Entries that open an editor window by show-or-focus.
    static const std::pair<const char*, const char*> kEditors[] = {
        {"mnuChannelInfo", "frmCommChInfo"},
        {"mnuOptFeature",  "FrmOptFeatures"},
        {"mnuKeyAssignm",  "FrmKeyAssignm"},
        {"mnuScanInfo",    "FrmScanInfo"},
        {"mnuDTMF",        "FrmDTMF"},
        {"mnuFleetSync",   "FrmFleetSync"},
        {"mnuEmbeddedMsg", "FrmEmbMsg"},
    };
    // clang-format on
    if (menuEntry == QLatin1String("mnuFileExit")) {
        // Exit and Batch are handled before the tables; names in neither table do nothing.
        close();
        return;
    }
    if (menuEntry == QLatin1String("MnuBatch")) {
        openModal(QStringLiteral("FrmCHBatch"));
        return;
    }
    for (const auto& [name, handler] : kCommands)
        if (menuEntry == QLatin1String(name)) {
            (this->*handler)();
            return;
        }
    for (const auto& [name, window] : kEditors)
        if (menuEntry == QLatin1String(name)) {
            showOrFocus(QString::fromLatin1(window));
            return;
        }
    // Hidden entries without an action (group write, test mode, help topics, ...).
}

void FrmMain::toolbarClicked(const QString& key) {
    // The first key runs fileNewNoQuestion, which loads a new document without the question the
    // menu's fileNew asks.
    if (key == QStringLiteral("新建"))
        fileNewNoQuestion();
    else if (key == QStringLiteral("打开"))
        fileOpenCmd();
    else if (key == QStringLiteral("保存"))
        fileSaveCmd();
    else if (key == QStringLiteral("打印"))
        printWindow();
    else if (key == QLatin1String("ReadRadio"))
        readFromRadio();
    else if (key == QLatin1String("CommSet"))
        comSet();
    else if (key == QLatin1String("WriteRadio"))
        writeToRadio();
    else if (key == QLatin1String("About"))
        about();
}

void FrmMain::treeClicked(const QString& key) {
    const QString target = qs(treeKeyTarget(ss(key)));
    // An empty target is ignored; one starting with "mnu" runs as a menu command, any other is
    // opened as a window.
    if (target.isEmpty()) return;
    if (target.startsWith(QLatin1String("mnu")))
        command(target);
    else
        showOrFocus(target);
}

// ---- Commands ----

void FrmMain::openModal(const QString& objectName) {
    // The batch editor and the like are modal; they open once their factory is registered.
    auto f = factories().find(objectName);
    // An unregistered modal window opens nothing.
    if (f == factories().end()) return;
    QWidget* w = f->second(ctx_, *this);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // A QDialog keeps its own window flags and runs exec, blocking here; any other widget becomes
    // an application-modal dialog window and show returns at once.
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->setParent(this, d->windowFlags());
        d->exec();
        return;
    }
    w->setParent(this, Qt::Dialog);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
}

void FrmMain::fileNew() {
    // Goes through the question, unlike fileNewNoQuestion.
    fileNewAsked(ctx_, *this);
}
void FrmMain::fileNewNoQuestion() {
    loadNewDocument(ctx_, *this);
}
void FrmMain::fileOpenCmd() {
    fileOpen(ctx_, *this, *services_.fileDialogs);
}
void FrmMain::fileSaveCmd() {
    fileSave(ctx_, *this, *services_.fileDialogs);
}
void FrmMain::fileSaveAsCmd() {
    fileSaveAs(ctx_, *this, *services_.fileDialogs);
}

void FrmMain::printWindow() {
    // Dialogs on the stack: exec blocks until they close, and they are destroyed on return.
    FrmPrint w(this);
    w.exec();
}

void FrmMain::modelInfo() {
    FrmModelInfo w(ctx_, *this, this);
    w.exec();
}

void FrmMain::about() {
    FrmAbout w(ctx_, this);
    w.exec();
}

void FrmMain::passwordCmd() {
    FrmPassWord w(ctx_.languageIndex, ctx_.enteredPassword, this);
    // The typed password replaces the entered one only on accept; the dialog starts from the
    // current one.
    if (w.exec() == QDialog::Accepted) ctx_.enteredPassword = w.typedPassword();
}

void FrmMain::comSet() {
    std::function<std::vector<int>()> lister;
    // A lister exists only with a port, so without one FrmComSet offers its fixed list.
    if (services_.port) lister = [port = services_.port] { return port->listPorts(); };
    FrmComSet w(ctx_, lister, this);
    // The port panel is refreshed only when the choice was accepted.
    if (w.exec() == QDialog::Accepted) showPortPanel();
}

void FrmMain::setLanguage() {
    FrmSetLanguage w(ctx_, this);
    w.exec();
    // The frame is active again once the modal window has gone.
    checkLanguage();
}

void FrmMain::testData() {
    // testDataState_ lives in the frame, so it carries over between openings.
    FrmTestData w(ctx_, testDataState_, *services_.fileDialogs, this);
    w.exec();
}

void FrmMain::toggleTree() {
    setTreePaneVisible(menuActions_.value(QStringLiteral("mnuTreeView"))->isChecked());
}

void FrmMain::toggleToolbar() {
    tbToolBar->setVisible(menuActions_.value(QStringLiteral("mnuViewToolbar"))->isChecked());
}

void FrmMain::toggleStatusBar() {
    statusBar()->setVisible(menuActions_.value(QStringLiteral("mnuViewStatusBar"))->isChecked());
}

void FrmMain::tileHorizontal() {
    mdi_->tileSubWindows();
}
void FrmMain::tileVertical() {
    mdi_->tileSubWindows();
}

// ---- Radio commands ----

bool FrmMain::linkReady() {
    // No engine means no link: a critical message and false.
    if (engine_) return true;
    ctx_.say(Msg::CannotOpenPort, Icon::Critical);
    return false;
}

void FrmMain::readFromRadio() {
    if (!linkReady() || engine_->busy()) return;
    // Child windows close before reading; readDecoded reopens the channel window afterwards.
    closeAllChildWindows();
    engine_->startRead();
}

void FrmMain::writeToRadio() {
    if (!linkReady() || engine_->busy()) return;
    // Input still pending in an editor reaches the record before the image is encoded.
    for (const char* name : {"frmCommChInfo", "FrmCHInfoEdit", "FrmEmbMsg", "FrmOptFeatures"}) {
        // Only these four windows; each open one runs its registered validator or, without one,
        // loses focus so its editingFinished stores the value.
        QWidget* w = childWindow(QString::fromLatin1(name));
        if (!w) continue;
        auto v = validators().find(QString::fromLatin1(name));
        if (v != validators().end())
            v->second(w);
        else if (QWidget* focused = w->focusWidget())
            focused->clearFocus(); // its editingFinished stores the value
    }
    // The transfer itself starts in deferredWrite when the timer fires.
    WaitSaveDataTimer->start();
}

void FrmMain::deferredWrite() {
    WaitSaveDataTimer->stop();
    // Busy is checked again because a transfer may have started during the delay.
    if (engine_ && !engine_->busy()) engine_->startWrite();
}

void FrmMain::readEmbeddedInfo() {
    // The same read as readRadioInfo, with true here and false there.
    if (linkReady() && !engine_->busy()) engine_->startEmbeddedInfoRead(true);
}

void FrmMain::readRadioInfo() {
    if (linkReady() && !engine_->busy()) engine_->startEmbeddedInfoRead(false);
}

// ---- What a transfer shows ----

void FrmMain::showProgress(const std::string& caption) {
    // Only one progress window at a time; an open one is closed first.
    if (progress_) closeProgress();
    progress_ = new FrmProgress(ctx_.languageIndex, qs(caption), this);
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->show();
}

void FrmMain::setProgressCaption(const std::string& caption) {
    if (progress_) progress_->setWindowTitle(qs(caption));
}

void FrmMain::setProgress(int percent) {
    if (progress_) progress_->SetProgressValue(percent);
}

void FrmMain::closeProgress() {
    if (!progress_) return;
    FrmProgress* p = progress_;
    // progress_ is cleared before the close, so calls made during or after it see no window.
    progress_ = nullptr;
    p->setProperty("transferEnded", true);
    p->close();
}

std::optional<std::string> FrmMain::askPassword() {
    // Parented to the progress window when one is open, so it appears over it.
    FrmPassWord w(ctx_.languageIndex, ctx_.enteredPassword,
                  progress_ ? static_cast<QWidget*>(progress_) : this);
    if (w.exec() != QDialog::Accepted) return std::nullopt;
    return w.typedPassword();
}

void FrmMain::portAdopted(int /*port*/) {
    showPortPanel();
}

void FrmMain::readDecoded() {
    // A decoded read rebuilds the view: windows closed, title and captions redone, channel window
    // reopened and cascaded.
    closeAllChildWindows();
    setTitle(vuvaruv::windowTitle(ctx_));
    relabel();
    openChannelWindow();
    cascade();
}

void FrmMain::embeddedInfoDecoded() {
    // showOrFocus builds FrmEMG if it is not open; the cast is null only when no window came back.
    if (auto* emg = qobject_cast<FrmEMG*>(showOrFocus(QStringLiteral("FrmEMG")))) emg->ShowByData();
}

} // namespace vuvaruv
