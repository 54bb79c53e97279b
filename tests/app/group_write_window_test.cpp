// Write to Group of Radios: the window over virtual radios on in-memory ports sharing one
// clock. With VUVARUV_SCREENSHOT_DIR set, a run with failures is pictured there.
#include "app/group_write_window.h"

#include "app_fixture.h"
#include "image/memory_image.h"
#include "shell/captions.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace vuvaruv::testing {
namespace {

using link::RadioOutcome;
using W = GroupWriteWindow;

// Ports 1 - 4: a radio that answers, nothing, a radio of another model, a radio with a
// password. Each radio is written through a port of its own.
struct GroupWindowFixture : AppFixture {
    // These radios sit beside the fixture's radio. The shared port lists all four numbers for the
    // window's rows, while wiring builds a separate port for each radio when a write runs.
    link::VirtualRadio other, locked;
    std::unique_ptr<GroupWriteWindow> window;
    // Counts calls of the pending-input callback given to the window; a single start is expected
    // to call it once.
    int pendingStored = 0;

    GroupWindowFixture() {
        // Port 2 gets no radio, so it is the one that never answers. Device paths run from
        // /dev/ttyUSB0 for number 1 to /dev/ttyUSB3 for number 4.
        port.addPort(2);
        port.attachRadio(3, other);
        port.attachRadio(4, locked);
        for (int n = 1; n <= 4; ++n)
            port.setDevicePath(n, "/dev/ttyUSB" + std::to_string(n - 1));
        other.image = locked.image = link::defaultRadioImage();
        other.modelCode = "Z9999";
        locked.setPassword("1234");
        resetToDefaults(ctx);
        addFirstChannel();
    }
    // Fills the first channel slot and sets channelCount to 1, so the document has something to
    // write.
    void addFirstChannel() {
        ChannelEntry& e = ctx.doc.working.channels[0];
        e.number = 1;
        e.entryFlag = 1;
        e.rxFrequency = e.txFrequency = "44000000";
        e.decodeTone = e.encodeTone = "FFFF";
        ctx.doc.working.channelCount = 1;
    }
    link::GroupWrite::Wiring wiring() {
        // Each call builds a fresh MemorySerialPort on the shared clock. Only the port number
        // decides which radio, or empty port, it carries; the size_t argument is ignored.
        return {[this](std::size_t, int number) {
                    auto p = std::make_unique<link::MemorySerialPort>(clock);
                    p->setByteTime(1042);
                    p->setDevicePath(number, "/dev/ttyUSB" + std::to_string(number - 1));
                    if (number == 1) p->attachRadio(1, radio);
                    if (number == 2) p->addPort(2);
                    if (number == 3) p->attachRadio(3, other);
                    if (number == 4) p->attachRadio(4, locked);
                    return p;
                },
                [this](std::size_t) { return std::make_unique<link::ClockTimers>(clock); }};
    }
    GroupWriteWindow& open(int language = 1) {
        ctx.languageIndex = language;
        // The editor's pending input: a second channel the write must carry.
        window = std::make_unique<GroupWriteWindow>(ctx, port, wiring(), [this] {
            ++pendingStored;
            ChannelEntry& e = ctx.doc.working.channels[1];
            e.number = 2;
            e.entryFlag = 1;
            e.rxFrequency = e.txFrequency = "45012500";
            e.decodeTone = e.encodeTone = "FFFF";
            ctx.doc.working.channelCount = 2;
        });
        window->show();
        return *window;
    }
    bool finish() {
        // This uses the fixture's window when one exists, otherwise the frame's. It returns
        // runUntil's result, which is false if the group is still busy at the limit.
        GroupWriteWindow* w = window ? window.get() : frame->groupWriteWindow();
        return clock.runUntil([&] { return !w->group()->busy(); }, 600'000'000);
    }
    static void expectHoldsDocument(const link::VirtualRadio& r) {
        // The radio's image is decoded into a fresh context, so the check sees only what the radio
        // holds.
        AppContext decoded;
        resetToDefaults(decoded);
        decoded.image = r.image;
        DecodeImage(decoded);
        EXPECT_EQ(decoded.doc.working.channelCount, 2);
        EXPECT_EQ(decoded.doc.working.channels[1].rxFrequency.raw(), "45012500");
    }
};

TEST_F(GroupWindowFixture, WritesTheTickedRadiosAndRetriesOneAlone) {
    W& w = open();
    ASSERT_EQ(w.table()->rowCount(), 4);
    EXPECT_EQ(w.cellText(0, W::PortColumn), "COM1");
    EXPECT_EQ(w.cellText(0, W::DeviceColumn), "/dev/ttyUSB0");
    for (int row = 0; row < 4; ++row)
        w.tick(row)->setChecked(true);
    // Retries are set to 0 so each failing radio ends after its first attempt. startGroup runs the
    // pending-input callback at once and disables Start while the group runs.
    w.retriesBox()->setValue(0);
    w.startGroup();
    EXPECT_EQ(pendingStored, 1);
    EXPECT_FALSE(w.startButton()->isEnabled());
    ASSERT_TRUE(finish());
    QApplication::processEvents();

    struct Row {
        const char* radio;
        const char* result;
        bool retry;
    };
    // Expected rows in port order: only port 1 is written. The other three each keep a Retry
    // button.
    const Row rows[] = {
        {"VO8105, 400 - 480 MHz", "written", false},
        {"", "no answer", true},
        {"Z9999, 400 - 480 MHz", "wrong model: Z9999", true},
        {"VO8105, 400 - 480 MHz", "password refused: the radio has a password; none was given",
         true},
    };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Row& want = rows[row];
        EXPECT_EQ(w.cellText(row, W::RadioColumn).toStdString(), want.radio);
        EXPECT_EQ(w.cellText(row, W::ResultColumn).toStdString(), want.result);
        EXPECT_EQ(w.retryButton(row) != nullptr, want.retry);
    }
    EXPECT_EQ(w.progressBar(0)->value(), 100);
    EXPECT_EQ(w.summary()->text(), "1 of 4 radios written");
    EXPECT_TRUE(w.startButton()->isEnabled());
    expectHoldsDocument(radio);
    // The wrong-model radio and the locked radio were refused before any data, so nothing was
    // written to them.
    EXPECT_TRUE(other.writtenAddresses.empty());
    EXPECT_TRUE(locked.writtenAddresses.empty());

