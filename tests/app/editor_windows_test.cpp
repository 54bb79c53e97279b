#include "app/editor_window_factories.h"
#include "app_fixture.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_detail_window.h"
#include "editors/channels/channel_table_window.h"
#include "editors/features/dtmf_window.h"
#include "editors/features/embedded_message.h"
#include "editors/features/embedded_message_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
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

// At the program's start the frame shows first; the channel table follows its first paint.
TEST_F(WithEditors, AtStartTheChannelTableFollowsTheFramesFirstPaint) {
    ctx.languageIndex = ctx.startLanguageIndex = ctx.shownLanguageIndex = 1;
    resetToDefaults(ctx);
    FrameServices services = frameServices();
    services.programStart = true;
    frame = std::make_unique<MainWindow>(ctx, services);
    frame->loadWindow();
    EXPECT_TRUE(frame->openChildNames().isEmpty());
    frame->show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frame->openChildNames() == QStringList{"frmCommChInfo"}; }, 3000));
    // Once the frame is up a new document opens its channel table at once.
    frame->run(CommandId::NewDocument);
    EXPECT_EQ(frame->openChildNames(), QStringList{"frmCommChInfo"});
}

// Input still pending in the focused control of an editor (typed, not yet stored by leaving
// the control) is stored before the image is encoded: the radio receives it, and a read brings
// it back.
TEST_F(WithEditors, WriteStoresPendingInputThenSendsIt) {
    struct Case {
        const char* editor;
        WindowId window;
        std::function<void(QWidget*)> typePending;
        // What the record holds after the write, and what a read brings back from the radio.
        std::function<void(const AppContext&)> expectStored;
        std::function<void(const AppContext&)> expectReadBack;
    };
    const Case cases[] = {
        {"channel table", WindowId::ChannelTable,
         [](QWidget* w) {
             auto* table = qobject_cast<ChannelTableWindow*>(w);
             table->setClassicNavigation(true); // its floating editor
             {
                 QSignalBlocker quiet(table->channelGrid());
                 table->channelGrid()->setCurrentCell(1, 1); // channel 1, receive frequency
             }
             table->openCellEditor();
             table->frequencyEditor()->clear();
             QTest::keyClicks(table->frequencyEditor(), "446.5");
         },
         nullptr,
         [](const AppContext& c) {
             const int p = findChannel(c.doc.working, 1);
             ASSERT_NE(p, 0);
             EXPECT_EQ(channelAt(c.doc.working, p).rxFrequency.trimmed(), "44650000");
         }},
        {"detail editor", WindowId::ChannelDetail,
         [](QWidget* w) {
             auto* detail = qobject_cast<ChannelDetailWindow*>(w);
             detail->channelSelector()->setEditText("1");
             detail->showSelectorChannel();
             detail->rxFrequencyBox()->setFocus();
             detail->rxFrequencyBox()->selectAll();
             QTest::keyClicks(detail->rxFrequencyBox(), "447.5");
         },
         nullptr,
         [](const AppContext& c) {
             const int p = findChannel(c.doc.working, 1);
             ASSERT_NE(p, 0);
             EXPECT_EQ(channelAt(c.doc.working, p).rxFrequency.trimmed(), "44750000");
         }},
        {"option features", WindowId::OptionFeatures,
         [](QWidget* w) {
             // The code boxes are never shown; a shown one is typed into the same way.
             auto* bot = w->findChild<QLineEdit*>("txtBotCode");
             bot->parentWidget()->show();
             bot->show();
             bot->setFocus();
             bot->clear();
             QTest::keyClicks(bot, "99");
         },
         // The codes are kept in the data file, not in the radio.
         [](const AppContext& c) {
             EXPECT_EQ(c.doc.working.options.BotCode.raw().substr(0, 3), "99 ");
         },
         nullptr},
        {"DTMF", WindowId::Dtmf,
         [](QWidget* w) {
             auto* id =
                 static_cast<QLineEdit*>(qobject_cast<DtmfWindow*>(w)->control(DtmfItem::IdCode));
             id->setFocus();
             id->clear();
             QTest::keyClicks(id, "789");
         },
         // The ID code is kept in the data file, not in the radio.
         [](const AppContext& c) { EXPECT_EQ(c.doc.working.dtmf.IdCode.raw(), "789       "); },
         nullptr},
        {"embedded message", WindowId::EmbeddedMessage,
         [](QWidget* w) {
             auto* message = qobject_cast<EmbeddedMessageWindow*>(w);
             message->firstLineBox->setFocus();
             message->firstLineBox->clear();
             QTest::keyClicks(message->firstLineBox, "HELLO");
         },
         nullptr, [](const AppContext& c) { EXPECT_EQ(embeddedLineText(c, 1), "HELLO"); }},
    };
    MainWindow& f = openFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        const bool active = QTest::qWaitForWindowActive(&f);
        loadNewDocument(ctx, f);
        appendChannel(ctx.doc.working, 1, "45000000", "45000000");
        f.channelsReplaced();
        QWidget* w = f.showOrFocus(c.window);
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        c.typePending(w);
        if (c.window == WindowId::OptionFeatures && !active) continue; // needs real focus

        messages.expect(text(Msg::WriteConfirm, 1));
        f.run(CommandId::WriteToRadio);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
        messages.expect(text(Msg::WriteDone, 1));
        ASSERT_TRUE(finishTransfer());
        EXPECT_TRUE(f.openChildNames().contains(objectNameOf(c.window)));
        if (c.expectStored) c.expectStored(ctx);
        if (!c.expectReadBack) continue;

        // What the radio received, read back into a fresh document.
        loadNewDocument(ctx, f);
        messages.expect(text(Msg::ReadConfirm, 1));
        f.run(CommandId::ReadFromRadio);
        messages.expect(text(Msg::ReadDone, 1));
        ASSERT_TRUE(finishTransfer());
        c.expectReadBack(ctx);
        QApplication::processEvents();
    }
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
    EXPECT_EQ(table->channelGrid()->cellText(40, 1), "446.50000"); // the table row followed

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

