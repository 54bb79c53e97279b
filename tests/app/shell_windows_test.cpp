/*
 * Drives the shell's startup code and its small windows through the AppFixture harness. Covered
 * here are the locale-to-language mapping, startup reading the install ini, the status bar's port
 * panel, the port settings dialog, the test data window, the about and radio information windows,
 * and print preview. Each test sets fields of the shared ctx, builds a window on it, then checks
 * widget text and what was written back to ctx or the ini file. Ports are published with
 * port.addPort, and each message box must be declared with messages.expect before the call that
 * shows it.
 */
#include "app/about_dialog.h"
#include "app/port_settings_dialog.h"
#include "app/radio_information_window.h"
#include "app/startup.h"
#include "app/test_data_window.h"
#include "app_fixture.h"
#include "widgets/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/ini_file.h"
#include <fstream>

using namespace vuvaruv;
using namespace vuvaruv::testing;

TEST(StartUp, LanguageFromTheSystemLocale) {
    // Both language and country decide the index: only Chinese in China gives 2, while Chinese in
    // Taiwan, English in China and German all give 1.
    EXPECT_EQ(languageIndexForLocale(QLocale(QLocale::Chinese, QLocale::China)), 2);
    EXPECT_EQ(languageIndexForLocale(QLocale(QLocale::Chinese, QLocale::Taiwan)), 1);
    EXPECT_EQ(languageIndexForLocale(QLocale(QLocale::English, QLocale::China)), 1);
    EXPECT_EQ(languageIndexForLocale(QLocale(QLocale::German, QLocale::Germany)), 1);
#ifndef _WIN32
    // Checked only off Windows, where isWindows60 must report false.
    EXPECT_FALSE(isWindows60());
#endif
}

TEST_F(AppFixture, StartUpChecksThePortAndClearsTheFirstRunMark) {
    testApp();
    std::filesystem::create_directories(dir.path() / "language");
    // The ini marks a first run with port 7, handshaking 1 and two stop bits, but only port 4 is
    // published, so port 7 is absent.
    std::ofstream(dir.path() / "language" / "mysetup.ini")
        << "[language]\nIsFirstRun=1\ncomPort=7\nHandshaking=1\nStopBit=2\n";
    port.addPort(4);
    messages.expect("Read dec.TBL File Error!"); // this program folder has no DCS table
    startUp(ctx, QLocale(QLocale::Chinese, QLocale::China), &port);
    EXPECT_EQ(ctx.languageIndex, 2);
    EXPECT_EQ(ctx.startLanguageIndex, 2);
    EXPECT_EQ(ctx.install.comPort, 7); // not plugged in: stays stored, shown as missing
    EXPECT_EQ(ctx.install.handshaking, 1);
    EXPECT_EQ(ctx.install.stopBits, 2);
    auto ini = dir.path() / "language" / "mysetup.ini";
    // startUp rewrites IsFirstRun to 0 in the file and leaves comPort at 7.
    EXPECT_EQ(readIniValue(ini, "language", "IsFirstRun"), "0");
    EXPECT_EQ(readIniValue(ini, "language", "comPort"), "7");
    EXPECT_FALSE(ctx.testMode);
}

// The cable that is not plugged in yet keeps its number; the status bar says it is missing
// and says it no more once the port is published.
TEST_F(AppFixture, AStoredPortThatIsNotPluggedInIsShownAsNotConnected) {
    ctx.install.comPort = 7;
    MainWindow& f = openFrame();
    f.showPortPanel();
    // Panel 3 holds the port text.
    EXPECT_EQ(f.statusPanel(3)->text(), "COM7 (not connected)");
    port.addPort(7);
    // The panel text changes only when showPortPanel runs again after COM7 is published.
    f.showPortPanel();
    EXPECT_EQ(f.statusPanel(3)->text(), "COM7");
}

TEST_F(AppFixture, PortWindowSaysWhatEachPortIs) {
    ctx.install.comPort = 12;
    // The lambda supplies the published list; COM12, the stored port, sits at index 1 and is
    // selected on open.
    PortSettingsDialog w(ctx, [] { return std::vector<int>{3, 12}; });
    w.setPortDetails([] {
        return std::map<int, std::string>{{12, "FT232R USB UART, FTDI, USB 0403:6001"}};
    });
    // The selected port's details fill the label and also become the tooltip of its list entry.
    EXPECT_EQ(w.portDetails->text(), "FT232R USB UART, FTDI, USB 0403:6001");
    EXPECT_EQ(w.portList->itemData(1, Qt::ToolTipRole).toString(),
              "FT232R USB UART, FTDI, USB 0403:6001");
    w.portList->setCurrentIndex(0); // COM3: the system says nothing about it
    EXPECT_TRUE(w.portDetails->text().isEmpty());
}

