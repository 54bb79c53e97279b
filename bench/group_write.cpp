// bench-libs: vuvaruv_link_qt vuvaruv_files
// One document written to eight vuvaruv-radio pacing themselves at 9600 baud on eight
// pseudo-terminals at once, against the same write to one of them. The engines share one
// event loop; the ratio of the medians shows what a radio costs the others.
#include "link/group_write.h"
#include "files/data_file.h"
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

constexpr std::size_t kGroupSize = 8;

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string program = std::string(VUVARUV_PROGRAM_DIR) + "/vuvaruv-radio";
    std::vector<RadioProcess> radios;
    // Each startRadio waits until its radio prints the device it listens on; an empty device means
    // that radio did not start, and the benchmark ends with status 1.
    for (std::size_t i = 0; i < kGroupSize; ++i) {
        radios.push_back(startRadio(program));
        if (radios.back().device.empty()) {
            std::fprintf(stderr, "bench_group_write: %s did not start\n", program.c_str());
            return 1;
        }
    }

    QCoreApplication app(argc, argv);
    AppContext ctx;
    resetToDefaults(ctx);
    appendChannel(ctx.doc.working, 1, "44000000", "44000000");

    // Wall seconds for a group of the first `size` radios; 0 when one of them failed.
    auto measure = [&](std::size_t size) -> double {
        // Group member i is given port number i + 1, so a group of eight uses the numbers 1 to 8.
        std::vector<int> ports;
        for (std::size_t i = 0; i < size; ++i)
            ports.push_back(static_cast<int>(i) + 1);
        // The first callback gives member i a serial port fixed to radio i's pseudo-terminal under
        // its port number; the second gives each member timers of its own.
        GroupWrite::Wiring wiring{[&](std::size_t i, int number) {
                                      auto port = std::make_unique<QtSerialPort>();
                                      port->setFixedDevice(QString::fromStdString(radios[i].device),
                                                           number);
                                      return port;
                                  },
                                  [](std::size_t) { return std::make_unique<QtLinkTimers>(); }};
        GroupWrite group(ctx, ports, {}, std::move(wiring));
        // The group's finished callback ends the event loop entered below, so exec returns when
        // the group is done.
        group.finished = [] { QCoreApplication::exit(0); };
        auto t0 = std::chrono::steady_clock::now();
        // A group that does not start returns 0, the same mark as a failed write.
        if (!group.start()) return 0;
        // The event loop runs only while the group reports itself busy.
        if (group.busy()) QCoreApplication::exec();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // When any member failed, the outcome of every member is printed and the run counts as
        // failed.
        if (group.failures() != 0) {
            for (std::size_t i = 0; i < size; ++i)
                std::fprintf(stderr, "%s: %s\n", radios[i].device.c_str(),
                             outcomeText(group.result(i).outcome, 1).c_str());
            return 0;
        }
        return wall;
    };

    std::printf("%-7s %4s %10s\n", "radios", "run", "wall s");
    int status = 0;
    std::vector<double> medians;
    // The single radio is measured first and then the full group, each with its own list of
    // samples.
    for (std::size_t size : {std::size_t{1}, kGroupSize}) {
        std::vector<double> walls;
        for (int r = 0; r < runs; ++r) {
            double wall = measure(size);
            // A failed run sets the exit status to 1 but leaves the other runs of that size to go
            // on.
            if (wall == 0) {
                status = 1;
                continue;
            }
            std::printf("%-7zu %4d %10.3f\n", size, r + 1, wall);
            std::fflush(stdout);
            walls.push_back(wall);
        }
        // When no run of a size succeeded, the larger group is not tried and no ratio is printed.
        if (walls.empty()) break;
        medians.push_back(median(walls));
        std::printf("%-7zu %4s %10.3f  (median of %zu)\n", size, "med", medians.back(),
                    walls.size());
    }
    // For example, medians of 2.00 s for one radio and 2.10 s for eight give a ratio of 1.05,
    // inside the 1.10 target.
    if (medians.size() == 2)
        std::printf("ratio %zu radios / 1 radio: %.4f  (target <= 1.10)\n", kGroupSize,
                    medians[1] / medians[0]);
    // Every radio started above is stopped and waited for before the benchmark returns.
    for (const RadioProcess& radio : radios)
        stopRadio(radio);
    return status;
}
