#include "app/editor_windows.h"
#include "app_fixture.h"
#include "editors/channels/channel_detail_window.h"
#include "editors/channels/channel_table_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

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

TEST_F(WithEditors, ReadEditInTheWindowsWriteAndReadAgain) {
    FrmMain& f = openFrame();
    messages.expect(text(Msg::ReadConfirm, 1));
    f.command("mnuReadFromRadio");
    messages.expect(text(Msg::ReadDone, 1));
    ASSERT_TRUE(finishTransfer());
    QApplication::processEvents();
    const int before = usedChannelCount(ctx.doc.working);
    ASSERT_EQ(findChannel(ctx.doc.working, 40), 0);

    // The channel table is open on the read document; its button opens the detail editor.
    auto* table = qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
    ASSERT_NE(table, nullptr);
    table->findChild<QPushButton*>("CommandCHInfoEdit")->click();
    auto* detail = qobject_cast<ChannelDetailWindow*>(f.childWindow("FrmCHInfoEdit"));
    ASSERT_NE(detail, nullptr);
    detail->channelSelector()->setEditText("40");
    detail->showSelectorChannel();
    detail->rxFrequencyBox()->setFocus();
    QTest::keyClicks(detail->rxFrequencyBox(), "446.5");
    QTest::keyClick(detail->rxFrequencyBox(), Qt::Key_Return);
    ASSERT_NE(findChannel(ctx.doc.working, 40), 0);
    EXPECT_EQ(table->channelGrid()->item(40, 1)->text(), "446.50000"); // the table row followed

    messages.expect(text(Msg::WriteConfirm, 1));
    f.command("mnuWriteToRadio");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
    messages.expect(text(Msg::WriteDone, 1));
    ASSERT_TRUE(finishTransfer());

    // Another document, then the radio again: the edit came back from the radio.
    resetToDefaults(ctx);
    messages.expect(text(Msg::ReadConfirm, 1));
    f.command("mnuReadFromRadio");
    messages.expect(text(Msg::ReadDone, 1));
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(usedChannelCount(ctx.doc.working), before + 1);
    int p = findChannel(ctx.doc.working, 40);
    ASSERT_NE(p, 0);
    EXPECT_EQ(channelAt(ctx.doc.working, p).rxFrequency.trimmed(), "44650000");
}

} // namespace

TEST_F(WithEditors, AMaximisedChannelTableStaysMaximisedAroundTheDetailEditor) {
    FrmMain& f = openFrame();
    QApplication::processEvents();
    auto subOf = [&](const char* name) -> QMdiSubWindow* {
        for (QMdiSubWindow* sub : f.mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name) return sub;
        return nullptr;
    };
    QMdiSubWindow* table = subOf("frmCommChInfo");
    ASSERT_NE(table, nullptr);
    table->showMaximized();
    QApplication::processEvents();
    const QSize maximised = table->size();

    table->widget()->findChild<QPushButton*>("CommandCHInfoEdit")->click();
    QApplication::processEvents();
    QMdiSubWindow* detail = subOf("FrmCHInfoEdit");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isMaximized()); // opened over the table, as the table was shown
    EXPECT_GT(table->width(), 400) << "the table shrank";

    detail->close();
    QApplication::processEvents();
    EXPECT_TRUE(table->isMaximized());
    EXPECT_EQ(table->size(), maximised);
}
