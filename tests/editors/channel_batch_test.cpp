/*
 * Drives the batch edit window through its widgets, over a program folder that cannot be written.
 * The fixture copies the language files into a temporary program folder, reports every path as not
 * writable, empties the channel list and shows the window. Each test therefore starts with no
 * channels and the default item choices. Tests find controls by name through control() and type
 * into boxes with Enter. They check the settings file, an apply from the window, box corrections
 * and enabling, captions in two languages, and where the window opens over a main window.
 */
#include "editors/channels/batch_channel_window.h"
#include "files/data_file.h"
#include "support/qt_app.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace vuvaruv;
using vuvaruv::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// A read-only program folder as shipped; the settings go to the user's folder.
struct BatchWindow : ::testing::Test {
    TempDir dir;
    AppContext ctx;
    std::unique_ptr<BatchChannelWindow> window;

    BatchWindow() {
        vuvaruv::testing::qtApp();
        fs::create_directories(dir.path() / "program");
        // The captions come from these language files, and the caption test checks them in both
        // languages.
        fs::copy(fs::path(VUVARUV_PROGRAM_DIR) / "language", dir.path() / "program" / "language");
        ctx.paths = ProgramPaths{dir.path() / "program", dir.path()};
        // Every path reports as not writable, yet the settings file still appears in the user
        // folder, as the first test checks.
        ctx.paths.canWrite = [](const fs::path&) { return false; };
        ctx.model.setBandIndex(2);
        resetToDefaults(ctx);
        // With zero channels, an apply creates every channel it writes.
        ctx.doc.working.channelCount = 0;
        window = std::make_unique<BatchChannelWindow>(ctx);
        window->show();
    }
    // The cast is unchecked, so the caller must name a control of type T.
    template <class T> T* get(const char* name) { return static_cast<T*>(window->control(name)); }
    void type(const char* box, const QString& text) {
        auto* b = get<QLineEdit>(box);
        b->setFocus();
        b->setText(text);
        QTest::keyClick(b, Qt::Key_Return); // Enter corrects the box and moves on
    }
    const ChannelEntry& channel(int n) {
        return channelAt(ctx.doc.working, findChannel(ctx.doc.working, n));
    }
};

} // namespace

TEST_F(BatchWindow, DefaultsAreWrittenAndItemsPersist) {
    fs::path file = dir.path() / "BatchFun.ini";
    // The window writes the default settings file as it opens.
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 21u);
    EXPECT_TRUE(window->itemBox(BatchSettings::kRx)->isChecked());
    EXPECT_FALSE(window->itemBox(BatchSettings::kUserTone)->isChecked());
    // An item that is not offered also hides its row of controls.
    EXPECT_FALSE(window->itemRow(BatchSettings::kUserTone)->isVisible());

    // The item page holds the boxes that choose which values the batch offers.
    window->toggleItemPage();
    window->itemBox(BatchSettings::kUserTone)->click();
    window->itemBox(BatchSettings::kDecode)->click();
    EXPECT_TRUE(window->settings().offered(BatchSettings::kUserTone));
    EXPECT_FALSE(window->settings().offered(BatchSettings::kDecode));
    // Each click saves the settings at once, so a fresh load matches the window.
    auto saved = loadBatchSettings(ctx.paths, BatchSettings{});
    EXPECT_EQ(saved, window->settings());

    get<QPushButton>("CommandSelectNone")->click();
    // Select None clears all 21 items, and the load returns zeros rather than the defaults passed
    // as fallback, which shows the file was read.
    EXPECT_EQ(loadBatchSettings(ctx.paths, BatchSettings::defaults()).item,
              (std::array<uint8_t, 21>{}));
}

TEST_F(BatchWindow, ApplyFromTheWindow) {
    get<QRadioButton>("OptionFrom")->setChecked(true);
    // The range runs from 10 down to 5 and covers channels 5 to 10, six channels.
    type("TextFrom", "10");
    type("TextTo", "5");
    type("TextRxStart", "450");
    type("TextRxStep", "12.5");
    get<QRadioButton>("OptionTxOffset")->setChecked(true);
    type("TextTxOffset", "5");
    get<QRadioButton>("OptionMinus")->setChecked(true);
    // Index 1 of the decode list is the 67.0 entry, code "0100"; with encode the same, both tones
    // match.
    get<QComboBox>("ComboDecode")->setCurrentIndex(1);
    get<QCheckBox>("CheckEncodeSame")->setChecked(true);
    // Index 2 is repeater, which is kept because the channels now have a decode tone.
    get<QComboBox>("ComboBusyLockout")->setCurrentIndex(2);
    get<QPushButton>("CommandApply")->click();

    EXPECT_EQ(ctx.doc.working.channelCount, 6);
    EXPECT_EQ(channel(5).rxFrequency.raw(), "45000000");
    EXPECT_EQ(channel(6).rxFrequency.raw(), "45001250");
    EXPECT_EQ(channel(5).txFrequency.raw(), "44500000");
    EXPECT_EQ(channel(5).decodeTone.raw(), "0100");
    EXPECT_EQ(channel(5).encodeTone.raw(), "0100");
    EXPECT_EQ(channel(5).busyLockout, 2);
}

