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

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#endif

namespace vuvaruv::testing {
namespace {

using namespace vuvaruv::link;
namespace fs = std::filesystem;

// 0x00 or 0xFF ends the password, a leading 0x00 gives an empty one, trailing spaces are cut, and
// two code-page bytes become one character.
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
    // An empty stored password (first argument) accepts any entry; otherwise the two must be
    // equal, so "ab" refuses both "abc" and "".
    EXPECT_TRUE(PasswordMatches("", "anything"));
    EXPECT_TRUE(PasswordMatches("ab", "ab"));
    EXPECT_FALSE(PasswordMatches("ab", "abc"));
    EXPECT_FALSE(PasswordMatches("ab", ""));
    // Text is cut at an embedded NUL and trailing spaces are dropped, but leading spaces stay.
    EXPECT_EQ(enteredPasswordText(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(enteredPasswordText(" ab  "), " ab");
}

// Most values take one byte; values 5 and 8 take two bytes, high byte first: 300 gives 0x01 0x2C
// at bytes 5 and 6, and 1024 gives 0x04 0x00 at bytes 9 and 10. That fills all 16 bytes by value
// 13.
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
    // Values 14 and 15 have no bytes in the block, so they come back as 0.
    v.value[14] = 0;
    v.value[15] = 0;
    EXPECT_EQ(back, v);
    // A high byte of 0x80 or more does not fit a signed 16-bit value.
    std::array<uint8_t, 16> big{};
    // Value 5 gets high byte 0x90 and is clamped to 32767, while value 8 gets 0x7FFF, which is
    // exactly 32767 and fits.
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
    // Without TestData.ini, detection returns false and also resets both the current and the saved
    // test values.
    EXPECT_FALSE(DetectTestMode(ctx));
    EXPECT_EQ(ctx.doc.testValues, TestValues{});
    EXPECT_EQ(ctx.doc.savedTestValues, TestValues{});
    // The file only has to exist; a single newline is enough to turn test mode on.
    std::ofstream(dir.file("TestData.ini")).put('\n');
    EXPECT_TRUE(DetectTestMode(ctx));
    EXPECT_TRUE(ctx.testMode);
}

// The registry keeps its numbered links under "ports" in the temporary folder; device() makes a
// plain file that stands in for a device node.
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
#ifdef _WIN32
    GTEST_SKIP() << "numbered ports are links to device nodes, which Windows does not have";
#endif
    RegistryFixture r;
    std::string usb0 = r.device("ttyUSB0"), usb1 = r.device("ttyUSB1"), acm0 = r.device("ttyACM0");
    // The first call numbers usb0 1 and usb1 2 in the order given; the second call keeps both and
    // gives acm0 the next number, 3, whatever the order.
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
    // usb1's file is gone, so number 2 stays reserved and acm1 gets 4 instead.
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
#ifdef _WIN32
    GTEST_SKIP() << "numbered ports are links to device nodes, which Windows does not have";
#endif
    RegistryFixture r;
    std::string pts = r.device("pts7"), other = r.device("pts8");
    // With a wanted number the call returns that number, or 0 when a live device holds it; without
    // one it returns the existing number or the lowest free one, here 1.
    EXPECT_EQ(r.registry.registerDevice(pts, 12), 12);
    EXPECT_EQ(r.registry.device(12), pts);
    EXPECT_EQ(r.registry.registerDevice(pts), 12);      // already there
    EXPECT_EQ(r.registry.registerDevice(other, 12), 0); // taken by a live device
    EXPECT_EQ(r.registry.registerDevice(other), 1);
    fs::remove(pts);
    EXPECT_EQ(r.registry.registerDevice(other, 12), 12); // a dead link gives way
    EXPECT_TRUE(r.registry.unregisterNumber(1));
    // Only "com" followed by 1 to 255 without a leading zero is accepted; anything else gives 0.
    EXPECT_EQ(PortRegistry::numberFromName("com12"), 12);
    for (const char* bad : {"com0", "com256", "com", "cam1", "com1x", "com012"})
        EXPECT_EQ(PortRegistry::numberFromName(bad), 0) << bad;
}

// Numbers follow the adapter: links point at the adapter's stable name, so the number moves
// with it to another device node and never passes to another device.
TEST(PortNumbers, FollowTheAdapterNotTheDeviceNode) {
#ifdef _WIN32
    GTEST_SKIP() << "numbered ports are links to device nodes, which Windows does not have";
#endif
    TempDir dir;
    fs::path dev = dir.path() / "dev";
    fs::create_directories(dev / "serial" / "by-id");
    auto node = [&](const char* name) {
        std::ofstream(dev / name).put('x');
        return (dev / name).string();
    };
    auto plugIn = [&](const char* adapter, const char* nodeName) {
        node(nodeName);
        fs::path link = dev / "serial" / "by-id" / adapter;
        fs::remove(link);
        // The relative target "../../ttyUSB0", seen from dev/serial/by-id, resolves to
        // dev/ttyUSB0.
        fs::create_symlink(fs::path("../..") / nodeName, link);
        return link.string();
    };
    auto pullOut = [&](const char* adapter, const char* nodeName) {
        fs::remove(dev / "serial" / "by-id" / adapter);
        fs::remove(dev / nodeName);
    };
    // Given the fake dev folder, so stableName looks for by-id links under it.
    PortRegistry registry(dir.path() / "ports", dev);

    std::string builtIn = node("ttyS0");
    std::string cableA = plugIn("usb-FTDI_A-port0", "ttyUSB0");
    EXPECT_EQ(registry.stableName((dev / "ttyUSB0").string()), cableA);
    // A node with no by-id link pointing at it has no stable name.
    EXPECT_EQ(registry.stableName(builtIn), "");
    registry.assignNumbers({builtIn, (dev / "ttyUSB0").string()});
    auto ports = registry.published();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[1].number, 2);
    EXPECT_EQ(ports[1].device, cableA);
    // `device` holds the adapter's by-id link, while `node` holds the canonical path it currently
    // resolves to.
    EXPECT_EQ(ports[1].node, fs::canonical(dev / "ttyUSB0").string());

