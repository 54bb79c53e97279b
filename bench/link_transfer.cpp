// bench-libs: vuvaruv_link_qt vuvaruv_files
// Read and write against vuvaruv-radio pacing itself at 9600 baud on a pseudo-terminal:
// wall time against pure wire time (every byte on the wire at 960 bytes per second).
// The engine answers each reply as soon as its last byte is in, so the ratio shows what
// the program adds to the wire.
#include "files/data_file.h"
#include "link/link_engine.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/qt_timers.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace vuvaruv;
using namespace vuvaruv::link;

namespace {

class EndUi : public LinkUi {
  public:
    void transferEnded(int, bool ok) override {
        success = ok;
        QCoreApplication::exit(0);
    }
    bool success = false;
};

struct Figures {
    double wall = 0, wire = 0;
    double ratio() const { return wall / wire; }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string radioProgram = std::string(VUVARUV_PROGRAM_DIR) + "/vuvaruv-radio";

    int fds[2];
    if (pipe(fds) != 0) return 1;
    pid_t radio = fork();
    if (radio == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(radioProgram.c_str(), radioProgram.c_str(), "--pace", "--stats",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char line[256] = {};
    FILE* out = fdopen(fds[0], "r");
    if (!fgets(line, sizeof line, out)) {
        std::fprintf(stderr, "bench_link_transfer: %s did not start\n", radioProgram.c_str());
        return 1;
    }
    std::string device(line, strcspn(line, "\n"));

    QCoreApplication app(argc, argv);
    AppContext ctx;
    resetToDefaults(ctx);
    ChannelEntry& e = ctx.doc.working.channels[0];
    e.number = 1;
    e.entryFlag = 1;
    e.rxFrequency = "44000000";
    e.txFrequency = "44000000";
    ctx.doc.working.channelCount = 1;
    ctx.install = {false, 1, 0, 1};
    QtSerialPort port;
    port.setFixedDevice(QString::fromStdString(device), 1);
    QtLinkTimers timers;
    EndUi ui;
    LinkEngine engine(ctx, port, timers, ui);
    engine.setStoreSettings(false);

    auto measure = [&](bool write) -> Figures {
        std::size_t before = port.bytesWritten + port.bytesRead;
        auto t0 = std::chrono::steady_clock::now();
        bool started = write ? engine.startWrite() : engine.startRead();
        if (!started) return {};
        QCoreApplication::exec();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::size_t bytes = port.bytesWritten + port.bytesRead - before;
        if (!ui.success) std::fprintf(stderr, "transfer failed\n");
        return {wall, static_cast<double>(bytes) / 960.0};
    };

    std::printf("%-6s %4s %10s %10s %8s\n", "", "run", "wall s", "wire s", "ratio");
    int status = 0;
    for (bool write : {false, true}) {
        std::vector<double> walls, wires, ratios;
        for (int r = 0; r < runs; ++r) {
            Figures f = measure(write);
            if (f.wire == 0) {
                status = 1;
                continue;
            }
            std::printf("%-6s %4d %10.3f %10.3f %8.4f\n", write ? "write" : "read", r + 1, f.wall,
                        f.wire, f.ratio());
            std::fflush(stdout);
            walls.push_back(f.wall);
            wires.push_back(f.wire);
            ratios.push_back(f.ratio());
        }
        if (!ratios.empty())
            std::printf("%-6s %4s %10.3f %10.3f %8.4f  (medians of %zu; target ratio <= 1.02)\n",
                        write ? "write" : "read", "med", median(walls), median(wires),
                        median(ratios), ratios.size());
    }
    kill(radio, SIGTERM);
    waitpid(radio, nullptr, 0);
    return status;
}
