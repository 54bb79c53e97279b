// vuvaruv-radio: serves a VirtualRadio on a pseudo-terminal, so that the program and
// vuvaruv-cli can read and write it as they would a radio on a serial cable.
#include "link/port_registry.h"
#include "link/protocol.h"
#include "link/virtual_radio.h"
#include "shell/file_io.h"
#include "vuvaruv_version.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace vuvaruv;
using namespace vuvaruv::link;

namespace {

// Set by the signal handler and polled by the serve loop and by sleepUntil. SIGINT, SIGTERM or
// SIGHUP then end the program through its normal exit path: final image save, port unregistration
// and closing the descriptors.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

const char* kUsage =
    "usage: vuvaruv-radio [options]\n"
    "  --image FILE       the radio's 4096-byte memory (loaded, and saved after each write)\n"
    "  --register [N]     publish the radio as port N (default: the lowest free number)\n"
    "  --pace             take as long as 9600 baud takes, both directions\n"
    "  --model CODE       model code of the identity reply (default Z7350)\n"
    "  --band N           band code 0, 1 or 2 (default 2)\n"
    "  --password TEXT    programming password (up to 4 characters)\n"
    "  --fault KIND:N     at the N-th block frame: silent, wrong-address, junk, hangup\n"
    "  --no-end-ack       do not acknowledge the end frame\n"
    "  --verbose          log frames on stderr\n"
    "  --stats            on exit, print how long the other side took to answer, and how\n"
    "                     late the paced answers went out\n"
    "  --version          print the version and exit\n";

// 10 bits per byte at 9600 baud.
constexpr int64_t kByteNanos = 10LL * 1'000'000'000 / 9600;

// Reads the monotonic clock in nanoseconds, unaffected by changes to the wall clock; every pacing
// deadline uses this scale.
int64_t nowNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// A UART sends on time; a sleeping process wakes late. Ask to wake early by about as late
// as the last wake-ups were, then wait the rest out awake.
int64_t wakeLatency = 100'000;
// Sleeps to wakeLatency + 30 us before t, then spins for the rest. With the starting 100 us, a
// deadline t is slept toward until t - 130 us. A deadline already that close skips the sleep and
// only spins.
void sleepUntil(int64_t t) {
    int64_t wake = t - wakeLatency - 30'000;
    if (wake > nowNanos()) {
        timespec ts{static_cast<time_t>(wake / 1'000'000'000),
                    static_cast<long>(wake % 1'000'000'000)};
        // clock_nanosleep returns the error number itself. After an interrupting signal the
        // absolute sleep resumes toward the same deadline, unless that signal asked to stop.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR &&
               !stopRequested) {
        }
        // Late wake-ups are clipped at 2 ms before averaging, so one long stall does not swamp the
        // estimate.
        int64_t late = std::max<int64_t>(0, nowNanos() - wake);
        // A moving average giving the newest wake-up a weight of 1/8: from 100 us, a wake-up 200
        // us late gives (700 + 200) / 8 = 112.5 us.
        wakeLatency = (wakeLatency * 7 + std::min<int64_t>(late, 2'000'000)) / 8;
    }
    // Busy-waits the final stretch, where sleeping could overshoot the deadline.
    while (nowNanos() < t && !stopRequested) {
    }
}

// Parses KIND:N into a fault at the N-th block frame. A missing colon, an N below 1 (atoi gives 0
// for non-digits) or an unknown kind returns false and leaves out unchanged.
bool parseFault(const std::string& faultText, RadioFault& out) {
    auto colon = faultText.find(':');
    if (colon == std::string::npos) return false;
    std::string kind = faultText.substr(0, colon);
    int at = std::atoi(faultText.c_str() + colon + 1);
    if (at < 1) return false;
    // clang-format off
    const std::pair<const char*, RadioFaultKind> kinds[] = {
        {"silent", RadioFaultKind::Silent}, {"wrong-address", RadioFaultKind::WrongAddress},
        {"junk", RadioFaultKind::Junk},     {"hangup", RadioFaultKind::HangUp},
    };
    // clang-format on
    for (const auto& [name, k] : kinds) {
        if (kind == name) {
            out = {k, at};
            return true;
        }
    }
    return false;
}

// An empty path means no --image was given; nothing is saved and that counts as success. A failed
// write is reported on stderr.
bool saveImage(const std::string& path, const MemoryImage& image) {
    if (path.empty()) return true;
    if (writeFileAtomically(path, image)) return true;
    std::fprintf(stderr, "vuvaruv-radio: could not save %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    VirtualRadio radio;
    std::string imagePath;
    bool registerPort = false;
    int registerNumber = 0;
    bool pace = false;
    bool verbose = false;
    bool stats = false;
    std::string password;
    bool havePassword = false;

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as this option's value, and exits with status 2 when the option
        // is the last argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vuvaruv-radio: %s needs a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--image") {
            imagePath = value();
        } else if (a == "--register") {
            registerPort = true;
            // The number is optional and is taken only when the next argument does not start with
            // '-'. Otherwise registerNumber stays 0, the usage's default case.
            if (i + 1 < argc && argv[i + 1][0] != '-') registerNumber = std::atoi(argv[++i]);
        } else if (a == "--pace") {
            pace = true;
        } else if (a == "--model") {
            radio.modelCode = value();
        } else if (a == "--band") {
            radio.bandCode = static_cast<uint8_t>(std::atoi(value().c_str()));
        } else if (a == "--password") {
            password = value();
            havePassword = true;
        } else if (a == "--fault") {
            RadioFault f;
            if (!parseFault(value(), f)) {
                std::fprintf(stderr, "vuvaruv-radio: bad fault\n%s", kUsage);
                return 2;
            }
            radio.faults.push_back(f);
        } else if (a == "--no-end-ack") {
            radio.ackEndFrame = false;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--version") {
            std::printf("vuvaruv-radio %s\n", kVersionText);
            return 0;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "vuvaruv-radio: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        }
    }

    // Starts from the default image. An --image file that cannot be read keeps that default, and
    // the first save writes it out.
    radio.image = defaultRadioImage();
    if (!imagePath.empty()) {
        if (auto bytes = readFileBytes(imagePath)) {
            // A file of any other size is refused rather than partly copied.
            if (bytes->size() != kImageSize) {
                std::fprintf(stderr, "vuvaruv-radio: %s is not a 4096-byte image\n",
                             imagePath.c_str());
                return 1;
            }
            std::copy(bytes->begin(), bytes->end(), radio.image.begin());
        }
    }
    if (havePassword) radio.setPassword(password);

    // This program reads and writes the master side; clients open the slave device named by
    // ptsname.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("vuvaruv-radio: pseudo-terminal");
        return 1;
    }
    std::string device = ptsname(master);
    // Holding the other side open keeps the line up while the program closes and reopens it.
    int slave = open(device.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        std::perror("vuvaruv-radio: open");
        return 1;
    }
    termios raw{};
    tcgetattr(slave, &raw);
    // Raw mode on the slave side turns off echo, line editing and CR/LF translation, so frame
    // bytes pass through unchanged.
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);

    int number = 0;
    PortRegistry registry(PortRegistry::defaultFolder());
    if (registerPort) {
        number = registry.registerDevice(device, registerNumber);
        // registerDevice gives 0 when no number could be registered.
        if (!number) {
            std::fprintf(stderr, "vuvaruv-radio: could not register a port number in %s\n",
                         registry.folder().c_str());
            return 1;
        }
    }
    // The device path, and the COM name when registered, are printed and flushed at once, so a
    // process reading stdout can connect.
    std::printf("%s\n", device.c_str());
    if (number) std::printf("COM%d\n", number);
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

#ifdef __linux__
    // Timer slack of 1 ns lets paced sleeps wake close to the requested time.
    if (pace) prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
#endif
    // inFree and outFree are the times at which the simulated line finishes receiving and sending;
    // 0 means the line has been free all along.
    int64_t inFree = 0, outFree = 0;
    int64_t lastAnswerSent = 0, turnaroundSum = 0, lateSum = 0;
    int64_t turnarounds = 0, answers = 0;
    int savedWrites = 0;
    int savedEnds = 0;
    uint8_t buffer[4096];
    while (!stopRequested) {
        pollfd p{master, POLLIN, 0};
        // The 200 ms timeout lets a stop request be noticed even when no data arrives.
        int r = poll(&p, 1, 200);
        if (r < 0 && errno != EINTR) break;
        if (r <= 0 || !(p.revents & POLLIN)) continue;
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) continue;
        int64_t arrived = nowNanos();
        // Turnaround runs from the end of the last answer to the next arrival, which is the other
        // side's response time; it is counted once per answer.
        if (lastAnswerSent) {
            turnaroundSum += arrived - lastAnswerSent;
            ++turnarounds;
            lastAnswerSent = 0;
        }
        std::vector<uint8_t> answer =
            radio.receive(std::span<const uint8_t>(buffer, static_cast<std::size_t>(n)));
        if (verbose) std::fprintf(stderr, "in %zd, out %zu\n", n, answer.size());
        if (pace) {
            // The last byte of what came in arrived this long after the line was free.
            int64_t inEnd = std::max(arrived, inFree) + n * kByteNanos;
            inFree = inEnd;
            if (!answer.empty()) {
                // The answer starts no earlier than the input ended and no earlier than the
                // previous answer finished sending. Its last byte is due answer.size() byte times
                // after that.
                int64_t outEnd =
                    std::max(inEnd, outFree) + static_cast<int64_t>(answer.size()) * kByteNanos;
                outFree = outEnd;
                // The whole answer is held until its last byte would have left the line, then
                // written at once.
                sleepUntil(outEnd);
                // Lateness past that moment adds to the mean reported by --stats.
                lateSum += nowNanos() - outEnd;
                ++answers;
            }
        }
        std::size_t done = 0;
        // Loops until every byte is written: EINTR or EAGAIN retries, and any other error drops
        // the rest of this answer.
        while (done < answer.size()) {
            ssize_t w = write(master, answer.data() + done, answer.size() - done);
            if (w < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                break;
            }
            done += static_cast<std::size_t>(w);
        }
        if (!answer.empty()) lastAnswerSent = nowNanos();
        // Saves only when a new end frame was seen and writes arrived since the last save. Reads
        // never touch the file, and a session's writes reach disk together.
        if (radio.endFrames != savedEnds) {
            savedEnds = radio.endFrames;
            if (static_cast<int>(radio.writtenAddresses.size()) != savedWrites) {
                savedWrites = static_cast<int>(radio.writtenAddresses.size());
                saveImage(imagePath, radio.image);
            }
        }
    }
    // Writes received after the last end frame are saved on the way out.
    if (static_cast<int>(radio.writtenAddresses.size()) != savedWrites)
        saveImage(imagePath, radio.image);
    // Means are in microseconds, and each is 0 when nothing was counted, so no division by zero
    // happens.
    if (stats)
        std::fprintf(
            stderr, "vuvaruv-radio: %lld answers, mean turnaround %.1f us, mean lateness %.1f us\n",
            static_cast<long long>(answers), turnarounds ? turnaroundSum / 1e3 / turnarounds : 0.0,
            answers ? lateSum / 1e3 / answers : 0.0);
    // Releases the registered port number so other radios can take it.
    if (number) registry.unregisterNumber(number);
    close(slave);
    close(master);
    return 0;
}
