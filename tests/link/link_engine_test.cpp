// The transfers against a virtual radio on the in-memory port, on a manual clock.
#include "link/link_texts.h"
#include "link/test_data.h"
#include "link_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

namespace vuvaruv::testing {
namespace {

// Builds an ascending address list from `from` up to but not including `to`, so range(0, 4096, 64)
// gives the 64 block starts 0 … 4032. It is empty when `from` is not below `to`, and `step` must
// be positive or the loop never ends.
std::vector<int> range(int from, int to, int step) {
    std::vector<int> v;
    for (int a = from; a < to; a += step)
        v.push_back(a);
    return v;
}

// Takes `a` by value, so the caller's vector is untouched, and appends `b` after it. This builds
// expected address orders such as the password block followed by the image blocks.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A read replaces the document: the test first gives it a path and a title so that the reset done
// by the read can be seen afterwards.
TEST(LinkRead, CopiesTheWholeImageAndDecodesIt) {
    LinkFixture f;
    f.ctx.doc.untitled = false;
    f.ctx.doc.documentPath = "old.dat";
    // The expected message texts are queued in the order the engine has to show them: the start
    // question first, then the completion.
    f.messages.expect(T(Msg::ReadConfirm));
    f.messages.expect(T(Msg::ReadDone));
    ASSERT_TRUE(f.engine->startRead());
    ASSERT_TRUE(f.finish());

    EXPECT_TRUE(f.ended(true));
    // Password block first, then 64 blocks of 64 bytes.
    EXPECT_EQ(f.radio.requestedAddresses, concat({2736}, range(0, 4096, 64)));
    // The whole local image equals the radio's image. Reading the password block at 2736 first
    // leaves no difference once block 2688 (2688 … 2751) has been read over it.
    EXPECT_EQ(f.ctx.image, f.radio.image);
    EXPECT_EQ(f.ctx.doc.working.channelCount, 6);
    EXPECT_EQ(f.ctx.doc.working.channels[4].number, 31);
    // Untitled and named "new.dat" even though the document was titled "old.dat" before the read.
    EXPECT_TRUE(f.ctx.doc.untitled);
    EXPECT_EQ(f.ctx.doc.documentPath, "new.dat");
    EXPECT_FALSE(f.port.isOpen());
    EXPECT_FALSE(f.ui.shown);
    EXPECT_EQ(f.ui.captions, std::vector<std::string>{"Read data from radio"});
    // Progress climbs by whole percents and never shows 100: the last block starts at 4032.
    ASSERT_FALSE(f.ui.progress.empty());
    EXPECT_TRUE(std::is_sorted(f.ui.progress.begin(), f.ui.progress.end()));
    // 4032 * 100 / 4096 = 98.4, so the last value reported is 98 and the bar never reaches 100.
    EXPECT_EQ(f.ui.progress.back(), 98);
    EXPECT_EQ(f.ui.progress.front(), 2); // 64 * 100 / 4096 = 1.5625 -> 2
}

TEST(LinkRead, FramesOfTheOpeningExchange) {
    LinkFixture f;
    f.messages.expect(T(Msg::ReadConfirm));
    f.messages.expect(T(Msg::ReadDone));
    f.engine->startRead();
    f.finish();
    using V = std::vector<uint8_t>;
    // At least six frames must exist before indexes 0 to 5 are read below.
    ASSERT_GE(f.port.written.size(), 6u);
    EXPECT_EQ(f.port.written[0], V(kHandshakeFrame.begin(), kHandshakeFrame.end()));
    EXPECT_EQ(f.port.written[1], V{0x02});
    EXPECT_EQ(f.port.written[2], V{0x06});
    // The braced list is wrapped in parentheses because its commas would otherwise split the
    // EXPECT_EQ macro arguments. The request carries the address high byte first (0x0A, 0xB0 =
    // 2736), then a length of 64.
    EXPECT_EQ(f.port.written[3], (V{0x52, 0x0A, 0xB0, 64}));
    EXPECT_EQ(f.port.written[4], V{0x06});
    EXPECT_EQ(f.port.written[5], (V{0x52, 0x00, 0x00, 64}));
    EXPECT_EQ(f.port.written.back(), V{0x45});
    // The identity reply went into the image before the blocks overwrote that area.
    EXPECT_EQ(f.engine->radioModelCode(), "Z7350");
}

// The image is filled with 0x11 so that any byte stored by a read that should not have started
// would show up in `image[0]`.
TEST(LinkRead, CancelAtTheQuestionLeavesEverythingAsItWas) {
    LinkFixture f;
    f.ctx.image.fill(0x11);
    RadioSettings before = f.ctx.doc.working;
    f.messages.expect(T(Msg::ReadConfirm), Answer::Cancel);
    EXPECT_FALSE(f.engine->startRead());
    EXPECT_FALSE(f.engine->busy());
    EXPECT_FALSE(f.port.isOpen());
    EXPECT_TRUE(f.port.written.empty());
    EXPECT_EQ(f.ctx.image[0], 0x11);
    EXPECT_EQ(f.ctx.doc.working, before);
}

TEST(LinkRead, PortThatCannotBeOpened) {
    LinkFixture f;
    // Port 7 does not exist on the in-memory port, so opening it fails before anything is sent.
    f.ctx.install.comPort = 7;
    f.messages.expect(T(Msg::CannotOpenPort));
    EXPECT_FALSE(f.engine->startRead());
    EXPECT_FALSE(f.engine->busy());
}

// A device that is there but held by another program: the message says so, by name.
TEST(LinkRead, PortHeldByAnotherProgramSaysSo) {
#ifdef _WIN32
    // GTEST_SKIP returns from the test body, so nothing below runs on Windows.
    GTEST_SKIP() << "the advice reads the device file's owner and mode, which Windows lacks";
#endif
    LinkFixture f;
    // A real file is created so that the device path exists and has an owner and a mode for the
    // message to read.
    std::string device = f.dir.file("ttyUSB0");
    std::ofstream(device).put('x');
    f.port.setDevicePath(1, device);
    f.port.setBusy(1);
    // The expected text is the generic cannot-open message, a CRLF, then the port with its device
    // path and the advice.
    f.messages.expect(T(Msg::CannotOpenPort) + "\r\nCOM1 (" + device +
                      ") is in use by another program. Close that program and try again.");
    EXPECT_FALSE(f.engine->startRead());
    EXPECT_EQ(f.ui.questions.at(0).port, "COM1 (" + device + ")");
    EXPECT_EQ(f.ui.questions.at(0).reason, "the device is in use");
}

// The radio's byte 2688 starts as 0x0F and its next 15 bytes as 0x31 … 0x3F. With FmRadioLock set
// to 1, only bit 0 of 2688 may change (0x0F becomes 0x0E), while 2689 … 2703 must keep the radio's
// own values.
TEST(LinkWrite, SendsTheImageWithTheCapabilityBlockRewritten) {
    LinkFixture f;
    f.addChannel(5);
    f.radio.image[2688] = 0x0F;
    for (int i = 1; i < 16; ++i)
        f.radio.image[static_cast<std::size_t>(2688 + i)] = static_cast<uint8_t>(0x30 + i);
    MemoryImage radioBefore = f.radio.image;
    f.ctx.doc.companion.FmRadioLock = 1;
    RadioSettings before = f.ctx.doc.working;
    f.messages.expect(T(Msg::WriteConfirm));
    f.messages.expect(T(Msg::WriteDone));
    ASSERT_TRUE(f.engine->startWrite());
    ASSERT_TRUE(f.finish());

    EXPECT_TRUE(f.ended(true));
    // Block 0, the read-modify-write of 2688, then 16 ... 2640: 166 image blocks.
    EXPECT_EQ(f.radio.writtenAddresses, concat({0, 2688}, range(16, 2656, 16)));
    // Two reads only: the password block, and the read-back of 2688 that the write needs before it
    // can rewrite that block.
    EXPECT_EQ(f.radio.requestedAddresses, (std::vector<int>{2736, 2688}));
    EXPECT_EQ(f.radio.image[2688], 0x0E);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(f.radio.image[static_cast<std::size_t>(2688 + i)],
                  radioBefore[static_cast<std::size_t>(2688 + i)]);
    // What went out is the encoded record with the radio's own identity bytes, except 2646.
    for (int a = 0; a < 2656; ++a)
        ASSERT_EQ(f.radio.image[static_cast<std::size_t>(a)],
                  f.ctx.image[static_cast<std::size_t>(a)])
            << a;
    EXPECT_EQ(f.radio.image[2646], 2);
    EXPECT_EQ(f.radio.image[80], 0x1A); // channel 5 at 440.000 MHz
    // Encoding for the write must not change the working settings.
    EXPECT_EQ(f.ctx.doc.working, before);
    EXPECT_EQ(f.ui.captions, std::vector<std::string>{"Write data to radio"});
    EXPECT_EQ(f.ui.progress.back(), 99);
    EXPECT_TRUE(std::is_sorted(f.ui.progress.begin(), f.ui.progress.end()));
}

// Each case gives the lock value, the radio's byte at 2688 and the byte expected afterwards. A
// lock of 1 clears bit 0 and a lock of 0 sets it, while the other bits stay as the radio had them.
// For example, 0x0F & ~1 = 0x0E, and 0xFF with lock 0 stays 0xFF.
TEST(LinkWrite, FmRadioLockBitInBothDirections) {
    struct Case {
        int lock;
        uint8_t radioByte;
        uint8_t written;
    };
    for (Case c :
         {Case{1, 0x0F, 0x0E}, Case{0, 0x0E, 0x0F}, Case{1, 0x0E, 0x0E}, Case{0, 0xFF, 0xFF}}) {
        LinkFixture f;
        f.addChannel();
        f.radio.image[2688] = c.radioByte;
        f.ctx.doc.companion.FmRadioLock = static_cast<int16_t>(c.lock);
        f.messages.expect(T(Msg::WriteConfirm));
        f.messages.expect(T(Msg::WriteDone));
        f.engine->startWrite();
        ASSERT_TRUE(f.finish());
        // `int(c.radioByte)` makes the byte print as a number instead of a character.
        EXPECT_EQ(f.radio.image[2688], c.written) << c.lock << " " << int(c.radioByte);
    }
}

// Three refusals that happen before any byte reaches the radio. A document without channels is
// refused even before the start question, while a document that fails to encode is refused after
// it.
TEST(LinkWrite, RefusedBeforeTheRadioIsTouched) {
    {
        LinkFixture f; // no channel
        // Setting the count to zero empties the document, whatever the fixture filled in.
        f.ctx.doc.working.channelCount = 0;
        f.messages.expect(T(Msg::NoChannel));
        EXPECT_FALSE(f.engine->startWrite());
        EXPECT_TRUE(f.port.opened.empty());
    }
    {
        LinkFixture f;
        f.addChannel();
        f.messages.expect(T(Msg::WriteConfirm), Answer::Cancel);
        EXPECT_FALSE(f.engine->startWrite());
        EXPECT_FALSE(f.port.isOpen());
        EXPECT_FALSE(f.engine->busy());
        EXPECT_TRUE(f.port.written.empty());
    }
    {
        LinkFixture f;
        f.addChannel();
        f.ctx.doc.working.options.TotTime = 300; // does not fit a byte
        // EncodeImage runs on a copy, so the test learns the exact error text without changing the
        // fixture's context.
        AppContext probe = f.ctx;
        EncodeResult r = EncodeImage(probe);
        ASSERT_FALSE(r.ok);
        f.messages.expect(T(Msg::WriteConfirm));
        f.messages.expect(r.error);
        EXPECT_FALSE(f.engine->startWrite());
        EXPECT_FALSE(f.port.isOpen());
        EXPECT_TRUE(f.port.written.empty());
    }
}

// The identity check: another model is refused before any block moves; another band passes
// silently on a read and is asked about on a write.
TEST(LinkIdentity, ModelAndBand) {
    // Each case names the radio's model and band and the messages expected after the start
    // question, with the answer given to each.
    struct Case {
        const char* name;
        bool write;
        std::string model;
        uint8_t band;
        std::vector<std::pair<std::string, Answer>> messages; // after the start question
        bool success;
    };
    // The wrong-model text names the program's model and the radio's model, separated by CRLF.
    const std::string wrong = "Model type is wrong.\r\nPC is VO8105\r\nRadio is Z9999";
    const std::vector<Case> cases = {
        {"read, other model", false, "Z9999", 2, {{wrong, Answer::Ok}}, false},
        {"write, other model", true, "Z9999", 2, {{wrong, Answer::Ok}}, false},
        {"read, other band", false, "Z7350", 0, {{T(Msg::ReadDone), Answer::Ok}}, true},
        {"write, other band, cancel",
         true,
         "Z7350",
         0,
         {{T(Msg::BandDiffers), Answer::Cancel}},
         false},
        {"write, other band, overwrite",
         true,
         "Z7350",
         0,
         {{T(Msg::BandDiffers), Answer::Ok}, {T(Msg::WriteDone), Answer::Ok}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.addChannel();
        f.radio.modelCode = c.model;
        f.radio.bandCode = c.band;
        f.messages.expect(T(c.write ? Msg::WriteConfirm : Msg::ReadConfirm));
        for (const auto& [text, answer] : c.messages)
            f.messages.expect(text, answer);
        ASSERT_TRUE(c.write ? f.engine->startWrite() : f.engine->startRead());
        ASSERT_TRUE(f.finish());
        EXPECT_TRUE(f.ended(c.success));
        // On a refusal the radio has seen only the password block request at 2736 and has not been
        // written.
        if (!c.success) {
            EXPECT_TRUE(f.radio.writtenAddresses.empty());
            EXPECT_EQ(f.radio.requestedAddresses, std::vector<int>{2736});
        }
    }
}

// Faults of the radio and how the transfer comes through them. Frame 1 is the password
// request, frame 2 block 0, frame 3 block 64 (read) or the 2688 read-back (write).
TEST(LinkFaults, RecoveredOrReported) {
    // `atFrame` counts the radio's request frames as described above. `retryAnswers` holds the
    // answers given, in order, to each Retry question. An empty list means the fault is absorbed
    // without asking.
    struct Case {
        const char* name;
        bool write;
        RadioFaultKind kind;
        int atFrame;
        std::vector<Answer> retryAnswers;
        bool success;
    };
    const std::vector<Case> cases = {
        {"read, silent block", false, RadioFaultKind::Silent, 3, {Answer::Ok}, true},
        {"read, other address then cancel",
         false,
         RadioFaultKind::WrongAddress,
         3,
         {Answer::Cancel},
         false},
        {"read, other address then retry",
         false,
         RadioFaultKind::WrongAddress,
         20,
         {Answer::Ok},
         true},
        {"read, junk after the reply", false, RadioFaultKind::Junk, 3, {}, true},
        {"read, silent password block", false, RadioFaultKind::Silent, 1, {Answer::Ok}, true},
        {"write, silent block", true, RadioFaultKind::Silent, 40, {Answer::Ok}, true},
        {"write, junk after an acknowledge", true, RadioFaultKind::Junk, 10, {}, true},
        {"write, silent read-back", true, RadioFaultKind::Silent, 3, {Answer::Ok}, true},
        {"read, the radio hangs up",
         false,
         RadioFaultKind::HangUp,
         10,
         {Answer::Ok, Answer::Cancel},
         false},
        {"write, the radio hangs up",
         true,
         RadioFaultKind::HangUp,
         50,
         {Answer::Ok, Answer::Cancel},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.addChannel();
        f.radio.faults = {{c.kind, c.atFrame}};
        f.messages.expect(T(c.write ? Msg::WriteConfirm : Msg::ReadConfirm));
        // One Retry question is expected per answer. A hang-up needs two, because the first retry
        // finds the radio still gone and the second is cancelled.
        for (Answer a : c.retryAnswers)
            f.messages.expect(T(Msg::Retry), a);
        // The completion message is expected only when the case succeeds.
        if (c.success) f.messages.expect(T(c.write ? Msg::WriteDone : Msg::ReadDone));
        ASSERT_TRUE(c.write ? f.engine->startWrite() : f.engine->startRead());
        ASSERT_TRUE(f.finish());
        EXPECT_TRUE(f.ended(c.success));
        // After a successful read, the local image equals the radio's in full. After a successful
        // write, the radio holds the sent image in its first 2656 bytes.
        if (c.success && !c.write) {
            EXPECT_EQ(f.ctx.image, f.radio.image);
        }
        if (c.success && c.write) {
            for (int a = 0; a < 2656; ++a)
                ASSERT_EQ(f.radio.image[static_cast<std::size_t>(a)],
                          f.ctx.image[static_cast<std::size_t>(a)])
                    << a;
        }
    }
}

// An acknowledge the radio leaves unanswered, by the state that waits for it.
TEST(LinkFaults, MissingAcknowledgeAsksToRetry) {
    // `ack` picks which of the radio's acknowledges goes missing. Each case is named after the
    // engine state that waits for that acknowledge.
    struct Case {
        const char* name;
        bool write;
        int ack; // the radio's n-th acknowledge
    };
    for (const Case& c : {Case{"read state 3", false, 2}, Case{"read state 5", false, 7},
                          Case{"write state 3", true, 2}, Case{"write state 52", true, 3}}) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.addChannel();
        f.radio.ignoredAcks = {c.ack};
        f.messages.expect(T(c.write ? Msg::WriteConfirm : Msg::ReadConfirm));
        f.messages.expect(T(Msg::Retry), Answer::Ok);
        f.messages.expect(T(c.write ? Msg::WriteDone : Msg::ReadDone));
        ASSERT_TRUE(c.write ? f.engine->startWrite() : f.engine->startRead());
        ASSERT_TRUE(f.finish());
        EXPECT_TRUE(f.ended(true));
        // Two handshakes show that the retry starts again from the handshake instead of resending
        // only the lost step.
        EXPECT_EQ(f.radio.handshakes, 2);
    }
}

// A modal question runs a nested event loop; bytes that come in meanwhile must not move the
// transfer on behind the question's back.
TEST(LinkFaults, BytesDuringAQuestionAreLeftAlone) {
    // The radio is given another band so that the write stops at the band question, where the
    // stray byte is injected.
    LinkFixture f;
    f.addChannel();
    f.radio.bandCode = 0;
    struct NestedLoopMessages : MessageSink {
        MemorySerialPort* port;
        std::vector<std::string> shown;
        Answer show(const Message& m) override {
            shown.push_back(m.text);
            // `shown` already holds the current message, so a size of 2 means this is the band
            // question that follows the start question.
            if (m.text == T(Msg::BandDiffers) && shown.size() == 2)
                port->arrive({kAck}); // a stray acknowledge while the box is up
            return Answer::Ok;
        }
    } messages;
    messages.port = &f.port;
    f.ctx.messages = &messages;
    ASSERT_TRUE(f.engine->startWrite());
    ASSERT_TRUE(f.finish());
    EXPECT_TRUE(f.ended(true));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{T(Msg::WriteConfirm), T(Msg::BandDiffers),
                                                        T(Msg::WriteDone)}));
    // 167 writes in all: block 0, the rewrite of 2688, and the 165 blocks 16 … 2640. No block was
    // skipped or sent twice because of the stray acknowledge.
    EXPECT_EQ(f.radio.writtenAddresses.size(), 167u);
}

TEST(LinkFaults, RetryRestartsFromTheHandshakeAndAddressZero) {
    LinkFixture f;
    // On a read, frame 1 is 2736 and frame n is block (n − 2) * 64. Frame 10 is therefore 8 * 64 =
    // 512.
    f.radio.faults = {{RadioFaultKind::Silent, 10}}; // block 512
    f.messages.expect(T(Msg::ReadConfirm));
    f.messages.expect(T(Msg::Retry), Answer::Ok);
    f.messages.expect(T(Msg::ReadDone));
    f.engine->startRead();
    ASSERT_TRUE(f.finish());
    // First pass up to the block that got no answer, then everything again.
    std::vector<int> expected = concat({2736}, range(0, 576, 64));
    expected = concat(expected, concat({2736}, range(0, 4096, 64)));
    EXPECT_EQ(f.radio.requestedAddresses, expected);
    EXPECT_EQ(f.radio.handshakes, 2);
    // The bar went back to 0 at the retry.
    auto zero = std::find(f.ui.progress.begin(), f.ui.progress.end(), 0);
    ASSERT_NE(zero, f.ui.progress.end());
    // 448 * 100 / 4096 = 10.94, rounded to 11: the last value shown before the bar drops to 0.
    EXPECT_EQ(*(zero - 1), 11); // block 448 was the last one stored: 10.9 %
}

TEST(LinkFaults, WriteRetrySendsEverythingAgainIncludingTheReadBack) {
    LinkFixture f;
    f.addChannel();
    f.radio.faults = {{RadioFaultKind::Silent, 30}};
    f.messages.expect(T(Msg::WriteConfirm));
    f.messages.expect(T(Msg::Retry), Answer::Ok);
    f.messages.expect(T(Msg::WriteDone));
    f.engine->startWrite();
    ASSERT_TRUE(f.finish());
    // The full order of a write: block 0, the rewrite of 2688, then 16 … 2640.
    std::vector<int> full = concat({0, 2688}, range(16, 2656, 16));
    // Frame 30 (the "W" of 416) got no answer: the retry begins again at 0.
    std::vector<int> first(full.begin(), full.begin() + 27);
    EXPECT_EQ(f.radio.writtenAddresses, concat(first, full));
}

TEST(LinkFaults, EndFrameWithoutAcknowledgeStillSucceeds) {
    for (bool write : {false, true}) {
        LinkFixture f;
        f.addChannel();
        // The radio never acknowledges the end frame. The transfer must still count as a success.
        f.radio.ackEndFrame = false;
        f.messages.expect(T(write ? Msg::WriteConfirm : Msg::ReadConfirm));
        f.messages.expect(T(write ? Msg::WriteDone : Msg::ReadDone));
        // The conditional expression only selects which transfer to start. Its result is not used.
        write ? f.engine->startWrite() : f.engine->startRead();
        ManualClock::Micros start = f.clock.now();
        ASSERT_TRUE(f.finish());
        EXPECT_TRUE(f.ended(true));
        EXPECT_EQ(f.radio.endFrames, 1);
        // The transfer ends exactly 300 ms after the last frame went out. The elapsed time is
        // streamed only to help diagnose a failure.
        EXPECT_EQ(f.port.writeTimes.back() + 300'000, f.clock.now()) << (f.clock.now() - start);
    }
}

TEST(LinkFaults, BytesBeforeAReplyMakeItUnreadable) {
    // Noise in front of a block shifts it: the reply is refused and the timer decides.
    LinkFixture f;
    f.messages.expect(T(Msg::ReadConfirm));
    f.messages.expect(T(Msg::Retry), Answer::Cancel);
    f.engine->startRead();
    // The clock runs until a block request is outstanding, so the injected byte lands in front of
    // that reply and nowhere else.
    f.clock.runUntil([&] { return f.engine->state() == LinkState::BlockRequested; }, 10'000'000);
    f.port.injectBeforeNextAnswer = {0x00};
    ASSERT_TRUE(f.finish());
    EXPECT_TRUE(f.ended(false));
    EXPECT_EQ(f.ctx.doc.documentPath, "new.dat"); // reset's name; nothing decoded
}

// A port that fails under a transfer (the adapter pulled out, a write the system refuses)
// ends it at once, naming the port and the system's reason, instead of asking to retry.
TEST(LinkPortFailure, EndsTheTransferAtOnce) {
    struct Case {
        const char* name;
        bool write;
        bool unplug; // else the writes are refused
    };
    for (const Case& c :
         {Case{"read, unplugged", false, true}, Case{"write, unplugged", true, true},
          Case{"read, write refused", false, false}, Case{"write, write refused", true, false}}) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.addChannel();
        // 1042 µs a byte is 10 bits at 9600 baud (10 / 9600 s ≈ 1.042 ms). This keeps replies on
        // the wire when the port fails.
        f.port.setByteTime(1042); // replies are on the wire when the cable goes
        f.messages.expect(T(c.write ? Msg::WriteConfirm : Msg::ReadConfirm));
        f.messages.expect(T(Msg::CannotOpenPort) + "\r\nCOM1: Input/output error");
        ASSERT_TRUE(c.write ? f.engine->startWrite() : f.engine->startRead());
        // After five block frames the transfer is well under way when the port fails.
        ASSERT_TRUE(f.clock.runUntil([&] { return f.radio.blockFrames == 5; }, 10'000'000));
        if (c.unplug)
            f.port.unplug(1, "Input/output error");
        else
            f.port.refuseWrites("Input/output error");
        ManualClock::Micros failedAt = f.clock.now();
        ASSERT_TRUE(f.finish());
        EXPECT_TRUE(f.ended(false));
        // `kResponseTimerMs * 1000` converts milliseconds to the clock's microseconds. Ending
        // sooner than one response timeout shows that the failure, not a timer, ended the
        // transfer.
        EXPECT_LT(f.clock.now() - failedAt, kResponseTimerMs * 1000);
        EXPECT_FALSE(f.port.isOpen());
        // One handshake only: no retry was attempted on the failed port.
        EXPECT_EQ(f.radio.handshakes, 1);
        EXPECT_EQ(f.ui.questions.back().id, LinkQuestionId::PortFailed);
        EXPECT_EQ(f.ui.questions.back().reason, "Input/output error");
        // Unplugged, the port's own notification ended it; refused, the write did.
        EXPECT_EQ(f.port.lastError().empty(), c.unplug);
    }
}

// The cable pulled while the Retry question is up: the retry's handshake cannot go out, and
// the transfer ends saying so rather than sending handshakes into nothing.
TEST(LinkPortFailure, RetryOnAPortThatIsGone) {
    LinkFixture f;
    // Silent at frame 3, which is the block-64 request on a read, so a Retry question comes up.
    f.radio.faults = {{RadioFaultKind::Silent, 3}};
    struct UnplugAtRetry : MessageSink {
        MemorySerialPort* port;
        std::vector<std::string> shown;
        Answer show(const Message& m) override {
            shown.push_back(m.text);
            // The port is unplugged while the Retry question is up, and the question is then
            // answered OK.
            if (m.text == T(Msg::Retry)) port->unplug(1, "No such device");
            return Answer::Ok;
        }
    } messages;
    messages.port = &f.port;
    f.ctx.messages = &messages;
    ASSERT_TRUE(f.engine->startRead());
    ASSERT_TRUE(f.finish());
    EXPECT_TRUE(f.ended(false));
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{T(Msg::ReadConfirm), T(Msg::Retry),
                                        T(Msg::CannotOpenPort) + "\r\nCOM1: No such device"}));
    // Still one handshake: the retry's handshake never reached the radio.
    EXPECT_EQ(f.radio.handshakes, 1);
    EXPECT_EQ(f.ui.questions.back().reason, "No such device");
    // The second question is the Retry one, offered with Retry and Cancel buttons.
    EXPECT_EQ(f.ui.questions[1].message.buttons, Buttons::RetryCancel);
}

