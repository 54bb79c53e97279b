/*
 * WindowManager keeps the frame's child windows in one QMdiArea and finds each one by its widget's
 * object name. showOrFocus raises a window that is already open under that name; otherwise it
 * builds one from the id's factory, or a placeholder for a listed editor that has no factory, then
 * sizes, shows and cascades it. runModal builds a window outside the area and runs it modally over
 * the host. A size the window chose is stored on its sub-window and applied after a zero-delay
 * timer, or later by fitAll. Editors are reached by casting the child widgets to EditorWindow.
 */
#include "app/window_manager.h"

#include "app/icons.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_placement.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace vuvaruv {
namespace {

// The editors the menus open. Until an editor's factory is given the menu opens an empty
// window with its name and caption, so that the frame works on its own.
struct EditorMenuEntry {
    WindowId id;
    const char* menuEntry;
};
// editorMenuEntry looks up the menu names here. An id that appears neither here nor among the
// factories gets no window.
constexpr EditorMenuEntry kEditors[] = {
    {WindowId::ChannelTable, "mnuChannelInfo"},
    {WindowId::OptionFeatures, "mnuOptFeature"},
    {WindowId::KeyAssignment, "mnuKeyAssignm"},
    {WindowId::ScanSettings, "mnuScanInfo"},
    {WindowId::Dtmf, "mnuDTMF"},
    {WindowId::FleetSync, "mnuFleetSync"},
    {WindowId::EmbeddedMessage, "mnuEmbeddedMsg"},
};

const char* editorMenuEntry(WindowId id) {
    for (const EditorMenuEntry& e : kEditors)
        if (e.id == id) return e.menuEntry;
    return nullptr;
}

// This is the name of the property under which a sub-window keeps the size its widget chose;
// fitSubWindow reads it.
const char* kChosenSize = "chosenSize";

} // namespace

WindowManager::WindowManager(AppContext& ctx, QWidget& host, QMdiArea& area,
                             WindowFactories factories)
    : QObject(&host), ctx_(ctx), host_(host), area_(area), factories_(std::move(factories)) {}

QMdiSubWindow* WindowManager::findSub(const QString& objectName) const {
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName) return sub;
    return nullptr;
}

QWidget* WindowManager::childWindow(const QString& objectName) const {
    QMdiSubWindow* sub = findSub(objectName);
    return sub ? sub->widget() : nullptr;
}

QWidget* WindowManager::childWindow(WindowId id) const {
    return childWindow(objectNameOf(id));
}

QStringList WindowManager::openChildNames() const {
    QStringList names;
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (sub->widget()) names << sub->widget()->objectName();
    return names;
}

// Besides the area's child windows, visible top-level windows with the same name also count as
// open.
bool WindowManager::isOpen(const QString& objectName) const {
    if (findSub(objectName)) return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w->isVisible()) return true;
    return false;
}

EditorWindow* WindowManager::editor(WindowId id) const {
    QWidget* w = childWindow(id);
    return w ? qobject_cast<EditorWindow*>(w) : nullptr;
}

void WindowManager::forEachEditor(const std::function<void(EditorWindow&)>& call) const {
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (auto* e = sub->widget() ? qobject_cast<EditorWindow*>(sub->widget()) : nullptr)
            call(*e);
}

void WindowManager::storePendingInput() const {
    forEachEditor([](EditorWindow& e) { e.storePendingInput(); });
}

// A factory takes precedence. Otherwise a listed editor gets an empty 480 by 320 placeholder
// titled with its menu caption, with the ampersands removed.
QWidget* WindowManager::createWindow(WindowId id) {
    if (auto f = factories_.find(id); f != factories_.end()) return f->second(ctx_, *this);
    const char* entry = editorMenuEntry(id);
    if (!entry) return nullptr;
    auto* w = new QWidget;
    w->setObjectName(objectNameOf(id));
    w->setWindowTitle(qs(withoutAmpersands(menuCaption(entry, ctx_.languageIndex))));
    w->resize(480, 320);
    return w;
}

