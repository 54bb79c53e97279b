// What the feature windows keep of the user's typing: text being typed when a write starts or
// the window closes, code-page text already in a line, and the fleet list's "All".
#include "editors/features/dtmf_window.h"
#include "editors/features/embedded_message_window.h"
#include "editors/features/feature_windows.h"
#include "editors/features/fleet_sync_window.h"
#include "editors/features/grid_cell_editor.h"
#include "feature_window_fixture.h"
#include "model/code_page.h"
#include "widgets/editor_window.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace vuvaruv;
using vuvaruv::testing::FeatureWindows;

namespace {

// Four code-page bytes, two characters of two bytes each, used to fill stored lines directly.
const std::string kZhongWen = "\xD6\xD0\xCE\xC4"; // "中文" in the code page

// The DTMF window exposes its controls by DtmfItem. The ID code control is a QLineEdit.
QLineEdit* idCodeBox(DtmfWindow& w) {
    return static_cast<QLineEdit*>(w.control(DtmfItem::IdCode));
}

// Each case types into a window without committing the edit. storePendingInput on the EditorWindow
// must then write that text into rs.
TEST_F(FeatureWindows, AWriteStoresWhatEachEditorIsBeingTyped) {
    struct Case {
        WindowId window;
        std::function<void(QWidget*)> type;
        std::function<void()> expectStored;
    };
    const Case cases[] = {
        {WindowId::OptionFeatures,
         [](QWidget* w) {
             auto* bot = w->findChild<QLineEdit*>(QStringLiteral("txtBotCode"));
             bot->clear();
             QTest::keyClicks(bot, "77");
         },
         [this] { EXPECT_EQ(rs.options.BotCode.raw().substr(0, 3), "77 "); }},
        {WindowId::Dtmf,
         [](QWidget* w) {
             auto* dtmf = static_cast<DtmfWindow*>(w);
             idCodeBox(*dtmf)->clear();
             QTest::keyClicks(idCodeBox(*dtmf), "789");
             // The lowercase "a" is stored as "A". The stun code ends with a NUL, and spaces fill
             // the rest of the ten bytes.
             QTest::keyClicks(static_cast<QLineEdit*>(dtmf->control(DtmfItem::StunCode)), "1a");
             // Grid row 3 is stored as row 4 in the autodial entry, so stored rows count from 1.
             dtmf->autodialEditor->enter(3, 1);
             QTest::keyClicks(dtmf->autodialEditor->editBox(), "55#");
         },
         [this] {
             EXPECT_EQ(rs.dtmf.IdCode.raw(), "789       ");
             EXPECT_EQ(rs.dtmf.StunCode.raw(), std::string("1A\0       ", 10));
             ASSERT_EQ(rs.autodialCount, 1);
             EXPECT_EQ(rs.autodialList[0].row, 4);
         }},
        {WindowId::FleetSync,
         [](QWidget* w) {
             auto* fleet = static_cast<FleetSyncWindow*>(w);
             // Typing fleet 120 in grid row 2 is stored as row 3 with fleet value 21.
             fleet->fleetEditor->enter(2, 1);
             QTest::keyClicks(fleet->fleetEditor->editBox(), "120");
         },
         [this] {
             ASSERT_EQ(rs.fleetListCount, 1);
             EXPECT_EQ(rs.fleetList[0], (FleetListEntry{3, 21, 0}));
         }},
        {WindowId::EmbeddedMessage,
         [](QWidget* w) {
             // Text put in the box without an edit signal is still stored by the write.
             static_cast<EmbeddedMessageWindow*>(w)->secondLineBox->setText("LATE");
         },
         [this] { EXPECT_EQ(rs.embeddedMessage2.shown(), "LATE"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objectNameOf(c.window).toStdString());
        vuvaruv::testing::newDocument(ctx);
        // The window is built from its WindowId with no parent, and the unique_ptr deletes it
        // before the next case.
        std::unique_ptr<QWidget> w(createFeatureWindow(c.window, ctx, nullptr));
        w->show();
        c.type(w.get());
        // Every window in the table must be an EditorWindow for storePendingInput to be reached.
        auto* editor = qobject_cast<EditorWindow*>(w.get());
        ASSERT_TRUE(editor);
        editor->storePendingInput();
        c.expectStored();
    }
}

TEST_F(FeatureWindows, ClosingTheDtmfWindowStoresTheIdCodeBeingTyped) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // A short code is not complained about while the window goes away; the stored one stays.
    const Case cases[] = {{"4567", "4567      "}, {"12", "000       "}};
    // The short code "12" is dropped without a message while the window closes, so the stored
    // "000" stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vuvaruv::testing::newDocument(ctx);
        QMdiArea area;
        auto* w = new DtmfWindow(ctx);
        QMdiSubWindow* sub = area.addSubWindow(w);
        // With delete-on-close off, close() only hides the sub-window, and the DTMF window stays
        // owned by the area until the area is destroyed.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        area.show();
        sub->show();
        idCodeBox(*w)->clear();
        QTest::keyClicks(idCodeBox(*w), c.typed);
        sub->close(); // as the title bar's close button does
        EXPECT_EQ(rs.dtmf.IdCode.raw(), c.stored);
    }
}

TEST_F(FeatureWindows, TypingInALineKeepsItsCodePageText) {
    // Two code-page characters, "AB", a NUL and 25 spaces make the 32-byte line.
    rs.embeddedMessage1 = kZhongWen + "AB" + '\0' + std::string(25, ' ');
    std::string fullLine;
    // Sixteen two-byte characters fill all 32 bytes, leaving no room for a NUL.
    for (int i = 0; i < 16; ++i)
        fullLine += "\xD6\xD0";
    rs.embeddedMessage2 = fullLine;
    EmbeddedMessageWindow w(ctx);
    EXPECT_EQ(w.firstLineBox->text(), QStringLiteral("中文AB"));
    w.firstLineBox->end(false);
    QTest::keyClicks(w.firstLineBox, "C");
    // The typed "C" adds one byte and moves the NUL one place right. The code-page bytes already
    // in the line are kept as they were.
    EXPECT_EQ(rs.embeddedMessage1.raw(), kZhongWen + "ABC" + '\0' + std::string(24, ' '));

    // A line full in the code page takes no more, and the box shows what the line holds.
    w.secondLineBox->end(false);
    QTest::keyClick(w.secondLineBox, Qt::Key_X);
    EXPECT_EQ(rs.embeddedMessage2.raw(), fullLine);
    // The box shows sixteen copies of the character those two bytes stand for.
    EXPECT_EQ(w.secondLineBox->text(), QString(16, QChar(0x4E2D)));
}

// Typing "a" in row 0's fleet cell makes the neighbouring ID cell show "All". Backspace at the
// end, Delete at the start and a partial selection all leave "All" whole. Only a selection
// covering all of it clears the cell.
TEST_F(FeatureWindows, AFleetCellShowingAllIsReplacedWholeOrNotAtAll) {
    FleetSyncWindow w(ctx);
    w.show();
    GridCellEditor* grid = w.fleetEditor;
    QLineEdit* box = grid->editBox();
    grid->enter(0, 1);
    QTest::keyClicks(box, "a");
    grid->enter(0, 2);
    ASSERT_EQ(box->text(), "All");
    box->end(false);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "All");
    box->home(false);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "All");
    box->setSelection(0, 2);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "All");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "");
}

} // namespace