TEST_F(WithEditors, AMaximisedChannelTableStaysMaximisedAroundTheDetailEditor) {
    MainWindow& f = openFrame();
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

namespace {

TEST_F(WithEditors, BatchEditorOpensModalCentredOnTheFrame) {
    MainWindow& f = openFrame();
    f.setGeometry(20, 40, 760, 520); // inside the 800 x 600 offscreen screen
    QApplication::processEvents();
    f.run(CommandId::BatchChannelEdit);
    QWidget* batch = QApplication::activeModalWidget();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->objectName(), "FrmCHBatch");
    const QRect placed = batch->frameGeometry();
    const int menuBottom = f.menuBar()->mapToGlobal(QPoint(0, f.menuBar()->height())).y();
    EXPECT_LE(std::abs(placed.center().x() - f.frameGeometry().center().x()), 2);
    EXPECT_GE(placed.top(), menuBottom);
    batch->close();
}

} // namespace

// The classic table navigation is a View setting kept with the window placement; the open
// table changes over at once. At the frame's default size the table shows twenty channels.
TEST_F(WithEditors, ClassicTableNavigationIsKeptWithThePlacement) {
    store->setValue("Settings/ClassicTableNavigation", "1");
    MainWindow& f = openFrame();
    QApplication::processEvents();
    QAction* classic = f.menuAction("mnuViewClassicTable");
    ASSERT_NE(classic, nullptr);
    EXPECT_TRUE(classic->isChecked());
    auto* table = qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->classicNavigation());

    classic->trigger();
    EXPECT_FALSE(table->classicNavigation());
    EXPECT_EQ(store->value("Settings/ClassicTableNavigation").toString(), "0");

    ChannelTableView* view = table->channelGrid();
    EXPECT_GE(view->rowAt(view->viewport()->height() - 1) - view->rowAt(0) + 1, 20);
}
