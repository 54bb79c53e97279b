// A group of virtual radios written at once, each on its own in-memory port, all on one clock.
#include "link/group_write.h"

#include "link_fixture.h"

#include <gtest/gtest.h>

namespace vuvaruv::testing {
namespace {

constexpr ManualClock::Micros kByteTime = 1042; // 9600 baud, 10 bits a byte

// What a group is made of: per port a radio, an empty line or a port in use. Every port
// also publishes a radio that is not in the group.
enum class Line { Radio, Nothing, Busy };

struct GroupFixture {
    TempDir dir;
    AppContext ctx;
    ManualClock clock;
    std::vector<Line> lines;
    std::vector<std::unique_ptr<VirtualRadio>> radios;
    std::vector<MemoryImage> before;
    VirtualRadio bystander;
    std::unique_ptr<GroupWrite> group;
    std::vector<std::pair<int, MemoryImage>> written; // port, image of each radio written
    int finishedCalls = 0;

    explicit GroupFixture(std::vector<Line> portLines) : lines(std::move(portLines)) {
        ctx.paths = ProgramPaths::inFolder(dir.path());
        resetToDefaults(ctx);
        ctx.install = {false, 1, 0, 1};
        addChannel(1, "44000000");
        addChannel(7, "45012500");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            radios.push_back(std::make_unique<VirtualRadio>());
            radios.back()->image = defaultRadioImage();
        }
    }
    void addChannel(int number, const char* frequency) {
        ChannelEntry& e =
            ctx.doc.working.channels[static_cast<std::size_t>(ctx.doc.working.channelCount++)];
        e.number = static_cast<int16_t>(number);
        e.entryFlag = 1;
        e.rxFrequency = frequency;
        e.txFrequency = frequency;
        e.decodeTone = "FFFF";
        e.encodeTone = "FFFF";
    }
    VirtualRadio& radio(std::size_t i) { return *radios[i]; }

    bool start(GroupPolicy policy = {}) {
        for (auto& r : radios)
            before.push_back(r->image);
        std::vector<int> ports;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ports.push_back(static_cast<int>(i) + 1);
        GroupWrite::Wiring wiring{
            [this](std::size_t i, int number) {
                auto port = std::make_unique<MemorySerialPort>(clock);
                port->setByteTime(kByteTime);
                if (lines[i] == Line::Radio) port->attachRadio(number, *radios[i]);
                if (lines[i] != Line::Radio) port->addPort(number);
                if (lines[i] == Line::Busy) port->setBusy(number);
                port->attachRadio(99, bystander);
                return port;
            },
            [this](std::size_t) { return std::make_unique<ClockTimers>(clock); }};
        group = std::make_unique<GroupWrite>(ctx, ports, std::move(policy), std::move(wiring));
        group->finished = [this] { ++finishedCalls; };
        group->radioWritten = [this](const RadioResult& r, const AppContext& sent) {
            written.push_back({r.port, sent.image});
        };
        return group->start();
    }
    bool finish() {
        return clock.runUntil([&] { return !group->busy(); }, 600'000'000);
    }
    RadioOutcome outcome(std::size_t i) const { return group->result(i).outcome; }

