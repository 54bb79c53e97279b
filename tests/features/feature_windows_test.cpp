// The feature windows driven as a user drives them: picks, ticks, typing and leaving boxes.
#include "editors/features/dtmf_settings.h"
#include "editors/features/dtmf_window.h"
#include "editors/features/embedded_message.h"
#include "editors/features/embedded_message_window.h"
#include "editors/features/feature_windows.h"
#include "editors/features/fleet_sync.h"
#include "editors/features/fleet_sync_window.h"
#include "editors/features/grid_cell_editor.h"
#include "editors/features/key_assignment.h"
#include "editors/features/key_assignment_window.h"
#include "editors/features/option_features.h"
#include "editors/features/option_features_window.h"
#include "editors/features/scan_settings.h"
#include "editors/features/scan_settings_window.h"
#include "feature_window_fixture.h"

#include "image/channel_numbers.h"
#include "shell/captions.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Lets gtest print QString values as quoted text in failure messages; gtest's printer finds this
// overload by argument-dependent lookup on QString.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace vuvaruv;
using vuvaruv::testing::FeatureWindows;

namespace {

// Gets the caption shown for a control: a button, such as a check box, carries its own text, while
// any other control is matched to the QLabel named "lbl_" plus its object name, e.g.
// "lbl_cboVfoStep" for "cboVfoStep". With no such label it returns "<no caption>", so the
// comparison fails with a readable value.
QString label(QWidget* w, QWidget* control) {
    if (auto* b = qobject_cast<QAbstractButton*>(control)) return b->text();
    auto* l = w->findChild<QLabel*>(QStringLiteral("lbl_") + control->objectName());
    return l ? l->text() : QStringLiteral("<no caption>");
}

// --- captions ---

TEST_F(FeatureWindows, CaptionsComeFromTheTablesInBothLanguages) {
    // Every check runs once for language index 1 and once for 2, the index that shows Chinese
    // texts in the option feature tests.
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        // The windows are created further down, after the language is set, so their captions come
        // out in that language.
        ctx.languageIndex = lang;
        // Turns a caption table entry into the QString expected for the current language.
        auto q = [lang](const LanguageText& t) { return QString::fromStdString(text(t, lang)); };
        struct Expect {
            const char* control;
            QString caption;
        };
        struct Window {
            const char* name;
            LanguageText title;
            std::vector<Expect> items;
            std::vector<QString> tabs;
            std::vector<QString> headings;
        };
        // Each entry names the object name passed to createFeatureWindow, the expected title, and
        // the expected captions, tab texts and grid headings. An empty vector means nothing of
        // that kind is checked for that window.
        std::vector<Window> windows;
        Window opt{"FrmOptFeatures", kOptFeaturesTitle, {}, {}, {}};
        for (const OptItem& it : optFeatureItems())
            opt.items.push_back({it.control, q(it.caption)});
        windows.push_back(opt);
        // The key lists have no control names. They are found by position further down, and their
        // captions come from kKeyLabels rather than a language table, so they are the same in both
        // languages.
        Window keys{"FrmKeyAssignm", kKeyAssignmTitle, {}, {}, {}};
        for (int k = 0; k < kKeyCount; ++k)
            keys.items.push_back({nullptr, QString::fromLatin1(kKeyLabels[k])});
        windows.push_back(keys);
        Window scan{"FrmScanInfo", kScanTitle, {}, {}, {}};
        for (const ScanItemInfo& it : kScanItems)
            scan.items.push_back({it.control, q(it.caption)});
        windows.push_back(scan);
        Window dtmf{"FrmDTMF", kDtmfTitle, {}, {}, {}};
        for (const DtmfItemInfo& it : dtmfItems())
            dtmf.items.push_back({it.control, q(it.caption)});
        for (const LanguageText& t : kDtmfTabs)
            dtmf.tabs.push_back(q(t));
        for (const LanguageText& t : kAutodialHeadings)
            dtmf.headings.push_back(q(t));
        windows.push_back(dtmf);
        Window fleet{"FrmFleetSync", kFleetSyncTitle, {}, {}, {}};
        for (const FleetItemInfo& it : fleetSyncItems())
            fleet.items.push_back({it.control, q(it.caption)});
        for (const LanguageText& t : kFleetSyncTabs)
            fleet.tabs.push_back(q(t));
        for (const LanguageText& t : kFleetListHeadings)
            fleet.headings.push_back(q(t));
        windows.push_back(fleet);
        // The embedded message window is checked only for its title and its close button.
        windows.push_back({"FrmEmbMsg", kEmbMsgTitle, {}, {}, {}});

        for (const Window& window : windows) {
            SCOPED_TRACE(window.name);
            // The window has no parent and is owned here, so it is destroyed at the end of each
            // pass and never outlives the language it was built for.
            std::unique_ptr<QWidget> w(
                createFeatureWindow(QString::fromLatin1(window.name), ctx, nullptr));
            ASSERT_TRUE(w);
            EXPECT_EQ(w->objectName(), QString::fromLatin1(window.name));
            EXPECT_EQ(w->windowTitle(), q(window.title));
            EXPECT_EQ(child<QPushButton>(w.get(), "CommandClose")->text(),
                      QString::fromStdString(caption(Cap::Close, lang)));
            for (std::size_t i = 0; i < window.items.size(); ++i) {
                const Expect& e = window.items[i];
                // An entry with no control name is looked up as "Combo" plus its one-based
                // position, so item 0 is Combo1 and item 3 is Combo4.
                QWidget* c = e.control
                                 ? w->findChild<QWidget*>(QString::fromLatin1(e.control))
                                 : w->findChild<QWidget*>(QStringLiteral("Combo%1").arg(i + 1));
                ASSERT_TRUE(c) << (e.control ? e.control : "key list");
                EXPECT_EQ(label(w.get(), c), e.caption);
            }
            // A window with a tab widget is also expected to hold a table whose column headings
            // match the window's heading list, in order.
            if (auto* tabs = w->findChild<QTabWidget*>()) {
                ASSERT_EQ(std::size_t(tabs->count()), window.tabs.size());
                for (int t = 0; t < tabs->count(); ++t)
                    EXPECT_EQ(tabs->tabText(t), window.tabs[std::size_t(t)]);
                auto* grid = w->findChild<QTableWidget*>();
                ASSERT_EQ(std::size_t(grid->columnCount()), window.headings.size());
                for (int c = 0; c < grid->columnCount(); ++c)
                    EXPECT_EQ(grid->horizontalHeaderItem(c)->text(),
                              window.headings[std::size_t(c)]);
            }
        }
    }
    // An unknown window name gives no window at all.
    EXPECT_EQ(createFeatureWindow(QStringLiteral("FrmNothing"), ctx, nullptr), nullptr);
}

