// read, write, info, ports: transfers with a radio on a serial port.
#include "cli/cli.h"

#ifdef VUVARUV_CLI_LINK

#include "files/data_file.h"
#include "link/group_write.h"
#include "link/link_engine.h"
#include "link/port_list.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/qt_timers.h"
#include "model/code_page.h"
#include "model/model_state.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#ifndef _WIN32
#include <termios.h>
#include <unistd.h>
#endif

namespace vuvaruv::cli {

namespace {

using namespace vuvaruv::link;

// On Windows this always answers false, so no progress lines are drawn there and a password is
// never prompted for.
bool isTerminal(FILE* f) {
#ifdef _WIN32
    (void)f;
    return false;
#else
    return ::isatty(::fileno(f)) != 0;
#endif
}

// Drops every carriage return, so a text with CR LF line ends prints with LF alone.
std::string withNewlines(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\r') out.push_back(c);
    return out;
}

// The messages and questions of a transfer, answered by id as the command implies.
class CliLinkUi : public LinkUi {
  public:
    // The port is held by reference only to name a port in portAdopted, so it must outlive this
    // object.
    CliLinkUi(QtSerialPort& port, bool yes, std::optional<std::string> password)
        : port_(port), yes_(yes), password_(std::move(password)) {}
    // Every question is answered without waiting on the user. A Retry is granted three times and
    // then cancelled. A differing band is overwritten only with --yes. A port that cannot be
    // opened is explained and acknowledged. Any other question gets Ok only when Ok is its sole
    // button, and Cancel otherwise.
    Answer ask(const LinkQuestion& q) override {
        switch (q.id) {
        case LinkQuestionId::ConfirmRead:
        case LinkQuestionId::ConfirmWrite:
            return Answer::Ok; // the command is the answer
        case LinkQuestionId::Retry:
            print(q.message.text);
            if (retriesLeft_ > 0) {
                --retriesLeft_;
                std::fprintf(stderr, "retrying\n");
                return Answer::Retry;
            }
            return Answer::Cancel;
        case LinkQuestionId::BandDiffers:
            print(q.message.text);
            if (!yes_) std::fprintf(stderr, "(not overwritten; --yes overwrites)\n");
            return yes_ ? Answer::Ok : Answer::Cancel;
        case LinkQuestionId::CannotOpenPort:
            print(q.message.text);
            explainOpenFailure(q);
            return Answer::Ok;
        default:
            print(q.message.text);
            return q.message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
    }
    // On a terminal the caption and percentage are written after a carriage return, so later
    // setProgress calls redraw the same line, as in "Reading: 42%".
    void showProgress(const std::string& caption) override {
        caption_ = caption;
        if (tty_) std::fprintf(stderr, "\r%s: 0%%", caption_.c_str());
    }
    void setProgressCaption(const std::string& caption) override {
        caption_ = caption;
        // A new caption starts a fresh line, which leaves the finished one visible.
        if (tty_) std::fprintf(stderr, "\n%s", caption_.c_str());
    }
    void setProgress(int percent) override {
        if (tty_) std::fprintf(stderr, "\r%s: %d%%", caption_.c_str(), percent);
    }
    void closeProgress() override {
        if (tty_) std::fprintf(stderr, "\n");
    }
    // A password given on the command line is returned once and then dropped. After that, a prompt
    // is shown only when both standard input and standard error are terminals. Echo is switched
    // off through termios for the read and restored afterwards, whether or not a line arrived. End
    // of input yields nullopt.
    std::optional<std::string> askPassword() override {
        if (password_) {
            auto p = password_;
            password_.reset(); // a wrong one is not offered twice
            return p;
        }
        if (!isTerminal(stdin) || !isTerminal(stderr)) {
            std::fprintf(stderr, "the radio has a programming password; give it with --password\n");
            return std::nullopt;
        }
        // The leading newline moves the prompt off a progress line that may still be open.
        std::fprintf(stderr, "%sPassword: ", caption_.empty() ? "" : "\n");
#ifndef _WIN32
        termios old{};
        ::tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
#endif
        std::string line;
        bool got = static_cast<bool>(std::getline(std::cin, line));
#ifndef _WIN32
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
#endif
        std::fprintf(stderr, "\n");
        if (!got) return std::nullopt;
        return line;
    }
    void portAdopted(int port) override {
        std::fprintf(stderr, "link settings found on %s\n", port_.portName(port).c_str());
    }
    // Records the outcome and ends the event loop that Session::run entered; the port number is
    // ignored.
    void transferEnded(int, bool success) override {
        success_ = success;
        QCoreApplication::exit(0);
    }
    bool success() const {
        return success_;
    }

  private:
    // An open progress line on a terminal is broken first, so the message does not run on after
    // the percentage.
    void print(const std::string& text) {
        if (tty_ && !caption_.empty()) std::fprintf(stderr, "\n");
        std::fprintf(stderr, "%s\n", withNewlines(text).c_str());
    }
    // The port by name, the system's reason and what the user can do about it.
    void explainOpenFailure(const LinkQuestion& q) {
        std::string line = q.port;
        if (!q.reason.empty()) line += ": " + q.reason;
        std::fprintf(stderr, "%s\n", line.c_str());
        // The advice is printed only when the message text does not already contain it, so it is
        // never shown twice.
        if (!q.advice.empty() && q.message.text.find(q.advice) == std::string::npos)
            std::fprintf(stderr, "%s\n", withNewlines(q.advice).c_str());
    }

    QtSerialPort& port_;
    bool yes_;
    // The number of Retry questions still answered with Retry; at zero the answer becomes Cancel.
    int retriesLeft_ = 3;
    std::optional<std::string> password_;
    std::string caption_;
    // Decided once, when the object is built.
    bool tty_ = isTerminal(stderr);
    bool success_ = false;
};

// Accepts one to three decimal digits, such as "7" or "128"; "1234" fails and is then treated as a
// device path.
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 3 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A port as given on the command line: a number (or COMn) from the ports list, or a device.
struct NamedPort {
    std::string given;
    int number = 0;     // 0 for a device path
    std::string device; // the device path, for a device given directly
};

// A "COM" or "com" prefix is stripped only when something follows it, so "COM3" becomes port 3. A
// mixed case such as "Com3" is not stripped and is looked up as a path instead. Text that is
// neither a number nor an existing path prints a message and yields nullopt.
std::optional<NamedPort> parseNamedPort(const std::string& portText) {
    std::string n = portText;
    if (n.size() > 3 && (n.compare(0, 3, "COM") == 0 || n.compare(0, 3, "com") == 0))
        n = n.substr(3);
    if (allDigits(n)) return NamedPort{portText, std::stoi(n), {}};
    std::error_code ec;
    if (!std::filesystem::exists(portText, ec)) {
        std::fprintf(stderr, "vuvaruv-cli: no such port or device: %s\n", portText.c_str());
        return std::nullopt;
    }
    return NamedPort{portText, 0, portText};
}

// A transfer from start to end on a Qt event loop.
struct Session {
    Cli& cli;
    int argc = 1;
    char name[12] = "vuvaruv-cli";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    QtSerialPort port;
    QtLinkTimers timers;
    CliLinkUi ui;
    LinkEngine engine{cli.ctx, port, timers, ui};

