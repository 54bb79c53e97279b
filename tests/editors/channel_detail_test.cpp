#include "channel_document.h"
#include "editors/channels/frm_ch_info_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vuvaruv;

namespace {

struct DetailEditor : vuvaruv::testing::ChannelDocument {
    std::unique_ptr<FrmCHInfoEdit> editor;

    DetailEditor() {
        ctx.selectedChannelRow = 2;
        editor = std::make_unique<FrmCHInfoEdit>(ctx);
        editor->show();
    }
    void select(const QString& channel) {
        editor->channelSelector()->setEditText(channel);
        editor->SetGridEditData(0);
    }
    const ChannelEntry& channel(int n) {
        return channelAt(ctx.doc.working, findChannel(ctx.doc.working, n));
    }
    void pick(int list, const QString& text) {
        QComboBox* box = editor->list(list);
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << text.toStdString();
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
    EXPECT_TRUE(editor->rxBox()->isEnabled());
    EXPECT_EQ(editor->rxBox()->text(), "");
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(editor->list(i)->isEnabled()) << i;
    EXPECT_FALSE(editor->check(FrmCHInfoEdit::kTalkAround)->isEnabled());
    EXPECT_FALSE(editor->userToneBox()->isEnabled());

    editor->rxBox()->setFocus();
    QTest::keyClicks(editor->rxBox(), "450.125");
    QTest::keyClick(editor->rxBox(), Qt::Key_Return);
    ASSERT_NE(findChannel(ctx.doc.working, 7), 0);
    EXPECT_EQ(channel(7).rxFrequency.raw(), "45012500");
    EXPECT_EQ(editor->txBox()->text(), "450.12500");
    EXPECT_TRUE(editor->list(FrmCHInfoEdit::kDecode)->isEnabled());
    EXPECT_EQ(editor->list(FrmCHInfoEdit::kTxPower)->currentText(), "High");
    EXPECT_TRUE(editor->check(FrmCHInfoEdit::kScanAdd)->isChecked());
    EXPECT_EQ(editor->userToneBox()->text(), "88.5");
}

TEST_F(DetailEditor, ReceiveOnlyChannelAndVfoLocks) {
    select("2");
    EXPECT_EQ(editor->list(FrmCHInfoEdit::kEncode)->currentText(), " ");
    EXPECT_FALSE(editor->list(FrmCHInfoEdit::kEncode)->isEnabled());
    EXPECT_FALSE(editor->check(FrmCHInfoEdit::kReverse)->isEnabled());
    EXPECT_FALSE(editor->check(FrmCHInfoEdit::kReverse)->isChecked());

    ctx.selectedChannelRow = 1;
    editor->SetGridEditData(-1);
    EXPECT_EQ(editor->channelSelector()->currentText(), "VFO");
    EXPECT_EQ(editor->rxBox()->text(), "440.00000");
    EXPECT_FALSE(editor->check(FrmCHInfoEdit::kScanAdd)->isEnabled());
    EXPECT_FALSE(editor->check(FrmCHInfoEdit::kScanAdd)->isChecked());
}

TEST_F(DetailEditor, SignallingAndDecodeShapeTheDependentLists) {
    select("1");
    EXPECT_EQ(items(FrmCHInfoEdit::kSpUnmute), QStringList{"Carrier"});
    EXPECT_EQ(items(FrmCHInfoEdit::kBusyLockout), (QStringList{"Off", "Carrier"}));

    pick(FrmCHInfoEdit::kOptSignal, "DTMF");
    pick(FrmCHInfoEdit::kDecode, "67.0");
    EXPECT_EQ(items(FrmCHInfoEdit::kSpUnmute),
              (QStringList{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig"}));
    EXPECT_EQ(items(FrmCHInfoEdit::kBusyLockout),
              (QStringList{"Off", "Carrier", "Repeater", "Option Signalling"}));
    pick(FrmCHInfoEdit::kSpUnmute, "QT/DQT or Opt.Sig");
    EXPECT_EQ(channel(1).spUnmute, 2);
    EXPECT_EQ(channel(1).encodeTone.raw(), "0100");

    // Back to None: the choices shrink and the stored values are reset.
    pick(FrmCHInfoEdit::kOptSignal, "None");
    EXPECT_EQ(items(FrmCHInfoEdit::kSpUnmute), QStringList{"QT/DQT"});
    EXPECT_EQ(items(FrmCHInfoEdit::kBusyLockout), (QStringList{"Off", "Carrier", "Repeater"}));
    EXPECT_EQ(channel(1).spUnmute, 0);
}

TEST_F(DetailEditor, TalkAroundAndReverseExcludeEachOther) {
    select("1");
    editor->check(FrmCHInfoEdit::kReverse)->click();
    EXPECT_EQ(channel(1).reverse, 1);
    editor->check(FrmCHInfoEdit::kTalkAround)->click();
    EXPECT_EQ(channel(1).talkAround, 1);
    EXPECT_EQ(channel(1).reverse, 0);
    EXPECT_FALSE(editor->check(FrmCHInfoEdit::kReverse)->isChecked());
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
    FrmCHInfoEdit chinese(ctx);
    EXPECT_EQ(chinese.windowTitle(), QString::fromUtf8("信道编辑"));
    EXPECT_EQ(chinese.check(FrmCHInfoEdit::kTalkAround)->text(), QString::fromUtf8("脱网"));
    EXPECT_EQ(chinese.list(FrmCHInfoEdit::kTxPower)->currentText(), QString::fromUtf8("高"));
}
