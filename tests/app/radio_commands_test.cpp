/*
 * Exercises the main window's radio commands: read, write, the embedded-message read, and the
 * password and port windows. An AppFixture supplies a simulated radio, scripted message answers, a
 * controllable clock and a port. Each test queues the messages it expects with messages.expect,
 * runs a command, then drives the transfer with clock.runUntil or finishTransfer. It then checks
 * the progress window, the document in ctx.doc and the radio's image. Faults come from
 * radio.faults, cancelling happens at the question or in the progress window, and later tests
 * reopen the frame for each language and compare text() and caption() strings.
 */
#include "app/password_dialog.h"
#include "app/port_settings_dialog.h"
#include "app/progress_dialog.h"
#include "app/radio_information_window.h"
#include "app_fixture.h"
#include "shell/captions.h"
#include "shell/ini_file.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_buttons.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// Every RadioCommands expectation uses the language-1 strings, so these tests hold only for a
// frame opened in that language.
std::string T(Msg m) {
    return text(m, 1);
}

struct RadioCommands : AppFixture {
    // Initialised when the fixture is built, so each RadioCommands test begins with a frame
    // already open.
    MainWindow& f = openFrame();
};

TEST_F(RadioCommands, ReadShowsProgressAndReplacesTheDocumentOnSuccess) {
    // A saved path is set so the test can show that a successful read makes the document untitled
    // again and names it new.dat.
    ctx.doc.untitled = false;
    ctx.doc.documentPath = "/radios/old.dat";
    f.run(CommandId::ScanSettings);
    // Queued before run because the read's question is asked while the command runs.
    messages.expect(T(Msg::ReadConfirm));
    f.run(CommandId::ReadFromRadio);

    ProgressDialog* progress = f.progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(progress->windowTitle(), "Read data from radio");
    EXPECT_EQ(progress->percentLabel->text(), "0%");
    // While the progress window shows, no child windows are open.
    EXPECT_TRUE(f.openChildNames().isEmpty());
    // Advances the fake clock until the bar reaches at least half; the label must then mirror the
    // bar's value, so a value of 50 reads "50%".
    ASSERT_TRUE(clock.runUntil([&] { return progress->progressBar->value() >= 50; }, 60'000'000));
    EXPECT_EQ(progress->percentLabel->text(),
              QString::number(progress->progressBar->value()) + "%");

    messages.expect(T(Msg::ReadDone));
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(f.progressWindow(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // On success the context image is the radio's image, and the decoded document has six channels
    // in use.
    EXPECT_EQ(ctx.image, radio.image);
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 6);
    EXPECT_TRUE(ctx.doc.untitled);
    // The read document is not saved yet: the title carries the marker of unsaved changes.
    EXPECT_EQ(f.windowTitle(), "Vuvaruv[VO8105:400 - 480 MHz][File Name:new.dat][*]");
    EXPECT_TRUE(f.isWindowModified());
}

TEST_F(RadioCommands, FailedReadLeavesTheDocument) {
    // The added channel gives the document unsaved changes, so SaveChanges is asked first and
    // answered No.
    appendChannel(ctx.doc.working, 7, "45000000", "45000000");
    const RadioSettings before = ctx.doc.working;
    // The read fails with a WrongAddress fault, and answering Cancel to Retry ends it without
    // changing the document.
    radio.faults = {{link::RadioFaultKind::WrongAddress, 3}};
    messages.expect(T(Msg::SaveChanges), Answer::No);
    messages.expect(T(Msg::ReadConfirm));
    messages.expect(T(Msg::Retry), Answer::Cancel);
    f.run(CommandId::ReadFromRadio);
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(f.progressWindow(), nullptr);
    EXPECT_EQ(ctx.doc.working, before);

    // Cancel at the question: no progress window at all.
    messages.expect(T(Msg::SaveChanges), Answer::No);
    messages.expect(T(Msg::ReadConfirm), Answer::Cancel);
    // Goes through the toolbar action this time, to show the toolbar path asks the same questions.
    f.toolbarAction(CommandId::ReadFromRadio)->trigger();
    EXPECT_EQ(f.progressWindow(), nullptr);
    EXPECT_FALSE(f.linkEngine()->busy());
}

TEST_F(RadioCommands, WriteWaitsForTheEditorsThenSendsTheImage) {
    // With no channel in use, the write reports NoChannel once its wait timer ends, and the link
    // engine never starts.
    messages.expect(T(Msg::NoChannel));
    f.run(CommandId::WriteToRadio);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.waitSaveDataTimer()->isActive(); }, 2000));
    EXPECT_FALSE(f.linkEngine()->busy());

    appendChannel(ctx.doc.working, 6, "45012500", "45012500");
    const RadioSettings before = ctx.doc.working;
    f.run(CommandId::WriteToRadio);
    // The write does not ask at once: it first waits on a 100 ms timer. That is why WriteConfirm
    // can be queued after run.
    EXPECT_TRUE(f.waitSaveDataTimer()->isActive());
    EXPECT_EQ(f.waitSaveDataTimer()->interval(), 100);
    messages.expect(T(Msg::WriteConfirm));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
    ASSERT_NE(f.progressWindow(), nullptr);
    EXPECT_EQ(f.progressWindow()->windowTitle(), "Write data to radio");
    messages.expect(T(Msg::WriteDone));
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(f.progressWindow(), nullptr);
    EXPECT_EQ(ctx.doc.working, before);
    // Only the first 2640 bytes are compared between the radio and the document image.
    for (int a = 0; a < 2640; ++a)
        ASSERT_EQ(radio.image[std::size_t(a)], ctx.image[std::size_t(a)]) << a;
}