QWidget* WindowManager::showOrFocus(WindowId id) {
    if (QMdiSubWindow* sub = findSub(objectNameOf(id))) {
        if (sub->isMinimized()) sub->showNormal();
        area_.setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }
    QWidget* w = createWindow(id);
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // While a child window is maximised the new one opens maximised over it, as the area does
    // by itself; cascading would throw the maximised window out of that state.
    bool anyMaximised = false;
    for (QMdiSubWindow* open : area_.subWindowList())
        anyMaximised = anyMaximised || open->isMaximized();
    // WA_Resized shows whether the window called resize itself. The placeholder from createWindow
    // does, so it keeps its 480 by 320.
    const bool sized = w->testAttribute(Qt::WA_Resized);
    const QSize wanted = w->size();
    QMdiSubWindow* sub = area_.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (!sized) {
        // A window that chose no size of its own gets most of the area; before the frame is
        // first laid out the area is not yet its final size.
        const QSize area = area_.isVisible() ? area_.viewport()->size() : host_.size();
        // Example: an 800 by 600 viewport gives 600 by 450, unless the sub-window's size hint is
        // larger in either direction.
        sub->resize(std::max(sub->sizeHint().width(), area.width() * 3 / 4),
                    std::max(sub->sizeHint().height(), area.height() * 3 / 4));
    }
    sub->setWindowIcon(drawnIcon(QStringLiteral("editor")));
    sub->show();
    if (sized) {
        // The child window takes the size the window chose, frame added, once both are laid
        // out.
        sub->setProperty(kChosenSize, wanted);
        // The guard becomes null if the sub-window is closed before the timer fires, so a window
        // that was closed at once is not touched.
        QPointer<QMdiSubWindow> guard(sub);
        QTimer::singleShot(0, this, [this, guard] {
            if (guard) fitSubWindow(guard);
        });
    }
    if (!anyMaximised) cascade();
    area_.setActiveSubWindow(sub);
    return w;
}

void WindowManager::runModal(WindowId id) {
    auto f = factories_.find(id);
    if (f == factories_.end()) return;
    QWidget* w = f->second(ctx_, *this);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // A dialog keeps its own window flags while it gains the host as its parent. exec then
        // blocks until the dialog closes, and WA_DeleteOnClose frees it on close.
        d->setParent(&host_, d->windowFlags());
        centreOn(*d, host_);
        d->exec();
        return;
    }
    // Any other widget becomes an application-modal dialog window over the host, and show returns
    // at once.
    w->setParent(&host_, Qt::Dialog);
    w->setWindowModality(Qt::ApplicationModal);
    centreOn(*w, host_);
    w->show();
}

void WindowManager::fitSubWindow(QMdiSubWindow* sub) {
    const QSize chosen = sub->property(kChosenSize).toSize();
    // Maximised and minimised windows keep their state. A sub-window without the property has an
    // invalid size and is left alone.
    if (!chosen.isValid() || !sub->widget() || sub->isMaximized() || sub->isMinimized()) return;
    // The frame's extra size is the sub-window's size minus its widget's size. Example: a chosen
    // 400 by 300 with a frame that adds 10 by 30 gives 410 by 330.
    sub->resize(chosen + (sub->size() - sub->widget()->size()));
}

void WindowManager::fitAll() {
    for (QMdiSubWindow* sub : area_.subWindowList())
        fitSubWindow(sub);
}

void WindowManager::closeAll() {
    // subWindowList returns a list taken before the loop, so deleting sub-windows inside the loop
    // does not disturb it.
    for (QMdiSubWindow* sub : area_.subWindowList()) {
        sub->close();
        // Gone at once, so that "is it open" is answered truly right after.
        delete sub;
    }
}

void WindowManager::cascade() {
    area_.cascadeSubWindows();
}

void WindowManager::tile(Qt::Orientation stacking) {
    // Only visible, unminimised windows are placed, in the area's list order.
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : area_.subWindowList())
        if (sub->isVisible() && !sub->isMinimized()) shown << sub;
    if (shown.isEmpty()) return;
    const QRect r = area_.viewport()->rect();
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = shown[i];
        if (sub->isMaximized()) sub->showNormal();
        if (stacking == Qt::Vertical) {
            // Each edge is i * size / n, so the parts fill the viewport with no gaps. Example:
            // three windows in a height of 100 start at 0, 33 and 66, with heights 33, 33 and 34.
            const int top = r.height() * i / n;
            sub->setGeometry(0, top, r.width(), r.height() * (i + 1) / n - top);
        } else {
            const int left = r.width() * i / n;
            sub->setGeometry(left, 0, r.width() * (i + 1) / n - left, r.height());
        }
    }
}

// Qt::Vertical stacks the windows one above the other, which the header calls tiling horizontally;
// tileVertically passes the other orientation.
void WindowManager::tileHorizontally() {
    tile(Qt::Vertical);
}

void WindowManager::tileVertically() {
    tile(Qt::Horizontal);
}

} // namespace vuvaruv