// --- option features ---

TEST_F(FeatureWindows, OptionListsShowAndStorePicks) {
    rs.options.TotTime = 0;
    OptionFeaturesWindow w(ctx);
    auto* tot = child<QComboBox>(&w, "cboTotTime");
    EXPECT_EQ(tot->currentText(), "Off");
    // A pick stores the entry's value, not its text: "600" is stored as 40 and "Off" as 0.
    choose(tot, "600");
    EXPECT_EQ(rs.options.TotTime, 40);
    choose(tot, "Off");
    EXPECT_EQ(rs.options.TotTime, 0);

    // The delay list starts disabled because a new document has VOX off. Ticking the VOX box
    // stores 1 and enables both the delay list and the proceed tone box.
    auto* delay = child<QComboBox>(&w, "cboVoxDelay");
    EXPECT_EQ(delay->currentText(), "2.0");
    EXPECT_FALSE(delay->isEnabled());
    child<QCheckBox>(&w, "chkVoxFunction")->click();
    EXPECT_EQ(rs.options.VoxFunction, 1);
    EXPECT_TRUE(delay->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(&w, "chkVoxProceedTone")->isEnabled());
    // The delay entries run from "0.3", stored as 0, to "3.0", stored as 27.
    choose(delay, "0.3");
    EXPECT_EQ(rs.options.VoxDelay, 0);
    choose(delay, "3.0");
    EXPECT_EQ(rs.options.VoxDelay, 27);

    // A squelch level no list entry holds is shown and kept.
    rs.options.SquelchLevel = 12;
    // showRecord reads the record again. An out-of-list value leaves no entry selected and is
    // shown as placeholder text, and showing it does not overwrite the stored 12.
    w.showRecord();
    auto* squelch = child<QComboBox>(&w, "cboSquelchLevel");
    EXPECT_EQ(squelch->currentIndex(), -1);
    EXPECT_EQ(squelch->placeholderText(), "12");
    EXPECT_EQ(rs.options.SquelchLevel, 12);

    // This click unticks the box. The change lands in the companion record as 1, because this lock
    // box is stored inverted.
    child<QCheckBox>(&w, "chkAlertLock")->click(); // ticked in a new document
    EXPECT_EQ(ctx.doc.companion.AlertLock, 1);
}