TEST_F(RadioCommands, LocalMessageShowsTheRadiosInformation) {
    const char serial[] = "SN-0042";
    // The serial is written with its terminating NUL at offset 2704.
    std::copy(serial, serial + sizeof serial, radio.image.begin() + 2704); // with its NUL
    const char reason[] = "battery...\0more";
    // sizeof minus one drops the final NUL, but the string keeps an inner NUL. The reason box must
    // show only the text before it.
    std::copy(reason, reason + sizeof reason - 1, radio.image.begin() + 2832);
    const RadioSettings before = ctx.doc.working;
    f.run(CommandId::LocalMessage);
    ASSERT_TRUE(finishTransfer());
    // The information window is looked up by its object name, FrmEMG.
    auto* emg = qobject_cast<RadioInformationWindow*>(f.childWindow("FrmEMG"));
    ASSERT_NE(emg, nullptr);
    EXPECT_EQ(emg->windowTitle(), "Embedded Message");
    EXPECT_EQ(emg->box("SerialNumber")->text(), "SN-0042");
    EXPECT_EQ(emg->reasonBox->toPlainText(), "battery...");
    EXPECT_EQ(emg->modelList->currentText(), "VO8105");
    EXPECT_EQ(ctx.doc.working, before);

    // A second read refreshes the one window.
    std::copy(serial, serial + sizeof serial, radio.image.begin() + 2720);
    f.treeClicked("N9");
    ASSERT_TRUE(finishTransfer());
    EXPECT_EQ(f.openChildNames().count("FrmEMG"), 1);
    EXPECT_EQ(emg->box("ProductionDate")->text(), "SN-0042");
}

TEST_F(RadioCommands, PasswordAndPortWindowsStoreTheirChoice) {
    // The handler is registered before the command that opens the dialog, and it closes the dialog
    // with OK.
    whenModal<PasswordDialog>([](PasswordDialog* w) {
        EXPECT_EQ(w->passwordBox->maxLength(), 4);
        // The box takes at most four characters; the trailing spaces are not kept, so "ab" is
        // stored.
        w->passwordBox->setText("ab  ");
        okButton(w->dialogButtons)->click();
    });
    f.run(CommandId::Password);
    EXPECT_EQ(ctx.enteredPassword, "ab");

    // Adding port 3 gives the list two entries, and COM1 stays selected until the handler changes
    // it.
    port.addPort(3);
    // The folder is created so the choice can be written to language/mysetup.ini, which is checked
    // below.
    std::filesystem::create_directories(dir.path() / "language");
    whenModal<PortSettingsDialog>([](PortSettingsDialog* w) {
        EXPECT_EQ(w->portList->count(), 2);
        EXPECT_EQ(w->portList->currentText(), "COM1");
        EXPECT_TRUE(w->portRefreshTimer->isActive());
        w->portList->setCurrentText("COM3");
        w->handshakingList->setCurrentIndex(2);
        okButton(w->dialogButtons)->click();
    });
    f.toolbarAction(CommandId::PortSettings)->trigger();
    // The choice lands in ctx.install, in status panel 3, and under the "language" section of the
    // ini file.
    EXPECT_EQ(ctx.install.comPort, 3);
    EXPECT_EQ(ctx.install.handshaking, 2);
    EXPECT_EQ(f.statusPanel(3)->text(), "COM3");
    auto ini = dir.path() / "language" / "mysetup.ini";
    EXPECT_EQ(readIniValue(ini, "language", "comPort"), "3");
    EXPECT_EQ(readIniValue(ini, "language", "Handshaking"), "2");
}

} // namespace

