/*
 * Tests the main frame that AppFixture::openFrame builds and uses its commands, menus, tree and
 * dialogs. Tables of expected captions, tool tips and tree nodes feed expectCaptions, which checks
 * a frame in one language at a time. A test that needs a second frame calls frame.reset() before
 * the next openFrame, so each frame starts from scratch. Some tests replace the fixture's window
 * factories with plain widgets or SlotRecorder, so the test can count which child windows are open
 * and which refresh each one received through the frame's WindowHooks.
 */
#include "app/icons.h"
#include "app/language_dialog.h"
#include "app_fixture.h"
#include "widgets/dialog_buttons.h"
#include "widgets/editor_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <map>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// Turns UTF-8 literals into QString, so the Chinese captions compare correctly.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The expected caption of one menu entry or tree node in both languages. shown is its expected
// visibility.
struct CaptionRow {
    const char* entry;
    const char* english;
    const char* chinese;
    bool shown; // outside factory test mode
};

// The menu bar as the user sees it.
const CaptionRow kMenuCaptions[] = {
    {"mnuFile", "&File", "文件(&F)", true},
    {"mnuFileNew", "&New", "新建(&N)", true},
    {"mnuFileOpen", "&Open", "打开(&O)", true},
    {"mnuFileSave", "&Save", "保存(&S)", true},
    {"mnuFileSaveAs", "Save &As", "另存为(&A)", true},
    {"mnuFileImportCsv", "&Import Channels...", "导入信道...(&I)", true},
    {"mnuFileExportCsv", "&Export Channels...", "导出信道...(&E)", true},
    {"mnuFileExportPdf", "Export P&DF...", "导出 PDF...(&D)", true},
    {"mnuFileCompare", "Compare &With...", "比较(&W)...", true},
    {"mnuFilePrint", "&Print", "打印(&P)", false},
    {"mnuFileExit", "E&xit", "退出(&X)", true},
    {"mnuModel", "&Model", "机型(&M)", true},
    {"mnuModelInfo", "&Model Information", "机型信息(&M)", true},
    {"mnuEdit", "&Edit", "编辑(E)", true},
    {"mnuChannelInfo", "&Channel Information", "信道信息(&C)", true},
    {"mnuOptFeature", "&Function Setup", "功能设定(&O)", true},
    {"mnuKeyAssignm", "&Key Setting", "键设置(&K)", true},
    {"mnuScanInfo", "&Scan Information", "扫描信息(&S)", true},
    {"mnuDTMF", "&DTMF", "DTMF(双音多频)(&D)", true},
    {"mnuFleetSync", "&Fleet Sync", "Fleet Sync(队列同步)(&F)", false},
    {"mnuTestFre", "&Test Frequency", "测试频率(&T)", false},
    {"mnuEmbeddedMsg", "Embedded &Message", "嵌入信息(&M)", true},
    {"mnuEMG", "&Local Message", "本机信息(&L)", true},
    {"mnuTestData", "Test Data &Information", "测试数据(&I)", false},
    {"MnuBatch", "&Batch Channel Edit", "批信道编辑(&B)", true},
    {"mnuEditCopy", "Cop&y", "复制(&Y)", true},
    {"mnuEditCut", "Cu&t", "剪切(&X)", true},
    {"mnuEditPaste", "&Paste", "粘贴(&P)", true},
    {"mnuEditDelete", "D&elete", "删除(&E)", true},
    {"mnuEditInsertChannel", "Insert C&hannel", "插入信道(&H)", true},
    {"mnuEditMoveUp", "Mo&ve Up", "上移(&V)", true},
    {"mnuEditMoveDown", "Move Do&wn", "下移(&W)", true},
    {"mnuEditFind", "Fi&nd...", "查找(&N)...", true},
    {"mnuProgram", "&Program", "编程(&P)", true},
    {"mnuReadFromRadio", "&Read from Radio", "从对讲机读取数据(&R)", true},
    {"mnuWriteToRadio", "&Write to Radio", "向对讲机写入数据(&W)", true},
    {"mnuTest", "&Test Mode", "测试模式(&T)", false},
    {"mnuMWriteToRadio", "Write to &Group of Radios", "成批向对讲机写入数据(&G)", true},
    {"MnuProPassWord", "&Password", "密码(&P)", true},
    {"mnuTools", "&Tools", "工具(&T)", false},
    {"mnuRadioInfo", "&Radio Information", "对讲机信息(&R)", true},
    {"mnuSetRadioInfo", "&Set Radio Information", "设置对讲机信息(&S)", true},
    {"mnuSet", "&Setting", "设置(&S)", true},
    {"mnuComm", "Set &COM", "串口设置(&C)", true},
    {"mnuLanguage", "Set &Language", "语言设置(&L)", true},
    {"mnuView", "&View", "视图(&V)", true},
    {"mnuTreeView", "Tree &View", "树视图(&V)", true},
    {"mnuViewToolbar", "&Toolbar", "工具栏(&T)", true},
    {"mnuViewStatusBar", "&Status Bar", "状态栏(&S)", true},
    {"mnuWindow", "&Window", "窗口(&W)", true},
    {"mnuWindowCascade", "&Cascade", "层叠(&C)", true},
    {"mnuWindowTileHorizontal", "Tile Windows &Horizontally", "横向平铺窗口(&H)", false},
    {"mnuWindowTileVertical", "Tile Windows &Vertically", "纵向平铺窗口(&V)", false},
    {"mnuWindowArrangeIcons", "&Arrange Icons", "排列图标(&A)", false},
    {"mnuCloseAll", "Close All &Windows", "关闭所有窗口(&W)", true},
    {"mnuHelp", "&Help", "帮助(&H)", true},
    {"mnuHelpTopic", "&Help topics", "帮助主题(&H)", false},
    {"mnuHelpAbout", "&About Vuvaruv", "关于 Vuvaruv(&A)", true},
};

