// vuvaruv-cli reads, writes and asks a vuvaruv-radio on a pseudo-terminal through Qt
// SerialPort, with a private configuration folder for the port numbers.
#include "files/data_file.h"
#include "shell/file_io.h"
#include "shell/settings_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vuvaruv::testing {
namespace {

const std::string kBin = VUVARUV_PROGRAM_DIR;

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into the test's folder, so that the ports
// folder and the backups folder are its own.
struct E2eFixture : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        setenv("HOME", dir.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    }

    struct Result {
        int status = -1;
        std::string out, err;
    };
    // Runs a program to its end with stdin from /dev/null; `meanwhile` runs while it does.
    Result run(const std::string& program, const std::vector<std::string>& args,
               const std::function<void()>& meanwhile = {}) {
        std::string outFile = dir.file("run.out"), errFile = dir.file("run.err");
        pid_t pid = fork();
        if (pid == 0) {
            int in = open("/dev/null", O_RDONLY);
            int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        int status = 0;
        if (meanwhile) meanwhile();
        waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(outFile), slurp(errFile)};
    }
    Result cli(const std::vector<std::string>& args, const std::function<void()>& meanwhile = {}) {
        return run(kBin + "/vuvaruv-cli", args, meanwhile);
    }
};

// A vuvaruv-radio for the length of a test.
class Radio {
  public:
    explicit Radio(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            std::string program = kBin + "/vuvaruv-radio";
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        char line[256];
        if (fgets(line, sizeof line, out)) device = std::string(line, strcspn(line, "\n"));
        bool registering = std::find(args.begin(), args.end(), "--register") != args.end();
        if (registering && fgets(line, sizeof line, out))
            port = std::string(line + 3, strcspn(line + 3, "\n"));
        fclose(out);
    }
    ~Radio() { stop(); }
    // Ends the radio, which then saves its image.
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    std::string device; // /dev/pts/N
    std::string port;   // the number it registered, if it did

  private:
    pid_t pid_ = -1;
};

RadioSettings readDocument(const std::string& path) {
    AppContext ctx;
    resetToDefaults(ctx);
    EXPECT_TRUE(openDocument(ctx, path));
    return ctx.doc.working;
}

TEST_F(E2eFixture, ReadWriteAndInfoOnARegisteredPort) {
    std::string image = dir.file("radio.img");
    Radio radio({"--image", image, "--register"});
    ASSERT_FALSE(radio.device.empty());
    ASSERT_EQ(radio.port, "1");

    Result ports = cli({"ports"});
    EXPECT_NE(ports.out.find("COM1\t" + radio.device), std::string::npos) << ports.out;

    // Read the radio into a document.
    std::string first = dir.file("first.dat");
    Result read = cli({"read", "--port", "1", first});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.err.find("Read Data Completed."), std::string::npos);
    RadioSettings got = readDocument(first);
    ASSERT_EQ(got.channelCount, 6);
    EXPECT_EQ(got.channels[1].rxFrequency.raw(), "41012500");

    // Change it, write it back, read it again.
    {
        AppContext ctx;
        resetToDefaults(ctx);
        ASSERT_TRUE(openDocument(ctx, first));
        ctx.doc.working.channels[1].rxFrequency = "42050000";
        ctx.doc.working.channelCount = 2;
        ASSERT_TRUE(writeDocument(ctx, dir.file("changed.dat")));
    }
    Result write = cli({"write", "--port", radio.device, dir.file("changed.dat")});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_NE(write.err.find("Write Data Completed."), std::string::npos);
    Result again = cli({"read", "--port", "1", dir.file("again.dat")});
    ASSERT_EQ(again.status, 0) << again.err;
    RadioSettings back = readDocument(dir.file("again.dat"));
    ASSERT_EQ(back.channelCount, 2);
    EXPECT_EQ(back.channels[1].rxFrequency.raw(), "42050000");

    Result info = cli({"info", "--port", "1"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Serial Number     2026120600000001\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Frequency         400 - 480 MHz\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Seller            Counter 3\n"), std::string::npos) << info.out;

    // The radio keeps what was written in its image file.
    radio.stop();
    auto saved = readFileBytes(image);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 4096u);
    EXPECT_EQ((*saved)[2192], 0x03); // channels 1 and 2 in use
}