namespace {

// A write that stops once data went out leaves the radio half old, half new: the user is told
// and may write again at once. One that stops before any data says nothing more.
TEST_F(RadioCommands, WriteStoppedHalfwaySaysTheRadioIsPartlyWritten) {
    appendChannel(ctx.doc.working, 6, "45012500", "45012500");
    const std::string partly = caption(Cap::RadioPartlyWritten, 1);
    struct Case {
        int hangUpAtFrame;
        bool partlyWritten;
    };
    // Hanging up at frame 40 happens after data went out, so the partly-written question appears.
    // Hanging up at frame 1 happens before any data, so it does not.
    for (const Case c : {Case{40, true}, Case{1, false}}) {
        SCOPED_TRACE(c.hangUpAtFrame);
        radio.faults = {{link::RadioFaultKind::HangUp, c.hangUpAtFrame}};
        messages.expect(T(Msg::WriteConfirm));
        messages.expect(T(Msg::Retry), Answer::Cancel);
        if (c.partlyWritten) {
            messages.expect(partly, Answer::Yes);
            // Yes starts Write to Radio again, with its own question.
            messages.expect(T(Msg::WriteConfirm), Answer::Cancel);
        }
        f.run(CommandId::WriteToRadio);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
        ASSERT_TRUE(finishTransfer());
        // Real time passes so the restarted write's timer fires and its question is answered
        // Cancel before busy is checked.
        QTest::qWait(250); // the second write's deferred start
        EXPECT_FALSE(f.linkEngine()->busy());
        // done() confirms that every queued expectation was used, including the restart's second
        // WriteConfirm.
        EXPECT_TRUE(messages.done());
    }
}

} // namespace

namespace {

// While a transfer runs the radio and port commands wait; the others stay.
TEST_F(RadioCommands, RadioCommandsWaitForTheRunningTransfer) {
    messages.expect(T(Msg::ReadConfirm));
    f.run(CommandId::ReadFromRadio);
    // Unlike a write, a read is busy as soon as run returns.
    ASSERT_TRUE(f.linkEngine()->busy());
    for (CommandId id : {CommandId::ReadFromRadio, CommandId::WriteToRadio, CommandId::LocalMessage,
                         CommandId::PortSettings}) {
        EXPECT_FALSE(f.commandEnabled(id));
        if (QAction* a = f.toolbarAction(id)) {
            EXPECT_FALSE(a->isEnabled());
        }
    }
    EXPECT_TRUE(f.commandEnabled(CommandId::About));
    f.run(CommandId::WriteToRadio); // refused: no second transfer, no question
    // The refused write does not even start its wait timer.
    EXPECT_FALSE(f.waitSaveDataTimer()->isActive());
    messages.expect(T(Msg::ReadDone));
    ASSERT_TRUE(finishTransfer());
    // When the transfer ends, the read command is enabled again.
    EXPECT_TRUE(f.toolbarAction(CommandId::ReadFromRadio)->isEnabled());
}

} // namespace