// The expected tool tip of one toolbar button, found by its command rather than by name.
struct ToolTipRow {
    CommandId command;
    const char* english;
    const char* chinese;
    bool shown;
};

// Toolbar buttons with their tool tips (the menu caption without "&").
const ToolTipRow kToolTips[] = {
    {CommandId::NewDocument, "New", "新建(N)", true},
    {CommandId::FileOpen, "Open", "打开(O)", true},
    {CommandId::FileSave, "Save", "保存(S)", true},
    {CommandId::FilePrint, "Print", "打印(P)", true},
    {CommandId::ReadFromRadio, "Read from Radio", "从对讲机读取数据(R)", true},
    {CommandId::PortSettings, "Set COM", "串口设置(C)", true},
    {CommandId::WriteToRadio, "Write to Radio", "向对讲机写入数据(W)", true},
    {CommandId::GroupWrite, "Write to Group of Radios", "成批向对讲机写入数据(G)", true},
    {CommandId::About, "About Vuvaruv", "关于 Vuvaruv(A)", true},
};

// The tree below the model name, in order, outside factory test mode.
const CaptionRow kTree[] = {
    {"N1", "Channel Information", "信道信息(C)", true},
    {"N2", "Function Setup", "功能设定(O)", true},
    {"N3", "Key Setting", "键设置(K)", true},
    {"N4", "Scan Information", "扫描信息(S)", true},
    {"N8", "Embedded Message", "嵌入信息(M)", true},
    {"N9", "Local Message", "本机信息(L)", true},
};

// Reads the children of the first top-level item, the model node, as "key=caption", with the key
// taken from Qt::UserRole; for example "N1=Channel Information". A top-level item must exist.
QStringList treeTexts(MainWindow& f) {
    QStringList texts;
    QTreeWidgetItem* root = f.tree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->data(0, Qt::UserRole).toString() + "=" + root->child(i)->text(0);
    return texts;
}