TEST_F(FeatureWindows, OptionCodeBoxesTypeTheCodeAlphabetAndStoreOnLeaving) {
    rs.options.PttIdTiming = 2; // both codes are sent, so both boxes take typing
    OptionFeaturesWindow w(ctx);
    // A new document's BOT code is "12345".
    auto* bot = child<QLineEdit>(&w, "txtBotCode");
    EXPECT_EQ(bot->text(), "12345");
    bot->clear();
    // The lower-case "a" is upper-cased and the "e" is refused, so "a1*#e" leaves "A1*#".
    QTest::keyClicks(bot, "a1*#e");
    EXPECT_EQ(bot->text(), "A1*#");
    // Nothing is stored while typing. On leaving, the code is padded with spaces to sixteen
    // characters, here four typed plus twelve spaces.
    leave(bot);
    EXPECT_EQ(rs.options.BotCode.raw(), "A1*#" + std::string(12, ' '));

    auto* eot = child<QLineEdit>(&w, "txtEotCode");
    // Eighteen characters are typed, but the stored code holds sixteen, so the trailing "99" never
    // reaches the record.
    QTest::keyClicks(eot, "0123456789ABCD*#99");
    leave(eot);
    EXPECT_EQ(rs.options.EotCode.raw(), "0123456789ABCD*#");
}

// Building the window applies each dependency whether or not the control can be seen. A new
// document's ticked VFO lock clears VfoMode. With feature flag 4 off, the call response list has
// three entries, and the value 1 falls back to "Off" (0). Band index 0 with band extension on
// hides the box, yet the stored 1 is kept. The VFO step caption is hidden together with its list.
TEST_F(FeatureWindows, OptionDependenciesWhileHidden) {
    rs.options.VfoMode = 1;
    ctx.flags.featureFlag4 = 0;
    rs.options.CallResponse = 1;
    ctx.model.setBandIndex(0);
    ctx.doc.companion.BandExtension = 1;
    OptionFeaturesWindow w(ctx);
    w.show();
    auto* mode = child<QCheckBox>(&w, "chkVfoMode");
    EXPECT_FALSE(mode->isVisible());
    EXPECT_FALSE(mode->isChecked());
    EXPECT_FALSE(mode->isEnabled());
    EXPECT_EQ(rs.options.VfoMode, 0);
    EXPECT_EQ(child<QComboBox>(&w, "cboCallResponse")->currentText(), "Off");
    EXPECT_EQ(child<QComboBox>(&w, "cboCallResponse")->count(), 3);
    EXPECT_EQ(rs.options.CallResponse, 0);
    EXPECT_FALSE(child<QCheckBox>(&w, "chkBandExtension")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(&w, "chkCompander")->isVisible());
    EXPECT_FALSE(child<QLabel>(&w, "lbl_cboVfoStep")->isVisible());
    EXPECT_EQ(ctx.doc.companion.BandExtension, 1);
}

// Channel 3 transmits at 51500000. Unticking band extension stores 0 and brings that channel's
// transmit frequency down to 48000000.
TEST_F(FeatureWindows, BandExtensionRechecksTransmitFrequencies) {
    ctx.doc.companion.BandExtension = 1;
    appendChannel(rs, 3, "50000000", "51500000");
    OptionFeaturesWindow w(ctx);
    w.show();
    auto* ext = child<QCheckBox>(&w, "chkBandExtension");
    EXPECT_TRUE(ext->isVisible());
    EXPECT_TRUE(ext->isChecked());
    ext->click();
    EXPECT_EQ(ctx.doc.companion.BandExtension, 0);
    EXPECT_EQ(channelAt(rs, 1).txFrequency.raw(), "48000000");
}

// --- keys ---