namespace {

// The only window factory builds a plain widget named frmCommChInfo, so the test can see exactly
// which editors return after a cancel.
WindowFactories channelTableOnly() {
    WindowFactories f;
    f[WindowId::ChannelTable] = [](AppContext&, WindowManager&) {
        auto* w = new QWidget;
        w->setObjectName("frmCommChInfo");
        return w;
    };
    return f;
}

// Cancel in the progress window of a read and of the information read: the radio gets its
// end frame, the document stays, and a read's editors come back.
TEST_F(AppFixture, CancelEndsAReadAndKeepsTheDocument) {
    // Set before any frame opens, so every frame in the loops uses it.
    factories = channelTableOnly();
    for (int lang : {1, 2})
        for (CommandId id : {CommandId::ReadFromRadio, CommandId::LocalMessage}) {
            SCOPED_TRACE(lang);
            SCOPED_TRACE(static_cast<int>(id));
            // The previous frame is destroyed before a new one opens on the same port.
            frame.reset(); // the old frame's engine lets go of the port first
            MainWindow& f = openFrame(lang);
            // The counter is reset for each round, so exactly one end frame is expected per
            // cancelled read.
            radio.endFrames = 0;
            const RadioSettings before = ctx.doc.working;
            if (id == CommandId::ReadFromRadio) messages.expect(text(Msg::ReadConfirm, lang));
            f.run(id);
            ProgressDialog* progress = f.progressWindow();
            ASSERT_NE(progress, nullptr);
            EXPECT_EQ(progress->cancelButton->text(), qs(caption(Cap::Cancel, lang)));
            EXPECT_TRUE(progress->cancelButton->isEnabled());
            // Waits until more than three addresses have been requested, so Cancel lands in a read
            // that is already running.
            ASSERT_TRUE(
                clock.runUntil([&] { return radio.requestedAddresses.size() > 3; }, 60'000'000));
            progress->cancelButton->click();
            // One click is enough: Cancel turns off at once.
            EXPECT_FALSE(progress->cancelButton->isEnabled());
            ASSERT_TRUE(finishTransfer());
            EXPECT_EQ(f.progressWindow(), nullptr);
            EXPECT_EQ(radio.endFrames, 1);
            EXPECT_EQ(ctx.doc.working, before);
            // Afterwards only the channel table is open.
            EXPECT_EQ(f.openChildNames(), QStringList{"frmCommChInfo"});
            EXPECT_TRUE(messages.done());
            // Cleared so the next round's more-than-three check starts from zero.
            radio.requestedAddresses.clear();
        }
}

// A write can be cancelled until its first block goes out; then Cancel is off and says why.
TEST_F(AppFixture, WriteCancelOnlyBeforeItsFirstBlock) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        frame.reset(); // the old frame's engine lets go of the port first
        MainWindow& f = openFrame(lang);
        appendChannel(ctx.doc.working, 6, "45012500", "45012500");
        radio.writtenAddresses.clear();

        // At once: nothing reaches the radio and nothing more is said.
        messages.expect(text(Msg::WriteConfirm, lang));
        f.run(CommandId::WriteToRadio);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
        // Cancel is clicked as soon as the engine is busy, before any block is written.
        f.progressWindow()->cancelButton->click();
        ASSERT_TRUE(finishTransfer());
        EXPECT_TRUE(radio.writtenAddresses.empty());
        EXPECT_TRUE(messages.done());

        // After the first block: the write runs to its end.
        messages.expect(text(Msg::WriteConfirm, lang));
        f.run(CommandId::WriteToRadio);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.linkEngine()->busy(); }, 2000));
        ProgressDialog* progress = f.progressWindow();
        // Once the first block is written, Cancel is off, and its tooltip gives the reason in the
        // frame's language.
        ASSERT_TRUE(clock.runUntil([&] { return !radio.writtenAddresses.empty(); }, 60'000'000));
        EXPECT_FALSE(progress->cancelButton->isEnabled());
        EXPECT_EQ(progress->cancelButton->toolTip(), qs(caption(Cap::CancelAfterFirstBlock, lang)));
        messages.expect(text(Msg::WriteDone, lang));
        ASSERT_TRUE(finishTransfer());
        // Expects 1 + 2656 / 16 = 167 written addresses once the write completes.
        EXPECT_EQ(radio.writtenAddresses.size(), 1u + 2656 / 16);
    }
}

} // namespace