TEST_F(BatchWindow, BoxesAreCorrectedAndOptionsEnableTheirControls) {
    auto* from = get<QLineEdit>("TextFrom");
    EXPECT_FALSE(from->isEnabled());
    get<QRadioButton>("OptionFrom")->setChecked(true);
    EXPECT_TRUE(from->isEnabled());
    from->setFocus();
    from->selectAll();
    // The box limits the value while typing, with no Enter, so 500 becomes 128.
    QTest::keyClicks(from, "500");
    EXPECT_EQ(from->text(), "128");

    type("TextRxStart", "300");
    // 300 MHz is below the band, so the start moves to its lower edge, shown with five decimals.
    EXPECT_EQ(get<QLineEdit>("TextRxStart")->text(), "400.00000");
    type("TextRxStep", "");
    EXPECT_EQ(get<QLineEdit>("TextRxStep")->text(), "0");

    EXPECT_FALSE(get<QLineEdit>("TextTxOffset")->isEnabled());
    get<QRadioButton>("OptionTxStart")->setChecked(true);
    // Start mode enables its own step box and leaves the offset box disabled.
    EXPECT_FALSE(get<QLineEdit>("TextTxOffset")->isEnabled());
    EXPECT_TRUE(get<QLineEdit>("TextTxStep")->isEnabled());

    get<QCheckBox>("CheckEncodeSame")->setChecked(true);
    EXPECT_FALSE(get<QCheckBox>("CheckEncodeRandom")->isEnabled());
    EXPECT_FALSE(get<QComboBox>("ComboEncode")->isEnabled());
    // Random decode disables the decode list, since no fixed entry is used.
    get<QCheckBox>("CheckDecodeRandom")->setChecked(true);
    EXPECT_FALSE(get<QComboBox>("ComboDecode")->isEnabled());

    get<QCheckBox>("CheckReverse")->click();
    get<QCheckBox>("CheckTalkAround")->click();
    // Checking talk-around clears reverse, because the two exclude each other.
    EXPECT_FALSE(get<QCheckBox>("CheckReverse")->isChecked());
}

TEST_F(BatchWindow, TextsFollowTheLanguage) {
    EXPECT_EQ(window->windowTitle(), "Channel Batch Edit");
    EXPECT_EQ(get<QPushButton>("CommandApply")->text(), "&Apply");
    EXPECT_EQ(get<QComboBox>("ComboBusyLockout")->itemText(3), "Option Signalling");
    ctx.languageIndex = 2;
    // A window built after the language changes shows the other language's captions.
    BatchChannelWindow chinese(ctx);
    EXPECT_EQ(chinese.windowTitle(), QString::fromUtf8("信道批量编辑"));
    EXPECT_EQ(static_cast<QPushButton*>(chinese.control("CommandItems"))->text(),
              QString::fromUtf8("设定编辑项目(&S)"));
    EXPECT_EQ(static_cast<QComboBox*>(chinese.control("ComboTxPower"))->itemText(0),
              QString::fromUtf8("低"));
}

TEST_F(BatchWindow, OpensCentredOnTheMainWindowBelowItsMenus) {
    struct Case {
        const char* what;
        QRect mainWindow;
        bool centredVertically;
    } cases[] = {
        {"room enough", {50, 100, 740, 600}, true},
        {"a main window lower than the editor", {50, 100, 740, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMainWindow mainWindow;
        // The menu bar gives the main window menus, and the editor must stay below their bottom.
        mainWindow.menuBar()->addMenu("File");
        mainWindow.setGeometry(c.mainWindow);
        mainWindow.show();
        // Processing events lets the main window settle its geometry before the editor reads it.
        QApplication::processEvents();
        // The main window takes ownership through setParent, so the editor is deleted with it at
        // the end of each case.
        auto* batch = new BatchChannelWindow(ctx);
        // Qt::Dialog keeps the editor a separate window while the main window is its parent.
        batch->setParent(&mainWindow, Qt::Dialog); // as the main window opens it
        batch->show();
        QApplication::processEvents();
        const QRect placed = batch->frameGeometry();
        const QPoint offCentre = placed.center() - mainWindow.frameGeometry().center();
        EXPECT_LE(std::abs(offCentre.x()), 1);
        // In the second case the main window is shorter than the editor, so only horizontal
        // centring is checked.
        if (c.centredVertically) {
            EXPECT_LE(std::abs(offCentre.y()), 1);
        }
        const QWidget* menus = mainWindow.menuBar();
        // The top of the editor's frame must not lie above the bottom of the menu bar, both in
        // screen coordinates.
        EXPECT_GE(placed.top(), menus->mapToGlobal(QPoint(0, menus->height())).y());
    }
}
