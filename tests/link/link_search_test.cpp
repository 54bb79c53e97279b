// The search for link settings over ports, handshaking and stop bits.
#include "link/link_texts.h"
#include "link_fixture.h"
#include "shell/ini_file.h"

#include <gtest/gtest.h>

namespace vuvaruv::testing {
namespace {

// Caption the UI shows while the search runs; the tests expect it as the second entry of
// ui.captions, between the operation's own captions.
const std::string kSearching = text(kSearchCaption, 1);

// Gives each test a fresh LinkFixture, an in-memory set of serial ports and a LinkEngine that
// shares the fixture's clock. Members initialise in declaration order, so f must stay first and
// ports must come before engine, because each one uses the members above it.
struct SearchFixture {
    LinkFixture f;
    MemorySerialPort ports{f.clock};
    LinkEngine engine{f.ctx, ports, f.clock, f.ui};
    // Advances the fixture's clock until the engine is no longer busy, up to a limit of
    // 600'000'000 clock units. With 100 ms written as 100'000 in the tests below, that limit is
    // 600 seconds. Each test asserts that the result is true.
    bool finish() {
        return f.clock.runUntil([&] { return !engine.busy(); }, 600'000'000);
    }
    // Reads a key from the setup file in the writable folder. value_or turns a missing key into an
    // empty string, which the tests take to mean that nothing was stored.
    std::string setting(const char* key) const {
        return readIniValue(f.ctx.paths.writable(kSetupFile), kSetupSection, key).value_or("");
    }
};

TEST(LinkSearch, NoRadioAnywhere) {
    SearchFixture s;
    s.ports.addPort(1);
    s.f.messages.expect(T(Msg::ReadConfirm));
    s.f.messages.expect(T(Msg::Retry), Answer::Cancel);
    ASSERT_TRUE(s.engine.startRead());
    ASSERT_TRUE(s.finish());
    // "PROGRAM" three times 100 ms apart on the stored settings, then 8 combinations with
    // three handshakes 300 ms apart each.
    ASSERT_EQ(s.ports.written.size(), 3u + 8 * 3);
    // The three PROGRAM writes go out at 0, 100'000 and 200'000. writeTimes[3], at 300'000, is the
    // search's first handshake, and writeTimes[4] is the next one, 300 ms later.
    EXPECT_EQ(s.ports.writeTimes[1], 100'000);
    EXPECT_EQ(s.ports.writeTimes[2], 200'000);
    EXPECT_EQ(s.ports.writeTimes[3], 300'000);
    EXPECT_EQ(s.ports.writeTimes[4], 600'000);
    // The last of the 24 search handshakes goes out at 300'000 + 23 * 300'000. The engine then
    // waits one more 300 ms for an answer, so the clock stops at 7'500'000.
    EXPECT_EQ(s.f.clock.now(), 300'000 + 8 * 3 * 300'000);
    // A read opens the stored settings twice first, so the search starts at opened[2]. Handshaking
    // runs from 0 to 3 on stop bits 1, then again on stop bits 2. Index i gives handshaking i % 4
    // and stop bits 1 + i / 4, so index 4 is {1, 0, 2} and index 7 is {1, 3, 2}.
    std::vector<LineSettings> combos(s.ports.opened.begin() + 2, s.ports.opened.end());
    ASSERT_EQ(combos.size(), 8u);
    EXPECT_EQ(combos[1], (LineSettings{1, 1, 1}));
    EXPECT_EQ(combos[4], (LineSettings{1, 0, 2}));
    EXPECT_EQ(combos[7], (LineSettings{1, 3, 2}));
    EXPECT_EQ(s.f.ui.captions, (std::vector<std::string>{"Read data from radio", kSearching,
                                                         "Read data from radio"}));
    EXPECT_TRUE(s.f.ended(false));
    EXPECT_EQ(s.setting("comPort"), ""); // nothing found, nothing stored
}

// Nothing is attached to port 1, and port 2 answers on handshaking 0 and stop bits 1. The found
// port and line settings go into the install context, the setup file and ui.adopted, and then the
// transfer completes.
TEST(LinkSearch, RadioOnTheSecondPortIsFoundAndStored) {
    for (bool write : {false, true}) {
        SCOPED_TRACE(write ? "write" : "read");
        SearchFixture s;
        s.f.addChannel();
        s.ports.addPort(1);
        s.ports.attachRadio(2, s.f.radio, 0, 1);
        s.f.messages.expect(T(write ? Msg::WriteConfirm : Msg::ReadConfirm));
        s.f.messages.expect(T(write ? Msg::WriteDone : Msg::ReadDone));
        ASSERT_TRUE(write ? s.engine.startWrite() : s.engine.startRead());
        ASSERT_TRUE(s.finish());
        EXPECT_TRUE(s.f.ended(true));
        // Stored settings opened twice for a read (open, close, open), once for a write;
        // then 8 combinations on port 1, then port 2.
        std::size_t before = write ? 1 : 2;
        // The 9 opens after the stored ones are the 8 failed combinations on port 1 plus the first
        // combination on port 2, which succeeds.
        ASSERT_EQ(s.ports.opened.size(), before + 9);
        EXPECT_EQ(s.ports.opened.back(), (LineSettings{2, 0, 1}));
        EXPECT_EQ(s.f.ctx.install.comPort, 2);
        EXPECT_EQ(s.setting("comPort"), "2");
        EXPECT_EQ(s.setting("Handshaking"), "0");
        EXPECT_EQ(s.setting("StopBit"), "1");
        EXPECT_EQ(s.f.ui.adopted, std::vector<int>{2});
        EXPECT_EQ(s.f.ui.captions.back(), write ? "Write data to radio" : "Read data from radio");
        if (!write)
            EXPECT_EQ(s.f.ctx.image, s.f.radio.image);
        else
            EXPECT_EQ(s.f.radio.writtenAddresses.size(), 167u);
    }
}

// The radio answers only on the eighth combination, so the search runs through every handshaking
// and stop-bit pair of port 1 before it stores 3 and 2.
TEST(LinkSearch, FindsTheHandshakingAndStopBits) {
    SearchFixture s;
    s.ports.attachRadio(1, s.f.radio, 3, 2); // the last combination of the port
    s.f.messages.expect(T(Msg::ReadConfirm));
    s.f.messages.expect(T(Msg::ReadDone));
    s.engine.startRead();
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(s.f.ctx.install.handshaking, 3);
    EXPECT_EQ(s.f.ctx.install.stopBits, 2);
    EXPECT_EQ(s.setting("StopBit"), "2");
}

// Port 2 is held busy and cannot be opened. Only the confirm and done messages are expected, so
// the search passes it without a prompt and finds the radio on port 3.
TEST(LinkSearch, PortsThatCannotBeOpenedAreSkippedSilently) {
    SearchFixture s;
    s.ports.addPort(1);
    s.ports.setBusy(2);
    s.ports.attachRadio(3, s.f.radio);
    s.f.messages.expect(T(Msg::ReadConfirm));
    s.f.messages.expect(T(Msg::ReadDone));
    s.engine.startRead();
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(s.f.ctx.install.comPort, 3);
}

// The install context points at port 1, where nothing answers. The search finds a radio of another
// model on port 2 and stores its port and line settings. The identity check then names both model
// codes, and the read fails.
TEST(LinkSearch, AnotherModelIsRememberedAndReportedByTheIdentityCheck) {
    SearchFixture s;
    VirtualRadio other;
    other.modelCode = "Z9999";
    s.ports.addPort(1);
    s.ports.attachRadio(2, other, 2, 1);
    s.f.ctx.install.comPort = 1;
    s.f.messages.expect(T(Msg::ReadConfirm));
    s.f.messages.expect("Model type is wrong.\r\nPC is VO8105\r\nRadio is Z9999");
    s.engine.startRead();
    ASSERT_TRUE(s.finish());
    EXPECT_TRUE(s.f.ended(false));
    EXPECT_EQ(s.setting("comPort"), "2");
    EXPECT_EQ(s.setting("Handshaking"), "2");
    EXPECT_TRUE(other.requestedAddresses.size() == 1); // the password block, no image block
}

// A radio that stops answering right after the handshake: the search finds it again on the
// same settings and the transfer goes on from the password request.
TEST(LinkSearch, SilenceAfterTheHandshakeStartsTheSearch) {
    // Each case makes the radio go quiet at one point after the handshake, either on an identity
    // request or on an acknowledge, once for a read and once for a write.
    struct Case {
        const char* name;
        bool write;
        int ignoreIdentity;
        std::vector<int> ignoredAcks;
    };
    for (const Case& c :
         {Case{"read, no identity", false, 1, {}}, Case{"read, no acknowledge", false, 0, {1}},
          Case{"write, no identity", true, 1, {}}, Case{"write, no acknowledge", true, 0, {1}}}) {
        SCOPED_TRACE(c.name);
        SearchFixture s;
        s.f.addChannel();
        s.ports.attachRadio(1, s.f.radio);
        s.f.radio.ignoreIdentityRequests = c.ignoreIdentity;
        s.f.radio.ignoredAcks = c.ignoredAcks;
        s.f.messages.expect(T(c.write ? Msg::WriteConfirm : Msg::ReadConfirm));
        s.f.messages.expect(T(c.write ? Msg::WriteDone : Msg::ReadDone));
        c.write ? s.engine.startWrite() : s.engine.startRead();
        ASSERT_TRUE(s.finish());
        EXPECT_TRUE(s.f.ended(true));
        ASSERT_GE(s.f.ui.captions.size(), 2u);
        EXPECT_EQ(s.f.ui.captions[1], kSearching);
        EXPECT_EQ(s.setting("comPort"), "1");
        // Two handshakes: the first one of the transfer, and the one the search makes when it
        // finds the radio again on port 1.
        EXPECT_EQ(s.f.radio.handshakes, 2);
        EXPECT_EQ(s.f.radio.requestedAddresses.front(), 2736);
    }
}

TEST(LinkSearch, RetryAfterAFailedSearchUsesTheStoredSettings) {
    SearchFixture s;
    s.ports.addPort(1);
    s.f.messages.expect(T(Msg::ReadConfirm));
    s.f.messages.expect(T(Msg::Retry), Answer::Ok);
    s.f.messages.expect(T(Msg::Retry), Answer::Cancel);
    s.engine.startRead();
    ASSERT_TRUE(s.finish());
    // After the first search the handshake goes out on port 1, handshaking 0, stop bits 1
    // again, not on the last combination tried.
    std::size_t firstRetry = 2 + 8;
    ASSERT_GT(s.ports.opened.size(), firstRetry);
    EXPECT_EQ(s.ports.opened[firstRetry], (LineSettings{1, 0, 1}));
}

} // namespace
} // namespace vuvaruv::testing
