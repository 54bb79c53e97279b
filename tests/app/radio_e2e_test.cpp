// The window against the real virtual-radio program on a pseudo-terminal, through the Qt
// serial port and timers the program itself uses.
#include "app/main_window.h"
#include "files/data_file.h"
#include "link/link_engine.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/qt_timers.h"
#include "shell/file_io.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <filesystem>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// Creates one QApplication on first use and keeps it for the whole process. argc and argv are
// static because QApplication needs them to stay valid. The offscreen platform is chosen only when
// none is set.
QApplication& app() {
    static int argc = 1;
    static char name[] = "app_radio_e2e_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

TEST(WindowWithVirtualRadio, ReadThenWriteThroughThePseudoTerminal) {
    app();
    const QString radioProgram = QStringLiteral(VUVARUV_PROGRAM_DIR "/vuvaruv-radio");
    // The test is skipped when the radio program has not been built.
    if (!std::filesystem::exists(radioProgram.toStdString()))
        GTEST_SKIP() << "vuvaruv-radio is not built";
    TempDir dir;
    const std::string imagePath = dir.file("radio.img");
    QProcess radio;
    radio.start(radioProgram, {"--image", QString::fromStdString(imagePath)});
    ASSERT_TRUE(radio.waitForStarted(5000));
    ASSERT_TRUE(radio.waitForReadyRead(5000));
    // The radio program's first output line names its pseudo-terminal, which must be under /dev/.
    const QString device = QString::fromUtf8(radio.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();

    ScriptedMessages messages;
    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(dir.path());
    ctx.messages = &messages;
    ctx.install = {false, 1, 0, 1};
    resetToDefaults(ctx);
    link::QtSerialPort port;
    // The serial port is pinned to that device, so the window talks to the running radio program.
    port.setFixedDevice(device, 1);
    link::QtLinkTimers timers;
    FrameServices services;
    services.port = &port;
    services.linkTimers = &timers;
    {
        MainWindow frame(ctx, services);
        frame.loadWindow();
        frame.show();

        messages.expect(text(Msg::ReadConfirm, 1));
        messages.expect(text(Msg::ReadDone, 1));
        frame.run(CommandId::ReadFromRadio);
        // Waits up to 60 seconds of real time for the read to end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.linkEngine()->busy(); }, 60000));
        EXPECT_EQ(frame.progressWindow(), nullptr);
        EXPECT_EQ(usedChannelCount(ctx.doc.working), 6);

        // Channel 40 is added so the write carries data the stored image must reflect.
        appendChannel(ctx.doc.working, 40, "43500000", "43500000");
        messages.expect(text(Msg::WriteConfirm, 1));
        messages.expect(text(Msg::WriteDone, 1));
        frame.run(CommandId::WriteToRadio);
        // Waits for busy first, because the write starts after a delay; otherwise the not-busy
        // wait could pass at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.linkEngine()->busy(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.linkEngine()->busy(); }, 60000));
    }
    // The radio keeps what it was sent.
    radio.terminate();
    // The radio must have exited before its image file is read.
    ASSERT_TRUE(radio.waitForFinished(5000));
    auto stored = readFileBytes(imagePath);
    ASSERT_TRUE(stored && stored->size() == ctx.image.size());
    for (std::size_t a = 0; a < 2656; ++a) {
        // Bytes 2640 to 2653 are skipped because the radio supplies them itself.
        if (a >= 2640 && a <= 2653) continue; // identity bytes come from the radio
        ASSERT_EQ((*stored)[a], ctx.image[a]) << a;
    }
}

} // namespace