    // Cable A out, cable B in on the same node: B gets a new number, A's stays free.
    pullOut("usb-FTDI_A-port0", "ttyUSB0");
    std::string cableB = plugIn("usb-Prolific_B-port0", "ttyUSB0");
    registry.assignNumbers({builtIn, (dev / "ttyUSB0").string()});
    // Number 2 still belongs to cable A's link, so cable B on the same node gets a fresh 3.
    EXPECT_EQ(registry.numberOf(cableB), 3);
    EXPECT_FALSE(registry.device(2));

    // Cable A back, on another node: its own number.
    plugIn("usb-FTDI_A-port0", "ttyUSB1");
    registry.assignNumbers({builtIn, (dev / "ttyUSB0").string(), (dev / "ttyUSB1").string()});
    EXPECT_EQ(registry.device(2), cableA);

    // A link made to the bare node before keeps its number and follows the adapter from now on.
    PortRegistry old(dir.path() / "old-ports", dev);
    // This link is made to the bare node; the next assignNumbers replaces it with the adapter's
    // by-id link.
    ASSERT_EQ(old.registerDevice((dev / "ttyUSB1").string(), 5), 5);
    old.assignNumbers({(dev / "ttyUSB1").string()});
    EXPECT_EQ(old.device(5), cableA);
}

TEST(PortNames, DisplayDescriptionAndAdvice) {
    // The device path is added in brackets only when it is non-empty and differs from the COM name
    // itself.
    EXPECT_EQ(portDisplayName(3, "/dev/ttyUSB0"), "COM3 (/dev/ttyUSB0)");
    EXPECT_EQ(portDisplayName(3, "COM3"), "COM3");
    EXPECT_EQ(portDisplayName(3, ""), "COM3");
    PortDescription cable{
        3,      "/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_A-port0", "FT232R USB UART", "FTDI",
        0x0403, 0x6001};
    // Product, maker, USB vendor and product IDs as four hex digits, and the by-id file name are
    // joined; empty fields are left out, as the COM1 case shows.
    EXPECT_EQ(portDescriptionText(cable), "COM3 (/dev/ttyUSB0)  FT232R USB UART, FTDI, "
                                          "USB 0403:6001, by-id usb-FTDI_A-port0");
    EXPECT_EQ(portDescriptionText({1, "/dev/ttyS0", "", "", "", {}, {}}), "COM1 (/dev/ttyS0)");

    struct Case {
        PortAccess access;
        int language;
        std::string advice;
    };
    const std::string port = "COM3 (/dev/ttyUSB0)";
    // Language 1 gives English and 2 gives Chinese; the permission advice names the owning group
    // and uses \r\n line breaks, and PortAccessProblem::None gives empty advice.
    for (const Case& c : std::vector<Case>{
             {{PortAccessProblem::NoPermission, "dialout"},
              1,
              "You may not use /dev/ttyUSB0: it belongs to the group \"dialout\". Add yourself "
              "to that group with\r\n    sudo usermod -aG dialout $USER\r\nthen log out and "
              "log in again."},
             {{PortAccessProblem::InUse, ""},
              1,
              "COM3 (/dev/ttyUSB0) is in use by another program. Close that program and try "
              "again."},
             {{PortAccessProblem::InUse, ""},
              2,
              "COM3 (/dev/ttyUSB0) 正被其他程序使用。请关闭该程序后重试。"},
             {{PortAccessProblem::None, ""}, 1, ""},
         }) {
        EXPECT_EQ(portAccessAdvice(c.access, port, "/dev/ttyUSB0", c.language), c.advice);
    }
    std::string chinese =
        portAccessAdvice({PortAccessProblem::NoPermission, "uucp"}, port, "/dev/ttyUSB0", 2);
    EXPECT_NE(chinese.find("sudo usermod -aG uucp $USER"), std::string::npos);
}

