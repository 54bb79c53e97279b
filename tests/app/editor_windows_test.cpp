#include "app/editor_window_factories.h"
#include "app_fixture.h"
#include "editors/channels/frm_ch_info_edit.h"
#include "editors/channels/frm_comm_ch_info.h"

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
    WithEditors() { factories = editorWindowFactories(); }
};

TEST_F(WithEditors, EveryEditorOpensByMenuAndTreeOnce) {
    MainWindow& f = openFrame();
    EXPECT_EQ(f.openChildNames(), QStringList{"frmCommChInfo"}); // a new document shows it
    for (CommandId entry :
         {CommandId::ChannelInformation, CommandId::OptionFeatures, CommandId::KeyAssignment,
          CommandId::ScanSettings, CommandId::Dtmf, CommandId::EmbeddedMessage})
        f.run(entry);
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
    MainWindow& f = openFrame();
    appendChannel(ctx.doc.working, 1, "45000000", "45000000");
    f.run(CommandId::EmbeddedMessage);
    f.run(CommandId::OptionFeatures);
    messages.expect(text(Msg::WriteConfirm, 1));
    f.run(CommandId::WriteToRadio);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
    messages.expect(text(Msg::WriteDone, 1));
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(f.openChildNames().size(), 3);
}

TEST_F(WithEditors, ReadEditInTheWindowsWriteAndReadAgain) {
    MainWindow& f = openFrame();
    messages.expect(text(Msg::ReadConfirm, 1));
    f.run(CommandId::ReadFromRadio);
    messages.expect(text(Msg::ReadDone, 1));
    ASSERT_TRUE(finishTransfer());
    QApplication::processEvents();
    const int before = usedChannelCount(ctx.doc.working);
    ASSERT_EQ(findChannel(ctx.doc.working, 40), 0);

    // The channel table is open on the read document; its button opens the detail editor.
    auto* table = qobject_cast<FrmCommChInfo*>(f.childWindow("frmCommChInfo"));
    ASSERT_NE(table, nullptr);
    table->findChild<QPushButton*>("CommandCHInfoEdit")->click();
    auto* detail = qobject_cast<FrmCHInfoEdit*>(f.childWindow("FrmCHInfoEdit"));
    ASSERT_NE(detail, nullptr);
    detail->channelSelector()->setEditText("40");
    detail->SetGridEditData(0);
    detail->rxBox()->setFocus();
    QTest::keyClicks(detail->rxBox(), "446.5");
    QTest::keyClick(detail->rxBox(), Qt::Key_Return);
    ASSERT_NE(findChannel(ctx.doc.working, 40), 0);
    EXPECT_EQ(table->grid()->item(40, 1)->text(), "446.50000"); // the table row followed

    messages.expect(text(Msg::WriteConfirm, 1));
    f.run(CommandId::WriteToRadio);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
    messages.expect(text(Msg::WriteDone, 1));
    ASSERT_TRUE(finishTransfer());

    // Another document, then the radio again: the edit came back from the radio.
    resetToDefaults(ctx);
    messages.expect(text(Msg::ReadConfirm, 1));
    f.run(CommandId::ReadFromRadio);
    messages.expect(text(Msg::ReadDone, 1));
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(usedChannelCount(ctx.doc.working), before + 1);
    int p = findChannel(ctx.doc.working, 40);
    ASSERT_NE(p, 0);
    EXPECT_EQ(channelAt(ctx.doc.working, p).rxFrequency.trimmed(), "44650000");
}

} // namespace
