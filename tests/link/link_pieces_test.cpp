// The link's small parts: password bytes, the test data block, port numbers, the virtual
// radio's frame parsing.
#include "link/manual_clock.h"
#include "link/memory_serial_port.h"
#include "link/password.h"
#include "link/port_list.h"
#include "link/port_registry.h"
#include "link/protocol.h"
#include "link/test_data.h"
#include "link/virtual_radio.h"
#include "shell/ini_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vuvaruv::testing {
namespace {

using namespace vuvaruv::link;
namespace fs = std::filesystem;

TEST(RadioPassword, FromItsFourBytes) {
    struct Case {
        std::array<uint8_t, 4> bytes;
        std::string password;
    };
    for (const Case& c : std::vector<Case>{
             {{0xFF, 0xFF, 0xFF, 0xFF}, ""},
             {{0x00, 'a', 'b', 'c'}, ""},
             {{'a', 'b', 0x00, 'x'}, "ab"},
             {{'a', 'b', 0xFF, 'x'}, "ab"},
             {{'1', '2', '3', '4'}, "1234"},
             {{'a', ' ', ' ', 0xFF}, "a"},
             {{0xC4, 0xE3, 0xFF, 0xFF}, "你"}, // code page bytes
         }) {
        EXPECT_EQ(radioPassword(std::span<const uint8_t, 4>(c.bytes)), c.password);
    }
    EXPECT_TRUE(PasswordMatches("", "anything"));
    EXPECT_TRUE(PasswordMatches("ab", "ab"));
    EXPECT_FALSE(PasswordMatches("ab", "abc"));
    EXPECT_FALSE(PasswordMatches("ab", ""));
    EXPECT_EQ(enteredPasswordText(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(enteredPasswordText(" ab  "), " ab");
}

TEST(TestDataBlock, WireLayoutBothWays) {
    TestValues v;
    for (int i = 0; i < 16; ++i)
        v.value[static_cast<std::size_t>(i)] = static_cast<int16_t>(10 + i);
    v.value[5] = 300;
    v.value[8] = 1024;
    auto b = packTestBlock(v);
    const std::array<uint8_t, 16> expected{10, 11,   12,   13, 14, 0x01, 0x2C, 16,
                                           17, 0x04, 0x00, 19, 20, 21,   22,   23};
    EXPECT_EQ(b, expected);
    TestValues back = unpackTestBlock(b);
    v.value[14] = 0;
    v.value[15] = 0;
    EXPECT_EQ(back, v);
    // A high byte of 0x80 or more does not fit a signed 16-bit value.
    std::array<uint8_t, 16> big{};
    big[5] = 0x90;
    big[9] = 0x7F;
    big[10] = 0xFF;
    TestValues t = unpackTestBlock(big);
    EXPECT_EQ(t.value[5], 32767);
    EXPECT_EQ(t.value[8], 32767);
}

TEST(TestDataBlock, TestModeFollowsTheMarkerFile) {
    TempDir dir;
    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(dir.path());
    ctx.doc.testValues.value[3] = 5;
    ctx.doc.savedTestValues.value[3] = 5;
    EXPECT_FALSE(DetectTestMode(ctx));
    EXPECT_EQ(ctx.doc.testValues, TestValues{});
    EXPECT_EQ(ctx.doc.savedTestValues, TestValues{});
    std::ofstream(dir.file("TestData.ini")).put('\n');
    EXPECT_TRUE(DetectTestMode(ctx));
    EXPECT_TRUE(ctx.testMode);
}

struct RegistryFixture {
    TempDir dir;
    PortRegistry registry{dir.path() / "ports"};
    std::string device(const std::string& name) {
        std::string p = dir.file(name);
        std::ofstream(p).put('x');
        return p;
    }
};

TEST(PortNumbers, DevicesKeepTheirNumbers) {
    RegistryFixture r;
    std::string usb0 = r.device("ttyUSB0"), usb1 = r.device("ttyUSB1"), acm0 = r.device("ttyACM0");
    r.registry.assignNumbers({usb0, usb1});
    r.registry.assignNumbers({usb1, acm0, usb0}); // seen again in another order
    auto ports = r.registry.published();
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].number, 1);
    EXPECT_EQ(ports[0].device, usb0);
    EXPECT_EQ(ports[1].device, usb1);
    EXPECT_EQ(ports[2].number, 3);
    EXPECT_EQ(ports[2].device, acm0);

    // Unplugged: not published, and its number is not given away.
    fs::remove(usb1);
    std::string acm1 = r.device("ttyACM1");
    r.registry.assignNumbers({usb0, acm0, acm1});
    std::vector<int> numbers;
    for (auto& p : r.registry.published())
        numbers.push_back(p.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(r.registry.device(2));
    // Plugged in again: the same number.
    r.device("ttyUSB1");
    EXPECT_EQ(r.registry.device(2), usb1);
}

TEST(PortNumbers, VirtualRadiosRegisterThemselves) {
    RegistryFixture r;
    std::string pts = r.device("pts7"), other = r.device("pts8");
    EXPECT_EQ(r.registry.registerDevice(pts, 12), 12);
    EXPECT_EQ(r.registry.device(12), pts);
    EXPECT_EQ(r.registry.registerDevice(pts), 12);      // already there
    EXPECT_EQ(r.registry.registerDevice(other, 12), 0); // taken by a live device
    EXPECT_EQ(r.registry.registerDevice(other), 1);
    fs::remove(pts);
    EXPECT_EQ(r.registry.registerDevice(other, 12), 12); // a dead link gives way
    EXPECT_TRUE(r.registry.unregisterNumber(1));
    EXPECT_EQ(PortRegistry::numberFromName("com12"), 12);
    for (const char* bad : {"com0", "com256", "com", "cam1", "com1x", "com012"})
        EXPECT_EQ(PortRegistry::numberFromName(bad), 0) << bad;
}

TEST(PortList, StartUpCheckAndEntries) {
    TempDir dir;
    fs::create_directories(dir.path() / "language");
    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(dir.path());
    ManualClock clock;
    MemorySerialPort port(clock);
    port.addPort(4);
    port.addPort(12);
    auto stored = [&] { return readIniValue(dir.path() / kSetupFile, kSetupSection, "comPort"); };

    ctx.install.comPort = 12;
    CheckStoredPort(ctx, port);
    EXPECT_EQ(ctx.install.comPort, 12);
    EXPECT_EQ(stored(), "12"); // written back even when it stays
    ctx.install.comPort = 5;
    CheckStoredPort(ctx, port);
    EXPECT_EQ(ctx.install.comPort, 4);
    EXPECT_EQ(stored(), "4");

    PortListing l = ListPorts(port);
    EXPECT_EQ(l.entries, (std::vector<std::string>{"COM4", "COM12"}));
    EXPECT_EQ(l.firstPort, 4);
    EXPECT_EQ(portPanelText(12, 1), "COM12");
    EXPECT_EQ(portPanelText(12, 2), "通信口12");
    EXPECT_EQ(portNumberOfEntry("COM 7 "), 7);
    EXPECT_EQ(portNumberOfEntry("COM1234"), 0);
    EXPECT_EQ(portNumberOfEntry("COMx"), 0);

    MemorySerialPort none(clock);
    CheckStoredPort(ctx, none);
    EXPECT_EQ(ctx.install.comPort, 0);
    EXPECT_EQ(ListPorts(none).firstPort, 0);
}

TEST(VirtualRadioFrames, SplitAndJoinedFramesGetTheSameAnswers) {
    VirtualRadio radio;
    radio.image[100] = 0x42;
    std::vector<uint8_t> session(kHandshakeFrame.begin(), kHandshakeFrame.end());
    session.push_back(kIdentityRequest);
    auto r = blockRequest(96, 16);
    session.insert(session.end(), r.begin(), r.end());
    std::array<uint8_t, 16> data{};
    data.fill(0x33);
    auto w = blockData(32, data);
    session.insert(session.end(), w.begin(), w.end());
    session.push_back(kEndFrame);

    std::vector<uint8_t> whole = radio.receive(session);
    VirtualRadio byByte;
    byByte.image[100] = 0x42;
    std::vector<uint8_t> pieces;
    for (uint8_t b : session) {
        auto a = byByte.receive(std::span<const uint8_t>(&b, 1));
        pieces.insert(pieces.end(), a.begin(), a.end());
    }
    EXPECT_EQ(whole, pieces);
    // Ack, identity (14), block (20), ack, ack.
    ASSERT_EQ(whole.size(), 1u + 14 + 20 + 1 + 1);
    EXPECT_EQ(whole[1], 'P');
    EXPECT_EQ(whole[1 + 14 + 4 + 4], 0x42);
    EXPECT_EQ(radio.image[32], 0x33);
    EXPECT_FALSE(radio.inSession);
    // Outside a session only the handshake is answered.
    EXPECT_TRUE(radio.receive(r).empty());
}

} // namespace
} // namespace vuvaruv::testing
