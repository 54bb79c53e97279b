// The File menu's Import Channels, Export Channels and Export PDF in the real window, and a CSV
// file dropped on it.

#include "app/csv_import_dialog.h"
#include "app/editor_window_factories.h"
#include "app/qt_dialogs.h"
#include "app_fixture.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_table_window.h"
#include "exchange/channel_csv.h"
#include "print/pdf_text.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <filesystem>
#include <fstream>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// Channel 2 moves to 446.2 MHz, channel 4 is new, line 4 lies outside the band and line 5
// repeats channel 4.
const char* const kPlan = "Location,Frequency,Duplex,Offset,Mode,Power\r\n"
                          "2,446.200000,,0.000000,FM,High\r\n"
                          "4,446.500000,+,5.000000,NFM,Low\r\n"
                          "9,512.000000,,0.000000,FM,High\r\n"
                          "4,447.000000,,0.000000,FM,High\r\n";

struct CsvWindow : AppFixture {
    CsvWindow() { factories = editorWindowFactories(); }

    // A saved document holding channels 1-3 (and this scan priority channel, when given),
    // opened as the user opens one, so that the import is the first step of its history.
    MainWindow& frameOnThreeChannels(int language = 1, int priorityChannel = 0) {
        MainWindow& f = openFrame(language);
        appendChannel(ctx.doc.working, 1, "44600625", "44600625");
        appendChannel(ctx.doc.working, 2, "44610000", "44610000");
        appendChannel(ctx.doc.working, 3, "44700000", "44700000");
        if (priorityChannel) {
            ctx.doc.working.scan.PriorityChannel = static_cast<int16_t>(priorityChannel);
            ctx.doc.working.scan.PriorityType = 1;
        }
        const std::string path = dir.file("three.dat");
        EXPECT_TRUE(writeDocument(ctx, path));
        dialogs.answers.push_back(path);
        f.run(CommandId::FileOpen);
        EXPECT_FALSE(f.history().canUndo());
        return f;
    }
    std::string planFile(const std::string& text = kPlan) {
        const std::string path = dir.file("plan.csv");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> all = packRadioSettings(ctx.doc.working);
        std::vector<uint8_t> companion = packCompanion(ctx.doc.companion);
        all.insert(all.end(), companion.begin(), companion.end());
        return all;
    }
    std::vector<int> channelNumbers() const {
        std::vector<int> numbers;
        for (int p = 1; p <= usedChannelCount(ctx.doc.working); ++p)
            numbers.push_back(channelAt(ctx.doc.working, p).number);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    QString rxOf(int channel) const {
        const int p = findChannel(ctx.doc.working, channel);
        return p ? qs(channelAt(ctx.doc.working, p).rxFrequency.raw()) : QString();
    }
    // Runs Import Channels on `file`; `act` gets the preview once it is up.
    void importWith(MainWindow& f, const std::string& file,
                    std::function<void(CsvImportDialog*)> act) {
        dialogs.answers.push_back(file);
        whenModal<CsvImportDialog>(std::move(act));
        f.menuAction("mnuFileImportCsv")->trigger();
    }
    // The receive frequency the channel table shows for a channel.
    static QString shownRx(MainWindow& f, int channel) {
        auto* table = qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
        if (!table) return QStringLiteral("no table");
        return table->channelGrid()->cellText(channel, 1);
    }
};

QStringList headings(CsvImportDialog* w) {
    QStringList texts;
    for (int i = 0; i < w->previewTree->topLevelItemCount(); ++i)
        texts << w->previewTree->topLevelItem(i)->text(0);
    return texts;
}

// The preview names what the import adds, changes and removes in words and lists every row it
// refuses, in the language of the window; Replace and Merge differ in what they remove.
TEST_F(CsvWindow, PreviewShowsAddedChangedRemovedAndReportedRowsInBothLanguages) {
    struct Case {
        int language;
        QStringList mergeHeadings, replaceHeadings;
        QString added, changed, removedStart, reportedStart, duplicateStart;
    };
    const Case cases[] = {
        {1,
         {"Added (1)", "Changed (1)", "Removed (0)", "Rows not taken (2)"},
         {"Added (1)", "Changed (1)", "Removed (2)", "Rows not taken (2)"},
         "Channel 4: RX Frequency 446.50000, TX Frequency 451.50000, CTCSS/DCS Decode None, "
         "CTCSS/DCS Encode None, TX Power Low, Scan Add Add, Channel Spacing 12.5K(Narrow)",
         "Channel 2: RX Frequency 446.10000 → 446.20000, TX Frequency 446.10000 → 446.20000",
         "Channel 1: RX Frequency 446.00625, ",
         "line 4: ",
         "line 5: "},
        {2,
         {"新增 (1)", "更改 (1)", "删除 (0)", "未导入的行 (2)"},
         {"新增 (1)", "更改 (1)", "删除 (2)", "未导入的行 (2)"},
         "信道 4：接收频率 446.50000，发射频率 451.50000，解码 无，编码 无，发射功率 低，"
         "扫描添加 添加，宽/窄带 12.5K(窄带)",
         "信道 2：接收频率 446.10000 → 446.20000，发射频率 446.10000 → 446.20000",
         "信道 1：接收频率 446.00625，",
         "第 4 行",
         "第 5 行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        MainWindow& f = frameOnThreeChannels(c.language);
        const std::vector<uint8_t> before = bytes();
        bool shown = false;
        importWith(f, planFile(), [&](CsvImportDialog* w) {
            shown = true;
            EXPECT_TRUE(w->mergeButton->isChecked());
            EXPECT_EQ(headings(w), c.mergeHeadings);
            EXPECT_EQ(w->groupLines(ImportGroup::Added), QStringList{c.added});
            EXPECT_EQ(w->groupLines(ImportGroup::Changed), QStringList{c.changed});
            const QStringList reported = w->groupLines(ImportGroup::Reported);
            ASSERT_EQ(reported.size(), 2);
            EXPECT_TRUE(reported[0].startsWith(c.reportedStart)) << reported[0].toStdString();
            EXPECT_TRUE(reported[1].startsWith(c.duplicateStart)) << reported[1].toStdString();

            w->replaceButton->click();
            EXPECT_EQ(headings(w), c.replaceHeadings);
            const QStringList removed = w->groupLines(ImportGroup::Removed);
            ASSERT_EQ(removed.size(), 2);
            EXPECT_TRUE(removed[0].startsWith(c.removedStart)) << removed[0].toStdString();
            EXPECT_TRUE(removed[1].startsWith(c.language == 1 ? "Channel 3" : "信道 3"));
            w->reject();
        });
        EXPECT_TRUE(shown);
        // Cancel changes nothing and records no step.
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(f.history().canUndo());
        EXPECT_TRUE(messages.done());
    }
}

// The preview names what becomes of the scan priority: a Replace that removes its channel
// leaves none, or the lowest channel left while the scan window is open (it shows that one and
// keeps it); a "P" row names a new channel and makes the priority fixed. Each line says what
// the import then does.
TEST_F(CsvWindow, PreviewNamesWhatBecomesOfTheScanPriority) {
    const std::string pRow = "Location,Frequency,Duplex,Offset,Mode,Power,Skip\r\n"
                             "2,446.200000,,0.000000,FM,High,P\r\n";
    struct Case {
        int language;
        bool scanWindowOpen;
        std::string file;
        int priorityBefore;
        QStringList lines; // after the channel lines of Changed
        int priorityAfter, kindAfter;
    };
    const Case cases[] = {
        {1, false, kPlan, 3, {"Scan priority channel: 3 → none"}, kNoPriorityChannel, 1},
        {2, false, kPlan, 3, {"优先扫描信道：3 → 无"}, kNoPriorityChannel, 1},
        {1, true, kPlan, 3, {"Scan priority channel: 3 → 2"}, 2, 1},
        {2, true, kPlan, 3, {"优先扫描信道：3 → 2"}, 2, 1},
        {1,
         false,
         pRow,
         0,
         {"Scan priority channel: none → 2", "Scan priority: None → Fixed"},
         2,
         1},
        {2, false, pRow, 0, {"优先扫描信道：无 → 2", "优先扫描：无 → 固定"}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language * 10 + c.scanWindowOpen);
        MainWindow& f = frameOnThreeChannels(c.language, c.priorityBefore);
        if (c.scanWindowOpen) f.run(CommandId::ScanSettings);
        bool shown = false;
        importWith(f, planFile(c.file), [&](CsvImportDialog* w) {
            shown = true;
            w->replaceButton->click();
            const QStringList changed = w->groupLines(ImportGroup::Changed);
            ASSERT_GE(changed.size(), c.lines.size());
            EXPECT_EQ(changed.mid(changed.size() - c.lines.size()), c.lines);
            w->accept();
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(ctx.doc.working.scan.PriorityChannel, c.priorityAfter);
        EXPECT_EQ(ctx.doc.working.scan.PriorityType, c.kindAfter);
    }
}

// OK applies the import as one step in the chosen mode; every open window shows the new
// channels; Ctrl+Z brings the document back byte for byte.
TEST_F(CsvWindow, ReplaceAndMergeApplyAsOneStepThatUndoTakesBack) {
    struct Case {
        bool replace;
        std::vector<int> channels;
    };
    for (const Case& c : {Case{false, {1, 2, 3, 4}}, Case{true, {2, 4}}}) {
        SCOPED_TRACE(c.replace);
        MainWindow& f = frameOnThreeChannels();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        const std::vector<uint8_t> before = bytes();
        importWith(f, planFile(), [&](CsvImportDialog* w) {
            if (c.replace) w->replaceButton->click();
            okButton(w->dialogButtons)->click();
        });
        EXPECT_EQ(channelNumbers(), c.channels);
        EXPECT_EQ(rxOf(2), "44620000");
        EXPECT_EQ(rxOf(4), "44650000");
        EXPECT_EQ(shownRx(f, 2), "446.20000");
        EXPECT_EQ(shownRx(f, 4), "446.50000");
        EXPECT_EQ(f.history().stepCount(), 1u);
        EXPECT_EQ(f.menuAction("mnuEditUndo")->text(), "Undo Import Channels");

        // The frame is active again once the preview has gone.
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QWidget* grid =
            qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"))->channelGrid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(shownRx(f, 2), "446.10000");
        EXPECT_EQ(shownRx(f, 4), "");
        EXPECT_TRUE(messages.done());
    }
}

// A frequency typed into the channel table and not yet stored is stored before the preview
// compares, as a step of its own: Undo then takes back the import alone.
TEST_F(CsvWindow, PendingInputIsStoredFirstAsAStepOfItsOwn) {
    MainWindow& f = frameOnThreeChannels();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* table = qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
    ASSERT_NE(table, nullptr);
    table->setClassicNavigation(true); // the floating text box holds the typed frequency
    {
        QSignalBlocker quiet(table->channelGrid());
        table->channelGrid()->setCurrentCell(1, 1); // channel 1, receive frequency
    }
    table->openCellEditor();
    table->frequencyEditor()->clear();
    QTest::keyClicks(table->frequencyEditor(), "446.5");

    importWith(f, planFile(), [&](CsvImportDialog* w) {
        EXPECT_EQ(rxOf(1), "44650000");
        EXPECT_EQ(w->groupLines(ImportGroup::Changed).size(), 1); // channel 2 only
        okButton(w->dialogButtons)->click();
    });
    EXPECT_EQ(f.history().stepCount(), 2u);
    f.run(CommandId::Undo);
    EXPECT_EQ(rxOf(1), "44650000");
    EXPECT_EQ(rxOf(4), "");
    f.run(CommandId::Undo);
    EXPECT_EQ(rxOf(1), "44600625");
}

// A file that cannot be read or that is no channel list is said so before any window opens,
// and the document stays; a file of refused rows only cannot be confirmed.
TEST_F(CsvWindow, UnusableFilesAreReportedAndChangeNothing) {
    MainWindow& f = frameOnThreeChannels();
    const std::vector<uint8_t> before = bytes();
    const std::string missing = dir.file("gone.csv");
    const std::string noHeader = planFile("1,446.000000\r\n2,447.000000\r\n");
    struct Case {
        std::string file;
        std::string message;
    };
    for (const Case& c : {Case{missing, caption(Cap::CsvReadFailed, 1) + missing},
                          Case{noHeader, caption(Cap::CsvNoChannelList, 1) + noHeader}}) {
        dialogs.answers.push_back(c.file);
        messages.expect(c.message);
        f.menuAction("mnuFileImportCsv")->trigger();
        EXPECT_TRUE(messages.done());
        EXPECT_EQ(bytes(), before);
    }

    bool shown = false;
    importWith(f, planFile("Location,Frequency\r\n5,900.000000\r\n"), [&](CsvImportDialog* w) {
        shown = true;
        EXPECT_FALSE(okButton(w->dialogButtons)->isEnabled());
        EXPECT_EQ(w->groupLines(ImportGroup::Reported).size(), 1);
        w->reject();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(f.history().canUndo());
}

// A CSV file dropped on the window starts the same import: the preview comes first, no
// question about unsaved changes (the import can be undone).
TEST_F(CsvWindow, DroppedCsvFileOpensThePreview) {
    MainWindow& f = frameOnThreeChannels();
    appendChannel(ctx.doc.working, 40, "46000000", "46000000"); // unsaved
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(qs(planFile()))});
    const QPoint at(f.width() / 2, f.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &enter);
    ASSERT_TRUE(enter.isAccepted());

    // The import starts once the drag has ended, after the drop has been answered.
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    bool shown = false;
    whenModal<CsvImportDialog>([&](CsvImportDialog* w) {
        shown = true;
        EXPECT_EQ(w->groupLines(ImportGroup::Added).size(), 1);
        okButton(w->dialogButtons)->click();
    });
    QTest::qWait(50);
    EXPECT_TRUE(shown);
    EXPECT_EQ(channelNumbers(), (std::vector<int>{1, 2, 3, 4, 40}));
    EXPECT_TRUE(messages.done());
}

// Export Channels writes the table as CSV (the save dialog suggests the document's name) that
// imports back to the same document; a file that cannot be written is said so.
TEST_F(CsvWindow, ExportedChannelsImportBackAndAFailedWriteIsReported) {
    MainWindow& f = frameOnThreeChannels();
    const std::string out = dir.file("out.csv");
    dialogs.answers.push_back(out);
    f.menuAction("mnuFileExportCsv")->trigger();
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(dialogs.savePresets.back(), dir.file("three.csv"));

    const RadioSettings exported = ctx.doc.working;
    appendChannel(ctx.doc.working, 9, "47000000", "47000000");
    importWith(f, out, [&](CsvImportDialog* w) {
        w->replaceButton->click();
        EXPECT_EQ(w->groupLines(ImportGroup::Removed).size(), 1);
        EXPECT_TRUE(w->groupLines(ImportGroup::Changed).isEmpty());
        okButton(w->dialogButtons)->click();
    });
    // Every channel comes back as it was; the scan priority follows the channels anew.
    EXPECT_EQ(ctx.doc.working.channelCount, exported.channelCount);
    EXPECT_EQ(ctx.doc.working.channels, exported.channels);

    const std::string unwritable = dir.file("no-such-folder/out.csv");
    dialogs.answers.push_back(unwritable);
    messages.expect(caption(Cap::CsvWriteFailed, 1) + unwritable);
    f.menuAction("mnuFileExportCsv")->trigger();
    EXPECT_TRUE(messages.done());
}

// Export PDF writes the printed pages in the current language; a failed write is said so.
TEST_F(CsvWindow, ExportPdfWritesThePagesInTheCurrentLanguage) {
    struct Case {
        int language;
        std::string fileName;
    };
    for (const Case& c : {Case{1, "File Name: three.dat"}, Case{2, "文件名: three.dat"}}) {
        SCOPED_TRACE(c.language);
        MainWindow& f = frameOnThreeChannels(c.language);
        const std::string pdf = dir.file("three-" + std::to_string(c.language) + ".pdf");
        dialogs.answers.push_back(pdf);
        f.menuAction("mnuFileExportPdf")->trigger();
        ASSERT_GE(pdfPageCount(pdf), 1);
        const std::string page = pageText(pdf, 1);
        EXPECT_NE(page.find(c.fileName), std::string::npos) << page;
        EXPECT_NE(page.find("446.00625"), std::string::npos) << page;

        const std::string unwritable = dir.file("no-such-folder/out.pdf");
        dialogs.answers.push_back(unwritable);
        messages.expect(caption(Cap::PdfWriteFailed, c.language) + unwritable);
        f.menuAction("mnuFileExportPdf")->trigger();
        EXPECT_TRUE(messages.done());
    }
}

// The picture of a printed page for the README: page 1 of the PDF export of a sample plan,
// written when VUVARUV_SCREENSHOT_DIR names a folder.
TEST_F(CsvWindow, PrintedPagePicture) {
    const QString pictures = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");
    if (pictures.isEmpty()) GTEST_SKIP() << "VUVARUV_SCREENSHOT_DIR is not set";
    MainWindow& f = frameOnThreeChannels();
    std::string plan = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                       "DtcsPolarity,Mode,Skip,Power\r\n";
    const char* const rows[] = {
        "1,446.006250,,0,,,,,,NFM,,Low",
        "2,446.018750,,0,TSQL,,88.5,,,NFM,,Low",
        "3,442.100000,+,5,TSQL,103.5,103.5,,,FM,,High",
        "4,462.562500,,0,DTCS,,,131,NN,NFM,,High",
        "5,462.587500,,0,Tone,67.0,,,,NFM,S,High",
        "6,467.712500,off,0,,,,,,NFM,,Low",
        "7,451.250000,-,5,DTCS,,,023,NR,FM,,High",
        "8,455.500000,,0,TSQL,151.4,151.4,,,FM,S,Low",
    };
    for (const char* row : rows)
        plan += std::string(row) + "\r\n";
    importWith(f, planFile(plan), [&](CsvImportDialog* w) {
        EXPECT_TRUE(w->groupLines(ImportGroup::Reported).isEmpty());
        w->replaceButton->click();
        okButton(w->dialogButtons)->click();
    });
    const std::string pdf = dir.file("sample.pdf");
    dialogs.answers.push_back(pdf);
    f.menuAction("mnuFileExportPdf")->trigger();
    ASSERT_GE(pdfPageCount(pdf), 1);
    const std::string picture =
        (std::filesystem::path(pictures.toStdString()) / "printed-page").string();
    commandOutput("pdftoppm -png -r 60 -f 1 -l 1 -singlefile " + shellQuote(pdf) + " " +
                  shellQuote(picture));
    EXPECT_TRUE(std::filesystem::exists(picture + ".png"));
}

// A saved file takes the extension of its kind when the name typed has none.
TEST(FileDialogSuffix, ComesFromTheFilter) {
    const std::pair<const char*, const char*> cases[] = {
        {"Data File (*.dat)|*.dat", "dat"},
        {"CSV File (*.csv)|*.csv", "csv"},
        {"Test Data File (*.ted)|*.ted", "ted"},
        {"no pattern", "dat"},
    };
    for (const auto& [filter, suffix] : cases)
        EXPECT_EQ(filterSuffix(filter), suffix) << filter;
}

} // namespace
