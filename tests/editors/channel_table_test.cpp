#include "channel_document.h"
#include "editors/channels/frm_comm_ch_info.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vuvaruv;

namespace {

struct ChannelTable : vuvaruv::testing::ChannelDocument {
    std::unique_ptr<FrmCommChInfo> table;

    ChannelTable() {
        table = std::make_unique<FrmCommChInfo>(ctx);
        table->show();
        QApplication::processEvents();
    }

    QTableWidget* grid() { return table->grid(); }
    // Rows as the user counts them: 1 is the VFO, r is channel r - 1.
    void go(int row, int column) { grid()->setCurrentCell(row - 1, column); }
    std::pair<int, int> at() { return {grid()->currentRow() + 1, grid()->currentColumn()}; }
    bool editorOpen(int column) {
        QWidget* ed =
            column <= 2 ? static_cast<QWidget*>(table->textEditor()) : table->listFor(column);
        return ed->isVisible();
    }
    QString cell(int row, int column) { return grid()->item(row - 1, column)->text(); }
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
    EXPECT_EQ(cell(129, 0), "128");
    EXPECT_EQ(cell(50, 1), "");
    EXPECT_TRUE(grid()->isColumnHidden(7));
    EXPECT_TRUE(grid()->isColumnHidden(8));
    // A header may be broken into two lines to fit its column.
    EXPECT_EQ(grid()->horizontalHeaderItem(2)->text().replace('\n', ' '), "TX FreQuency");
    // Loading rests on channel 1, whose receive column moves on to the decode column.
    EXPECT_EQ(at(), std::make_pair(2, 3));
    EXPECT_EQ(table->windowTitle(), "Channel Information[Channel - 1]");
}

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
        go(40, 6); // somewhere neutral first
        go(c.row, c.column);
        EXPECT_EQ(at(), std::make_pair(c.endRow, c.endColumn));
        EXPECT_EQ(editorOpen(c.endColumn), c.editor);
    }
}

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

TEST_F(ChannelTable, PickingFromAListStoresAndMirrorsTheTone) {
    go(2, 3);
    QComboBox* list = table->listFor(3);
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(list->findText("D023N"));
    emit list->activated(list->currentIndex());
    const ChannelEntry& e = channelAt(ctx.doc.working, findChannel(ctx.doc.working, 1));
    EXPECT_EQ(e.decodeTone.raw(), "0201");
    EXPECT_EQ(e.encodeTone.raw(), "0201");
    EXPECT_EQ(cell(2, 3), "D023N");
    EXPECT_EQ(cell(2, 4), "D023N");

    go(2, 6);
    table->listFor(6)->setCurrentIndex(table->listFor(6)->findText("Del"));
    go(5, 6); // leaving the cell commits the pick
    EXPECT_EQ(e.scanAdd, 0);
    EXPECT_EQ(cell(2, 6), "Del");
}

TEST_F(ChannelTable, TextEditorTakesDigitsAndCommitsAValidatedFrequency) {
    // The rules never let the cursor rest on the receive column; put it there quietly, as
    // an exempt move does, and open its editor.
    {
        QSignalBlocker quiet(grid());
        go(2, 1);
    }
    table->EnterGridEdit();
    QLineEdit* ed = table->textEditor();
    ASSERT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->text(), "440.00000");
    ed->clear();
    QTest::keyClicks(ed, "3x0a0.5");
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
    QApplication::sendEvent(ed, &accented);
    QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed->text(), "300.5");

    messages.expect("Frequency is out of range.");
    go(6, 6); // leaving the cell stores the text, moved into the band, with one warning
    EXPECT_EQ(channelAt(ctx.doc.working, findChannel(ctx.doc.working, 1)).rxFrequency.raw(),
              "40000000");
    EXPECT_EQ(cell(2, 1), "400.00000");
}

TEST_F(ChannelTable, ChineseLabels) {
    ctx.languageIndex = 2;
    table->ChangShowByLanguage();
    table->SetGridData();
    EXPECT_EQ(grid()->horizontalHeaderItem(1)->text(), QString::fromUtf8("接收频率"));
    EXPECT_EQ(cell(2, 3), QString::fromUtf8("无"));
    EXPECT_EQ(cell(2, 5), QString::fromUtf8("高"));
    EXPECT_TRUE(table->windowTitle().startsWith(QString::fromUtf8("信道信息[信道 - ")));
}
