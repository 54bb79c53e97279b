// The channel table as a spreadsheet: keys, lists, the clipboard and the context menu on the
// real widgets.
#include "channel_document.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_edits.h"
#include "editors/channels/channel_table_model.h"
#include "editors/channels/channel_table_window.h"
#include "shell/qt/qt_text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vuvaruv;
using Operation = ChannelTableWindow::Operation;

namespace {

// Opens the real channel table on the shared test document and addresses cells the way a user
// counts rows. Each test drives keys and actions, then reads back both cell texts and stored
// channels.
struct Spreadsheet : vuvaruv::testing::ChannelDocument {
    std::unique_ptr<ChannelTableWindow> table;

    // Shows the window and makes it active so QTest key clicks reach it, then processes events so
    // the table is laid out before a cell is chosen.
    Spreadsheet() {
        table = std::make_unique<ChannelTableWindow>(ctx);
        table->show();
        QApplication::setActiveWindow(table.get());
        QApplication::processEvents();
    }

    ChannelTableView* view() { return table->channelGrid(); }
    // Rows as the user counts them: 1 is the VFO, r is channel r - 1.
    void go(int row, int column) { view()->setCurrentCell(row - 1, column); }
    // The current cell as a user-counted row and the view's own column, for comparison with
    // make_pair.
    std::pair<int, int> at() {
        return {view()->currentIndex().row() + 1, view()->currentIndex().column()};
    }
    QString cell(int row, int column) { return view()->cellText(row - 1, column); }
    // The widget open on the current cell, or null while no editor or list is open.
    QWidget* editor() { return view()->indexWidget(view()->currentIndex()); }
    // Sends the key to the open editor if there is one, otherwise to the view. It then processes
    // events so commits and cursor moves have finished before the test looks.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(editor() ? editor() : static_cast<QWidget*>(view()), Qt::Key(k), m);
        QApplication::processEvents();
    }
    // Types as the user does: the first key opens the editor, the rest go into it.
    void type(const QString& text) {
        // The target is chosen again for every character, because the first key opens the editor.
        // Characters pass through toLatin1, so only Latin-1 text can be typed.
        for (QChar c : text)
            QTest::keyClick(editor() ? editor() : static_cast<QWidget*>(view()), c.toLatin1());
    }
    // Every channel and the VFO, as the table shows them.
    QStringList everything() {
        // 129 rows, the VFO and channels 1 to 128, each read in columns 0 to 9.
        QStringList rows;
        for (int r = 1; r <= 129; ++r)
            for (int c = 0; c <= 9; ++c)
                rows << cell(r, c);
        return rows;
    }
    // findChannel gives 0 for a channel not in use, which becomes nullptr here.
    const ChannelEntry* channel(int n) {
        int p = findChannel(ctx.doc.working, n);
        return p ? &channelAt(ctx.doc.working, p) : nullptr;
    }
    // Puts the cursor on the first channel's receive cell, then extends the selection by one row
    // per Shift+Down.
    void select(int firstChannel, int lastChannel) {
        go(firstChannel + 1, 1);
        for (int n = firstChannel; n < lastChannel; ++n)
            QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);
    }
    // Runs an operation through the window's own action, as its menu would.
    void trigger(Operation op) { table->operationAction(op)->trigger(); }
};

} // namespace