void expectCaptions(MainWindow& f, int lang) {
    for (const CaptionRow& r : kMenuCaptions) {
        QAction* a = f.menuAction(QString::fromLatin1(r.entry));
        // An ASSERT inside this void helper returns from the helper only, so a missing entry skips
        // the rest of the checks but not the rest of the test.
        ASSERT_NE(a, nullptr) << r.entry;
        EXPECT_EQ(a->text(), u(lang == 1 ? r.english : r.chinese)) << r.entry;
        // Entries under the hidden Tools menu are never reachable.
        EXPECT_EQ(a->isVisible(), r.shown) << r.entry;
    }
    for (const ToolTipRow& r : kToolTips) {
        QAction* a = f.toolbarAction(r.command);
        ASSERT_NE(a, nullptr) << r.english;
        EXPECT_EQ(a->toolTip(), u(lang == 1 ? r.english : r.chinese)) << r.english;
        EXPECT_EQ(a->isVisible(), r.shown) << r.english;
    }
    // The expected list is built in kTree order, so the comparison checks order as well as text.
    QStringList want;
    for (const CaptionRow& r : kTree)
        want << u(r.entry) + "=" + u(lang == 1 ? r.english : r.chinese);
    EXPECT_EQ(treeTexts(f), want);
    EXPECT_EQ(f.tree()->topLevelItem(0)->text(0), "VO8105");
    EXPECT_TRUE(f.tree()->topLevelItem(0)->isExpanded());
    // Status panel 1 is empty, panel 2 shows the model and band, and panel 3 shows the port in the
    // current language.
    EXPECT_EQ(f.statusPanel(1)->text(), "");
    EXPECT_EQ(f.statusPanel(2)->text(), "VO8105[400 - 480 MHz]");
    EXPECT_EQ(f.statusPanel(3)->text(), lang == 1 ? u("COM1") : u("通信口1"));
    EXPECT_EQ(f.windowTitle(), lang == 1 ? u("Vuvaruv[VO8105:400 - 480 MHz][File Name:new.dat]")
                                         : u("Vuvaruv[VO8105:400 - 480 MHz][文件名:new.dat]"));
    EXPECT_EQ(f.dataFileFilterText(), lang == 1 ? u("Data File (*.dat)") : u("数据文件 (*.dat)"));
}

// Chooses `entry` in the language window and presses OK.
void chooseLanguage(MainWindow& f, const QString& entry) {
    // The handler is set up before run opens the dialog, so it is in place when the modal window
    // appears.
    whenModal<LanguageDialog>([entry](LanguageDialog* w) {
        w->languageList->setCurrentText(entry);
        okButton(w->dialogButtons)->click();
    });
    f.run(CommandId::Language);
}

} // namespace

TEST_F(AppFixture, CaptionsToolTipsAndTreeInBothLanguages) {
    MainWindow& f = openFrame(1);
    expectCaptions(f, 1);
    frame.reset();
    MainWindow& zh = openFrame(2);
    expectCaptions(zh, 2);
}

// Alt and a letter reach one entry: no two entries a menu shows share their access key, in
// either language, with the factory test entries shown or not.
TEST_F(AppFixture, EachMenuShowsEveryAccessKeyOnce) {
    // Every pair of test mode and language gets its own frame, traced by language and mode.
    for (bool testMode : {false, true})
        for (int lang : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "language " << lang << " test mode " << testMode);
            MainWindow& f = openFrame(lang, testMode);
            for (QMenu* menu : f.menuBar()->findChildren<QMenu*>()) {
                std::map<QChar, QString> taken;
                for (QAction* a : menu->actions()) {
                    if (!a->isVisible() || a->isSeparator()) continue;
                    const QString shown = a->text();
                    // The first '&' marks the access key. Entries without one, or with '&' as the
                    // last character, are skipped. Keys are upper-cased so "f" and "F" count as
                    // the same. emplace fails on a repeated key, and was then points at the entry
                    // that took it first.
                    const qsizetype at = shown.indexOf('&');
                    if (at < 0 || at + 1 >= shown.size()) continue;
                    const QChar key = shown.at(at + 1).toUpper();
                    const auto [was, fresh] = taken.emplace(key, shown);
                    EXPECT_TRUE(fresh)
                        << menu->objectName().toStdString() << ": " << shown.toStdString()
                        << " and " << was->second.toStdString();
                }
            }
            frame.reset();
        }
}

TEST_F(AppFixture, TestDataEntriesOnlyInFactoryTestMode) {
    MainWindow& f = openFrame(1, true);
    EXPECT_TRUE(f.menuAction("mnuTestData")->isVisible());
    QStringList tree = treeTexts(f);
    // In factory test mode the test data node sits at index 5, ahead of the last normal node.
    EXPECT_EQ(tree.indexOf("N10=Test Data Information"), 5) << tree.join(",").toStdString();
    frame.reset();
    MainWindow& normal = openFrame(1, false);
    EXPECT_FALSE(normal.menuAction("mnuTestData")->isVisible());
    for (const QString& t : treeTexts(normal))
        EXPECT_FALSE(t.startsWith("N10"));
}