    // The radio holds the document: the written range is what went out, and it decodes to
    // the channels of the document.
    void expectHoldsDocument(std::size_t i) {
        SCOPED_TRACE("radio " + std::to_string(i + 1));
        auto sent = std::find_if(written.begin(), written.end(),
                                 [&](const auto& w) { return w.first == static_cast<int>(i) + 1; });
        ASSERT_NE(sent, written.end());
        // The capability block is the radio's own, read back and written again.
        const int capabilityEnd =
            image_address::kCapabilityBits + static_cast<int>(kCapabilityBlockSize);
        for (int a = 0; a < transfer_blocks::kWrite.end; ++a) {
            if (a >= image_address::kCapabilityBits && a < capabilityEnd) continue;
            ASSERT_EQ(radio(i).image[static_cast<std::size_t>(a)],
                      sent->second[static_cast<std::size_t>(a)])
                << a;
        }
        AppContext decoded;
        resetToDefaults(decoded);
        decoded.image = radio(i).image;
        DecodeImage(decoded);
        EXPECT_EQ(decoded.doc.working.channelCount, 2);
        EXPECT_EQ(decoded.doc.working.channels[1].rxFrequency.raw(), "45012500");
    }
    void expectUntouched(std::size_t i) {
        EXPECT_TRUE(radio(i).writtenAddresses.empty()) << "radio " << i + 1;
        EXPECT_EQ(radio(i).image, before[i]) << "radio " << i + 1;
    }
};

// One radio answers nothing, one is another model, one has a password, one port is in use;
// with and without the group's password.
TEST(GroupWrite, EachRadioEndsWithItsOwnResult) {
    struct Case {
        const char* password;
        RadioOutcome passwordRadio;
    };
    for (const Case c :
         {Case{"1234", RadioOutcome::Written}, Case{"", RadioOutcome::PasswordRefused},
          Case{"9999", RadioOutcome::PasswordRefused}}) {
        SCOPED_TRACE(std::string("password '") + c.password + "'");
        GroupFixture f({Line::Radio, Line::Nothing, Line::Radio, Line::Radio, Line::Busy});
        f.radio(2).modelCode = "Z9999";
        f.radio(3).setPassword("1234");
        ASSERT_TRUE(f.start({c.password, false, 0}));
        ASSERT_TRUE(f.finish());

        EXPECT_EQ(f.outcome(0), RadioOutcome::Written);
        EXPECT_EQ(f.outcome(1), RadioOutcome::NoAnswer);
        EXPECT_EQ(f.outcome(2), RadioOutcome::WrongModel);
        EXPECT_EQ(f.outcome(3), c.passwordRadio);
        EXPECT_EQ(f.outcome(4), RadioOutcome::PortNotOpened);
        EXPECT_EQ(f.group->failures(), c.passwordRadio == RadioOutcome::Written ? 3u : 4u);
        EXPECT_EQ(f.finishedCalls, 1);

        // The identity each radio answered.
        EXPECT_EQ(f.group->result(0).radioModel, "VO8105");
        EXPECT_EQ(f.group->result(0).radioBand, 2);
        EXPECT_EQ(f.group->result(0).percent, 100);
        EXPECT_EQ(f.group->result(1).radioModel, "");
        EXPECT_EQ(f.group->result(2).radioModel, "Z9999");
        EXPECT_EQ(f.group->result(2).detail, "Z9999");
        EXPECT_EQ(f.group->result(3).radioModel, "VO8105");
        EXPECT_EQ(f.group->result(3).detail.empty(), *c.password != '\0');

        // Each radio's memory afterwards.
        f.expectHoldsDocument(0);
        f.expectUntouched(2);
        if (c.passwordRadio == RadioOutcome::Written) {
            f.expectHoldsDocument(3);
            EXPECT_EQ(f.written.size(), 2u);
        } else {
            f.expectUntouched(3);
            EXPECT_EQ(f.written.size(), 1u);
        }
        // The silent radio's search for link settings stayed on its own port.
        EXPECT_EQ(f.bystander.handshakes, 0);
    }
}

// The radios run side by side: a group takes as long as its slowest radio, not their sum.
TEST(GroupWrite, RadiosAreWrittenAtTheSameTime) {
    auto writeTime = [](std::size_t radios) {
        GroupFixture f(std::vector<Line>(radios, Line::Radio));
        EXPECT_TRUE(f.start());
        EXPECT_TRUE(f.finish());
        for (std::size_t i = 0; i < radios; ++i) {
            EXPECT_EQ(f.outcome(i), RadioOutcome::Written);
            f.expectHoldsDocument(i);
        }
        return f.clock.now();
    };
    const ManualClock::Micros one = writeTime(1);
    const ManualClock::Micros eight = writeTime(8);
    EXPECT_GT(one, 2'000'000); // the wire at 9600 baud
    EXPECT_EQ(eight, one);
}

// A radio of another band: overwritten only when the group says so.
TEST(GroupWrite, BandDiffersFollowsTheGroupsChoice) {
    for (bool writeAnyway : {false, true}) {
        SCOPED_TRACE(writeAnyway);
        GroupFixture f({Line::Radio, Line::Radio});
        f.radio(1).bandCode = 0;
        ASSERT_TRUE(f.start({"", writeAnyway, 0}));
        ASSERT_TRUE(f.finish());
        EXPECT_EQ(f.outcome(0), RadioOutcome::Written);
        EXPECT_EQ(f.group->result(1).radioBand, 0);
        if (writeAnyway) {
            EXPECT_EQ(f.outcome(1), RadioOutcome::Written);
            f.expectHoldsDocument(1);
        } else {
            EXPECT_EQ(f.outcome(1), RadioOutcome::BandDiffers);
            f.expectUntouched(1);
        }
    }
}

// A radio that stops answering halfway: the group's retries try it again from the start;
// without any, it fails and can be retried alone once it answers again.
TEST(GroupWrite, ARadioThatStopsAnsweringIsRetried) {
    {
        GroupFixture f({Line::Radio, Line::Radio});
        f.radio(1).faults = {{RadioFaultKind::Silent, 40}};
        ASSERT_TRUE(f.start({"", false, 1}));
        ASSERT_TRUE(f.finish());
        EXPECT_EQ(f.outcome(1), RadioOutcome::Written);
        EXPECT_EQ(f.radio(1).handshakes, 2);
        f.expectHoldsDocument(1);
    }
    GroupFixture f({Line::Radio, Line::Radio});
    f.radio(1).faults = {{RadioFaultKind::HangUp, 40}};
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.finish());
    EXPECT_EQ(f.outcome(0), RadioOutcome::Written);
    EXPECT_EQ(f.outcome(1), RadioOutcome::NoAnswer);
    EXPECT_FALSE(f.group->retry(0)) << "a written radio is not written again";