TEST_F(AppFixture, PortWindowFollowsPortsPluggedInAndOut) {
    ctx.install.comPort = 12;
    std::vector<int> ports{3, 12};
    // The lambda captures ports by reference, so each reassignment below changes what refreshPorts
    // sees.
    PortSettingsDialog w(ctx, [&] { return ports; });
    EXPECT_EQ(w.windowTitle(), "Set COM");
    EXPECT_EQ(w.portList->currentText(), "COM12");
    ports = {3};
    w.refreshPorts();
    EXPECT_EQ(w.portList->count(), 1);
    // When the stored COM12 disappears, the selection falls to the remaining COM3.
    EXPECT_EQ(w.windowPort(), 3);
    ports = {};
    w.refreshPorts();
    EXPECT_EQ(w.portList->currentIndex(), -1);
    okButton(w.dialogButtons)->click();
    // With an empty list nothing is selected, so OK stores port 0.
    EXPECT_EQ(ctx.install.comPort, 0);
    EXPECT_FALSE(w.portRefreshTimer->isActive());

    // Without a published list: COM1 ... COM255 and no refresh.
    ctx.languageIndex = 2;
    // With no list function the dialog fills COM1 to COM255 and starts no refresh timer.
    PortSettingsDialog unlisted(ctx, nullptr);
    EXPECT_EQ(unlisted.windowTitle(), QString::fromUtf8("串口设置"));
    EXPECT_EQ(unlisted.portList->count(), 255);
    EXPECT_FALSE(unlisted.portRefreshTimer->isActive());
}

TEST_F(AppFixture, TestDataWindowRules) {
    struct Case {
        int box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, "", "0"},        {0, "abc", "0"},   {0, "-4", "0"},      {0, "007", "7"},
        {0, "255", "255"},   {0, "256", "255"}, {5, "1000", "1000"}, {5, "5000", "1024"},
        {8, "1025", "1024"}, {9, "300", "255"},
    };
    // Box 0 keeps 0 to 255, turns empty, letters and negatives into 0 and drops leading zeros;
    // boxes 5 and 8 cap at 1024 and box 9 at 255, so "5000" in box 5 becomes "1024".
    for (const Case& c : cases)
        EXPECT_EQ(TestDataWindow::normalised(c.box, c.typed), c.kept) << c.box << " " << c.typed;

    ctx.testMode = true;
    ctx.doc.testValues.value[3] = 42;
    TestDataWindowState state;
    TestDataWindow w(ctx, state, dialogs);
    EXPECT_EQ(w.valueBoxes[3]->text(), "42");
    QTest::keyClicks(w.valueBoxes[5], "3x0-0");
    // Typing "3x0-0" leaves "0300" in the box; on OK the value 300 is stored.
    EXPECT_EQ(w.valueBoxes[5]->text(), "0300"); // letters and signs never reach the box
    w.fmRadioBox->setChecked(true);
    okButton(w.dialogButtons)->click();
    EXPECT_EQ(ctx.doc.testValues.value[5], 300);
    // The FM radio tick is kept in state, which outlives the window.
    EXPECT_TRUE(state.fmRadio);

    // Save and Load through the test data file.
    TestDataWindow again(ctx, state, dialogs);
    // The two answers are used in order, first by Save and then by Load.
    dialogs.answers = {dir.file("t.ted"), dir.file("t.ted")};
    again.valueBoxes[5]->setText("9");
    again.saveButton->click();
    again.valueBoxes[5]->setText("1");
    again.loadButton->click();
    EXPECT_EQ(again.valueBoxes[5]->text(), "9");
    EXPECT_EQ(state.lastTestFile, dir.file("t.ted"));
}

// Only the Chinese about dialog builds a system information button; the English one leaves it
// null.
TEST_F(AppFixture, AboutWindowInBothLanguages) {
    AboutDialog en(ctx);
    EXPECT_EQ(en.systemInfoButton, nullptr);
    EXPECT_EQ(en.findChild<QLabel*>("lblVersion")->text(), "Version 0.1.0");
    ctx.languageIndex = 2;
    AboutDialog zh(ctx);
    ASSERT_NE(zh.systemInfoButton, nullptr);
    EXPECT_EQ(zh.systemInfoButton->text(), QString::fromUtf8("系统信息(&S)..."));
    EXPECT_EQ(zh.findChild<QLabel*>("lblVersion")->text(), QString::fromUtf8("版本 0.1.0"));
#ifndef _WIN32
    // The message must be expected before the click that shows it.
    messages.expect("此时系统信息不可用");
    zh.systemInfoButton->click();
#endif
}

// Print shows the document's pages in the print preview window, titled as the print window
// always was.
TEST_F(AppFixture, PrintShowsThePreviewOfTheDocument) {
    MainWindow& f = openFrame();
    bool preview = false;
    QString title, name;
    // f.run blocks in the preview's modal loop, so this zero-delay timer fires inside that loop,
    // records the dialog's kind, title and name, then closes it so run returns.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        preview = qobject_cast<QPrintPreviewDialog*>(w) != nullptr;
        title = w->windowTitle();
        name = w->objectName();
        w->close();
    });
    f.run(CommandId::FilePrint);
    EXPECT_TRUE(preview);
    EXPECT_EQ(name, "frmPrint");
    EXPECT_EQ(title, QString::fromUtf8("打印列表"));
}

TEST_F(AppFixture, RadioInformationWindowSpeaksTheCurrentLanguage) {
    struct Case {
        int language;
        const char* dealerGroup;
        const char* productionDate;
    };
    for (const Case& c :
         {Case{1, "Dealer Information", "Production Date"}, Case{2, "销售商信息", "出厂日期"}}) {
        // Each pass sets languageIndex before building a new window.
        ctx.languageIndex = c.language;
        RadioInformationWindow w(ctx);
        // ASSERT ends the test here if no group box exists, before the next line dereferences it.
        ASSERT_NE(w.findChild<QGroupBox*>(), nullptr);
        EXPECT_EQ(w.findChild<QGroupBox*>()->title(), QString::fromUtf8(c.dealerGroup));
        QStringList labels;
        for (QLabel* l : w.findChildren<QLabel*>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.productionDate))) << c.language;
    }
}