TEST_F(Spreadsheet, NavigatingOnlyMovesTheCursor) {
    // Gives channel 1 a decode tone, so cell (2, 3) holds text that a wrongly opened list or the
    // wheel could change.
    SetChannelField(ctx, 2, kFieldDecode, "88.5");
    // Empty rows must be shown for the case that moves into one.
    table->showAllRows();
    QSignalSpy detail(table.get(), &ChannelTableWindow::detailEditorRequested);
    // Snapshot of every cell, compared after all moves to prove none of them changed a value.
    const QStringList before = everything();
    struct Case {
        const char* what;
        int row, column;
        int key;
        Qt::KeyboardModifiers modifiers;
        int endRow, endColumn;
    } cases[] = {
        {"Down on a tone cell", 2, 3, Qt::Key_Down, Qt::NoModifier, 3, 3},
        {"Up on a tone cell", 3, 3, Qt::Key_Up, Qt::NoModifier, 2, 3},
        {"Tab moves right", 2, 3, Qt::Key_Tab, Qt::NoModifier, 2, 4},
        {"Ctrl+Home", 129, 3, Qt::Key_Home, Qt::ControlModifier, 1, 0},
        {"Ctrl+End", 2, 3, Qt::Key_End, Qt::ControlModifier, 129, 10},
        {"Right into an empty row's cells", 10, 1, Qt::Key_Right, Qt::NoModifier, 10, 2},
    };
    // Each move must land on the expected cell with no editor open. Ctrl+End goes to column 10,
    // one past the columns everything() reads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        go(c.row, c.column);
        key(c.key, c.modifiers);
        EXPECT_EQ(at(), std::make_pair(c.endRow, c.endColumn));
        EXPECT_EQ(editor(), nullptr);
    }
    go(2, 3);
    // Scrolls one wheel notch down over the viewport while the cursor is on a tone cell: the
    // cursor and the tone must stay as they were.
    QWheelEvent wheel(QPointF(10, 40), view()->viewport()->mapToGlobal(QPointF(10, 40)), {},
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->viewport(), &wheel);
    EXPECT_EQ(at(), std::make_pair(2, 3));
    EXPECT_EQ(everything(), before);
    // No navigation may open the detail window.
    EXPECT_EQ(detail.count(), 0);
    EXPECT_EQ(cell(2, 3), "88.5");
}

TEST_F(Spreadsheet, TypingAFrequencyEditsAndEnterCommitsAndMovesDown) {
    // An empty row takes its receive frequency, which creates the channel.
    go(10, 1);
    // The first character opens the editor on the empty row's receive cell.
    type("446.5");
    ASSERT_NE(editor(), nullptr);
    key(Qt::Key_Return);
    // Stored as 446.5 MHz and shown with five decimals; Return also moves the cursor to row 11.
    EXPECT_EQ(cell(10, 1), "446.50000");
    ASSERT_NE(channel(9), nullptr);
    EXPECT_EQ(at(), std::make_pair(11, 1));
    EXPECT_EQ(editor(), nullptr);

    // Its other cells take nothing until then.
    go(12, 3);
    // Row 12 holds no channel, so a key on a cell other than receive opens nothing and creates
    // nothing.
    type("8");
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(channel(11), nullptr);

    // F2 edits the current value; the key filter of the box stays; Tab commits and moves right.
    go(2, 2);
    // F2 opens the editor with the shown value. The x typed later is dropped by the box's filter,
    // leaving 445.5.
    key(Qt::Key_F2);
    auto* box = qobject_cast<QLineEdit*>(editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "440.00000");
    box->selectAll();
    QTest::keyClicks(box, "44x5.5");
    EXPECT_EQ(box->text(), "445.5");
    // Tab stores 445.5 MHz as channel 1's transmit and moves to column 3.
    key(Qt::Key_Tab);
    EXPECT_EQ(channel(1)->txFrequency.raw(), "44550000");
    EXPECT_EQ(at(), std::make_pair(2, 3));

    // Escape leaves the value as it was.
    go(2, 1);
    type("450");
    // Escape closes the editor without storing, so the cell shows 440 again.
    key(Qt::Key_Escape);
    EXPECT_EQ(cell(2, 1), "440.00000");

    // A frequency outside the band is moved to the band limit with one warning.
    messages.expect("Frequency is out of range.");
    go(3, 1);
    type("300");
    key(Qt::Key_Return);
    EXPECT_EQ(channel(2)->rxFrequency.raw(), "40000000");
}

