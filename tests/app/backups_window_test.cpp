// Backups kept of every transfer with the radio, and the Backups window that lists and opens
// them.
#include "app/backups_window.h"
#include "app_fixture.h"
#include "shell/captions.h"
#include "shell/file_io.h"
#include "shell/qt/qt_text.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <set>

using namespace vuvaruv;
using namespace vuvaruv::testing;
namespace fs = std::filesystem;

namespace {

// Message texts in language 1, the English these tests compare against.
std::string T(Msg m) {
    return text(m, 1);
}

struct Backups : AppFixture {
    // The folder must be set before openFrame, because frameServices() copies it when the frame is
    // made.
    Backups() { backupFolder = dir.path() / "backups"; }

    std::vector<BackupEntry> kept() {
        // A folder that cannot be listed counts as no backups.
        return BackupStore(backupFolder).list().value_or(std::vector<BackupEntry>{});
    }
    void read(MainWindow& f) {
        // Messages are expected before the command runs, in the order they come up.
        messages.expect(T(Msg::ReadConfirm));
        messages.expect(T(Msg::ReadDone));
        f.run(CommandId::ReadFromRadio);
        ASSERT_TRUE(finishTransfer());
    }
    void write(MainWindow& f) {
        messages.expect(T(Msg::WriteConfirm));
        messages.expect(T(Msg::WriteDone));
        f.run(CommandId::WriteToRadio);
        // Waits for the write to start before running the clock. finishTransfer would otherwise
        // return at once on an idle engine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
        ASSERT_TRUE(finishTransfer());
    }
};

} // namespace

TEST_F(Backups, AReadIsKeptListedAndOpensAsTheSameUntitledDocument) {
    MainWindow& f = openFrame();
    read(f);
    // The document as read, kept to check that opening the backup gives back the same settings.
    const RadioSettings readDocument = ctx.doc.working;
    auto listed = kept();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].kind, BackupKind::Read);
    EXPECT_EQ(listed[0].identity.serial, "2026120600000001");
    // The kept image holds exactly the radio's bytes.
    EXPECT_EQ(*readFileBytes(listed[0].imagePath),
              std::vector<uint8_t>(radio.image.begin(), radio.image.end()));
    // A backup that was kept leaves the status panel empty.
    EXPECT_EQ(f.statusPanel(1)->text(), "");

    // Changed since: opening the backup asks about the changes first, as Open does.
    appendChannel(ctx.doc.working, 99, "45000000", "45000000");
    // whenModal only posts these checks. They run once f.run below opens the window modally.
    whenModal<BackupsWindow>([&](BackupsWindow* w) {
        EXPECT_EQ(w->windowTitle(), "Backups");
        ASSERT_EQ(w->table->rowCount(), 1);
        EXPECT_EQ(w->table->item(0, 1)->text(), "VO8105[400 - 480 MHz] S/N 2026120600000001");
        EXPECT_EQ(w->table->item(0, 2)->text(), "Read from radio");
        EXPECT_EQ(w->table->item(0, 0)->text(), qs(backupTimeText(listed[0].time)));
        // Cancel at the save question keeps the window open. No drops the change, opens the backup
        // and closes the window.
        messages.expect(T(Msg::SaveChanges), Answer::Cancel);
        w->openButton->click();
        EXPECT_TRUE(w->isVisible());
        messages.expect(T(Msg::SaveChanges), Answer::No);
        w->openButton->click();
        EXPECT_FALSE(w->isVisible());
    });
    f.run(CommandId::Backups);
    EXPECT_EQ(ctx.doc.working, readDocument);
    EXPECT_TRUE(ctx.doc.untitled);
    // The opened backup is untitled and is not added to the recent documents.
    EXPECT_EQ(f.windowTitle(), "Vuvaruv[VO8105:400 - 480 MHz][File Name:new.dat]");
    EXPECT_EQ(f.recentDocuments(), QStringList());

    // Save asks where: the backup itself stays as it was kept.
    const auto backupBytes = readFileBytes(listed[0].documentPath);
    // Save has to ask for a name because the document is untitled. The backup's own file is then
    // checked byte for byte.
    dialogs.answers.push_back(dir.file("site.dat"));
    f.run(CommandId::FileSave);
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_TRUE(fs::exists(dir.file("site.dat")));
    EXPECT_EQ(readFileBytes(listed[0].documentPath), backupBytes);
}