    Session(Cli& c, bool yes, std::optional<std::string> password)
        : cli(c), ui(port, yes, std::move(password)) {}
    // PORT is a number (or COMn) from the ports list, or a device path.
    bool usePort(const std::string& portText) {
        std::optional<NamedPort> named = parseNamedPort(portText);
        if (!named) return false;
        // A numbered port goes into install.comPort for the engine to look up.
        if (named->number != 0) {
            cli.ctx.install.comPort = named->number;
            return true;
        }
        // A device path is registered as the fixed device of port 1, and the engine's
        // setStoreSettings is switched off for it.
        port.setFixedDevice(QString::fromStdString(named->device), 1);
        cli.ctx.install.comPort = 1;
        engine.setStoreSettings(false);
        return true;
    }
    // Runs the started transfer to its end.
    bool run() {
        // Blocks until CliLinkUi::transferEnded ends the loop, then reports the outcome it
        // recorded.
        QCoreApplication::exec();
        return ui.success();
    }
    int notStarted(const char* what) { return fail(std::string(what) + " did not start"); }
};

// The document to every port at once: one line per port (port, device, result), in the
// order given. Non-zero when any radio was not written.
int writeGroup(Cli& cli, const std::vector<NamedPort>& namedPorts, GroupPolicy policy,
               const std::filesystem::path& backupFolder) {
    // As in Session, argc and argv are declared before the application that refers to them.
    int argc = 1;
    char name[] = "vuvaruv-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    std::vector<int> numbers;
    for (const NamedPort& named : namedPorts)
        numbers.push_back(named.number == 0 ? 1 : named.number);
    // The factory indexes namedPorts by radio position and captures it by reference, so the vector
    // must outlive the group; its second argument is unused.
    GroupWrite::Wiring wiring{[&namedPorts](std::size_t i, int) {
                                  auto port = std::make_unique<QtSerialPort>();
                                  if (namedPorts[i].number == 0)
                                      port->setFixedDevice(
                                          QString::fromStdString(namedPorts[i].device));
                                  return port;
                              },
                              [](std::size_t) { return std::make_unique<QtLinkTimers>(); }};
    GroupWrite group(cli.ctx, numbers, std::move(policy), std::move(wiring));
    group.finished = [] { QCoreApplication::exit(0); };
    // Each radio written is kept as a backup of its own, as a single write keeps one.
    group.radioWritten = [&backupFolder](const RadioResult&, const AppContext& written) {
        keepBackup(backupFolder, BackupKind::Write, written);
    };
    // When the group refuses to start, documentProblem explains what is wrong with the document.
    if (!group.start()) return fail(withNewlines(GroupWrite::documentProblem(cli.ctx)));
    // The loop is entered only while the group is busy, because finished is what ends it.
    if (group.busy()) QCoreApplication::exec();
    const int lang = cli.ctx.languageIndex;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const RadioResult& r = group.result(i);
        std::string port =
            namedPorts[i].number == 0 ? namedPorts[i].given : "COM" + std::to_string(r.port);
        std::string device = r.device.empty() ? "-" : r.device;
        std::string result = outcomeText(r.outcome, lang);
        if (!r.detail.empty()) result += ": " + r.detail;
        std::printf("%s\t%s\t%s\n", port.c_str(), device.c_str(), result.c_str());
    }
    std::fflush(stdout);
    // The exit status is 0 only when every radio was written.
    const std::size_t failed = group.failures();
    if (failed == 0) return 0;
    return fail(std::to_string(failed) + " of " + std::to_string(group.size()) +
                " radios not written");
}
} // namespace

int cmdRead(Cli& cli) {
    const char* use = "read --port PORT OUT.dat [--password TEXT] [--yes]";
    bool bad = false;
    auto portText = takeOption(cli.args, "--port", bad);
    auto password = takeOption(cli.args, "--password", bad);
    bool yes = takeFlag(cli.args, "--yes");
    auto backups = takeBackupFolder(cli.args, bad);
    if (bad || !portText || cli.args.size() != 1) return usageError(use);
    std::string out = cli.args[0];
    resetToDefaults(cli.ctx);
    // Built only after the reset, because the engine works on cli.ctx by reference.
    Session s(cli, yes, password);
    if (!s.usePort(*portText)) return 2;
    if (!s.engine.startRead()) return s.notStarted("read");
    if (!s.run()) return fail("read from radio failed; " + out + " not written");
    keepBackup(backupFolderOr(backups), BackupKind::Read, cli.ctx);
    if (!writeDocument(cli.ctx, out)) return fail("could not write " + out);
    // The radio's capability byte raised feature flags; the window keeps them the same way.
    if (!writeFeatureFlags(cli.ctx.paths, cli.ctx.flags))
        std::fprintf(stderr, "vuvaruv-cli: could not store the feature flags\n");
    return 0;
}

// takeOption is repeated until it finds no more --port options, which gathers every one. Several
// ports take the group path; a single port runs one Session like read. Two texts naming the same
// port are refused, so "COM3" and "3" together fail.
int cmdWrite(Cli& cli) {
    const char* use = "write --port PORT [--port PORT ...] FILE.dat [--password TEXT] [--yes]";
    bool bad = false;
    std::vector<std::string> portTexts;
    while (auto p = takeOption(cli.args, "--port", bad))
        portTexts.push_back(*p);
    auto password = takeOption(cli.args, "--password", bad);
    bool yes = takeFlag(cli.args, "--yes");
    auto backups = takeBackupFolder(cli.args, bad);
    if (bad || portTexts.empty() || cli.args.size() != 1) return usageError(use);
    std::string in = cli.args[0];
    std::error_code ec;
    if (!std::filesystem::exists(in, ec)) return fail("no such file: " + in);
    resetToDefaults(cli.ctx);
    if (!openDocument(cli.ctx, in)) return fail("could not open " + in);
    if (portTexts.size() > 1) {
        std::vector<NamedPort> namedPorts;
        std::set<std::string> seen;
        for (const std::string& text : portTexts) {
            std::optional<NamedPort> named = parseNamedPort(text);
            if (!named) return 2;
            // The duplicate key is the port number for numbered ports and the device path
            // otherwise.
            const std::string key = named->number ? std::to_string(named->number) : named->device;
            if (!seen.insert(key).second) return fail("port given twice: " + text);
            namedPorts.push_back(*named);
        }
        // A single write would ask three times before giving up on a silent radio.
        return writeGroup(cli, namedPorts, {password.value_or(""), yes, 3},
                          backupFolderOr(backups));
    }
    Session s(cli, yes, password);
    if (!s.usePort(portTexts.front())) return 2;
    if (!s.engine.startWrite()) return s.notStarted("write");
    if (!s.run()) return fail("write to radio failed");
    keepBackup(backupFolderOr(backups), BackupKind::Write, cli.ctx);
    return 0;
}

// Runs with neither --yes nor a password, so a BandDiffers question is cancelled and a password
// request fails.
int cmdInfo(Cli& cli) {
    const char* use = "info --port PORT";
    bool bad = false;
    auto portText = takeOption(cli.args, "--port", bad);
    auto backups = takeBackupFolder(cli.args, bad);
    if (bad || !portText || !cli.args.empty()) return usageError(use);
    resetToDefaults(cli.ctx);
    Session s(cli, false, std::nullopt);
    if (!s.usePort(*portText)) return 2;
    if (!s.engine.startEmbeddedInfoRead()) return s.notStarted("info");
    if (!s.run()) return fail("reading the radio information failed");
    keepBackup(backupFolderOr(backups), BackupKind::Info, cli.ctx);
    const EmbeddedInfo& e = cli.ctx.embeddedInfo;
    // A band code outside 0 to 2 is shown as band 0, which keeps the kBands index in range.
    int band = e.BandCode >= 0 && e.BandCode <= 2 ? e.BandCode : 0;
    // clang-format off
    const std::pair<const char*, std::string> rows[] = {
        {"Radio Type",       cli.ctx.model.modelName},
        {"Frequency",        kBands[static_cast<std::size_t>(band)].text},
        {"Area Code",        shownStoredText(e.AreaCode)},
        {"Serial Number",    shownStoredText(e.SerialNumber.raw())},
        {"Production Date",  shownStoredText(e.ProductionDate.raw())},
        {"Maintained Date",  shownStoredText(e.MaintenanceDate.raw())},
        {"Maintained",       shownStoredText(e.MaintenanceReason.raw())},
        {"Version",          shownStoredText(e.FirmwareVersion)},
        {"Manufacture Code", shownStoredText(e.ProductionBatch.raw())},
        {"User Code",        shownStoredText(e.UserCode.raw())},
        {"Dealer Code",      shownStoredText(e.DealerCode.raw())},
        {"Stock Date",       shownStoredText(e.StockDate.raw())},
        {"Sell Date",        shownStoredText(e.SellDate.raw())},
        {"Seller",           shownStoredText(e.Seller.raw())},
    };
    // clang-format on
    for (const auto& [label, value] : rows)
        std::printf("%-17s %s\n", label, value.c_str());
    return 0;
}

// The application object is built before the port, as it is in Session; each listed line is COM
// number, device and details separated by tabs.
int cmdPorts(Cli& cli) {
    if (!cli.args.empty()) return usageError("ports");
    int argc = 1;
    char name[] = "vuvaruv-cli";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QtSerialPort port;
    // Number, device node, then what the adapter is, so that a cable can be told from a
    // built-in port.
    for (const PortDescription& p : port.describePorts())
        std::printf("COM%d\t%s\t%s\n", p.number, p.device.c_str(), portDetailsText(p).c_str());
    return 0;
}

} // namespace vuvaruv::cli

#else // built without Qt: no serial port

namespace vuvaruv::cli {
// In a build without Qt, each of the four link commands fails with this message.
static int noSerial() {
    return fail("this build has no serial port support");
}
int cmdRead(Cli&) {
    return noSerial();
}
int cmdWrite(Cli&) {
    return noSerial();
}
int cmdInfo(Cli&) {
    return noSerial();
}
int cmdPorts(Cli&) {
    return noSerial();
}
} // namespace vuvaruv::cli

#endif