TEST_F(AppFixture, ShowOrFocusOpensOneCopy) {
    MainWindow& f = openFrame();
    // With the fixture's own factories a new frame has no child window open.
    EXPECT_TRUE(f.openChildNames().isEmpty()); // no channel table yet
    f.run(CommandId::ScanSettings);
    f.run(CommandId::OptionFeatures);
    f.treeClicked("N4");
    // Opening the scan editor by menu, by tree and by menu again leaves one copy, and that copy is
    // the active one. frmMain counts as open although it is not among the children.
    f.run(CommandId::ScanSettings);
    EXPECT_EQ(f.openChildNames().count("FrmScanInfo"), 1);
    EXPECT_EQ(f.openChildNames().size(), 2);
    EXPECT_EQ(f.mdiArea()->activeSubWindow()->widget()->objectName(), "FrmScanInfo");
    EXPECT_TRUE(f.isOpen("FrmOptFeatures"));
    EXPECT_TRUE(f.isOpen("frmMain"));
    f.treeClicked("N5"); // routed although the tree has no such node
    EXPECT_TRUE(f.isOpen("FrmDTMF"));
    // Close All closes every child but leaves the frame open.
    f.run(CommandId::CloseAll);
    EXPECT_TRUE(f.openChildNames().isEmpty());
    EXPECT_FALSE(f.isOpen("FrmScanInfo"));
    EXPECT_TRUE(f.isOpen("frmMain"));
}

TEST_F(AppFixture, LanguageSwitchRelabelsAndReopensOnlyTheChannelWindow) {
    // The channel table factory is replaced by a plain widget with the table's name, so reopening
    // it can be counted by name alone.
    factories[WindowId::ChannelTable] = [](AppContext&, WindowManager&) {
        auto* w = new QWidget;
        w->setObjectName("frmCommChInfo");
        return w;
    };
    MainWindow& f = openFrame(2); // started in Chinese: both languages offered
    EXPECT_EQ(f.openChildNames(), QStringList{"frmCommChInfo"});
    f.run(CommandId::ScanSettings);
    f.run(CommandId::KeyAssignment);

    // The active language: nothing changes, the editors stay.
    chooseLanguage(f, u("中文"));
    EXPECT_EQ(ctx.languageIndex, 2);
    EXPECT_EQ(f.openChildNames().size(), 3);

    chooseLanguage(f, u("英语"));
    EXPECT_EQ(ctx.languageIndex, 1);
    expectCaptions(f, 1);
    EXPECT_EQ(f.openChildNames(), QStringList{"frmCommChInfo"});

    // The scan editor is reopened before the second switch, so the check after it shows the switch
    // closed it again.
    f.run(CommandId::ScanSettings);
    whenModal<LanguageDialog>([](LanguageDialog* w) {
        // Because the program started in Chinese, both languages are still offered, now labelled
        // in English.
        EXPECT_EQ(w->languageList->count(), 2);
        EXPECT_EQ(w->languageList->itemText(1), "Chinese");
        w->languageList->setCurrentText("Chinese");
        okButton(w->dialogButtons)->click();
    });
    f.run(CommandId::Language);
    expectCaptions(f, 2);
    EXPECT_EQ(f.openChildNames(), QStringList{"frmCommChInfo"});
}

TEST_F(AppFixture, StartedInEnglishTheLanguageWindowOffersEnglishOnly) {
    openFrame(1);
    LanguageDialog w(ctx);
    ASSERT_EQ(w.languageList->count(), 1);
    EXPECT_EQ(w.languageList->currentText(), "English");
    EXPECT_EQ(w.windowTitle(), "Set Language");
    // With only the active language on offer, applyChoice reports no change and the language index
    // stays 1.
    EXPECT_FALSE(w.applyChoice());
    EXPECT_EQ(ctx.languageIndex, 1);
}

