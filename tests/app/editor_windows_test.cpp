#include "app/editor_windows.h"
#include "app_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

struct WithEditors : AppFixture {
    WithEditors() { registerEditorWindows(); }
};

TEST_F(WithEditors, EveryEditorOpensByMenuAndTreeOnce) {
    FrmMain& f = openFrame();
    EXPECT_EQ(f.openChildNames(), QStringList{"frmCommChInfo"}); // a new document shows it
    for (const char* entry : {"mnuChannelInfo", "mnuOptFeature", "mnuKeyAssignm", "mnuScanInfo",
                              "mnuDTMF", "mnuEmbeddedMsg"})
        f.command(entry);
    for (const char* key : {"N1", "N2", "N3", "N4", "N8", "N6"})
        f.treeClicked(key);
    QStringList names = f.openChildNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"FrmDTMF", "FrmEmbMsg", "FrmFleetSync", "FrmKeyAssignm",
                                  "FrmOptFeatures", "FrmScanInfo", "frmCommChInfo"}));
    for (QMdiSubWindow* sub : f.mdiArea()->subWindowList())
        EXPECT_NE(QString(sub->widget()->metaObject()->className()), "QWidget")
            << sub->widget()->objectName().toStdString(); // real windows, not placeholders
}

TEST_F(WithEditors, WriteStoresPendingInputThenSendsIt) {
    FrmMain& f = openFrame();
    appendChannel(ctx.doc.working, 1, "45000000", "45000000");
    f.command("mnuEmbeddedMsg");
    f.command("mnuOptFeature");
    messages.expect(text(Msg::WriteConfirm, 1));
    f.command("mnuWriteToRadio");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
    messages.expect(text(Msg::WriteDone, 1));
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(f.openChildNames().size(), 3);
}

} // namespace