TEST_F(Backups, WritesAndInformationReadsAreKeptAndAFailureNeverStopsThem) {
    MainWindow& f = openFrame();
    appendChannel(ctx.doc.working, 6, "45012500", "45012500");
    write(f);
    f.run(CommandId::LocalMessage);
    ASSERT_TRUE(finishTransfer());
    auto listed = kept();
    ASSERT_EQ(listed.size(), 2u);
    // A set, because the order of the listed entries is not asserted.
    std::set<BackupKind> kinds{listed[0].kind, listed[1].kind};
    EXPECT_EQ(kinds, (std::set<BackupKind>{BackupKind::Write, BackupKind::Info}));

    // The folder cannot be made: each transfer still ends well, with one word in the status
    // bar and no message box (the scripted messages would fail on one).
    std::ofstream(dir.file("plain-file")) << "x";
    // A path under a plain file, so the backup folder cannot be created.
    backupFolder = dir.path() / "plain-file" / "backups";
    // The frame is made again so that frameServices() hands it the new folder.
    frame.reset();
    MainWindow& g = openFrame();
    appendChannel(ctx.doc.working, 7, "45025000", "45025000");
    write(g);
    // The write itself completed: the radio holds the encoded image.
    for (int a = 0; a < 2640; ++a)
        ASSERT_EQ(radio.image[std::size_t(a)], ctx.image[std::size_t(a)]) << a;
    const QString said = g.statusPanel(1)->text();
    EXPECT_TRUE(said.startsWith(qs(caption(Cap::BackupNotKept, 1)))) << said.toStdString();
    // The status text starts with the failure caption and ends with the folder's last part.
    EXPECT_TRUE(said.endsWith(QStringLiteral("backups"))) << said.toStdString();
    // The channel added before the write is unsaved, so Read asks about saving first. No lets the
    // read replace the document.
    messages.expect(T(Msg::SaveChanges), Answer::No);
    read(g);
    EXPECT_EQ(ctx.image, radio.image);
    // The read's backup fails the same way and leaves the same text.
    EXPECT_EQ(g.statusPanel(1)->text(), said);
}

TEST_F(Backups, TheWindowInChineseRevealsTheFolder) {
    MainWindow& f = openFrame(2);
    QAction* entry = f.menuAction(QStringLiteral("mnuBackups"));
    ASSERT_NE(entry, nullptr);
    // In language 2 the menu entry carries the Chinese text, and the entry sits in the program
    // menu.
    EXPECT_EQ(entry->text(), "备份(&B)...");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->parent()->objectName(), "mnuProgram");
    QUrl revealed;
    whenModal<BackupsWindow>([&](BackupsWindow* w) {
        EXPECT_EQ(w->windowTitle(), qs(caption(Cap::BackupsTitle, 2)));
        EXPECT_EQ(w->table->horizontalHeaderItem(3)->text(), "大小");
        EXPECT_EQ(w->table->rowCount(), 0);
        EXPECT_FALSE(w->openButton->isEnabled());
        // openUrl is replaced so that Reveal records the URL instead of opening it.
        w->openUrl = [&](const QUrl& url) {
            revealed = url;
            return true;
        };
        w->revealButton->click();
        w->closeButton->click();
    });
    f.run(CommandId::Backups);
    // Before any transfer the folder is made, so that there is something to show.
    EXPECT_TRUE(fs::is_directory(backupFolder));
    EXPECT_EQ(fs::path(revealed.toLocalFile().toStdString()), backupFolder);
}

TEST(BackupsWindowRows, NameTheRadioKindAndSizeInBothLanguages) {
    BackupEntry e;
    e.time = {2026, 12, 13, 10, 15, 2};
    e.identity = {"VO8105", 0, "1234"};
    e.kind = BackupKind::Write;
    e.size = 12393;
    // 12393 bytes show as 12.1 kB, which fits 1024 bytes to the kB; 1000 would give 12.4.
    EXPECT_EQ(BackupsWindow::rowTexts(e, 1),
              (QStringList{"2026-12-13 10:15:02", "VO8105[136 - 174 MHz] S/N 1234",
                           "Written to radio", "12.1 kB"}));
    // Without a serial, the radio column leaves out the S/N part.
    e.identity.serial.clear();
    e.kind = BackupKind::Info;
    EXPECT_EQ(
        BackupsWindow::rowTexts(e, 2),
        (QStringList{"2026-12-13 10:15:02", "VO8105[136 - 174 MHz]", "读取对讲机信息", "12.1 kB"}));
}

// The README's picture: written when VUVARUV_SCREENSHOT_DIR names a folder.
TEST_F(Backups, Picture) {
    const QString pictures = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");
    // Skipped unless the variable is set, so ordinary runs write no files.
    if (pictures.isEmpty()) GTEST_SKIP() << "VUVARUV_SCREENSHOT_DIR not set";
    MainWindow& f = openFrame();
    read(f);
    // One backup of each kind (read, write and information), so the window lists three rows.
    write(f);
    f.run(CommandId::LocalMessage);
    ASSERT_TRUE(finishTransfer());
    whenModal<BackupsWindow>([&](BackupsWindow* w) {
        w->resize(760, 220);
        // Events are processed so the resized layout is laid out before grab().
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(pictures).filePath(QStringLiteral("backups.png"))));
        w->closeButton->click();
    });
    f.run(CommandId::Backups);
}

#if defined(Q_OS_LINUX)
// The folder is the desktop's own data folder, which the command-line tool finds without Qt.
TEST(BackupsFolder, IsTheDesktopsDataFolder) {
    // Compared against Qt's generic data location with "Vuvaruv/backups" appended.
    EXPECT_EQ(
        userBackupFolder(),
        fs::path(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
            "Vuvaruv" / "backups");
}
#endif