TEST_F(AppFixture, SplitterKeepsTheTreePaneAtLeast300Twips) {
    MainWindow& f = openFrame();
    f.resize(900, 600);
    const int dpi = f.logicalDpiX();
    // A twip is 1/1440 inch, and adding 1439 rounds up. At 96 dpi, (28800 + 1439) / 1440 = 20.
    const int minPixels = (300 * dpi + 1439) / 1440; // 20 at 96 dpi
    const int start = f.treePaneWidth();
    // A move to 2 pixels below the minimum is refused and the width is kept. A move to 1 pixel
    // above it is accepted. A move of 5000 is refused, and a move of 100 is accepted.
    EXPECT_FALSE(f.moveSplitter(minPixels - start - 2));
    EXPECT_EQ(f.treePaneWidth(), start);
    EXPECT_TRUE(f.moveSplitter(minPixels - start + 1));
    EXPECT_EQ(f.treePaneWidth(), minPixels + 1);
    EXPECT_FALSE(f.moveSplitter(5000));
    EXPECT_TRUE(f.moveSplitter(100));
}

TEST_F(AppFixture, ModelInformationChangesTheBandOnlyWhenConfirmed) {
    MainWindow& f = openFrame();
    appendChannel(ctx.doc.working, 5, "45000000", "45000000");
    // Picks a band index in Combo2 and presses OK in the model window when it appears.
    auto pickBand = [](int index) {
        whenModal<QDialog>([index](QDialog* d) {
            d->findChild<QComboBox*>("Combo2")->setCurrentIndex(index);
            d->findChild<QPushButton*>("CommandOK")->click();
        });
    };
    // Cancel keeps the band and the channel, and the shown message is titled "Warning". Ok
    // switches the band to 136 - 174 MHz, clears the channels and updates the status panel and
    // title.
    pickBand(0);
    messages.expect("Frequency data will be cleared.", Answer::Cancel);
    f.run(CommandId::ModelInformation);
    EXPECT_EQ(ctx.model.bandText, "400 - 480 MHz");
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 1);
    EXPECT_EQ(messages.shownMessages.back().title, "Warning");

    pickBand(0);
    messages.expect("Frequency data will be cleared.", Answer::Ok);
    f.run(CommandId::ModelInformation);
    EXPECT_EQ(ctx.model.bandText, "136 - 174 MHz");
    EXPECT_EQ(ctx.model.bandLow, 136);
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 0);
    EXPECT_EQ(f.statusPanel(2)->text(), "VO8105[136 - 174 MHz]");
    EXPECT_EQ(f.windowTitle(), "Vuvaruv[VO8105:136 - 174 MHz][File Name:new.dat]");

    pickBand(0); // unchanged: no question
    f.run(CommandId::ModelInformation);
}

TEST_F(AppFixture, ToolbarNewAsksOnlyAboutUnsavedChangesTheMenuAsksToClear) {
    MainWindow& f = openFrame();
    appendChannel(ctx.doc.working, 5, "45000000", "45000000");
    // The menu's New asks to clear all data, and Cancel keeps the channel.
    messages.expect("All data will be cleared.", Answer::Cancel);
    f.run(CommandId::FileNew);
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 1);
    // The toolbar's New asks only about saving: Cancel keeps the document and No clears it.
    messages.expect(text(Msg::SaveChanges, 1), Answer::Cancel);
    f.toolbarAction(CommandId::NewDocument)->trigger();
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 1);
    messages.expect(text(Msg::SaveChanges, 1), Answer::No);
    f.toolbarAction(CommandId::NewDocument)->trigger();
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 0);
    f.toolbarAction(CommandId::NewDocument)->trigger(); // unchanged: no question
}

TEST_F(AppFixture, SaveAndOpenThroughTheMenusSetTheTitle) {
    MainWindow& f = openFrame(2);
    appendChannel(ctx.doc.working, 5, "45000000", "45000000");
    // dialogs.answers supplies the path the file dialog returns, so Save writes site.dat and the
    // Chinese title names it.
    dialogs.answers = {dir.file("site.dat")};
    f.run(CommandId::FileSave);
    EXPECT_EQ(f.windowTitle(), u("Vuvaruv[VO8105:400 - 480 MHz][文件名:site.dat]"));
    // New returns the title to new.dat, and Open of the saved file brings back its one channel and
    // its name.
    f.toolbarAction(CommandId::NewDocument)->trigger();
    EXPECT_EQ(f.windowTitle(), u("Vuvaruv[VO8105:400 - 480 MHz][文件名:new.dat]"));
    dialogs.answers = {dir.file("site.dat")};
    f.run(CommandId::FileOpen);
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 1);
    EXPECT_EQ(f.windowTitle(), u("Vuvaruv[VO8105:400 - 480 MHz][文件名:site.dat]"));
}