TEST_F(FeatureWindows, KeysOfANewDocument) {
    // Each key list offers ten entries. Showing a new document leaves its keys as they were, {0,
    // 1, 0, 0}, and picking an entry for the first key stores 9.
    KeyAssignmentWindow w(ctx);
    const char* shown[] = {"None", "Squelch Off", "None", "None"};
    for (int k = 0; k < kKeyCount; ++k) {
        EXPECT_EQ(w.keyLists[std::size_t(k)]->currentText(), shown[k]);
        EXPECT_EQ(w.keyLists[std::size_t(k)]->count(), 10);
    }
    EXPECT_EQ(rs.keys, (KeyAssignments{0, 1, 0, 0}));
    choose(w.keyLists[0], "Interference Channel Momentarily Delete");
    EXPECT_EQ(rs.keys.KeyPf1, 9);
}

// --- scan ---

struct ScanWindowHooks : WindowHooks {
    // Set only while the scan window exists, so isOpen reports "FrmScanInfo" as open just for that
    // time.
    ScanSettingsWindow* window = nullptr;
    bool isOpen(std::string_view name) const override { return window && name == "FrmScanInfo"; }
    // Lets RepairScanChannel refresh the open window's priority channel list after the record
    // changes.
    void reshowScanChannels() override { window->scanChannelsChanged(); }
};

// A new document has priority "None": the channel list is empty and disabled, and both look-back
// lists are disabled. Picking "Selected" also switches revert to "Priority+Talk Back", stores 3,
// and enables look-back A, while the channel list stays disabled.
TEST_F(FeatureWindows, ScanShowsAndDisablesByPriorityKind) {
    ScanSettingsWindow w(ctx);
    auto* priority = w.list(ScanItem::Priority);
    auto* channel = w.list(ScanItem::PriorityChannel);
    auto* revert = w.list(ScanItem::Revert);
    EXPECT_EQ(priority->currentText(), "None");
    EXPECT_EQ(w.list(ScanItem::LookBackA)->currentText(), "2.0");
    EXPECT_EQ(revert->currentText(), "Selected+Talk Back");
    EXPECT_EQ(w.list(ScanItem::Dropout)->currentText(), "3.0");
    EXPECT_EQ(w.list(ScanItem::TxDwell)->currentText(), "3.0");
    EXPECT_FALSE(channel->isEnabled());
    EXPECT_FALSE(w.list(ScanItem::LookBackA)->isEnabled());
    EXPECT_FALSE(w.list(ScanItem::LookBackB)->isEnabled());
    EXPECT_EQ(channel->count(), 0);

    choose(priority, "Selected");
    EXPECT_EQ(revert->currentText(), "Priority+Talk Back");
    EXPECT_EQ(rs.scan.RevertChannel, 3);
    EXPECT_TRUE(w.list(ScanItem::LookBackA)->isEnabled());
    EXPECT_FALSE(channel->isEnabled());
}

TEST_F(FeatureWindows, ScanLookBackWithoutEntryAndDeletedPriorityChannel) {
    // 23 matches no look-back entry. Unlike the option lists, the scan window replaces it with
    // "1.0" and writes 10 back into the record. Priority type 1 enables the channel list.
    rs.scan.LookBackTimeB = 23;
    rs.scan.PriorityType = 1;
    // Channels 7, 3 and 20 are added in that order, with 3 as the priority channel.
    for (int n : {7, 3, 20})
        appendChannel(rs, n, "45000000", "45000000");
    rs.scan.PriorityChannel = 3;
    {
        auto w = std::make_unique<ScanSettingsWindow>(ctx);
        EXPECT_EQ(w->list(ScanItem::LookBackB)->currentText(), "1.0");
        EXPECT_EQ(rs.scan.LookBackTimeB, 10);
        auto* channel = w->list(ScanItem::PriorityChannel);
        EXPECT_EQ(channel->currentText(), "3");
        EXPECT_TRUE(channel->isEnabled());

        ScanWindowHooks hooks;
        hooks.window = w.get();
        // Once the hooks are installed, the repair sees the scan window as open. It moves the
        // priority from the deleted channel 3 to 7 and refreshes the list.
        ctx.windows = &hooks;
        deleteChannelAt(rs, findChannel(rs, 3));
        RepairScanChannel(ctx);
        EXPECT_EQ(channel->currentText(), "7");
        EXPECT_EQ(rs.scan.PriorityChannel, 7);
        choose(channel, "20");
        EXPECT_EQ(rs.scan.PriorityChannel, 20);
        // The hooks and the window both end with this block, so the pointer is cleared before they
        // go.
        ctx.windows = nullptr;
    }
    // With the window reported closed, deleting channel 20 leaves 255 in the record, even though
    // channel 7 remains.
    WindowHooks closed;
    ctx.windows = &closed;
    deleteChannelAt(rs, findChannel(rs, 20));
    RepairScanChannel(ctx);
    EXPECT_EQ(rs.scan.PriorityChannel, 255);
}

