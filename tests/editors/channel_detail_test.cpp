/*
 * Tests the single-channel detail editor over the shared channel document, where row 1 is the VFO
 * and row n + 1 is channel n. The fixture selects row 2, which is channel 1, and shows the editor.
 * select() types a channel into the selector and asks the editor to show it, and pick() chooses a
 * list entry and emits activated as a user choice does. Tests cover an empty channel that stays
 * locked until a receive frequency creates it, receive-only and VFO locks, lists that depend on
 * signalling and decode, and talk-around against reverse. They also cover the user tone, the
 * selector's input limits, values the page cannot show, a single out-of-range warning, and editing
 * transmit, power, spacing and lock-out.
 */
#include "channel_document.h"
#include "editors/channels/channel_detail_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vuvaruv;

namespace {

struct DetailEditor : vuvaruv::testing::ChannelDocument {
    std::unique_ptr<ChannelDetailWindow> editor;

    DetailEditor() {
        // Row 1 is the VFO, so row 2 opens channel 1.
        ctx.selectedChannelRow = 2;
        editor = std::make_unique<ChannelDetailWindow>(ctx);
        editor->show();
    }
    void select(const QString& channel) {
        editor->channelSelector()->setEditText(channel);
        // Setting the edit text alone changes nothing; showSelectorChannel reads it and loads that
        // channel.
        editor->showSelectorChannel();
    }
    const ChannelEntry& channel(int n) {
        return channelAt(ctx.doc.working, findChannel(ctx.doc.working, n));
    }
    void pick(int list, const QString& text) {
        QComboBox* box = editor->list(list);
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << text.toStdString();
        // setCurrentIndex does not emit activated, so the helper emits it to store the choice as a
        // user pick would.
        emit box->activated(box->currentIndex());
    }
    QStringList items(int list) {
        QStringList out;
        for (int i = 0; i < editor->list(list)->count(); ++i)
            out << editor->list(list)->itemText(i);
        return out;
    }
};

} // namespace

TEST_F(DetailEditor, AnEmptyChannelIsLockedButItsReceiveFrequencyCreatesIt) {
    select("7");
    EXPECT_TRUE(editor->rxFrequencyBox()->isEnabled());
    EXPECT_EQ(editor->rxFrequencyBox()->text(), "");
    // All nine lists stay disabled while channel 7 does not exist; the receive frequency box is
    // the only one that takes input.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(editor->list(i)->isEnabled()) << i;
    EXPECT_FALSE(editor->check(ChannelDetailWindow::kTalkAround)->isEnabled());
    EXPECT_FALSE(editor->userToneBox()->isEnabled());

    editor->rxFrequencyBox()->setFocus();
    QTest::keyClicks(editor->rxFrequencyBox(), "450.125");
    QTest::keyClick(editor->rxFrequencyBox(), Qt::Key_Return);
    // findChannel returns 0 for a channel that does not exist, so a non-zero position means the
    // channel was created.
    ASSERT_NE(findChannel(ctx.doc.working, 7), 0);
    EXPECT_EQ(channel(7).rxFrequency.raw(), "45012500");
    // With no transmit frequency typed, the new channel transmits on its receive frequency.
    EXPECT_EQ(editor->txFrequencyBox()->text(), "450.12500");
    EXPECT_TRUE(editor->list(ChannelDetailWindow::kDecode)->isEnabled());
    // The new channel takes default values: high power, scan add checked and a user tone of 88.5.
    EXPECT_EQ(editor->list(ChannelDetailWindow::kTxPower)->currentText(), "High");
    EXPECT_TRUE(editor->check(ChannelDetailWindow::kScanAdd)->isChecked());
    EXPECT_EQ(editor->userToneBox()->text(), "88.5");
}