TEST_F(AppFixture, PlacementIsKeptInTwipsUnlessMinimised) {
    store->setValue("Settings/MainLeft", "1500");
    store->setValue("Settings/MainTop", "750");
    store->setValue("Settings/MainWidth", "12000");
    store->setValue("Settings/MainHeight", "9000");
    MainWindow& f = openFrame();
    const double dpi = f.screen()->logicalDotsPerInch();
    // Stored twips become pixels as twips * dpi / 1440. At 96 dpi a width of 12000 gives 800 and a
    // left of 1500 gives 100.
    EXPECT_EQ(f.width(), qRound(12000 * dpi / 1440));
    EXPECT_EQ(f.pos().x(), qRound(1500 * dpi / 1440));
    f.resize(600, f.height());
    f.close();
    // Closing stores pixels back as twips: 600 * 1440 / 96 = 9000.
    const QString saved = QString::number(qRound(600 * 1440 / dpi)); // 9000 at 96 dpi
    EXPECT_EQ(store->value("Settings/MainWidth").toString(), saved);

    frame.reset();
    MainWindow& again = openFrame();
    again.showMinimized();
    again.resize(300, 300);
    // While the window is minimised, the resize to 300 is not stored and the width stays 9000.
    if (again.isMinimized()) { // the offscreen platform may refuse to minimise
        again.close();
        EXPECT_EQ(store->value("Settings/MainWidth").toString(), saved);
    }
}

namespace {

// Stands in for the editors: records which of its slots the frame called.
// Records what the frame asks of an editor, under the names of the refreshes users and the
// log know them by.
class SlotRecorder : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    // Calls are kept in arrival order. channelRowChanged records its argument plus one, so hook
    // index 6 shows as "reShowGrid 7".
    QStringList calls;
    void channelRowChanged(int channelNumber) override {
        calls << QString("reShowGrid %1").arg(channelNumber + 1);
    }
    void showAllChannels() override { calls << "ShowAllFredata"; }
    void channelsReplaced() override { calls << "SetGridData"; }
    void selectedChannelChanged() override { calls << "SetGridEditData -1"; }
    void scanChannelsChanged() override { calls << "ReshowByCh"; }
    void documentReplaced() override { calls << "reshowRecord"; }
};

} // namespace

TEST_F(AppFixture, CoreRefreshesReachTheOpenWindows) {
    // Each of the three windows is a SlotRecorder named after its id, so childWindow can find it
    // and cast it back.
    for (WindowId id : {WindowId::ChannelTable, WindowId::ChannelDetail, WindowId::ScanSettings})
        factories[id] = [id](AppContext&, WindowManager&) {
            auto* w = new SlotRecorder;
            w->setObjectName(objectNameOf(id));
            return w;
        };
    MainWindow& f = openFrame();
    WindowHooks& hooks = *ctx.windows;
    // The frame itself serves as the context's WindowHooks.
    EXPECT_EQ(&hooks, static_cast<WindowHooks*>(&f));
    hooks.reshowScanChannels(); // not open: nothing happens
    f.run(CommandId::ScanSettings);
    f.showOrFocus(WindowId::ChannelDetail);
    hooks.channelRowChanged(6);
    hooks.showAllFrequencies();
    hooks.channelsReplaced();
    hooks.refreshChannelDetail();
    hooks.reshowScanChannels();
    hooks.documentReplaced();
    auto calls = [&](const char* name) {
        return static_cast<SlotRecorder*>(f.childWindow(name))->calls;
    };
    // Each hook reaches only the windows that take it: row, all-frequency and replace refreshes
    // reach the table, the detail refresh reaches the detail editor, and the scan refresh reaches
    // the scan editor. documentReplaced reaches all three.
    EXPECT_EQ(calls("frmCommChInfo"),
              (QStringList{"reShowGrid 7", "ShowAllFredata", "SetGridData", "reshowRecord"}));
    EXPECT_EQ(calls("FrmCHInfoEdit"), (QStringList{"SetGridEditData -1", "reshowRecord"}));
    EXPECT_EQ(calls("FrmScanInfo"), (QStringList{"ReshowByCh", "reshowRecord"}));
    frame.reset();
    // After the frame is destroyed, ctx.windows is still not null.
    EXPECT_NE(ctx.windows, nullptr);
}