// --- DTMF ---

TEST_F(FeatureWindows, DtmfOfANewDocumentAndItsCodes) {
    DtmfWindow w(ctx);
    // Reads the text a list currently shows.
    auto list = [&](DtmfItem i) { return static_cast<QComboBox*>(w.control(i))->currentText(); };
    EXPECT_EQ(list(DtmfItem::Speed), "6");
    EXPECT_EQ(list(DtmfItem::FirstDigitDelay), "100");
    EXPECT_EQ(list(DtmfItem::DCodeAssignment), "D Code");
    EXPECT_EQ(list(DtmfItem::GroupCode), "Off");
    EXPECT_EQ(list(DtmfItem::AutoResetTimer), "10");
    EXPECT_EQ(list(DtmfItem::StunType), "TX Inhibit");
    EXPECT_TRUE(static_cast<QCheckBox*>(w.control(DtmfItem::SideTone))->isChecked());
    auto* id = static_cast<QLineEdit*>(w.control(DtmfItem::IdCode));
    auto* stun = static_cast<QLineEdit*>(w.control(DtmfItem::StunCode));
    EXPECT_EQ(id->text(), "000");
    EXPECT_EQ(stun->text(), "");
    // A new document has no autodial numbers, so every row's number cell is empty.
    for (int r = 0; r < kAutodialRows; ++r)
        EXPECT_EQ(w.autodialGrid->item(r, 1)->text(), "");

    w.show();
    id->clear();
    // The "x" is refused, so the box holds "12".
    QTest::keyClicks(id, "1x2");
    EXPECT_EQ(id->text(), "12");
    // Leaving with only two digits raises the scripted "Invalid Data" message. The box goes back
    // to "000" and the record keeps "000" padded with spaces to ten characters, while three digits
    // such as "456" are stored.
    messages.expect("Invalid Data");
    leave(id);
    EXPECT_EQ(id->text(), "000");
    EXPECT_EQ(rs.dtmf.IdCode.raw(), "000       ");
    id->clear();
    QTest::keyClicks(id, "456");
    leave(id);
    EXPECT_EQ(rs.dtmf.IdCode.raw(), "456       ");

    // The stun code is upper-cased too. It is stored with a NUL after the typed text and spaces
    // after that: "AB#", then '\0', then six spaces, ten bytes in all.
    QTest::keyClicks(stun, "ab#");
    EXPECT_EQ(stun->text(), "AB#");
    leave(stun);
    EXPECT_EQ(rs.dtmf.StunCode.raw(), std::string("AB#\0      ", 10));

    // The group code list stores the character code of its entry, so "#" is stored as 35.
    choose(static_cast<QComboBox*>(w.control(DtmfItem::GroupCode)), "#");
    EXPECT_EQ(rs.dtmf.GroupCode, 35);
}

