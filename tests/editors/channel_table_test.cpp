/*
 * Drives the channel table window under the classic navigation option and checks its cells,
 * headers and title. It also checks where the cell-entry rules move the cursor, which floating
 * editor opens, and how picks and typed frequencies reach the working document. A second fixture
 * shows the table beside the detail window and acts itself as the window hooks that route
 * refreshes between them. With it, a test checks that an editor left open in the table never
 * writes back a value the other window changed. Both fixtures show their windows and process
 * events before any test step.
 */
#include "channel_document.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_detail_window.h"
#include "editors/channels/channel_table_window.h"
#include "shell/window_hooks.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

using namespace vuvaruv;

namespace {

// The table under the classic navigation: the original cell-entry rules.
struct ChannelTable : vuvaruv::testing::ChannelDocument {
    // Owned by the fixture and made only after the navigation option is set.
    std::unique_ptr<ChannelTableWindow> table;

    ChannelTable() {
        // Set before the window is made, so the window never exists without this option.
        ctx.classicTableNavigation = true;
        table = std::make_unique<ChannelTableWindow>(ctx);
        table->show();
        // Handles the events queued by showing the window, so the first check sees the settled
        // table and its starting cursor.
        QApplication::processEvents();
    }

    ChannelTableView* grid() { return table->channelGrid(); }
    // Rows as the user counts them: 1 is the VFO, r is channel r - 1.
    void go(int row, int column) { grid()->setCurrentCell(row - 1, column); }
    // Reports the cursor in the same user counting as go(): the grid's row plus one, so the VFO
    // row reads as 1.
    std::pair<int, int> at() {
        return {grid()->currentIndex().row() + 1, grid()->currentIndex().column()};
    }
    // Columns 0 to 2 share the one frequency text editor; every other column has its own list from
    // listFor().
    bool editorOpen(int column) {
        QWidget* ed =
            column <= 2 ? static_cast<QWidget*>(table->frequencyEditor()) : table->listFor(column);
        return ed->isVisible();
    }
    // Takes a user row and subtracts one before asking the grid.
    QString cell(int row, int column) { return grid()->cellText(row - 1, column); }
    QString header(int column) {
        return grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
};

} // namespace

TEST_F(ChannelTable, ShowsRowsTitleAndHiddenColumns) {
    EXPECT_EQ(cell(1, 0), "VFO");
    EXPECT_EQ(cell(1, 1), "440.00000"); // the VFO at the centre of the band
    EXPECT_EQ(cell(2, 1), "440.00000");
    EXPECT_EQ(cell(2, 3), "None");
    EXPECT_EQ(cell(2, 5), "High");
    EXPECT_EQ(cell(2, 6), "Add");
    EXPECT_EQ(cell(2, 9), "25K(Wide)");
    EXPECT_EQ(cell(2, 10), ">>");
    EXPECT_EQ(cell(3, 2), "");
    EXPECT_EQ(cell(3, 4), ""); // receive-only: no encode shown
    // Row 129 is channel 128, the last row of the table.
    EXPECT_EQ(cell(129, 0), "128");
    // An unused channel row shows empty cells.
    EXPECT_EQ(cell(50, 1), "");
    // Columns 7 and 8 stay in the model but are hidden; the entry rules below route the cursor
    // past them.
    EXPECT_TRUE(grid()->isColumnHidden(7));
    EXPECT_TRUE(grid()->isColumnHidden(8));
    // A header may be broken into two lines to fit its column.
    EXPECT_EQ(header(2).replace('\n', ' '), "TX Frequency");
    // Loading rests on channel 1, whose receive column moves on to the decode column.
    EXPECT_EQ(at(), std::make_pair(2, 3));
    // The title names the channel on the current row.
    EXPECT_EQ(table->windowTitle(), "Channel Information[Channel - 1]");
}

// Each case gives a cell the cursor is sent to, the cell the rules leave it on, and whether that
// cell's editor shows. Rows count as go() counts them.
TEST_F(ChannelTable, CellEntryRulesMoveTheCursor) {
    struct Case {
        const char* what;
        int row, column;
        int endRow, endColumn;
        bool editor;
    } cases[] = {
        {"receive column ends in decode", 2, 1, 2, 3, true},
        {"transmit column ends in decode", 2, 2, 2, 3, true},
        {"TX power ends in scan add", 2, 5, 2, 6, true},
        {"spacing ends in scan add", 2, 9, 2, 6, true},
        {"hidden signalling goes by spacing to scan add", 2, 7, 2, 6, true},
        {"hidden PTT ID likewise", 2, 8, 2, 6, true},
        {"encode of a receive-only row goes to scan add", 3, 4, 3, 6, true},
        {"decode of an empty row stays, no editor", 10, 3, 10, 3, false},
        {"encode of an empty row goes to decode, no editor", 11, 4, 11, 3, false},
        {"scan add of an empty row goes to decode, no editor", 12, 6, 12, 3, false},
        {"receive column of an empty row ends in decode", 13, 1, 13, 3, false},
        {"VFO row", 1, 1, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same cell rather than from wherever the previous case ended.
        go(40, 6); // somewhere neutral first
        go(c.row, c.column);
        EXPECT_EQ(at(), std::make_pair(c.endRow, c.endColumn));
        // The editor is looked up for the end column, since the start column may be one the cursor
        // never rests on.
        EXPECT_EQ(editorOpen(c.endColumn), c.editor);
    }
}

// Return in the scan add list moves to the decode column of the next row. On the last row, 129, it
// wraps to the VFO row.
TEST_F(ChannelTable, EnterInScanAddGoesToTheNextRowAndWrapsToTheVfo) {
    go(2, 6);
    ASSERT_TRUE(editorOpen(6));
    QTest::keyClick(table->listFor(6), Qt::Key_Return);
    EXPECT_EQ(at(), std::make_pair(3, 3));

    go(129, 6);
    ASSERT_TRUE(editorOpen(6));
    QTest::keyClick(table->listFor(6), Qt::Key_Return);
    EXPECT_EQ(at(), std::make_pair(1, 3));

    // Enter in the decode list moves one column on: encode.
    go(2, 3);
    QTest::keyClick(table->listFor(3), Qt::Key_Return);
    EXPECT_EQ(at(), std::make_pair(2, 4));
}

// Picking a decode tone for channel 1 also sets its encode tone to the same code.
TEST_F(ChannelTable, PickingFromAListStoresAndMirrorsTheTone) {
    go(2, 3);
    QComboBox* list = table->listFor(3);
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(list->findText("D023N"));
    // Emitted by hand because setCurrentIndex alone does not emit activated, which a QComboBox
    // sends only for a user's pick.
    emit list->activated(list->currentIndex());
    // A reference into the working document, so the checks further down see later changes to the
    // same channel.
    const ChannelEntry& e = channelAt(ctx.doc.working, findChannel(ctx.doc.working, 1));
    EXPECT_EQ(e.decodeTone.raw(), "0201");
    EXPECT_EQ(e.encodeTone.raw(), "0201");
    EXPECT_EQ(cell(2, 3), "D023N");
    EXPECT_EQ(cell(2, 4), "D023N");

    go(2, 6);
    // Only the list's index changes here; nothing reaches the document until the cell is left.
    table->listFor(6)->setCurrentIndex(table->listFor(6)->findText("Del"));
    go(5, 6); // leaving the cell commits the pick
    // The pick of "Del" stores 0 in scanAdd.
    EXPECT_EQ(e.scanAdd, 0);
    EXPECT_EQ(cell(2, 6), "Del");
}

TEST_F(ChannelTable, TextEditorTakesDigitsAndCommitsAValidatedFrequency) {
    // The rules never let the cursor rest on the receive column; put it there quietly, as
    // an exempt move does, and open its editor.
    {
        // Blocks the grid's signals for this scope only, so the entry rules do not run and move
        // the cursor off the receive column. The block ends before the editor is opened.
        QSignalBlocker quiet(grid());
        go(2, 1);
    }
    // Opens the floating editor on the current cell, here the frequency text box.
    table->openCellEditor();
    QLineEdit* ed = table->frequencyEditor();
    ASSERT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->text(), "440.00000");
    ed->clear();
    // The letters are dropped and only digits and the point are kept, giving "300.5".
    QTest::keyClicks(ed, "3x0a0.5");
    // A key press with no key code and only a text payload, which the editor also refuses.
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
    QApplication::sendEvent(ed, &accented);
    // A paste through Ctrl+V leaves the text unchanged here, as the check after it shows.
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed->text(), "300.5");

