// bench-libs: vuvaruv_link_qt vuvaruv_files
// Read and write against vuvaruv-radio pacing itself at 9600 baud on a pseudo-terminal:
// wall time against pure wire time (every byte on the wire at 960 bytes per second).
// The engine answers each reply as soon as its last byte is in, so the ratio shows what
// the program adds to the wire.
#include "files/data_file.h"
#include "link/link_engine.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/qt_timers.h"
#include "median.h"
#include "radio_process.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vuvaruv;
using namespace vuvaruv::link;

namespace {

// Ends the event loop entered by measure when a transfer ends, and keeps whether it succeeded.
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
    // For example, a wall time of 5.10 s against 5.00 s of wire time gives 1.02, the target for
    // both read and write.
    double ratio() const { return wall / wire; }
};

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string radioProgram = std::string(VUVARUV_PROGRAM_DIR) + "/vuvaruv-radio";

    // The radio is started once, and every read and write run goes against the same process.
    const RadioProcess radio = startRadio(radioProgram, "--stats");
    if (radio.device.empty()) {
        std::fprintf(stderr, "bench_link_transfer: %s did not start\n", radioProgram.c_str());
        return 1;
    }
    const std::string& device = radio.device;

    QCoreApplication app(argc, argv);
    AppContext ctx;
    resetToDefaults(ctx);
    appendChannel(ctx.doc.working, 1, "44000000", "44000000");
    ctx.install = {false, 1, 0, 1};
    QtSerialPort port;
    // The port is fixed to the radio's pseudo-terminal under port number 1.
    port.setFixedDevice(QString::fromStdString(device), 1);
    QtLinkTimers timers;
    EndUi ui;
    LinkEngine engine(ctx, port, timers, ui);
    engine.setStoreSettings(false);

    auto measure = [&](bool write) -> Figures {
        // The port's byte counters grow across runs, so the bytes before the run are subtracted to
        // give this transfer's own count.
        std::size_t before = port.bytesWritten + port.bytesRead;
        auto t0 = std::chrono::steady_clock::now();
        bool started = write ? engine.startWrite() : engine.startRead();
        // A transfer that does not start returns zero wire time, which the loop below counts as a
        // failure.
        if (!started) return {};
        QCoreApplication::exec();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::size_t bytes = port.bytesWritten + port.bytesRead - before;
        // A transfer that failed is reported here, but its figures are still returned and counted.
        if (!ui.success) std::fprintf(stderr, "transfer failed\n");
        // 960 bytes a second is 9600 baud at ten bits a byte, so for example 4800 bytes give 5.0 s
        // of wire time.
        return {wall, static_cast<double>(bytes) / 960.0};
    };

    std::printf("%-6s %4s %10s %10s %8s\n", "", "run", "wall s", "wire s", "ratio");
    int status = 0;
    // All read runs come first and then all write runs, with the same engine and port.
    for (bool write : {false, true}) {
        std::vector<double> walls, wires, ratios;
        for (int r = 0; r < runs; ++r) {
            Figures f = measure(write);
            // Zero wire time marks a run that did not start; it sets the exit status to 1 and is
            // left out of the medians.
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
        // Medians are printed only for a direction in which at least one run succeeded.
        if (!ratios.empty())
            std::printf("%-6s %4s %10.3f %10.3f %8.4f  (medians of %zu; target ratio <= 1.02)\n",
                        write ? "write" : "read", "med", median(walls), median(wires),
                        median(ratios), ratios.size());
    }
    stopRadio(radio);
    return status;
}