// Questions reach the window layer and the command-line tool as ids with arguments; a
// presenter that answers them itself shows nothing through the message sink.
TEST(LinkQuestions, CarryTheirIdAndArguments) {
    {
        // On a write to another model, the question ids and the models carried with the question
        // are checked, not only the message text.
        LinkFixture f;
        f.addChannel();
        f.radio.modelCode = "Z9999";
        f.messages.expect(T(Msg::WriteConfirm));
        f.messages.expect("Model type is wrong.\r\nPC is VO8105\r\nRadio is Z9999");
        ASSERT_TRUE(f.engine->startWrite());
        ASSERT_TRUE(f.finish());
        EXPECT_EQ(f.ui.questionIds(), (std::vector<LinkQuestionId>{LinkQuestionId::ConfirmWrite,
                                                                   LinkQuestionId::ModelWrong}));
        const LinkQuestion& q = f.ui.questions[1];
        EXPECT_EQ(q.programModel, "VO8105");
        EXPECT_EQ(q.radioModel, "Z9999");
        EXPECT_EQ(q.message.icon, Icon::Critical);
        EXPECT_EQ(f.ui.questions[0].message.buttons, Buttons::OkCancel);
    }
    {
        LinkFixture f;
        f.ctx.install.comPort = 7;
        f.messages.expect(T(Msg::CannotOpenPort));
        EXPECT_FALSE(f.engine->startRead());
        ASSERT_EQ(f.ui.questions.size(), 1u);
        // The port is named by its number alone, and the reason is the in-memory port's own text
        // for a port that does not exist.
        EXPECT_EQ(f.ui.questions[0].port, "COM7");
        EXPECT_EQ(f.ui.questions[0].reason, "no such device");
    }
    {
        // This presenter answers every question itself with OK and never passes them on. That is
        // why the message sink stays empty while the write runs through the band question to the
        // end.
        struct AnsweringUi : RecordingUi {
            Answer ask(const LinkQuestion& q) override {
                questions.push_back(q);
                return Answer::Ok;
            }
        };
        LinkFixture f;
        AnsweringUi ui;
        f.addChannel();
        f.radio.bandCode = 0;
        // A separate engine is built on the fixture's port and clock so that it uses this
        // presenter instead of the fixture's.
        LinkEngine engine(f.ctx, f.port, f.clock, ui);
        ASSERT_TRUE(engine.startWrite());
        ASSERT_TRUE(f.clock.runUntil([&] { return !engine.busy(); }, 600'000'000));
        EXPECT_EQ(ui.questionIds(), (std::vector<LinkQuestionId>{LinkQuestionId::ConfirmWrite,
                                                                 LinkQuestionId::BandDiffers,
                                                                 LinkQuestionId::WriteDone}));
        EXPECT_TRUE(f.messages.shownTexts.empty());
        EXPECT_EQ(f.radio.writtenAddresses.size(), 167u);
    }
}