    // Registers the one warning the commit is expected to raise.
    messages.expect("Frequency is out of range.");
    go(6, 6); // leaving the cell stores the text, moved into the band, with one warning
    // 300.5 MHz lies below the band, so it is moved to the band's low edge. It is stored as
    // 40000000 in the document's 10 Hz units and shown as 400.00000.
    EXPECT_EQ(channelAt(ctx.doc.working, findChannel(ctx.doc.working, 1)).rxFrequency.raw(),
              "40000000");
    EXPECT_EQ(cell(2, 1), "400.00000");
}

TEST_F(ChannelTable, ChineseLabels) {
    // Language index 2 gives the translated labels once captions and rows are redrawn by the two
    // calls below.
    ctx.languageIndex = 2;
    table->showCaptions();
    table->showAllRows();
    EXPECT_EQ(header(1), QString::fromUtf8("接收频率"));
    EXPECT_EQ(cell(2, 3), QString::fromUtf8("无"));
    EXPECT_EQ(cell(2, 5), QString::fromUtf8("高"));
    EXPECT_TRUE(table->windowTitle().startsWith(QString::fromUtf8("信道信息[信道 - ")));
}

namespace {

// The table and the detail editor on one document, refreshed through the same calls the main
// window routes between them.
struct LinkedWindows : vuvaruv::testing::ChannelDocument, WindowHooks {
    std::unique_ptr<ChannelTableWindow> table;
    std::unique_ptr<ChannelDetailWindow> detail;

