#include "app/compare_window.h"
#include "app/port_settings_dialog.h"
#include "app/progress_dialog.h"
#include "app_fixture.h"
#include "image/image_map.h"
#include "image/memory_image.h"
#include "shell/captions.h"
#include "shell/ini_file.h"
#include "shell/qt/qt_text.h"
#include "support/layout_checks.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

std::string T(Msg m) {
    return text(m, 1);
}

// The document holds channel 1 on 450.125 MHz.
struct Compare : AppFixture {
    MainWindow& f = openFrame();
    Compare() { appendChannel(ctx.doc.working, 1, "45012500", "45012500"); }

    ChannelEntry& channelOne() {
        return channelAt(ctx.doc.working, findChannel(ctx.doc.working, 1));
    }
    CompareWindow* compareWindow() { return f.findChild<CompareWindow*>("CompareWindow"); }
};

TEST_F(Compare, CompareWithListsTheFilesValuesAgainstTheDocuments) {
    const std::string saved = dir.file("site.dat");
    ASSERT_TRUE(writeDocument(ctx, saved));
    const std::string shortFile = dir.file("short.dat");
    if (FILE* out = std::fopen(shortFile.c_str(), "wb")) {
        std::fputs("too short", out);
        std::fclose(out);
    }

    // The same document: one line that says so.
    dialogs.answers = {saved};
    f.run(CommandId::CompareWith);
    ASSERT_NE(compareWindow(), nullptr);
    EXPECT_EQ(compareWindow()->rowTexts(), QStringList{"No differences"});
    compareWindow()->close();
    QApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    channelOne().rxFrequency = "45100000";
    dialogs.answers = {saved};
    f.run(CommandId::CompareWith);
    ASSERT_NE(compareWindow(), nullptr);
    EXPECT_EQ(compareWindow()->windowTitle(), "Compare - site.dat");
    EXPECT_EQ(compareWindow()->rowTexts(),
              QStringList{"channel 1 RX Frequency | 450.12500 | 451.00000"});
    compareWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A file that is no document says so, and the document stays as it is.
    const RadioSettings before = ctx.doc.working;
    dialogs.answers = {shortFile};
    messages.expect(T(Msg::FileVersionError));
    f.run(CommandId::CompareWith);
    EXPECT_EQ(compareWindow(), nullptr);
    EXPECT_EQ(ctx.doc.working, before);
    EXPECT_EQ(ctx.doc.documentPath, saved);
}

// An open Compare With window follows a change of language and every step of the document's
// history, and a second Compare With shows its file in the same window.
TEST_F(Compare, TheOpenWindowFollowsTheLanguageAndTheDocument) {
    const std::string saved = dir.file("site.dat");
    ASSERT_TRUE(writeDocument(ctx, saved));
    channelOne().rxFrequency = "45100000";
    f.recordChange();
    dialogs.answers = {saved};
    f.run(CommandId::CompareWith);
    CompareWindow* w = compareWindow();
    ASSERT_NE(w, nullptr);
    const QStringList english = w->rowTexts();
    // Placed on the frame, it stays wide enough to show an item and both values.
    QApplication::processEvents();
    EXPECT_FALSE(w->list->horizontalScrollBar()->isVisible());

    ctx.languageIndex = 2;
    f.relabel();
    EXPECT_EQ(w->windowTitle(), qs(caption(Cap::CompareTitle, 2)) + " - site.dat");
    EXPECT_EQ(w->list->headerItem()->text(0), qs(caption(Cap::CompareItem, 2)));
    EXPECT_EQ(w->closeButton->text(), qs(caption(Cap::Close, 2)));
    const QStringList chinese = w->rowTexts();
    ASSERT_EQ(chinese.size(), 1);
    EXPECT_NE(chinese, english);
    EXPECT_TRUE(chinese.front().endsWith(" | 450.12500 | 451.00000"));

    // An edit the history records, and its Undo, show at once.
    channelOne().rxFrequency = "45012500";
    f.recordChange();
    EXPECT_EQ(w->rowTexts(), QStringList{qs(noDifferencesText(2))});
    f.run(CommandId::Undo);
    EXPECT_EQ(w->rowTexts(), chinese);

    ctx.languageIndex = 1;
    f.relabel();
    dialogs.answers = {saved};
    f.run(CommandId::CompareWith);
    EXPECT_EQ(f.findChildren<CompareWindow*>().size(), 1);
    EXPECT_EQ(compareWindow(), w);
    EXPECT_EQ(w->rowTexts(), english);
}

// Compare With starts in the folder the backups are kept in, once there is one.
struct CompareWithBackups : AppFixture {
    CompareWithBackups() { backupFolder = dir.path() / "backups"; }
};

TEST_F(CompareWithBackups, StartsInTheBackupsFolder) {
    MainWindow& f = openFrame();
    dialogs.answers = {std::nullopt, std::nullopt};
    f.run(CommandId::CompareWith);
    std::filesystem::create_directories(backupFolder);
    f.run(CommandId::CompareWith);
    EXPECT_EQ(dialogs.openFolders, (std::vector<std::string>{"", backupFolder.string()}));
}