TEST_F(DetailEditor, ReceiveOnlyChannelAndVfoLocks) {
    select("2");
    // A receive-only channel shows a blank encode entry and cannot change it.
    EXPECT_EQ(editor->list(ChannelDetailWindow::kEncode)->currentText(), " ");
    EXPECT_FALSE(editor->list(ChannelDetailWindow::kEncode)->isEnabled());
    EXPECT_FALSE(editor->check(ChannelDetailWindow::kReverse)->isEnabled());
    EXPECT_FALSE(editor->check(ChannelDetailWindow::kReverse)->isChecked());

    ctx.selectedChannelRow = 1;
    editor->showSelectedChannel();
    // Row 1 is the VFO, which shows 440 MHz and has no scan-add setting.
    EXPECT_EQ(editor->channelSelector()->currentText(), "VFO");
    EXPECT_EQ(editor->rxFrequencyBox()->text(), "440.00000");
    EXPECT_FALSE(editor->check(ChannelDetailWindow::kScanAdd)->isEnabled());
    EXPECT_FALSE(editor->check(ChannelDetailWindow::kScanAdd)->isChecked());
}

TEST_F(DetailEditor, SignallingAndDecodeShapeTheDependentLists) {
    select("1");
    // With no signalling and no decode tone, speaker unmute offers only carrier, and lock-out
    // offers only off and carrier.
    EXPECT_EQ(items(ChannelDetailWindow::kSpUnmute), QStringList{"Carrier"});
    EXPECT_EQ(items(ChannelDetailWindow::kBusyLockout), (QStringList{"Off", "Carrier"}));

    pick(ChannelDetailWindow::kOptSignal, "DTMF");
    pick(ChannelDetailWindow::kDecode, "67.0");
    // DTMF signalling together with a decode tone widens unmute to three choices and adds repeater
    // and option signalling to lock-out.
    EXPECT_EQ(items(ChannelDetailWindow::kSpUnmute),
              (QStringList{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig"}));
    EXPECT_EQ(items(ChannelDetailWindow::kBusyLockout),
              (QStringList{"Off", "Carrier", "Repeater", "Option Signalling"}));
    pick(ChannelDetailWindow::kSpUnmute, "QT/DQT or Opt.Sig");
    // The stored value is the entry's index in the three-item list, so the third entry gives 2.
    EXPECT_EQ(channel(1).spUnmute, 2);
    // After the decode pick, the encode tone holds the 67.0 code, "0100".
    EXPECT_EQ(channel(1).encodeTone.raw(), "0100");

    // Back to None: the choices shrink and the stored values are reset.
    pick(ChannelDetailWindow::kOptSignal, "None");
    EXPECT_EQ(items(ChannelDetailWindow::kSpUnmute), QStringList{"QT/DQT"});
    EXPECT_EQ(items(ChannelDetailWindow::kBusyLockout),
              (QStringList{"Off", "Carrier", "Repeater"}));
    // The stored unmute returns to 0 when its earlier choice is no longer offered.
    EXPECT_EQ(channel(1).spUnmute, 0);
}

TEST_F(DetailEditor, TalkAroundAndReverseExcludeEachOther) {
    select("1");
    editor->check(ChannelDetailWindow::kReverse)->click();
    EXPECT_EQ(channel(1).reverse, 1);
    editor->check(ChannelDetailWindow::kTalkAround)->click();
    EXPECT_EQ(channel(1).talkAround, 1);
    // Clicking talk-around clears reverse in the record and unchecks its box.
    EXPECT_EQ(channel(1).reverse, 0);
    EXPECT_FALSE(editor->check(ChannelDetailWindow::kReverse)->isChecked());
}

TEST_F(DetailEditor, UserToneIsFormattedAndStored) {
    select("1");
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    } cases[] = {{"abc", "88.5", 885}, {"70", "70.0", 700}, {"300", "250.3", 2503}};
    for (auto c : cases) {
        editor->userToneBox()->setFocus();
        editor->userToneBox()->setText(c.typed);
        QTest::keyClick(editor->userToneBox(), Qt::Key_Return);
        EXPECT_EQ(editor->userToneBox()->text(), c.shown) << c.typed;
        EXPECT_EQ(channel(1).customCtcss, c.stored) << c.typed;
    }
}

TEST_F(DetailEditor, ChineseCaptions) {
    ctx.languageIndex = 2;
    ChannelDetailWindow chinese(ctx);
    EXPECT_EQ(chinese.windowTitle(), QString::fromUtf8("信道编辑"));
    EXPECT_EQ(chinese.check(ChannelDetailWindow::kTalkAround)->text(), QString::fromUtf8("脱网"));
    EXPECT_EQ(chinese.list(ChannelDetailWindow::kTxPower)->currentText(), QString::fromUtf8("高"));
}

TEST_F(DetailEditor, ChannelSelectorTakesTheVfoAndChannelNumbersOnly) {
    // The selector's line edit holds the input check under test.
    QLineEdit* typed = editor->channelSelector()->lineEdit();
    struct Case {
        const char* keys;
        const char* kept;
    } cases[] = {{"VFO", "VFO"}, {"128", "128"}, {"129", "12"}, {"2147483647", "21"},
                 {"0", ""},      {"abc", ""},    {"7x", "7"},   {"V1", "V"}};
    for (const Case& c : cases) {
        typed->clear();
        QTest::keyClicks(typed, c.keys);
        EXPECT_EQ(typed->text(), c.kept) << c.keys;
    }

    // A text that names no channel, put there by other means, leaves the page and the
    // selection where they were.
    select("1");
    // setEditText bypasses the key checks and places a number that names no channel.
    editor->channelSelector()->setEditText("2147483647");
    editor->showSelectorChannel();
    EXPECT_EQ(editor->channelSelector()->currentText(), "1");
    // Row 2 stays selected, and the page still shows channel 1 at 440 MHz.
    EXPECT_EQ(ctx.selectedChannelRow, 2);
    EXPECT_EQ(editor->rxFrequencyBox()->text(), "440.00000");
}

TEST_F(DetailEditor, TabbingThroughThePageKeepsTheRecord) {
    // Values no list or box of the page offers: SP unmute 1 without signalling, autodial
    // memory 9, a user tone above the range.
    ChannelEntry& e = channelAt(ctx.doc.working, findChannel(ctx.doc.working, 1));
    e.spUnmute = 1;
    // The autodial list shows stored index 8 as 9, just as the pick below stores 2 for "3".
    e.autodialMemory = 8;
    e.customCtcss = 3000;
    // A copy of the record from before the tabbing, to compare field by field.
    const ChannelEntry before = e;
    select("1");
    editor->activateWindow();
    // Tab keys only move focus in an active window, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    editor->channelSelector()->setFocus();
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(e.spUnmute, before.spUnmute);
    EXPECT_EQ(e.autodialMemory, before.autodialMemory);
    EXPECT_EQ(e.customCtcss, before.customCtcss);
    EXPECT_EQ(e.rxFrequency.raw(), before.rxFrequency.raw());
    EXPECT_EQ(e.txPower, before.txPower);

    // Picking another entry stores it.
    pick(ChannelDetailWindow::kAutodial, "3");
    // The autodial list shows numbers one above what it stores.
    EXPECT_EQ(e.autodialMemory, 2);
}

namespace {

// A message box that takes the focus when it shows, as a real one does.
struct FocusTakingMessages : MessageSink {
    // Every message text, in the order shown.
    std::vector<std::string> shown;
    std::function<void()> takeFocus;
    Answer show(const Message& m) override {
        shown.push_back(m.text);
        // Moving focus while the message shows makes the box lose focus a second time, and that
        // must not raise a second warning.
        if (takeFocus) takeFocus();
        return Answer::Ok;
    }
};

} // namespace

TEST_F(DetailEditor, AFrequencyOutOfRangeWarnsOnce) {
    FocusTakingMessages warnings;
    // Warnings go to this sink during the test, and the fixture's sink is put back at the end.
    ctx.messages = &warnings;
    select("1");
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    warnings.takeFocus = [this] { editor->userToneBox()->setFocus(); };
    // The check runs once for leaving the box by Enter and once for leaving it by Tab.
    for (Qt::Key leaveBy : {Qt::Key_Return, Qt::Key_Tab}) {
        warnings.shown.clear();
        editor->rxFrequencyBox()->setFocus();
        editor->rxFrequencyBox()->selectAll();
        QTest::keyClicks(editor->rxFrequencyBox(), "300");
        QTest::keyClick(editor->rxFrequencyBox(), leaveBy);
        EXPECT_EQ(warnings.shown, std::vector<std::string>{"Frequency is out of range."})
            << leaveBy;
        // The 300 MHz typed is stored as the 400 MHz lower edge.
        EXPECT_EQ(channel(1).rxFrequency.raw(), "40000000");
    }
    // The local sink is destroyed when the test ends, so the context points back to the fixture's
    // sink before then.
    ctx.messages = &messages;
}

TEST_F(DetailEditor, TransmitFrequencyPowerSpacingAndLockoutAreEditable) {
    select("1");
    QLineEdit* tx = editor->txFrequencyBox();
    auto typeInto = [](QLineEdit* box, const char* keys) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
    };
    ASSERT_TRUE(tx->isEnabled());
    ASSERT_FALSE(tx->isReadOnly());
    typeInto(tx, "445");
    EXPECT_EQ(channel(1).txFrequency.raw(), "44500000");
    // A typed transmit frequency clears the defaulted flag.
    EXPECT_EQ(channel(1).txDefaulted, 0);
    EXPECT_EQ(tx->text(), "445.00000");

    // The repeater shift stays when the receive frequency moves.
    typeInto(editor->rxFrequencyBox(), "450");
    // Channel 1 received on 440 MHz with transmit set to 445 MHz, a 5 MHz shift, so moving receive
    // to 450 MHz gives 455 MHz.
    EXPECT_EQ(tx->text(), "455.00000");

    // The scripted sink is told to expect the range warning that the next entry raises.
    messages.expect("Frequency is out of range.");
    typeInto(tx, "600");
    // 600 MHz is above the transmit range, so the 480 MHz upper edge is stored.
    EXPECT_EQ(channel(1).txFrequency.raw(), "48000000");

    // An empty box makes the channel receive-only; a frequency brings the encode tone back.
    tx->setFocus();
    tx->clear();
    QTest::keyClick(tx, Qt::Key_Return);
    // An empty transmit box stores all-F text, which marks the channel as receive-only.
    EXPECT_EQ(channel(1).txFrequency.raw(), "FFFFFFFF");
    EXPECT_FALSE(editor->list(ChannelDetailWindow::kEncode)->isEnabled());
    typeInto(tx, "446.00625");
    EXPECT_EQ(channel(1).txFrequency.raw(), "44600625");
    EXPECT_TRUE(editor->list(ChannelDetailWindow::kEncode)->isEnabled());

    // The lists step with the arrow keys, as a user picks without opening them.
    struct Case {
        int list;
        Qt::Key key;
        QString shown;
        // A pointer to member lets one table check different int16_t fields of the channel.
        int16_t ChannelEntry::*field;
        int16_t stored;
    } cases[] = {
        {ChannelDetailWindow::kTxPower, Qt::Key_Up, "Low", &ChannelEntry::txPower, 0},
        {ChannelDetailWindow::kSpacing, Qt::Key_Up, "12.5K(Narrow)", &ChannelEntry::channelSpacing,
         0},
        {ChannelDetailWindow::kBusyLockout, Qt::Key_Down, "Carrier", &ChannelEntry::busyLockout, 1},
        {ChannelDetailWindow::kTxPower, Qt::Key_Down, "High", &ChannelEntry::txPower, 1},
    };
    for (const Case& c : cases) {
        QComboBox* box = editor->list(c.list);
        ASSERT_TRUE(box->isEnabled()) << c.list;
        box->setFocus();
        // Arrow keys change the current entry of a closed list, and the choice is stored at once.
        QTest::keyClick(box, c.key);
        EXPECT_EQ(editor->list(c.list)->currentText(), c.shown) << c.list;
        EXPECT_EQ(channel(1).*c.field, c.stored) << c.list;
    }

    // Repeater is offered once there is a decode tone.
    EXPECT_EQ(items(ChannelDetailWindow::kBusyLockout), (QStringList{"Off", "Carrier"}));
    pick(ChannelDetailWindow::kDecode, "67.0");
    editor->list(ChannelDetailWindow::kBusyLockout)->setFocus();
    QTest::keyClick(editor->list(ChannelDetailWindow::kBusyLockout), Qt::Key_Down);
    // From Carrier, Down now reaches Repeater, stored as 2.
    EXPECT_EQ(channel(1).busyLockout, 2);

    // Nothing to edit for a channel number without a channel.
    select("9");
    // Channel 9 does not exist, so the transmit box is disabled.
    EXPECT_FALSE(tx->isEnabled());
}