#include "main_window_test.moc"

namespace {

TEST_F(AppFixture, TileHorizontallyStacksTileVerticallyPutsSideBySide) {
    MainWindow& f = openFrame();
    f.resize(1000, 700);
    f.run(CommandId::ScanSettings);
    f.run(CommandId::KeyAssignment);
    QApplication::processEvents();
    // Sizes are measured against the MDI viewport after two editors are open and events are
    // processed.
    const QSize area = f.mdiArea()->viewport()->size();
    auto geometries = [&] {
        QList<QRect> r;
        for (QMdiSubWindow* sub : f.mdiArea()->subWindowList())
            r << sub->geometry();
        return r;
    };
    // Tiling horizontally gives each window the full width and half the height, within 1 pixel.
    // Tiling vertically gives each the full height and half the width.
    f.run(CommandId::TileHorizontally);
    for (const QRect& r : geometries()) {
        EXPECT_EQ(r.width(), area.width());
        EXPECT_NEAR(r.height(), area.height() / 2, 1);
    }
    f.run(CommandId::TileVertically);
    for (const QRect& r : geometries()) {
        EXPECT_EQ(r.height(), area.height());
        EXPECT_NEAR(r.width(), area.width() / 2, 1);
    }
}

TEST_F(AppFixture, DialogsOpenCentredOnTheFrameBelowItsMenuBar) {
    MainWindow& f = openFrame();
    f.setGeometry(200, 150, 900, 600);
    QApplication::processEvents();
    const QRect host = f.frameGeometry();
    const int menuBottom = f.menuBar()->mapToGlobal(QPoint(0, f.menuBar()->height())).y();
    // The language dialog's centre must lie within 2 pixels of the frame's centre, and its top
    // must not rise above the menu bar's bottom. The dialog is then rejected, so nothing changes.
    whenModal<LanguageDialog>([&](LanguageDialog* w) {
        const QRect placed = w->frameGeometry();
        EXPECT_LE(std::abs(placed.center().x() - host.center().x()), 2);
        EXPECT_GE(placed.top(), menuBottom);
        w->reject();
    });
    f.run(CommandId::Language);
}

// Icons made when first shown look exactly as if made at once: in every mode, at sizes below,
// at and above their own, and the sizes they answer come without drawing.
TEST(DeferredIcons, ShowTheSamePixelsAsIconsMadeAtOnce) {
    // testApp sets up the application before any icon is made.
    testApp();
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active};
    const QSize sizes[] = {{12, 12}, {24, 24}, {32, 32}, {48, 48}, {20, 40}};
    for (const char* key : {"保存", "ReadRadio", "Undo", "radio", "editor"}) {
        SCOPED_TRACE(key);
        const QIcon deferred = drawnIcon(u(key));
        for (const QSize& size : sizes)
            EXPECT_EQ(deferred.actualSize(size), QIcon(deferred.pixmap(32)).actualSize(size));
        const QIcon atOnce(deferred.pixmap(32));
        for (QIcon::Mode mode : modes)
            for (const QSize& size : sizes)
                EXPECT_EQ(deferred.pixmap(size, mode).toImage(),
                          atOnce.pixmap(size, mode).toImage());
    }

    // The extension button icons are captured before useDeferredExtensionIcons switches them over.
    // After the switch they are fetched again in the same order and compared through the index at.
    const QStyle::StandardPixmap extensions[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                                 QStyle::SP_ToolBarVerticalExtensionButton};
    std::vector<QImage> eager;
    for (QStyle::StandardPixmap which : extensions)
        for (QIcon::Mode mode : modes)
            eager.push_back(QApplication::style()->standardIcon(which).pixmap(16, mode).toImage());
    useDeferredExtensionIcons();
    std::size_t at = 0;
    for (QStyle::StandardPixmap which : extensions)
        for (QIcon::Mode mode : modes)
            EXPECT_EQ(QApplication::style()->standardIcon(which).pixmap(16, mode).toImage(),
                      eager[at++]);
}

} // namespace