// Before a write, with the setting on: the radio holds channel 1 on 450.125 MHz, the document
// has moved it to 451 MHz.
struct WriteWithChanges : Compare {
    MemoryImage radioBefore{};
    WriteWithChanges() {
        AppContext radioDocument = ctx;
        EXPECT_TRUE(EncodeImage(radioDocument).ok);
        radio.image = radioDocument.image;
        // The radio's capability byte as a write leaves it: the FM radio lock (bit 0, inverted)
        // is the document's.
        radio.image[image_address::kCapabilityBits] = ctx.doc.companion.FmRadioLock == 1 ? 0 : 1;
        radioBefore = radio.image;
        channelOne().rxFrequency = "45100000";
        ctx.install.showChangesBeforeWrite = true;
    }

    // Starts Write to Radio and runs the read before it to its end; the differences come up
    // once the event loop runs.
    void readFirst() {
        f.run(CommandId::WriteToRadio);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
        ASSERT_NE(f.progressWindow(), nullptr);
        EXPECT_EQ(f.progressWindow()->windowTitle(), "Read data from radio");
        ASSERT_TRUE(finishTransfer());
    }
};

TEST_F(WriteWithChanges, CancelLeavesTheRadioAsItWas) {
    const RadioSettings document = ctx.doc.working;
    QStringList shown;
    readFirst();
    whenModal<CompareWindow>([&](CompareWindow* w) {
        shown = w->rowTexts();
        w->closeButton->click();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !f.linkEngine()->busy(); }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(shown, QStringList{"channel 1 RX Frequency | 450.12500 | 451.00000"});
    EXPECT_FALSE(f.linkEngine()->busy());
    EXPECT_EQ(radio.image, radioBefore);
    EXPECT_EQ(ctx.doc.working, document);
    EXPECT_TRUE(f.commandEnabled(CommandId::WriteToRadio));
}

TEST_F(WriteWithChanges, WriteThenWritesTheDocument) {
    readFirst();
    whenModal<CompareWindow>([&](CompareWindow* w) { w->acceptButton->click(); });
    messages.expect(T(Msg::WriteConfirm));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
    EXPECT_EQ(f.progressWindow()->windowTitle(), "Write data to radio");
    messages.expect(T(Msg::WriteDone));
    ASSERT_TRUE(finishTransfer());
    EXPECT_NE(radio.image, radioBefore);
    for (int a = 0; a < 2640; ++a)
        ASSERT_EQ(radio.image[std::size_t(a)], ctx.image[std::size_t(a)]) << a;
}

TEST_F(WriteWithChanges, AFailedReadOffersToWriteAnyway) {
    radio.faults = {{link::RadioFaultKind::WrongAddress, 3}};
    messages.expect(T(Msg::Retry), Answer::Cancel);
    messages.expect(caption(Cap::ChangesReadFailed, 1), Answer::No);
    readFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.done(); }, 2000));
    QTest::qWait(50);
    EXPECT_FALSE(f.linkEngine()->busy());
    EXPECT_EQ(radio.image, radioBefore);
}

TEST_F(WriteWithChanges, CancellingTheReadCancelsTheWrite) {
    f.run(CommandId::WriteToRadio);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
    ASSERT_TRUE(clock.runUntil([&] { return radio.requestedAddresses.size() > 3; }, 60'000'000));
    f.progressWindow()->cancelButton->click();
    ASSERT_TRUE(finishTransfer());
    // Neither the differences nor a question may follow; should one come up, it goes.
    QTimer::singleShot(200, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a window came up after the cancelled read";
            w->close();
        }
    });
    QTest::qWait(300);
    EXPECT_FALSE(f.linkEngine()->busy());
    EXPECT_EQ(radio.image, radioBefore);
    EXPECT_TRUE(f.commandEnabled(CommandId::WriteToRadio));
}

TEST_F(Compare, TheSettingIsOffByDefaultAndKeptWithThePortSettings) {
    EXPECT_FALSE(readInstallSettings(ctx.paths).showChangesBeforeWrite);
    PortSettingsDialog w(ctx, [] { return std::vector<int>{1}; });
    EXPECT_FALSE(w.showChangesBox->isChecked());
    EXPECT_EQ(w.showChangesBox->text(), "Show what will change before writing");
    w.showChangesBox->setChecked(true);
    w.accept();
    EXPECT_TRUE(ctx.install.showChangesBeforeWrite);
    EXPECT_TRUE(readInstallSettings(ctx.paths).showChangesBeforeWrite);
}

// The window before a write in both languages: nothing cut or overlapping. Its picture is
// written when VUVARUV_SCREENSHOT_DIR names a folder.
TEST_F(Compare, TheChangesWindowInBothLanguages) {
    AppContext radioDocument = ctx;
    channelOne().rxFrequency = "45100000";
    channelOne().talkAround = 1;
    appendChannel(ctx.doc.working, 12, "44610000", "44610000");
    ctx.doc.working.options.VoxLevel = 5;
    const QString out = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");
    for (int lang : {1, 2}) {
        CompareWindow w(diffDocuments(radioDocument, ctx, lang),
                        qs(caption(Cap::ChangesTitle, lang)), qs(caption(Cap::CompareRadio, lang)),
                        qs(caption(Cap::CompareThisDocument, lang)),
                        CompareWindow::Buttons::WriteOrCancel, lang);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.list->topLevelItemCount(), 4);
        expectNoOverlap(&w, w.windowTitle());
        if (!out.isEmpty())
            w.grab().save(QDir(out).filePath(lang == 1 ? "compare_en.png" : "compare_zh.png"));
    }
}

} // namespace