    f.radio(1).faults.clear();
    f.radio(1).hungUp = false;
    const int writesOfFirst = static_cast<int>(f.radio(0).writtenAddresses.size());
    ASSERT_TRUE(f.group->retry(1));
    EXPECT_EQ(f.outcome(1), RadioOutcome::Writing);
    ASSERT_TRUE(f.finish());
    EXPECT_EQ(f.outcome(1), RadioOutcome::Written);
    f.expectHoldsDocument(1);
    EXPECT_EQ(static_cast<int>(f.radio(0).writtenAddresses.size()), writesOfFirst);
    EXPECT_EQ(f.finishedCalls, 2);
}

// Cancel before any data went out leaves every radio as it was; once a radio's data is going
// out it is written to its end.
TEST(GroupWrite, CancelStopsOnlyRadiosThatHaveNotBegun) {
    GroupFixture f({Line::Radio, Line::Radio});
    f.radio(1).ignoreIdentityRequests = 1; // still waiting when the first radio is writing
    ASSERT_TRUE(f.start());
    ASSERT_TRUE(f.clock.runUntil([&] { return !f.radio(0).writtenAddresses.empty(); }, 10'000'000));
    f.group->cancel();
    ASSERT_TRUE(f.finish());
    EXPECT_EQ(f.outcome(0), RadioOutcome::Written);
    f.expectHoldsDocument(0);
    EXPECT_EQ(f.outcome(1), RadioOutcome::Cancelled);
    f.expectUntouched(1);
}

TEST(GroupWrite, ADocumentWithoutChannelsStartsNothing) {
    GroupFixture f({Line::Radio});
    f.ctx.doc.working.channelCount = 0;
    EXPECT_EQ(GroupWrite::documentProblem(f.ctx), T(Msg::NoChannel));
    EXPECT_FALSE(f.start());
    EXPECT_EQ(f.outcome(0), RadioOutcome::Waiting);
    EXPECT_EQ(f.radio(0).handshakes, 0);
}

} // namespace
} // namespace vuvaruv::testing
