// vuvaruv: the programming window for the VO8105 radio.
#include "app/editor_window_factories.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "app/startup.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/qt_timers.h"
#include "vuvaruv_version.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <thread>

using namespace vuvaruv;

namespace {

const char* kUsage = "usage: vuvaruv [FILE.dat]\n"
                     "  FILE.dat     open this document at start\n"
                     "  --version    print the version and exit\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts, so that they need no display.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("vuvaruv %s\n", kVersionText);
            return 0;
        }
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    QApplication app(argc, argv);
    // Reading the system's fonts is the longest single step before the window can show; it
    // runs beside the building of the window, which needs the fonts only at its status bar.
    std::thread fontWarmUp([] { QFontDatabase::families(); });
    QApplication::setApplicationName(QStringLiteral("Vuvaruv"));
    QApplication::setOrganizationName(QStringLiteral("Vuvaruv"));
    useDotDecimalSeparator();

    AppContext ctx;
    ctx.paths = ProgramPaths::forExecutable(argv[0]);
    QtMessages messages(ctx, nullptr);
    ctx.messages = &messages;

    link::QtSerialPort port;
    link::QtLinkTimers timers;
    startUpBeforeWindow(ctx, QLocale::system());

    QSettings placement(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vuvaruv"),
                        QStringLiteral("Vuvaruv"));
    FrameServices services;
    services.placementStore = &placement;
    services.port = &port;
    services.linkTimers = &timers;
    services.groupWiring = {[](std::size_t, int) { return std::make_unique<link::QtSerialPort>(); },
                            [](std::size_t) { return std::make_unique<link::QtLinkTimers>(); }};
    services.windowFactories = editorWindowFactories();
    services.programStart = true;
    // The same folder the command-line tool keeps its backups in and lists them from.
    services.backupFolder = userBackupFolder();
    MainWindow frame(ctx, services);
    QtMessages frameMessages(ctx, &frame);
    ctx.messages = &frameMessages;
    frame.loadWindow();
    frame.show();
    fontWarmUp.join();
    // The start-up benchmark runs the program until its window is up, then stops it.
    if (qEnvironmentVariableIsSet("VUVARUV_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &frame, [&app] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            app.quit();
        });
    // The port check waits until the window is up; the status bar then shows its outcome.
    QTimer::singleShot(0, &frame, [&ctx, &port, &frame] {
        checkStoredPort(ctx, &port);
        frame.storedPortChecked();
    });
    // A document given at start (the file manager passes the document opened with the
    // program): opened as Open does, once the window is up.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        QTimer::singleShot(0, &frame,
                           [&frame, path = arguments.at(1)] { frame.openDocumentAt(path); });
    int rc = app.exec();
    ctx.messages = &messages;
    return rc;
}
