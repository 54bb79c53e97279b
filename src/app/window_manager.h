#pragma once
// The frame's child windows: show or focus one by its id, close them all, place and arrange
// them, and reach each open editor through its EditorWindow interface.

#include "shell/app_context.h"
#include "widgets/editor_window.h"
#include "widgets/window_names.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <map>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vuvaruv {

class WindowManager;

// Builds one window; the window manager owns what it returns.
using WindowFactory = std::function<QWidget*(AppContext&, WindowManager&)>;
using WindowFactories = std::map<WindowId, WindowFactory>;

class WindowManager : public QObject {
  public:
    // `host` is the frame the dialogs centre on; `area` holds the child windows.
    WindowManager(AppContext& ctx, QWidget& host, QMdiArea& area, WindowFactories factories);

    bool hasFactory(WindowId id) const { return factories_.count(id) != 0; }
    // The open window, raised and active; else a new one from its factory. nullptr when the
    // window has no factory and is no editor.
    QWidget* showOrFocus(WindowId id);
    // Modal windows (the batch editor): centred on the frame, run until closed.
    void runModal(WindowId id);

    QWidget* childWindow(WindowId id) const;
    QWidget* childWindow(const QString& objectName) const;
    QStringList openChildNames() const;
    // The frame's child windows and the program's visible top-level windows.
    bool isOpen(const QString& objectName) const;

    // The open window as an editor; nullptr when it is not open or answers nothing.
    EditorWindow* editor(WindowId id) const;
    void forEachEditor(const std::function<void(EditorWindow&)>& call) const;
    // Before a write: every open editor stores what its focused control still holds.
    void storePendingInput() const;

    void closeAll();
    void cascade();
    // Horizontally: the windows one above the other, each the area's full width.
    void tileHorizontally();
    // Vertically: the windows side by side, each the area's full height.
    void tileVertically();
    // Windows opened while the frame was hidden take their chosen size on its first show.
    void fitAll();

  private:
    QMdiSubWindow* findSub(const QString& objectName) const;
    QWidget* createWindow(WindowId id);
    void fitSubWindow(QMdiSubWindow* sub);
    void tile(Qt::Orientation stacking);

    AppContext& ctx_;
    QWidget& host_;
    QMdiArea& area_;
    WindowFactories factories_;
};

} // namespace vuvaruv
