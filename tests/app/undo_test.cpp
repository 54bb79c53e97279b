#include "app/editor_window_factories.h"
#include "app/model_information_dialog.h"
#include "app/qt_dialogs.h"
#include "app_fixture.h"
#include "editors/channels/batch_channel_window.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_detail_window.h"
#include "editors/channels/channel_table_window.h"
#include "editors/features/embedded_message.h"
#include "editors/features/embedded_message_window.h"
#include "shell/captions.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

struct Undo : AppFixture {
    Undo() { factories = editorWindowFactories(); }

    MainWindow& activeFrame(int language = 1) {
        MainWindow& f = openFrame(language);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> all = packRadioSettings(ctx.doc.working);
        std::vector<uint8_t> companion = packCompanion(ctx.doc.companion);
        all.insert(all.end(), companion.begin(), companion.end());
        return all;
    }
    QString undoText() const { return frame->menuAction("mnuEditUndo")->text(); }
    QString redoText() const { return frame->menuAction("mnuEditRedo")->text(); }
    // A saved document holding channel 1, opened as the user opens one.
    MainWindow& frameOnChannelOne(int language = 1) {
        MainWindow& f = activeFrame(language);
        appendChannel(ctx.doc.working, 1, "45000000", "45000000");
        const std::string path = dir.file("one.dat");
        EXPECT_TRUE(writeDocument(ctx, path));
        dialogs.answers.push_back(path);
        f.run(CommandId::FileOpen);
        EXPECT_FALSE(f.history().canUndo());
        return f;
    }
    // A saved document holding channels 1..count, opened as the user opens one.
    MainWindow& frameOnChannels(int count) {
        MainWindow& f = activeFrame();
        for (int n = 1; n <= count; ++n) {
            const std::string rx = std::to_string(45000000 + 1250 * n);
            appendChannel(ctx.doc.working, n, rx, rx);
        }
        const std::string path = dir.file("channels.dat");
        EXPECT_TRUE(writeDocument(ctx, path));
        dialogs.answers.push_back(path);
        f.run(CommandId::FileOpen);
        return f;
    }
    // Chooses the operation in the table's context menu, as the user clicks it.
    static void clickInContextMenu(ChannelTableWindow& t, ChannelTableWindow::Operation op) {
        QMenu* menu = t.contextMenu();
        menu->popup(t.channelGrid()->mapToGlobal(QPoint(20, 20)));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(t.operationAction(op)).center());
    }
    static ChannelTableWindow* table(MainWindow& f) {
        return qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
    }
    QString rxOf(int channel) const {
        const int p = findChannel(ctx.doc.working, channel);
        return p ? QString::fromStdString(channelAt(ctx.doc.working, p).rxFrequency.raw()) : "";
    }
};