    // The password typed now reaches the radio that refused.
    w.passwordBox()->setText("1234");
    // Only row 3 is retried. It reads "writing" at once, and row 1 keeps "no answer".
    w.retryButton(3)->click();
    EXPECT_EQ(w.cellText(3, W::ResultColumn), "writing");
    ASSERT_TRUE(finish());
    QApplication::processEvents();
    EXPECT_EQ(w.cellText(3, W::ResultColumn), "written");
    EXPECT_EQ(w.retryButton(3), nullptr);
    EXPECT_EQ(w.cellText(1, W::ResultColumn), "no answer");
    EXPECT_EQ(w.summary()->text(), "2 of 4 radios written");
    expectHoldsDocument(locked);
}

TEST_F(GroupWindowFixture, NothingTickedOrNothingToWriteStartsNothing) {
    // With no row ticked, Start only shows the caption and no group is made.
    W& w = open();
    messages.expect(caption(Cap::GroupNothingTicked, 1));
    w.startGroup();
    EXPECT_EQ(w.group(), nullptr);

    ctx.doc.working.channelCount = 0;
    // A second window with no channels and no callback: the NoChannel message comes up, no group
    // is made, and the radio never sees a handshake.
    window = std::make_unique<GroupWriteWindow>(ctx, port, wiring(), nullptr);
    window->tick(0)->setChecked(true);
    messages.expect(text(Msg::NoChannel, 1));
    window->startGroup();
    EXPECT_EQ(window->group(), nullptr);
    EXPECT_EQ(radio.handshakes, 0);
}

// Closing while radios are written asks first; Yes stops what can stop, and the window goes
// once the rest has ended. A radio still before its data keeps what it had.
TEST_F(GroupWindowFixture, ClosingDuringATransferAsksAndCancels) {
    W& w = open();
    w.tick(0)->setChecked(true);
    // The radio ignores one identity request, so after 50'000 clock units the group is still busy
    // and has not reached the data.
    radio.ignoreIdentityRequests = 1;
    const MemoryImage before = radio.image;
    w.startGroup();
    clock.advance(50'000);
    ASSERT_TRUE(w.group()->busy());

    // Answering No leaves the transfer running. Answering Yes cancels it, yet close still returns
    // false and the window stays visible until the group has ended.
    messages.expect(caption(Cap::GroupStopQuestion, 1), Answer::No);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.group()->busy());

    messages.expect(caption(Cap::GroupStopQuestion, 1), Answer::Yes);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(finish());
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    // The cancelled radio keeps its earlier image byte for byte.
    EXPECT_EQ(w.group()->result(0).outcome, RadioOutcome::Cancelled);
    EXPECT_TRUE(radio.writtenAddresses.empty());
    EXPECT_EQ(radio.image, before);
}

// The menu entry and toolbar button are shown and open the window on the frame's ports.
TEST_F(GroupWindowFixture, TheFrameOpensTheWindow) {
    FrameServices services = frameServices();
    // The group wiring reaches the window through the frame's services.
    services.groupWiring = wiring();
    frame = std::make_unique<MainWindow>(ctx, std::move(services));
    frame->loadWindow();
    frame->show();
    EXPECT_TRUE(frame->menuAction(QStringLiteral("mnuMWriteToRadio"))->isVisible());
    EXPECT_TRUE(frame->toolbarAction(CommandId::GroupWrite)->isVisible());
    frame->run(CommandId::GroupWrite);
    GroupWriteWindow* w = frame->groupWriteWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->table()->rowCount(), 4);
    // Running the command again returns the same window instead of a new one.
    frame->run(CommandId::GroupWrite);
    EXPECT_EQ(frame->groupWriteWindow(), w);

    // Leaving the program while radios are written goes through the group's question.
    addFirstChannel();
    w->tick(0)->setChecked(true);
    w->startGroup();
    // The frame's close goes through the same question. After No the group is still busy, so
    // finish lets it end before the test does.
    messages.expect(caption(Cap::GroupStopQuestion, 1), Answer::No);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(w->group()->busy());
    ASSERT_TRUE(finish());
}

TEST_F(GroupWindowFixture, Screenshot) {
    const QString folder = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");
    // Skipped unless the folder is set. The first three rows are ticked, so the picture shows a
    // written row and failures.
    if (folder.isEmpty()) GTEST_SKIP() << "VUVARUV_SCREENSHOT_DIR not set";
    for (int language : {1, 2}) {
        W& w = open(language);
        for (int row = 0; row < 3; ++row)
            w.tick(row)->setChecked(true);
        w.retriesBox()->setValue(0);
        w.startGroup();
        ASSERT_TRUE(finish());
        QApplication::processEvents();
        const QString name = language == 1 ? "group-write.png" : "group-write-zh.png";
        w.grab().save(QDir(folder).filePath(name));
        // The images are reset after each language, so the second run starts from default radio
        // contents.
        radio.image = other.image = link::defaultRadioImage();
    }
}

} // namespace
} // namespace vuvaruv::testing
