/*
 * Registers the editors' windows with FrmMain under their object names, each with a factory and,
 * for most, a validator that FrmMain runs on the open window before a write to the radio stores
 * pending input. The channel table's factory links it to the detail window. The batch window is
 * registered without a validator, so registerWindow drops any earlier one. Each name in
 * kFeatureWindowNames gets a factory bound to that name.
 */
#include "app/editor_windows.h"

#include "app/frm_main.h"
#include "editors/channels/channel_windows.h"
#include "editors/features/feature_windows.h"
#include "widgets/editor_window.h"

#include "widgets/editor_window.h"

#include <QPointer>

namespace vuvaruv {
namespace {

// The four windows whose pending input a write stores first.
template <typename W> FrmMain::WindowValidator validatorOf() {
    // qobject_cast yields null for a widget that is not a W, so other windows pass through
    // untouched.
    return [](QWidget* w) {
        if (auto* editor = qobject_cast<W*>(w)) editor->ValidateControls();
    };
}

// An editor that answers through the EditorWindow interface.
FrmMain::WindowValidator pendingInputStored() {
    return [](QWidget* w) {
        // A window that is not an EditorWindow is passed over.
        if (auto* editor = qobject_cast<EditorWindow*>(w)) editor->storePendingInput();
    };
}

} // namespace

void registerEditorWindows() {
    FrmMain::registerWindow(
        QStringLiteral("frmCommChInfo"),
        [](AppContext& ctx, FrmMain& frame) {
            // The callback can run after the frame is gone; the QPointer turns it into a no-op
            // then.
            QPointer<FrmMain> f(&frame);
            return createChannelWindow(QStringLiteral("frmCommChInfo"), ctx, [f] {
                if (f) f->showOrFocus(QStringLiteral("FrmCHInfoEdit"));
            });
        },
        pendingInputStored());
    FrmMain::registerWindow(
        QStringLiteral("FrmCHInfoEdit"),
        [](AppContext& ctx, FrmMain&) {
            return createChannelWindow(QStringLiteral("FrmCHInfoEdit"), ctx, {});
        },
        pendingInputStored());
    FrmMain::registerWindow(QStringLiteral("FrmCHBatch"), [](AppContext& ctx, FrmMain&) {
        return createChannelWindow(QStringLiteral("FrmCHBatch"), ctx, {});
    });
    for (const char* name : kFeatureWindowNames) {
        // Copied into the lambda by value, so each factory keeps its own name after the loop moves
        // on.
        const QString objectName = QString::fromLatin1(name);
        const FrmMain::WindowValidator validate = [](QWidget* w) {
            if (auto* editor = qobject_cast<EditorWindow*>(w)) editor->storePendingInput();
        };
        FrmMain::registerWindow(
            objectName,
            [objectName](AppContext& ctx, FrmMain&) {
                return createFeatureWindow(objectName, ctx, nullptr);
            },
            validate);
    }
}

} // namespace vuvaruv