// Typing a frequency into the detail editor and pressing Enter is one step; Ctrl+Z in the same
// box takes it back byte for byte and every open window shows it; Ctrl+Y and Ctrl+Shift+Z bring
// it again. The menu names the step in the current language.
TEST_F(Undo, ADetailEditorStoreIsOneStepTheKeysTakeBackAndBringAgain) {
    struct Case {
        int language;
        const char* undo;
        const char* redo;
    };
    const Case cases[] = {
        {1, "Undo Channel 1 RX Frequency", "Redo Channel 1 RX Frequency"},
        {2, "撤销 信道 1 接收频率", "重做 信道 1 接收频率"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        MainWindow& f = frameOnChannelOne(c.language);
        EXPECT_FALSE(f.menuAction("mnuEditUndo")->isEnabled());
        EXPECT_FALSE(f.toolbarAction(CommandId::Undo)->isEnabled());
        const std::vector<uint8_t> before = bytes();
        const QString rxBefore = rxOf(1);

        auto* detail = qobject_cast<ChannelDetailWindow*>(f.showOrFocus(WindowId::ChannelDetail));
        ASSERT_NE(detail, nullptr);
        detail->channelSelector()->setEditText("1");
        detail->showSelectorChannel();
        QLineEdit* rx = detail->rxFrequencyBox();
        rx->setFocus();
        rx->selectAll();
        QTest::keyClicks(rx, "447.5");
        QTest::keyClick(rx, Qt::Key_Return);
        QApplication::processEvents();
        const std::vector<uint8_t> after = bytes();
        ASSERT_EQ(rxOf(1), "44750000");
        EXPECT_EQ(f.history().stepCount(), 1u);
        EXPECT_EQ(undoText(), QString::fromUtf8(c.undo));
        EXPECT_EQ(f.toolbarAction(CommandId::Undo)->toolTip(), QString::fromUtf8(c.undo));
        EXPECT_TRUE(f.isWindowModified());

        QTest::keyClick(rx, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(rxOf(1), rxBefore);
        EXPECT_NE(rx->text(), "447.50000") << "the open editor shows the restored channel";
        auto* table = qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table->channelGrid()->cellText(1, 1), "447.50000");
        EXPECT_FALSE(f.isWindowModified()) << "back at the saved document";
        EXPECT_EQ(redoText(), QString::fromUtf8(c.redo));
        EXPECT_FALSE(f.menuAction("mnuEditUndo")->isEnabled());

        QTest::keyClick(rx, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(rx->text(), "447.50000");
        EXPECT_EQ(table->channelGrid()->cellText(1, 1), "447.50000");
        EXPECT_TRUE(f.isWindowModified());
        QTest::keyClick(rx, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(rx, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(bytes(), after);
        EXPECT_EQ(f.history().stepCount(), 1u) << "undo and redo make no steps of their own";
        frame.reset();
    }
}

// While the box still holds typing of its own, Ctrl+Z takes back the typing, not the document.
TEST_F(Undo, TypingNotYetStoredIsTheBoxsOwnToTakeBack) {
    MainWindow& f = frameOnChannelOne();
    auto* detail = qobject_cast<ChannelDetailWindow*>(f.showOrFocus(WindowId::ChannelDetail));
    detail->channelSelector()->setEditText("1");
    detail->showSelectorChannel();
    QLineEdit* rx = detail->rxFrequencyBox();
    rx->setFocus();
    rx->selectAll();
    QTest::keyClicks(rx, "440");
    QTest::keyClick(rx, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(rxOf(1), "44000000");
    rx->setFocus(); // Enter moved on: the user clicks back into the box
    rx->selectAll();
    QTest::keyClicks(rx, "441");
    ASSERT_EQ(rx->text(), "441");
    QTest::keyClick(rx, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(rx->text(), "441");
    EXPECT_EQ(rxOf(1), "44000000");
    EXPECT_TRUE(f.history().canUndo()) << "the document step is still there";
}

// The batch editor asks before Apply, naming how many channels change; its apply is one step
// named after it, and No changes nothing.
TEST_F(Undo, BatchApplyAsksFirstAndIsOneStep) {
    struct Case {
        int language;
        const char* question;
        const char* undo;
    };
    const Case cases[] = {
        {1, "Apply to 128 channels?", "Undo Batch Channel Edit"},
        {2, "应用到 128 个信道？", "撤销 批信道编辑"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        MainWindow& f = activeFrame(c.language);
        const std::vector<uint8_t> before = bytes();
        f.run(CommandId::BatchChannelEdit);
        auto* batch = qobject_cast<BatchChannelWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(batch, nullptr);
        auto* apply = qobject_cast<QPushButton*>(batch->control("CommandApply"));

        messages.expect(c.question, Answer::No);
        QTest::mouseClick(apply, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(f.history().canUndo());

        messages.expect(c.question, Answer::Yes);
        QTest::mouseClick(apply, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(usedChannelCount(ctx.doc.working), 128);
        const std::vector<uint8_t> after = bytes();
        batch->close();
        QApplication::processEvents();
        EXPECT_EQ(f.history().stepCount(), 1u);
        EXPECT_EQ(undoText(), QString::fromUtf8(c.undo));

        f.run(CommandId::Undo);
        EXPECT_EQ(bytes(), before);
        f.run(CommandId::Redo);
        EXPECT_EQ(bytes(), after);
        frame.reset();
    }
}

// A word typed into a box that stores every letter is one step.
TEST_F(Undo, AWordTypedIntoTheEmbeddedMessageIsOneStep) {
    MainWindow& f = activeFrame();
    auto* message = qobject_cast<EmbeddedMessageWindow*>(f.showOrFocus(WindowId::EmbeddedMessage));
    ASSERT_NE(message, nullptr);
    QApplication::processEvents();
    f.recordChange(); // what opening the window itself stored
    const std::size_t opened = f.history().stepCount();
    message->firstLineBox->setFocus();
    message->firstLineBox->clear();
    f.recordChange();
    const std::string cleared = embeddedLineText(ctx, 1);
    const std::size_t typingStarts = f.history().stepCount();
    for (const char* letter : {"H", "E", "L", "L", "O"}) {
        QTest::keyClicks(message->firstLineBox, letter);
        QApplication::processEvents();
    }
    ASSERT_EQ(embeddedLineText(ctx, 1), "HELLO");
    EXPECT_EQ(f.history().stepCount(), typingStarts + 1);
    EXPECT_GE(typingStarts, opened);
    EXPECT_EQ(undoText(), "Undo Embedded Message");
    f.run(CommandId::Undo);
    EXPECT_EQ(embeddedLineText(ctx, 1), cleared);
    EXPECT_EQ(message->firstLineBox->text().toStdString(), embeddedLineText(ctx, 1));
}

// A read replaces the document in one step; New starts a new history, Save keeps it.
TEST_F(Undo, AReadIsOneStepNewStartsAfreshSaveKeepsTheHistory) {
    MainWindow& f = activeFrame();
    const std::vector<uint8_t> before = bytes();
    messages.expect(text(Msg::ReadConfirm, 1));
    f.run(CommandId::ReadFromRadio);
    messages.expect(text(Msg::ReadDone, 1));
    ASSERT_TRUE(finishTransfer());
    QApplication::processEvents();
    const std::vector<uint8_t> read = bytes();
    ASSERT_NE(read, before);
    EXPECT_EQ(f.history().stepCount(), 1u);
    EXPECT_EQ(undoText(), "Undo Read from Radio");

    f.run(CommandId::Undo);
    EXPECT_EQ(bytes(), before);
    f.run(CommandId::Redo);
    EXPECT_EQ(bytes(), read);

    dialogs.answers.push_back(dir.file("read.dat"));
    f.run(CommandId::FileSaveAs);
    EXPECT_FALSE(f.isWindowModified());
    EXPECT_TRUE(f.history().canUndo()) << "Save keeps the history";
    f.run(CommandId::Undo);
    EXPECT_TRUE(f.isWindowModified()) << "undoing past the save changes the saved document";
    f.run(CommandId::Redo);
    EXPECT_FALSE(f.isWindowModified());

    messages.expect(text(Msg::ClearAll, 1), Answer::Cancel);
    f.run(CommandId::FileNew);
    EXPECT_TRUE(f.history().canUndo()) << "a cancelled New keeps it";
    messages.expect(text(Msg::ClearAll, 1), Answer::Ok);
    f.run(CommandId::FileNew);
    EXPECT_FALSE(f.history().canUndo());
    EXPECT_FALSE(f.history().canRedo());
    EXPECT_FALSE(f.menuAction("mnuEditUndo")->isEnabled());
}

// A value committed in the channel table is one step, shown back in the table on Undo.
TEST_F(Undo, ATableCellCommitIsOneStep) {
    MainWindow& f = frameOnChannelOne();
    const std::vector<uint8_t> before = bytes();
    auto* table = qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
    ASSERT_NE(table, nullptr);
    table->setClassicNavigation(true); // its floating editor
    {
        QSignalBlocker quiet(table->channelGrid());
        table->channelGrid()->setCurrentCell(1, 1); // channel 1, receive frequency
    }
    table->openCellEditor();
    table->frequencyEditor()->setFocus();
    table->frequencyEditor()->selectAll();
    QTest::keyClicks(table->frequencyEditor(), "446.5");
    QTest::keyClick(table->frequencyEditor(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(rxOf(1), "44650000");
    EXPECT_EQ(f.history().stepCount(), 1u);
    EXPECT_EQ(undoText(), "Undo Channel 1 RX Frequency");

    f.run(CommandId::Undo);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(table->channelGrid()->cellText(1, 1), "450.00000");
}

// The model band change clears the document: one step, and Undo brings back the band, the
// channels and the band's place in the title and status bar.
TEST_F(Undo, TheModelBandChangeIsOneStepWithTheBand) {
    MainWindow& f = frameOnChannelOne();
    const std::vector<uint8_t> before = bytes();
    const std::string band = ctx.model.bandText;
    whenModal<ModelInformationDialog>([](ModelInformationDialog* d) {
        d->bandList->setCurrentIndex(0);
        d->accept();
    });
    messages.expect(text(Msg::FreqDataCleared, 1), Answer::Ok);
    f.run(CommandId::ModelInformation);
    ASSERT_NE(ctx.model.bandText, band);
    EXPECT_EQ(f.history().stepCount(), 1u);
    EXPECT_EQ(undoText(), "Undo Model Information");

    f.run(CommandId::Undo);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(ctx.model.bandText, band);
    EXPECT_EQ(ctx.model.bandHigh, 480);
    EXPECT_TRUE(f.windowTitle().contains(QString::fromStdString(band)));
    EXPECT_TRUE(f.statusPanel(2)->text().contains(QString::fromStdString(band)));
    EXPECT_EQ(table(f)->channelGrid()->cellText(1, 1), "450.00000");
}

// A feature editor's store is one step; with every editor open, showing the restored
// document changes nothing, so Redo stays available.
TEST_F(Undo, AFeatureStoreIsOneStepAndEveryOpenEditorShowsTheUndo) {
    MainWindow& f = frameOnChannelOne();
    for (WindowId id : {WindowId::ChannelDetail, WindowId::KeyAssignment, WindowId::ScanSettings,
                        WindowId::Dtmf, WindowId::EmbeddedMessage, WindowId::OptionFeatures})
        f.showOrFocus(id);
    QApplication::processEvents();
    f.recordChange(); // what opening the windows stored
    const std::size_t opened = f.history().stepCount();
    const std::vector<uint8_t> before = bytes();
    auto* vox = f.childWindow("FrmOptFeatures")->findChild<QCheckBox*>("chkVoxFunction");
    ASSERT_NE(vox, nullptr);
    const bool ticked = vox->isChecked();
    QTest::mouseClick(vox, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(bytes(), before);
    EXPECT_EQ(f.history().stepCount(), opened + 1);
    EXPECT_EQ(undoText(), "Undo Function Setup");

    f.run(CommandId::Undo);
    QApplication::processEvents();
    f.recordChange();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(vox->isChecked(), ticked);
    EXPECT_TRUE(f.history().canRedo()) << "no window stored anything while showing the undo";
}

// Answered in a real message box, the question before Apply does not split the apply or
// rename it: the step is recorded once the box and the apply are done.
TEST_F(Undo, TheQuestionBoxBeforeApplyKeepsItOneBatchStep) {
    MainWindow& f = activeFrame();
    QtMessages boxes(ctx, &f);
    ctx.messages = &boxes;
    const std::vector<uint8_t> before = bytes();
    f.run(CommandId::BatchChannelEdit);
    auto* batch = qobject_cast<BatchChannelWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(batch, nullptr);
    whenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), "Apply to 128 channels?");
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTest::mouseClick(qobject_cast<QPushButton*>(batch->control("CommandApply")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.history().canUndo(); }, 2000));
    batch->close();
    QApplication::processEvents();
    EXPECT_EQ(f.history().stepCount(), 1u);
    EXPECT_EQ(undoText(), "Undo Batch Channel Edit");
    f.run(CommandId::Undo);
    EXPECT_EQ(bytes(), before);
    ctx.messages = &messages;
}

} // namespace

// Each operation of the channel table on several channels is one step, by its keys, its
// context menu or the Edit menu; Undo brings back the document byte for byte and the table
// shows it.
TEST_F(Undo, EachChannelTableOperationIsOneStep) {
    MainWindow& f = frameOnChannelOne();
    ChannelTableWindow* t = table(f);
    ASSERT_NE(t, nullptr);
    ChannelTableView* view = t->channelGrid();
    using Op = ChannelTableWindow::Operation;
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* undo;
    } cases[] = {
        {"paste by its key",
         [&] {
             QApplication::clipboard()->setText("5\t446\n6\t447\n");
             view->setCurrentCell(6, 1);
             QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
         },
         "Undo Paste"},
        {"cut of two channels by its key",
         [&] {
             view->setCurrentCell(1, 1);
             QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
             QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
         },
         "Undo Cut"},
        {"insert from the context menu",
         [&] {
             view->setCurrentCell(1, 1);
             QMenu* menu = t->contextMenu();
             menu->popup(view->mapToGlobal(QPoint(20, 20)));
             QTest::mouseClick(menu, Qt::LeftButton, {},
                               menu->actionGeometry(t->operationAction(Op::Insert)).center());
         },
         "Undo Insert Channel"},
        {"move down from the Edit menu",
         [&] {
             view->setCurrentCell(6, 1);
             f.run(CommandId::EditMoveDown);
         },
         "Undo Move Down"},
        {"delete from the Edit menu",
         [&] {
             view->setCurrentCell(8, 1);
             f.run(CommandId::EditDelete);
         },
         "Undo Delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> before = bytes();
        const QStringList shown = [&] {
            QStringList rows;
            for (int r = 0; r < 129; ++r)
                rows << view->cellText(r, 1);
            return rows;
        }();
        const std::size_t steps = f.history().stepCount();
        c.act();
        QApplication::processEvents();
        ASSERT_NE(bytes(), before);
        EXPECT_EQ(f.history().stepCount(), steps + 1);
        if (c.undo) {
            EXPECT_EQ(undoText(), c.undo);
        }
        f.run(CommandId::Undo);
        EXPECT_EQ(bytes(), before);
        for (int r = 0; r < 129; ++r)
            EXPECT_EQ(view->cellText(r, 1), shown[r]) << r;
        f.run(CommandId::Redo);
        EXPECT_NE(bytes(), before);
    }
}

// However a table operation runs, by its key or the table's context menu, it is one step named
// after its Edit menu entry in both languages, and Undo takes it back whole.
TEST_F(Undo, EveryTableOperationNamesItsStepByKeyAndByContextMenu) {
    MainWindow& f = frameOnChannels(4);
    ChannelTableWindow* t = table(f);
    ASSERT_NE(t, nullptr);
    ChannelTableView* view = t->channelGrid();
    using Op = ChannelTableWindow::Operation;
    const struct {
        Op op;
        const char* english;
        const char* chinese;
    } operations[] = {
        {Op::Cut, "Undo Cut", "撤销 剪切"},
        {Op::Paste, "Undo Paste", "撤销 粘贴"},
        {Op::Delete, "Undo Delete", "撤销 删除"},
        {Op::Insert, "Undo Insert Channel", "撤销 插入信道"},
        {Op::MoveUp, "Undo Move Up", "撤销 上移"},
        {Op::MoveDown, "Undo Move Down", "撤销 下移"},
    };
    for (const auto& o : operations)
        for (bool byContextMenu : {false, true}) {
            SCOPED_TRACE(::testing::Message() << o.english << (byContextMenu ? " menu" : " key"));
            QApplication::clipboard()->setText("1\t446\n");
            // The context menu just closed gives the keys back to the table.
            QApplication::setActiveWindow(&f);
            view->setFocus();
            view->setCurrentCell(2, 1);
            const std::vector<uint8_t> before = bytes();
            if (byContextMenu)
                clickInContextMenu(*t, o.op);
            else
                QTest::keySequence(view, ChannelTableWindow::operationKey(o.op));
            QApplication::processEvents();
            ASSERT_NE(bytes(), before);
            EXPECT_EQ(undoText(), o.english);
            ctx.languageIndex = 2;
            f.relabel();
            EXPECT_EQ(undoText(), QString::fromUtf8(o.chinese));
            ctx.languageIndex = 1;
            f.relabel();
            // One Undo takes the whole operation back: it was one step.
            f.run(CommandId::Undo);
            EXPECT_EQ(bytes(), before);
        }
}

// A value typed into a cell and not yet stored when an operation runs is a step of its own:
// Undo takes back the paste first, then the typing.
TEST_F(Undo, TypingBeforeAnOperationIsAStepOfItsOwn) {
    MainWindow& f = frameOnChannels(2);
    ChannelTableWindow* t = table(f);
    ASSERT_NE(t, nullptr);
    ChannelTableView* view = t->channelGrid();
    view->setFocus();
    view->setCurrentCell(1, 1);
    const QString firstRx = rxOf(1);
    // The first key opens the cell's box, the rest go into it.
    QTest::keyClick(view, Qt::Key_4);
    QWidget* box = view->indexWidget(view->currentIndex());
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, "46.5");
    QApplication::clipboard()->setText("1\t447\n");
    t->runOperation(ChannelTableWindow::Operation::Paste);
    QApplication::processEvents();
    EXPECT_EQ(undoText(), "Undo Paste");
    f.run(CommandId::Undo);
    EXPECT_EQ(undoText(), "Undo Channel 1 RX Frequency");
    f.run(CommandId::Undo);
    EXPECT_EQ(rxOf(1), firstRx);
}

// The Edit menu offers the table's entries only where they would act: the table open, with
// channels selected for those that work on a selection, a neighbour to move to, text on the
// clipboard to paste. The table's context menu greys the same entries, and its keys stay live
// once it is closed.
TEST_F(Undo, TheEditMenuOffersTheTableEntriesOnlyWhereTheyAct) {
    MainWindow& f = frameOnChannels(2);
    ChannelTableWindow* t = table(f);
    ASSERT_NE(t, nullptr);
    ChannelTableView* view = t->channelGrid();
    using Op = ChannelTableWindow::Operation;
    const char* const entries[] = {"mnuEditCopy",     "mnuEditCut",           "mnuEditPaste",
                                   "mnuEditDelete",   "mnuEditInsertChannel", "mnuEditMoveUp",
                                   "mnuEditMoveDown", "mnuEditFind"};
    const auto enabledEntries = [&] {
        std::string shown;
        for (const char* entry : entries)
            shown += f.menuAction(QString::fromLatin1(entry))->isEnabled() ? '1' : '0';
        return shown;
    };
    const struct {
        const char* what;
        std::function<void()> set;
        const char* enabled; // copy cut paste delete insert up down find
    } cases[] = {
        {"the VFO row", [&] { view->setCurrentCell(0, 1); }, "00100001"},
        {"channel 1", [&] { view->setCurrentCell(1, 1); }, "11111011"},
        {"channels 1 and 2",
         [&] {
             t->selectChannels({1, 2});
         },
         "11111011"},
        {"channel 5, empty", [&] { view->setCurrentCell(5, 1); }, "11111111"},
        {"channels 127 and 128",
         [&] {
             t->selectChannels({127, 128});
         },
         "11111101"},
        {"nothing to paste",
         [&] {
             view->setCurrentCell(1, 1);
             QApplication::clipboard()->clear();
         },
         "11011011"},
    };
    QApplication::clipboard()->setText("1\t446\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        QApplication::processEvents();
        EXPECT_EQ(enabledEntries(), c.enabled);
    }

    // The context menu on channel 1 greys Move Up; closed, Ctrl+Shift+Up works again below it.
    QApplication::clipboard()->setText("1\t446\n");
    view->setCurrentCell(1, 1);
    QMenu* menu = t->contextMenu();
    menu->popup(view->mapToGlobal(QPoint(20, 20)));
    EXPECT_FALSE(t->operationAction(Op::MoveUp)->isEnabled());
    EXPECT_TRUE(t->operationAction(Op::MoveDown)->isEnabled());
    menu->hide();
    view->setFocus();
    view->setCurrentCell(2, 1);
    const QString secondRx = rxOf(2);
    QTest::keySequence(view, ChannelTableWindow::operationKey(Op::MoveUp));
    EXPECT_EQ(rxOf(1), secondRx);

    // Closed, the table has nothing to act on.
    for (QMdiSubWindow* sub : f.mdiArea()->subWindowList())
        if (sub->widget() == t) sub->close();
    QApplication::processEvents();
    EXPECT_EQ(enabledEntries(), "00000000");
}
