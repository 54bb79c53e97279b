// vuvaruv: the programming window for the VO8105 radio.
#include "app/editor_window_factories.h"
#include "app/icons.h"
#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "app/startup.h"
#include "link/qt/qt_serial_port.h"
#include "link/qt/qt_timers.h"
#include "vuvaruv_version.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

using namespace vuvaruv;

namespace {

const char* kUsage = "usage: vuvaruv [FILE.dat]\n"
                     "  FILE.dat     open this document at start\n"
                     "  --version    print the version and exit\n";

// Reads the system's font configuration, where the font configuration library is part of the
// process. This needs no application object.
void readFontConfiguration() {
#if defined(__unix__) && !defined(__APPLE__)
    using FcInitFunction = int (*)();
    if (auto fcInit = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"))) fcInit();
#endif
}

// What waits until the window has appeared: runs once the window's first paint is done (its
// children paint right after it, in the same pass), or after kLatestMs should no paint come,
// as for a window started minimised.
class AfterFirstPaint final : public QObject {
  public:
    AfterFirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
        QTimer::singleShot(kLatestMs, this, [this] { run(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parent() && e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

  private:
    static constexpr int kLatestMs = 1000;
    std::function<void()> then_;

    void run() {
        if (!then_) return;
        parent()->removeEventFilter(this);
        std::exchange(then_, nullptr)();
    }
};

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
    // Reading the system's fonts is the longest single step before the window can show, and
    // the window needs them only once it measures text. The font configuration is read beside
    // the start of Qt and the building of the window, which waits for it (fontsRead) rather
    // than read it a second time; Qt's font list is collected on the same thread.
    std::promise<void> applicationStarted;
    std::promise<void> configurationRead;
    std::shared_future<void> fontsConfigured = configurationRead.get_future().share();
    std::thread fontWarmUp([started = applicationStarted.get_future(), &configurationRead] {
        readFontConfiguration();
        configurationRead.set_value();
        started.wait();
        QFontDatabase::families();
        // Measuring the application's font looks up, once for every thread, the fonts that
        // stand in for the letters it lacks.
        QFontMetrics(QGuiApplication::font()).height();
    });
    QApplication app(argc, argv);
    applicationStarted.set_value();
    useDeferredExtensionIcons();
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
    services.fontsRead = [fontsConfigured] { fontsConfigured.wait(); };
    MainWindow frame(ctx, services);
    QtMessages frameMessages(ctx, &frame);
    ctx.messages = &frameMessages;
    frame.loadWindow();
    frame.show();
    fontWarmUp.join();
    // The start-up benchmark runs the program until its window has appeared, then stops it.
    const bool quitWhenShown = qEnvironmentVariableIsSet("VUVARUV_QUIT_WHEN_SHOWN");
    const QStringList arguments = QApplication::arguments();
    new AfterFirstPaint(frame, [&] {
        if (quitWhenShown) {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
        }
        // After the channel table, which the frame opens once it has been painted.
        QTimer::singleShot(0, &frame, [&] {
            // A document given at start (the file manager passes the document opened with the
            // program): opened as Open does.
            if (arguments.size() > 1) frame.openDocumentAt(arguments.at(1));
            // Listing the ports takes longer than building the window; the status bar then
            // shows the outcome of the port check.
            checkStoredPort(ctx, &port);
            frame.storedPortChecked();
            if (quitWhenShown) app.quit();
        });
    });
    int rc = app.exec();
    ctx.messages = &messages;
    return rc;
}