TEST_F(Spreadsheet, AListChangesOnlyWhenOpenedAndPickedOrTyped) {
    // Enter opens the list; closing it without a pick changes nothing and hands the keys back.
    const std::string decodeBefore = channel(1)->decodeTone.raw();
    go(2, 3);
    key(Qt::Key_Return);
    auto* list = qobject_cast<PickList*>(editor());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->view()->isVisible());
    // Closing the popup without a pick must also close the editor.
    list->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(channel(1)->decodeTone.raw(), decodeBefore);
    // With no editor left, Down moves the cursor instead of stepping through the list.
    key(Qt::Key_Down);
    EXPECT_EQ(at(), std::make_pair(3, 3));

    // Alt+Down opens it; a pick stores the tone (mirrored into the encode) and closes it.
    go(2, 3);
    key(Qt::Key_Down, Qt::AltModifier);
    list = qobject_cast<PickList*>(editor());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->view()->isVisible());
    // Chooses D023N by its text and confirms it with Return inside the popup, a pick made without
    // the mouse.
    list->view()->setCurrentIndex(list->model()->index(list->findText("D023N"), 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(channel(1)->decodeTone.raw(), "0201");
    // Column 4, the encode tone, shows the mirrored choice.
    EXPECT_EQ(cell(2, 4), "D023N");
    EXPECT_EQ(editor(), nullptr);

    // The power and the spacing are picked in the table too, in either language.
    struct Pick {
        int language, column;
        const char* entry;
        std::function<int()> stored;
        int expected;
    } picks[] = {
        {1, 5, "Low", [&] { return static_cast<int>(channel(1)->txPower); }, 0},
        {2, 9, "12.5K(窄带)", [&] { return static_cast<int>(channel(1)->channelSpacing); }, 0},
        {1, 9, "25K(Wide)", [&] { return static_cast<int>(channel(1)->channelSpacing); }, 1},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.entry);
        // Set before F2, so findText must match the entry text of that language in the list that
        // opens.
        ctx.languageIndex = p.language;
        go(2, p.column);
        key(Qt::Key_F2);
        list = qobject_cast<PickList*>(editor());
        ASSERT_NE(list, nullptr);
        list->view()->setCurrentIndex(
            list->model()->index(list->findText(QString::fromUtf8(p.entry)), 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(p.stored(), p.expected);
    }
    // Back to English for the typed Del below.
    ctx.languageIndex = 1;
    table->showAllRows();

    // The text typed picks the entry; Enter stores it and moves down.
    go(2, 6);
    // Typing D on the scan-add cell picks Del; Return stores 0 and moves down.
    type("D");
    ASSERT_NE(editor(), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(channel(1)->scanAdd, 0);
    EXPECT_EQ(cell(2, 6), "Del");
    EXPECT_EQ(at(), std::make_pair(3, 6));
}

TEST_F(Spreadsheet, CopyAndPasteRoundTripAndCutEmpties) {
    // Gives channel 1 a tone, so the copied rows carry more than frequencies.
    SetChannelField(ctx, 2, kFieldDecode, "88.5");
    table->showAllRows();
    select(1, 2);
    EXPECT_EQ(table->selectedChannels(), (std::vector<int>{1, 2}));
    // Copies the selection of channels 1 and 2.
    key(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.count('\n'), 3) << copied.toStdString(); // header and two channels

    // Pasting at row 21 writes the two copied lines into channels 20 and 21.
    go(21, 1);
    key(Qt::Key_V, Qt::ControlModifier);
    for (int c = 1; c <= 9; ++c) {
        EXPECT_EQ(cell(21, c), cell(2, c)) << c;
        EXPECT_EQ(cell(22, c), cell(3, c)) << c;
    }

    select(20, 21);
    // The expected clipboard text is built before the cut, while channels 20 and 21 still exist.
    const QString cut = qs(copyChannelsText(ctx, {20, 21}));
    // Cut empties both channels and leaves their rows blank.
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(channel(20), nullptr);
    EXPECT_EQ(channel(21), nullptr);
    EXPECT_EQ(cell(21, 1), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), cut.toStdString())
        << "what was cut is on the clipboard";
}

TEST_F(Spreadsheet, APastedLineThatCannotBeTakenIsReportedAndLeavesItsChannel) {
    struct Case {
        int language;
        const char* report;
    } cases[] = {
        {1, "These lines were not pasted:\nLine 2: RX Frequency \"abc\" is not a frequency"},
        {2, "以下各行未粘贴：\n第 2 行：接收频率“abc”不是频率"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ctx.languageIndex = c.language;
        // Refreshes the captions after the language change, so the report must come in that
        // language.
        table->showCaptions();
        // Three lines are pasted from channel 1; the second has a receive text that is not a
        // frequency.
        QApplication::clipboard()->setText("1\t445\n2\tabc\n3\t446\n");
        messages.expect(c.report);
        go(2, 1);
        trigger(Operation::Paste);
        EXPECT_EQ(channel(1)->rxFrequency.raw(), "44500000");
        EXPECT_EQ(channel(2)->rxFrequency.raw(), "44100000") << "the refused line's channel";
        EXPECT_EQ(cell(4, 1), "446.00000");
    }
}

TEST_F(Spreadsheet, InsertMoveAndDeleteFromTheContextMenuWithThePriorityChannel) {
    QMenu* menu = table->contextMenu();
    // Finds a context-menu action by its object name. A missing name fails the test but returns
    // the first action, so the test goes on without a null pointer.
    auto action = [&](const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
        ADD_FAILURE() << name;
        return menu->actions().front();
    };
    EXPECT_EQ(action("mnuEditInsertChannel")->text(), "Insert C&hannel");
    // Priority channel 2, which the later insert and moves must carry along.
    ctx.doc.working.scan.PriorityChannel = 2;

    // Channel 128 in use: Insert is refused with a message and nothing moves.
    messages.expect("Channel 128 is in use: no channel can be inserted.");
    go(2, 1);
    action("mnuEditInsertChannel")->trigger();
    EXPECT_NE(channel(1), nullptr);

    go(129, 1);
    // Deleting channel 128 frees the last slot, so the next insert can push channels down.
    action("mnuEditDelete")->trigger();
    EXPECT_EQ(channel(128), nullptr);
    EXPECT_EQ(cell(129, 1), "");

    go(2, 1);
    // Inserting on channel 1 shifts channels 1 and 2 to 2 and 3, leaves channel 1 empty and moves
    // the priority from 2 to 3.
    action("mnuEditInsertChannel")->trigger();
    EXPECT_EQ(channel(1), nullptr);
    EXPECT_EQ(cell(3, 1), "440.00000");
    EXPECT_EQ(cell(4, 1), "441.00000");
    EXPECT_EQ(ctx.doc.working.scan.PriorityChannel, 3);

    go(4, 1); // channel 3 (the priority channel) moves up, past channel 2
    EXPECT_EQ(table->selectedChannels(), std::vector<int>{3});
    // Moving channel 3 up swaps it with channel 2; the priority goes with it to 2, and the cursor
    // goes to row 3.
    action("mnuEditMoveUp")->trigger();
    EXPECT_EQ(cell(3, 1), "441.00000");
    EXPECT_EQ(cell(4, 1), "440.00000");
    EXPECT_EQ(ctx.doc.working.scan.PriorityChannel, 2) << "the priority follows its channel";
    EXPECT_EQ(at().first, 3) << "the cursor follows the channel";
    // Moving it back down restores the order and priority 3.
    action("mnuEditMoveDown")->trigger();
    EXPECT_EQ(cell(3, 1), "440.00000");
    EXPECT_EQ(ctx.doc.working.scan.PriorityChannel, 3);

    ctx.languageIndex = 2;
    // Rebuilds the captions, so the menu texts switch to language 2.
    table->showCaptions();
    EXPECT_EQ(action("mnuEditDelete")->text(), QString::fromUtf8("删除(&E)"));
}

TEST_F(Spreadsheet, FindSelectsTheMatchingChannelsOrSaysNone) {
    SetChannelField(ctx, 3, kFieldDecode, "88.5");
    table->showAllRows();
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(table->findBox()->isVisible());
    struct Case {
        int language;
        const char* query;
        std::vector<int> selected;
        const char* message;
    } cases[] = {
        {1, "88.5", {2}, nullptr},
        {1, "442", {128}, nullptr},
        {1, "447", {}, "No channel has the frequency or tone \"447\"."},
        {2, "447", {}, "没有信道的频率或亚音为“447”。"},
    };
    // Each query starts with the cursor on row 50, so a match must move it. 88.5 finds the decode
    // tone of channel 2, and 442 finds the frequency of channel 128.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        ctx.languageIndex = c.language;
        go(50, 1);
        if (c.message) messages.expect(c.message);
        table->findBox()->setText(c.query);
        QTest::keyClick(table->findBox(), Qt::Key_Return);
        // With no match, only the message is checked.
        if (c.selected.empty()) continue;
        EXPECT_EQ(table->selectedChannels(), c.selected);
        // The cursor goes to the first match's row, which is the channel number plus one.
        EXPECT_EQ(at().first, c.selected.front() + 1);
    }
}

TEST_F(Spreadsheet, OpensWithTwentyRowsAndColumnsShareExtraWidth) {
    // Counts the rows from the one at the viewport's top pixel to the one at its bottom pixel.
    const int rowsShown = view()->rowAt(view()->viewport()->height() - 1) - view()->rowAt(0) + 1;
    EXPECT_GE(rowsShown, 20);
    // Widens the window by 300 pixels; the visible columns must then fill the viewport exactly,
    // with no gap.
    table->resize(table->width() + 300, table->height());
    QApplication::processEvents();
    int columns = 0;
    for (int c = 0; c <= 10; ++c)
        if (!view()->isColumnHidden(c)) columns += view()->columnWidth(c);
    EXPECT_EQ(columns, view()->viewport()->width());
}

// An open editor takes a value another window stored in its row, so that it cannot write the
// old one back; what it holds is stored before a write.
TEST_F(Spreadsheet, AnOpenEditorFollowsTheRecordAndIsStoredOnRequest) {
    go(2, 1);
    key(Qt::Key_F2);
    auto* box = qobject_cast<QLineEdit*>(editor());
    ASSERT_NE(box, nullptr);
    // Another writer stores 447 in channel 1 while the editor is open. The hook call with channel
    // number 1 makes the editor show the new value.
    SetChannelField(ctx, 2, kFieldRxFrequency, "447");
    table->channelRowChanged(1);
    EXPECT_EQ(box->text(), "447.00000");

    box->setText("448");
    // Stores what the editor holds without the user closing it, as is done before a write.
    table->storePendingInput();
    EXPECT_EQ(channel(1)->rxFrequency.raw(), "44800000");
    EXPECT_EQ(cell(2, 1), "448.00000");
}

TEST_F(Spreadsheet, ClassicNavigationCanBeSwitchedOnAndOff) {
    table->setClassicNavigation(true);
    go(2, 5); // the original rules move off the power column and open the list
    EXPECT_EQ(at(), std::make_pair(2, 6));
    EXPECT_TRUE(table->listFor(6)->isVisible());
    // Switching off closes the list it opened; column 5 can then be entered with nothing opened.
    table->setClassicNavigation(false);
    EXPECT_FALSE(table->listFor(6)->isVisible());
    go(2, 5);
    EXPECT_EQ(at(), std::make_pair(2, 5));
    EXPECT_EQ(editor(), nullptr);
}