// The feature flags the radio's capability byte raises are kept after a read, in the
// program folder's Setting.ini (here a copy of the program in the test's folder).
TEST_F(E2eFixture, ReadKeepsTheFeatureFlags) {
    namespace fs = std::filesystem;
    fs::path program = dir.path() / "bin";
    fs::create_directories(program);
    fs::copy_file(kBin + "/vuvaruv-cli", program / "vuvaruv-cli");
    fs::copy(kBin + "/language", program / "language", fs::copy_options::recursive);
    ProgramPaths paths = ProgramPaths::inFolder(program);
    ASSERT_EQ(readFeatureFlags(paths), FeatureFlags{});
    Radio radio({});
    Result read = run((program / "vuvaruv-cli").string(),
                      {"read", "--port", radio.device, dir.file("out.dat")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(readFeatureFlags(paths), FeatureFlags{});
}

// The radio's end of the line closes under a read: the tool stops at once, names the port and
// the system's reason, and asks no Retry question.
TEST_F(E2eFixture, APortThatGoesAwayEndsTheTransfer) {
    Radio radio({"--pace"});
    Result read = cli({"read", "--port", radio.device, dir.file("out.dat")}, [&] {
        usleep(1'500'000); // well into the blocks: a paced read takes about five seconds
        radio.stop();
    });
    EXPECT_NE(read.status, 0);
    EXPECT_NE(read.err.find("Cannot Open Communication Port.\nCOM1 (" + radio.device + "): "),
              std::string::npos)
        << read.err;
    EXPECT_EQ(read.err.find("Check Connection"), std::string::npos) << read.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.dat")));
}

// A port number with no device behind it: the message, the port by name, the reason and
// what to do.
TEST_F(E2eFixture, APortThatIsNotThereSaysWhatToDo) {
    Result read = cli({"read", "--port", "9", dir.file("out.dat")});
    EXPECT_NE(read.status, 0);
    EXPECT_NE(read.err.find("Cannot Open Communication Port.\nCOM9: no serial device has this "
                            "number\nCOM9 is not connected. Plug in the cable or choose another "
                            "port.\n"),
              std::string::npos)
        << read.err;
}

TEST_F(E2eFixture, AFaultIsRecoveredByRetry) {
    Radio radio({"--fault", "silent:5"});
    Result read = cli({"read", "--port", radio.device, dir.file("out.dat")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.err.find("Check Connection. Retry or Cancel?"), std::string::npos);
    EXPECT_EQ(readDocument(dir.file("out.dat")).channelCount, 6);
}

TEST_F(E2eFixture, AnotherModelIsRefusedBeforeAnyBlockIsWritten) {
    std::string image = dir.file("radio.img");
    Radio radio({"--model", "Z9999", "--image", image});
    std::string doc = dir.file("doc.dat");
    {
        AppContext ctx;
        resetToDefaults(ctx);
        ctx.doc.working.channelCount = 1;
        ctx.doc.working.channels[0].number = 1;
        ctx.doc.working.channels[0].rxFrequency = "44000000";
        ASSERT_TRUE(writeDocument(ctx, doc));
    }
    Result write = cli({"write", "--port", radio.device, doc});
    EXPECT_NE(write.status, 0);
    EXPECT_NE(write.err.find("Model type is wrong.\nPC is VO8105\nRadio is Z9999"),
              std::string::npos)
        << write.err;
    // A read that fails leaves its output file alone.
    std::ofstream(dir.file("keep.dat")) << "keep";
    Result read = cli({"read", "--port", radio.device, dir.file("keep.dat")});
    EXPECT_NE(read.status, 0);
    EXPECT_EQ(slurp(dir.file("keep.dat")), "keep");
    radio.stop();
    // Nothing was written, so the radio never saved an image.
    EXPECT_FALSE(std::filesystem::exists(image));
}

TEST_F(E2eFixture, PasswordFromTheOption) {
    Radio radio({"--password", "ab"});
    Result none = cli({"read", "--port", radio.device, dir.file("a.dat")});
    EXPECT_NE(none.status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.dat")));
    Result wrong = cli({"read", "--port", radio.device, dir.file("a.dat"), "--password", "abc"});
    EXPECT_NE(wrong.status, 0);
    EXPECT_NE(wrong.err.find("PassWord Failure!"), std::string::npos);
    Result right = cli({"read", "--port", radio.device, dir.file("a.dat"), "--password", "ab"});
    EXPECT_EQ(right.status, 0) << right.err;
}

// Several --port: every radio at once, one line per port in the order given, and a failure
// status when any radio was not written. Without the password the radio that has one keeps
// its memory.
TEST_F(E2eFixture, WriteToSeveralPortsAtOnce) {
    std::string doc = dir.file("doc.dat");
    {
        AppContext ctx;
        resetToDefaults(ctx);
        ctx.doc.working.channelCount = 2;
        ctx.doc.working.channels[0].number = 1;
        ctx.doc.working.channels[0].rxFrequency = "44000000";
        ctx.doc.working.channels[1].number = 2;
        ctx.doc.working.channels[1].rxFrequency = "42050000";
        ASSERT_TRUE(writeDocument(ctx, doc));
    }
    for (bool withPassword : {false, true}) {
        SCOPED_TRACE(withPassword);
        std::string plainImage = dir.file("plain.img"), lockedImage = dir.file("locked.img");
        std::filesystem::remove(plainImage);
        std::filesystem::remove(lockedImage);
        Radio plain({"--image", plainImage});
        Radio other({"--model", "Z9999"});
        Radio locked({"--image", lockedImage, "--password", "ab"});
        std::vector<std::string> args{"write",  "--port",      plain.device, "--port", other.device,
                                      "--port", locked.device, "--port",     "77",     doc};
        if (withPassword) args.insert(args.end(), {"--password", "ab"});
        Result write = cli(args);
        EXPECT_EQ(write.status, 1) << write.err;
        const std::string lockedResult =
            withPassword ? "written" : "password refused: the radio has a password; none was given";
        EXPECT_EQ(write.out, plain.device + "\t" + plain.device + "\twritten\n" + other.device +
                                 "\t" + other.device + "\twrong model: Z9999\n" + locked.device +
                                 "\t" + locked.device + "\t" + lockedResult +
                                 "\nCOM77\t-\tport did not open: no serial device has this "
                                 "number\n");
        EXPECT_NE(write.err.find((withPassword ? "2 of 4" : "3 of 4") +
                                 std::string(" radios not written")),
                  std::string::npos)
            << write.err;

        plain.stop();
        locked.stop();
        Result decoded = cli({"decode", plainImage, dir.file("plain.dat")});
        ASSERT_EQ(decoded.status, 0) << decoded.err;
        RadioSettings got = readDocument(dir.file("plain.dat"));
        EXPECT_EQ(got.channelCount, 2);
        EXPECT_EQ(got.channels[1].rxFrequency.raw(), "42050000");
        EXPECT_EQ(std::filesystem::exists(lockedImage), withPassword);
        if (withPassword) {
            ASSERT_EQ(cli({"decode", lockedImage, dir.file("locked.dat")}).status, 0);
            EXPECT_EQ(readDocument(dir.file("locked.dat")).channels[1].rxFrequency.raw(),
                      "42050000");
        }
    }
    // Each radio written is kept as a backup, as a single write keeps one: one in the first
    // run, two in the second.
    Result listed = cli({"backups"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 3) << listed.out;
}

// Every read, write and information read leaves a backup in the user's data folder without
// being asked; a backup that cannot be written is said and the transfer still succeeds.
TEST_F(E2eFixture, EveryTransferKeepsABackup) {
    Radio radio({});
    ASSERT_EQ(cli({"read", "--port", radio.device, dir.file("read.dat")}).status, 0);
    ASSERT_EQ(cli({"write", "--port", radio.device, dir.file("read.dat")}).status, 0);
    ASSERT_EQ(cli({"info", "--port", radio.device}).status, 0);

    Result listed = cli({"backups"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> lines;
    std::istringstream in(listed.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << listed.out;
    const std::string readLine = "\tVO8105\t400 - 480 MHz\t2026120600000001\tread\t";
    for (const char* kind : {"\tread\t", "\twrite\t", "\tinfo\t"})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(kind) != l.npos; }),
                  1)
            << kind << listed.out;
    auto read = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(readLine) != l.npos; });
    ASSERT_NE(read, lines.end()) << listed.out;
    const std::string readBackup = read->substr(read->rfind('\t') + 1);
    EXPECT_NE(readBackup.find("_VO8105_2_SN2026120600000001_read"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "Vuvaruv" / "backups" / readBackup));

    Result restored = cli({"restore", readBackup, dir.file("restored.dat")});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(readDocument(dir.file("restored.dat")), readDocument(dir.file("read.dat")));

    std::ofstream(dir.file("not-a-folder")) << "x";
    Result unkept = cli({"read", "--port", radio.device, dir.file("again.dat"), "--backups",
                         dir.file("not-a-folder") + "/backups"});
    EXPECT_EQ(unkept.status, 0) << unkept.err;
    EXPECT_NE(unkept.err.find("vuvaruv-cli: no backup kept: cannot write "), std::string::npos)
        << unkept.err;
    EXPECT_EQ(readDocument(dir.file("again.dat")), readDocument(dir.file("read.dat")));
}

} // namespace
} // namespace vuvaruv::testing