TEST_F(FeatureWindows, AutodialGridCommitsRowByRow) {
    DtmfWindow w(ctx);
    w.show();
    GridCellEditor* grid = w.autodialEditor;
    // Grid row 4, column 1 opens the number cell for editing.
    grid->enter(4, 1);
    QTest::keyClicks(grid->editBox(), "123");
    // Entering another cell first commits row 4. It is stored as row 5, one above the grid row,
    // and becomes the first list entry.
    grid->enter(1, 0); // a click on the number column opens that row's memory
    EXPECT_EQ(grid->openRow(), 1);
    ASSERT_EQ(rs.autodialCount, 1);
    EXPECT_EQ(rs.autodialList[0].row, 5);
    EXPECT_EQ(w.autodialGrid->item(4, 1)->text(), "123");
    QTest::keyClicks(grid->editBox(), "9");
    // Moving back commits row 1 as row 2, appended after row 5, and reopens row 4 with its stored
    // "123".
    grid->enter(4, 1);
    ASSERT_EQ(rs.autodialCount, 2);
    EXPECT_EQ(rs.autodialList[1].row, 2);
    EXPECT_EQ(grid->editBox()->text(), "123");
    grid->editBox()->selectAll();
    QTest::keyClick(grid->editBox(), Qt::Key_Delete);
    // Clearing a number and leaving the box removes that entry. The row 2 entry moves up to index
    // 0.
    leave(grid->editBox());
    ASSERT_EQ(rs.autodialCount, 1);
    EXPECT_EQ(rs.autodialList[0].row, 2);
    EXPECT_EQ(w.autodialGrid->item(4, 1)->text(), "");
}

TEST_F(FeatureWindows, AReplacedRecordDropsTheOpenAutodialRow) {
    DtmfWindow w(ctx);
    w.show();
    w.autodialEditor->enter(2, 1);
    QTest::keyClicks(w.autodialEditor->editBox(), "55");
    vuvaruv::testing::newDocument(ctx);
    rs.dtmf.IdCode = "4321";
    // documentReplaced must come before storePendingInput. It drops the uncommitted "55", so
    // nothing is written into the new document's autodial list, and it shows the new record's ID
    // code.
    w.documentReplaced();
    w.storePendingInput();
    EXPECT_EQ(rs.autodialCount, 0);
    EXPECT_EQ(w.autodialGrid->item(2, 1)->text(), "");
    EXPECT_EQ(static_cast<QLineEdit*>(w.control(DtmfItem::IdCode))->text(), "4321");
}

// --- FleetSync ---

TEST_F(FeatureWindows, FleetSyncOwnFleetAndId) {
    FleetSyncWindow w(ctx);
    auto* fleet = static_cast<QComboBox*>(w.control(FleetItem::OwnFleet));
    auto* id = static_cast<QComboBox*>(w.control(FleetItem::OwnId));
    EXPECT_EQ(fleet->currentText(), kBlankEntry);
    EXPECT_EQ(id->currentText(), kBlankEntry);
    EXPECT_EQ(static_cast<QComboBox*>(w.control(FleetItem::ModulationDelay))->currentText(), "400");
    // Picking fleet "100" stores fleet 1, fills the empty own ID with 1, and the ID list then
    // shows "1000".
    choose(fleet, "100");
    EXPECT_EQ(rs.fleetSync.OwnFleet, 1);
    EXPECT_EQ(rs.fleetSync.OwnId, 1);
    EXPECT_EQ(id->currentText(), "1000");
    // The blank entry stays on offer, so the fleet can go back to none.
    choose(fleet, kBlankEntry);
    // Going back to the blank fleet also clears the own ID to 0 and blanks its list.
    EXPECT_EQ(rs.fleetSync.OwnFleet, kFleetNone);
    EXPECT_EQ(rs.fleetSync.OwnId, 0);
    EXPECT_EQ(id->currentText(), kBlankEntry);
}

TEST_F(FeatureWindows, FleetListCells) {
    FleetSyncWindow w(ctx);
    w.show();
    GridCellEditor* grid = w.fleetEditor;
    QLineEdit* box = grid->editBox();
    grid->enter(0, 1);
    // Moving from the fleet cell to its ID cell commits the fleet, and the typed "50" is shown as
    // "100".
    QTest::keyClicks(box, "50");
    grid->enter(0, 2);
    EXPECT_EQ(w.fleetGrid->item(0, 1)->text(), "100");
    EXPECT_EQ(box->text(), "All");   // the partner cell became "All"
    QTest::keyClick(box, Qt::Key_1); // refused while "All" is not wholly selected
    box->selectAll();
    // The box keeps four characters, so "99999" becomes "9999".
    QTest::keyClicks(box, "99999");
    EXPECT_EQ(box->text(), "9999");
    // Leaving the row commits it. The ID cell shows "4999", and the first list entry holds row 1
    // with 1 and 4000.
    grid->enter(1, 1);
    EXPECT_EQ(w.fleetGrid->item(0, 2)->text(), "4999");
    EXPECT_EQ(rs.fleetList[0], (FleetListEntry{1, 1, 4000}));

    QTest::keyClicks(box, "a");
    // Letters are refused, so the committed cell is empty. Row 1 then shows "All" in both cells
    // and is stored as row 2 with 0 and 0.
    grid->commitOpenCell();
    EXPECT_EQ(w.fleetGrid->item(1, 1)->text(), "All");
    EXPECT_EQ(w.fleetGrid->item(1, 2)->text(), "All");
    EXPECT_EQ(rs.fleetList[1], (FleetListEntry{2, 0, 0}));

    grid->enter(0, 2);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Emptying the ID cell of row 0 and leaving removes that row's entry. Only the row 2 entry
    // remains, and the fleet cell is cleared too.
    leave(box);
    ASSERT_EQ(rs.fleetListCount, 1);
    EXPECT_EQ(rs.fleetList[0].row, 2);
    EXPECT_EQ(w.fleetGrid->item(0, 1)->text(), "");
}