    LinkedWindows() {
        // Points the context at this fixture, so the windows' refresh calls come to the overrides
        // below.
        ctx.windows = this;
        ctx.classicTableNavigation = true;
        table = std::make_unique<ChannelTableWindow>(ctx);
        table->show();
        detail = std::make_unique<ChannelDetailWindow>(ctx);
        detail->show();
        QApplication::processEvents();
    }
    // The detail window goes first, then the table. unique_ptr::reset stores null before deleting,
    // so a hook called during teardown finds the pointer of a window being destroyed already
    // empty.
    ~LinkedWindows() override {
        detail.reset();
        table.reset();
    }

    // True only while the window with that name exists.
    bool isOpen(std::string_view name) const override {
        return (name == "frmCommChInfo" && table) || (name == "FrmCHInfoEdit" && detail);
    }
    // Each hook forwards only when its window exists, since the table is built while detail is
    // still null.
    void channelRowChanged(int channelNumber) override {
        if (table) table->channelRowChanged(channelNumber);
    }
    void showAllFrequencies() override {
        if (table) table->showAllChannels();
    }
    void channelsReplaced() override {
        if (table) table->channelsReplaced();
    }
    void refreshChannelDetail() override {
        if (detail) detail->selectedChannelChanged();
    }

    // Rows in the user counting, as in the first fixture.
    void go(int row, int column) { table->channelGrid()->setCurrentCell(row - 1, column); }
    // findChannel gives 0 for a channel number not in the document; that case returns null.
    const ChannelEntry* channel(int n) {
        int p = findChannel(ctx.doc.working, n);
        return p ? &channelAt(ctx.doc.working, p) : nullptr;
    }
    // Writes the number into the detail window's selector and loads that channel.
    void detailShows(int channelNumber) {
        detail->channelSelector()->setEditText(QString::number(channelNumber));
        detail->showSelectorChannel();
    }
    // Selects and erases the whole box before typing, then presses Return to commit. An empty text
    // leaves the box empty.
    void typeInDetail(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

} // namespace

// Each case opens a table editor on a cell, then changes that channel from the detail window or
// replaces the whole document. It then stores the table's pending input and checks that the other
// change survived.
TEST_F(LinkedWindows, AnOpenCellEditorNeverWritesBackWhatAnotherWindowChanged) {
    struct Case {
        const char* what;
        int row, column; // the open floating editor
        std::function<void()> changeInDetail;
        std::function<void()> check;
        bool editorStaysOpen;
    } cases[] = {
        {"decode list; the detail editor picks another tone", 2, 3,
         [&] {
             detailShows(1);
             QComboBox* decode = detail->list(ChannelDetailWindow::kDecode);
             decode->setCurrentIndex(decode->findText("67.0"));
             emit decode->activated(decode->currentIndex());
         },
         [&] { EXPECT_EQ(channel(1)->decodeTone.raw(), "0100"); }, true},
        {"receive text box; the detail editor types another frequency", 2, 1,
         [&] { typeInDetail(detail->rxFrequencyBox(), "445"); },
         [&] { EXPECT_EQ(channel(1)->rxFrequency.raw(), "44500000"); }, true},
        {"scan add list; the detail editor deletes the channel", 3, 6,
         [&] {
             detailShows(2);
             // Emptying the receive frequency in the detail window removes channel 2, as its check
             // shows.
             typeInDetail(detail->rxFrequencyBox(), "");
         },
         [&] { EXPECT_EQ(channel(2), nullptr); }, false},
        {"decode list; a read replaces the document", 2, 3,
         [&] {
             // No channels are left, and both windows are told the document was replaced, as a
             // read would tell them.
             ctx.doc.working.channelCount = 0;
             table->documentReplaced();
             detail->documentReplaced();
             EXPECT_EQ(detail->rxFrequencyBox()->text(), "");
         },
         [&] { EXPECT_EQ(channel(1), nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Put the cursor on the cell quietly (the entry rules never rest on the receive
            // column) and open its editor.
            QSignalBlocker quiet(table->channelGrid());
            go(c.row, c.column);
        }
        table->openCellEditor();
        QWidget* editor = c.column <= 2 ? static_cast<QWidget*>(table->frequencyEditor())
                                        : table->listFor(c.column);
        ASSERT_TRUE(editor->isVisible());

        c.changeInDetail();
        // The editor stays open when only a value changed and closes when its row's channel is
        // gone.
        EXPECT_EQ(editor->isVisible(), c.editorStaysOpen);
        table->storePendingInput(); // as before a write, or when the editor loses the focus
        c.check();
        // An editor still open must show the row's current value, not the one it held before the
        // other window's change.
        if (c.editorStaysOpen) {
            EXPECT_EQ(table->channelGrid()->cellText(c.row - 1, c.column),
                      c.column <= 2 ? table->frequencyEditor()->text()
                                    : table->listFor(c.column)->currentText())
                << "the editor shows what the row shows";
        }
    }
}