TEST(LinkHandshake, NoRadioInTestModeAsksAtOnce) {
    LinkFixture g;
    // A port with nothing attached, so no handshake is ever answered.
    MemorySerialPort empty(g.clock);
    empty.addPort(1);
    LinkEngine engine(g.ctx, empty, g.clock, g.ui);
    // In test mode, missing handshake replies lead straight to the Retry question, which is
    // cancelled here.
    g.ctx.testMode = true;
    g.messages.expect(T(Msg::ReadConfirm));
    g.messages.expect(T(Msg::Retry), Answer::Cancel);
    ASSERT_TRUE(engine.startRead());
    ASSERT_TRUE(g.clock.runUntil([&] { return !engine.busy(); }, 10'000'000));
    // Three handshakes 100 ms apart, then the question at 300 ms.
    EXPECT_EQ(empty.writeTimes, (std::vector<ManualClock::Micros>{0, 100'000, 200'000}));
    // The clock starts at 0, so the question comes exactly 100 ms after the third handshake.
    EXPECT_EQ(g.clock.now(), 300'000);
}

TEST(LinkEmbeddedInfo, ReadsTheAreaOnly) {
    LinkFixture f;
    const char serial[] = "SN-0042";
    // Eight bytes are copied: the seven characters and the terminating NUL.
    std::copy(serial, serial + 8, f.radio.image.begin() + 2704); // with its NUL
    RadioSettings before = f.ctx.doc.working;
    ASSERT_TRUE(f.engine->startEmbeddedInfoRead());
    ASSERT_TRUE(f.finish());
    EXPECT_TRUE(f.ended(true));
    // 16 requests of 16 bytes, 2688 … 2928, and no password block or image blocks.
    EXPECT_EQ(f.radio.requestedAddresses, range(2688, 2944, 16));
    EXPECT_EQ(f.ctx.embeddedInfo.SerialNumber.trimmed(), "SN-0042");
    // Only the embedded information changes: the settings stay equal and no progress window is
    // captioned.
    EXPECT_EQ(f.ctx.doc.working, before);
    EXPECT_TRUE(f.ui.captions.empty());
    EXPECT_EQ(f.ctx.image[0], 0xFF);
}

TEST(LinkEmbeddedInfo, FailuresEndWithTheConnectionMessage) {
    // No radio: three handshakes, then the message with OK only.
    LinkFixture f;
    MemorySerialPort empty(f.clock);
    empty.addPort(1);
    LinkEngine engine(f.ctx, empty, f.clock, f.ui);
    f.messages.expect(T(Msg::Retry));
    engine.startEmbeddedInfoRead();
    ASSERT_TRUE(f.clock.runUntil([&] { return !engine.busy(); }, 10'000'000));
    // Without a radio, the closing message offers OK only, with no retry. Its text is the Retry
    // message.
    EXPECT_EQ(f.messages.shownMessages.back().buttons, Buttons::Ok);
    // Three handshakes and nothing else were sent.
    EXPECT_EQ(empty.written.size(), 3u);
    EXPECT_TRUE(f.ended(false));

    // A block that never comes.
    LinkFixture g;
    // A block request of the embedded-information read that never gets an answer also ends the
    // transfer without success.
    g.radio.faults = {{RadioFaultKind::Silent, 4}};
    g.messages.expect(T(Msg::Retry));
    g.engine->startEmbeddedInfoRead();
    ASSERT_TRUE(g.finish());
    EXPECT_TRUE(g.ended(false));
}

// The password step: table of radio bytes, password already entered, what the password
// window answers, and the outcome.
TEST(LinkPassword, Cases) {
    // The four bytes go to 2748, which is 12 bytes into the block read at 2736. `typed` is
    // consumed one answer per password window, and `std::nullopt` stands for cancelling the
    // window.
    struct Case {
        const char* name;
        std::array<uint8_t, 4> radioBytes;
        std::string entered;
        std::vector<std::optional<std::string>> typed; // answers of the password window
        std::optional<Msg> message;                    // besides the start question
        bool success;
        std::string enteredAfter;
    };
    const std::vector<Case> cases = {
        {"none set", {0xFF, 0xFF, 0xFF, 0xFF}, "", {}, std::nullopt, true, ""},
        {"starts with NUL", {0x00, 'a', 'b', 'c'}, "", {}, std::nullopt, true, ""},
        {"entered before", {'a', 'b', 0x00, 0xFF}, "ab", {}, std::nullopt, true, "ab"},
        {"typed right", {'a', 'b', 0x00, 0xFF}, "", {"ab"}, std::nullopt, true, "ab"},
        {"typed with trailing spaces",
         {'a', 'b', 0x00, 0xFF},
         "",
         {"ab  "},
         std::nullopt,
         true,
         "ab"},
        {"typed one too many",
         {'a', 'b', 0x00, 0xFF},
         "",
         {"abc"},
         Msg::PasswordFailure,
         false,
         "abc"},
        {"wrong one kept asks again",
         {'1', '2', '3', '4'},
         "9999",
         {"1234"},
         std::nullopt,
         true,
         "1234"},
        {"cancel", {'1', '2', '3', '4'}, "", {std::nullopt}, std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        for (bool write : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (write ? " (write)" : " (read)"));
            LinkFixture f;
            f.addChannel();
            // Every case runs for both a read and a write, with a fresh fixture each time.
            std::copy(c.radioBytes.begin(), c.radioBytes.end(), f.radio.image.begin() + 2748);
            f.ctx.enteredPassword = c.entered;
            // The queued answers are consumed in order by the fixture's password window.
            f.ui.passwordAnswers.assign(c.typed.begin(), c.typed.end());
            f.messages.expect(T(write ? Msg::WriteConfirm : Msg::ReadConfirm));
            if (c.message) f.messages.expect(T(*c.message));
            if (c.success) f.messages.expect(T(write ? Msg::WriteDone : Msg::ReadDone));
            ASSERT_TRUE(write ? f.engine->startWrite() : f.engine->startRead());
            ASSERT_TRUE(f.finish());
            EXPECT_TRUE(f.ended(c.success));
            // The window opens exactly once per queued answer. A stored password that matches
            // never opens it.
            EXPECT_EQ(f.ui.passwordAsked, static_cast<int>(c.typed.size()));
            // A typed password is kept even when the radio rejects it. Trailing spaces are removed
            // before it is stored.
            EXPECT_EQ(f.ctx.enteredPassword, c.enteredAfter);
            // A failed password step leaves the radio unwritten.
            if (!c.success) {
                EXPECT_TRUE(f.radio.writtenAddresses.empty());
            }
        }
    }
}

TEST(LinkTestMode, ReadTakesTheTestBlockBeforeBlockZero) {
    LinkFixture f;
    f.ctx.testMode = true;
    TestValues v;
    for (int i = 0; i < 16; ++i)
        v.value[static_cast<std::size_t>(i)] = static_cast<int16_t>(i + 1);
    // 300 and 1024 do not fit in one byte, so the test block must carry wider values.
    v.value[5] = 300;
    v.value[8] = 1024;
    auto block = packTestBlock(v);
    // The packed test block is placed at 3088, where the read requests it right after the password
    // block.
    std::copy(block.begin(), block.end(), f.radio.image.begin() + 3088);
    f.ctx.doc.testValues.value[14] = 77;
    f.messages.expect(T(Msg::ReadConfirm));
    f.messages.expect(T(Msg::ReadDone));
    f.engine->startRead();
    ASSERT_TRUE(f.finish());
    // In test mode the read requests 3088 between the password block and block 0.
    EXPECT_EQ(f.radio.requestedAddresses, concat({2736, 3088}, range(0, 4096, 64)));
    TestValues expected = v;
    expected.value[14] = 0;
    expected.value[15] = 0;
    // Entries 14 and 15 end up 0, replacing both the radio's 15 and 16 and the document's earlier
    // 77.
    EXPECT_EQ(f.ctx.doc.testValues, expected);
}

TEST(LinkTestMode, WriteSendsTheTestBlockFirst) {
    LinkFixture f;
    f.addChannel();
    f.ctx.testMode = true;
    f.ctx.doc.testValues.value[5] = 300;
    f.ctx.doc.testValues.value[8] = 1024;
    f.ctx.doc.testValues.value[14] = 9;
    f.messages.expect(T(Msg::WriteConfirm));
    f.messages.expect(T(Msg::WriteDone));
    f.engine->startWrite();
    ASSERT_TRUE(f.finish());
    // In test mode the write order is 3088, then 2688, then the image blocks from 0. Block 0
    // therefore follows 2688 instead of coming first.
    EXPECT_EQ(f.radio.writtenAddresses, concat({3088, 2688}, range(0, 2656, 16)));
    // 300 = 0x012C and 1024 = 0x0400, stored high byte first at the offsets checked.
    EXPECT_EQ(f.radio.image[3088 + 5], 0x01);
    EXPECT_EQ(f.radio.image[3088 + 6], 0x2C);
    EXPECT_EQ(f.radio.image[3088 + 9], 0x04);
    EXPECT_EQ(f.radio.image[3088 + 10], 0x00);
}

// Cancel: the radio gets its end frame, the transfer ends without success and the document,
// test values included, stays as it was.
TEST(LinkCancel, EndsCleanlyAndLeavesTheDocument) {
    // `cancelWhen` decides how far the transfer runs before cancel is pressed.
    struct Case {
        const char* name;
        TransferKind kind;
        bool testMode;
        std::function<bool(const LinkFixture&)> cancelWhen;
    };
    const Case cases[] = {
        {"read, halfway", TransferKind::Read, false,
         [](const LinkFixture& f) { return f.radio.requestedAddresses.size() > 30; }},
        {"read, at the handshake", TransferKind::Read, false,
         [](const LinkFixture& f) { return f.engine->state() == LinkState::HandshakeSent; }},
        {"read, after the test block", TransferKind::Read, true,
         [](const LinkFixture& f) { return f.radio.requestedAddresses.size() > 3; }},
        {"embedded information", TransferKind::EmbeddedInfoRead, false,
         [](const LinkFixture& f) { return f.radio.requestedAddresses.size() > 2; }},
        {"write, before its first block", TransferKind::Write, false,
         [](const LinkFixture& f) { return f.engine->state() == LinkState::PasswordAcknowledged; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkFixture f;
        f.ctx.testMode = c.testMode;
        f.addChannel();
        // The document's test values and the radio's test block differ, so any test value taken
        // from the radio would show up in the check that follows.
        f.ctx.doc.testValues.value[3] = 42;
        TestValues radioValues;
        radioValues.value[0] = 7;
        const auto block = packTestBlock(radioValues);
        std::copy(block.begin(), block.end(), f.radio.image.begin() + 3088);
        const RadioSettings before = f.ctx.doc.working;
        const TestValues testValuesBefore = f.ctx.doc.testValues;
        const MemoryImage radioBefore = f.radio.image;
        switch (c.kind) {
        case TransferKind::Read:
            f.messages.expect(T(Msg::ReadConfirm));
            ASSERT_TRUE(f.engine->startRead());
            break;
        case TransferKind::Write:
            f.messages.expect(T(Msg::WriteConfirm));
            ASSERT_TRUE(f.engine->startWrite());
            break;
        default:
            // The embedded-information read is started here without a start question being queued.
            ASSERT_TRUE(f.engine->startEmbeddedInfoRead(true, true));
        }
        // The clock runs until the case's cancel point, giving up after 60 simulated seconds.
        ASSERT_TRUE(f.clock.runUntil([&] { return c.cancelWhen(f); }, 60'000'000));
        EXPECT_TRUE(f.engine->cancellable());
        EXPECT_TRUE(f.engine->cancel());
        EXPECT_FALSE(f.engine->cancel()); // once is enough
        ASSERT_TRUE(f.finish());
        EXPECT_TRUE(f.ended(false));
        // The end is reported with the transfer's kind as an int, so read, write and
        // embedded-information read can be told apart.
        EXPECT_EQ(f.ui.ended.at(0).first, static_cast<int>(c.kind));
        // The last frame sent is the end frame, so the radio leaves its session even on cancel.
        EXPECT_EQ(f.port.written.back(), std::vector<uint8_t>{kEndFrame});
        EXPECT_EQ(f.radio.endFrames, 1);
        EXPECT_FALSE(f.radio.inSession);
        EXPECT_FALSE(f.port.isOpen());
        EXPECT_FALSE(f.ui.shown);
        EXPECT_TRUE(f.ui.questions.size() <= 1); // the confirmation only
        EXPECT_EQ(f.ctx.doc.working, before);
        EXPECT_EQ(f.ctx.doc.testValues, testValuesBefore);
        EXPECT_TRUE(f.radio.writtenAddresses.empty());
        EXPECT_EQ(f.radio.image, radioBefore);
        // A single change, to not cancellable, for this transfer's kind, reported when the
        // transfer ended.
        EXPECT_EQ(f.ui.cancelChanges,
                  (std::vector<std::pair<int, bool>>{{static_cast<int>(c.kind), false}}));
    }
}

// Once the first block of a write went out, the radio holds part of the new data: the write
// can no longer be cancelled and the window is told so once.
TEST(LinkCancel, WriteRunsOnOnceItsFirstBlockWentOut) {
    LinkFixture f;
    f.addChannel();
    f.messages.expect(T(Msg::WriteConfirm));
    f.messages.expect(T(Msg::WriteDone));
    ASSERT_TRUE(f.engine->startWrite());
    // The clock runs until the radio has stored its first written block. From then on cancel must
    // be refused.
    ASSERT_TRUE(f.clock.runUntil([&] { return !f.radio.writtenAddresses.empty(); }, 60'000'000));
    EXPECT_FALSE(f.engine->cancellable());
    EXPECT_FALSE(f.engine->cancel());
    ASSERT_TRUE(f.finish());
    EXPECT_TRUE(f.ended(true));
    // The full write order, unchanged by the refused cancel.
    EXPECT_EQ(f.radio.writtenAddresses, concat({0, 2688}, range(16, 2656, 16)));
    // The window is told only once that cancel is no longer possible, with no second report at the
    // end.
    EXPECT_EQ(f.ui.cancelChanges,
              (std::vector<std::pair<int, bool>>{{static_cast<int>(TransferKind::Write), false}}));
    // Idle: nothing to cancel.
    EXPECT_FALSE(f.engine->cancel());
}

} // namespace
} // namespace vuvaruv::testing