// --- embedded message and the text box rules ---

TEST_F(FeatureWindows, EmbeddedMessageStoresEveryChange) {
    EmbeddedMessageWindow w(ctx);
    EXPECT_EQ(w.firstLineBox->text(), "");
    // Each key press is stored at once, with no need to leave the box, and thirty-two characters
    // fill the field.
    QTest::keyClicks(w.firstLineBox, QString(32, 'x'));
    EXPECT_EQ(rs.embeddedMessage1.raw(), std::string(32, 'x'));
    QTest::keyClick(w.firstLineBox, Qt::Key_Backspace);
    // A text shorter than the field ends with a NUL. Here 31 characters are followed by '\0'.
    EXPECT_EQ(rs.embeddedMessage1.raw(), std::string(31, 'x') + '\0');
    w.firstLineBox->selectAll();
    QTest::keyClick(w.firstLineBox, Qt::Key_Delete);
    // An empty line is stored as a NUL followed by thirty-one spaces.
    EXPECT_EQ(rs.embeddedMessage1.raw(), '\0' + std::string(31, ' '));

    QTest::keyClick(w.secondLineBox, 'a');
    // A wide character is refused both as a key press and inside an input-method commit; only "c"
    // of "中c" is kept.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(w.secondLineBox, &wide);
    QTest::keyClick(w.secondLineBox, 'b');
    EXPECT_EQ(w.secondLineBox->text(), "ab");
    EXPECT_EQ(rs.embeddedMessage2.shown(), "ab");
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("中c"));
    QApplication::sendEvent(w.secondLineBox, &composed);
    EXPECT_EQ(w.secondLineBox->text(), "abc");

    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Pasting is refused, and the context menu is turned off, so no paste menu is offered either.
    QTest::keyClick(w.secondLineBox, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.secondLineBox->text(), "abc");
    EXPECT_EQ(w.secondLineBox->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(FeatureWindows, EnterMovesTheFocusOn) {
    EmbeddedMessageWindow w(ctx);
    w.show();
    QApplication::setActiveWindow(&w);
    // Focus checks need an active window. Platforms that cannot give one, such as an offscreen
    // one, skip the test instead of failing.
    if (!QTest::qWaitForWindowActive(&w)) GTEST_SKIP() << "no active window on this platform";
    w.firstLineBox->setFocus();
    QTest::keyClick(w.firstLineBox, Qt::Key_Return);
    EXPECT_TRUE(w.secondLineBox->hasFocus());
}

TEST_F(FeatureWindows, WritingCommitsWhatIsBeingTyped) {
    OptionFeaturesWindow w(ctx);
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w)) GTEST_SKIP() << "no active window on this platform";
    // The code boxes are never shown; a shown one is typed into the same way.
    auto* bot = child<QLineEdit>(&w, "txtBotCode");
    bot->parentWidget()->show();
    bot->show();
    bot->setFocus();
    bot->clear();
    QTest::keyClicks(bot, "99");
    // The typed "99" is not in the record yet, because the box has not been left.
    EXPECT_EQ(rs.options.BotCode.shown().substr(0, 5), "12345");
    // storePendingInput writes the box being typed into, padding it with spaces.
    w.storePendingInput();
    EXPECT_EQ(rs.options.BotCode.raw().substr(0, 3), "99 ");
}

} // namespace