#ifndef _WIN32
// Who may open a device, from its owner, group and mode; root may open anything.
TEST(PortNames, AccessDiagnosis) {
    TempDir dir;
    std::string device = dir.file("ttyUSB0");
    std::ofstream(device).put('x');
    // Mode 0660: only the owner or a member of the file's group may open it.
    fs::permissions(device, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write);
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    // `stranger` only has to be a uid that is not the owner's.
    const unsigned owner = st.st_uid, group = st.st_gid, stranger = owner + 4242;
    struct Case {
        unsigned user;
        std::vector<unsigned> groups;
        PortAccessProblem problem;
    };
    for (const Case& c :
         std::vector<Case>{{stranger, {group + 4242}, PortAccessProblem::NoPermission},
                           {stranger, {group + 4242, group}, PortAccessProblem::InUse},
                           {owner, {}, PortAccessProblem::InUse},
                           {0, {}, PortAccessProblem::InUse}}) {
        // When the tests run as root, the owner is 0, so the root case would repeat the owner case
        // and is skipped.
        if (c.user == 0 && owner == 0) continue;
        PortAccess a = diagnosePortAccess(device, c.user, c.groups);
        EXPECT_EQ(a.problem, c.problem) << c.user;
        if (c.problem == PortAccessProblem::NoPermission) {
            const ::group* g = ::getgrgid(group);
            EXPECT_EQ(a.group, g ? std::string(g->gr_name) : std::to_string(group));
        }
    }
    // A path with no file behind it means the device is not connected.
    EXPECT_EQ(diagnosePortAccess(dir.file("ttyUSB9"), owner, {}).problem,
              PortAccessProblem::NotConnected);
}
#endif

TEST(PortList, StartUpCheckAndEntries) {
    TempDir dir;
    fs::create_directories(dir.path() / "language");
    AppContext ctx;
    ctx.paths = ProgramPaths::inFolder(dir.path());
    ManualClock clock;
    MemorySerialPort port(clock);
    port.addPort(4);
    port.addPort(12);
    // Reads the comPort value that CheckStoredPort writes to the setup file.
    auto stored = [&] { return readIniValue(dir.path() / kSetupFile, kSetupSection, "comPort"); };

    ctx.install.comPort = 12;
    EXPECT_EQ(CheckStoredPort(ctx, port), StoredPortCheck::Present);
    EXPECT_EQ(ctx.install.comPort, 12);
    EXPECT_EQ(stored(), "12"); // written back even when it stays
    // A stored port that is not plugged in stays stored: no other device takes its place.
    ctx.install.comPort = 5;
    EXPECT_EQ(CheckStoredPort(ctx, port), StoredPortCheck::Missing);
    EXPECT_EQ(ctx.install.comPort, 5);
    EXPECT_EQ(stored(), "5");
    // The three-argument form adds "(not connected)" when its flag is true; the two-argument form
    // further down takes only the port and the language.
    EXPECT_EQ(portPanelText(5, true, 1), "COM5 (not connected)");
    EXPECT_EQ(portPanelText(5, false, 1), "COM5");
    // None stored yet: the first published port.
    ctx.install.comPort = 0;
    // With no port stored, the first published one, 4, is chosen and written.
    EXPECT_EQ(CheckStoredPort(ctx, port), StoredPortCheck::Chosen);
    EXPECT_EQ(ctx.install.comPort, 4);
    EXPECT_EQ(stored(), "4");

    std::vector<PortDescription> described = port.describePorts();
    ASSERT_EQ(described.size(), 2u);
    // The memory port reports no device path, so the description is the bare COM name.
    EXPECT_EQ(portDescriptionText(described[1]), "COM12");

    PortListing l = ListPorts(port);
    EXPECT_EQ(l.entries, (std::vector<std::string>{"COM4", "COM12"}));
    EXPECT_EQ(l.firstPort, 4);
    EXPECT_EQ(portPanelText(12, 1), "COM12");
    EXPECT_EQ(portPanelText(12, 2), "通信口12");
    // Spaces are ignored, but a four-digit number or a non-digit gives 0.
    EXPECT_EQ(portNumberOfEntry("COM 7 "), 7);
    EXPECT_EQ(portNumberOfEntry("COM1234"), 0);
    EXPECT_EQ(portNumberOfEntry("COMx"), 0);

    MemorySerialPort none(clock);
    ctx.install.comPort = 0;
    // With no ports at all, the result is still Chosen and the stored port stays 0.
    EXPECT_EQ(CheckStoredPort(ctx, none), StoredPortCheck::Chosen);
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

    // Feeding the same bytes whole and one at a time must give the same reply, so the radio has to
    // buffer partial frames between calls.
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
    // The ack and the 14-byte identity come first, then the 4-byte block header; address 100 is 4
    // bytes into the block requested at 96.
    EXPECT_EQ(whole[1 + 14 + 4 + 4], 0x42);
    EXPECT_EQ(radio.image[32], 0x33);
    // The end frame closes the session, so the block request sent next gets no reply.
    EXPECT_FALSE(radio.inSession);
    // Outside a session only the handshake is answered.
    EXPECT_TRUE(radio.receive(r).empty());
}

} // namespace
} // namespace vuvaruv::testing
