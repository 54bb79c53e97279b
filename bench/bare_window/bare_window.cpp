// A bare Qt main window, started the way vuvaruv starts: the yardstick the start-up
// benchmark measures the program's own start against. With --text its status bar shows one
// line, so that, like any window with text, it reads the system's fonts before it is shown.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Says "shown" once the window's first paint is done, as vuvaruv does for the benchmark.
class FirstPaint final : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(967, 700);
    if (argc > 1 && !std::strcmp(argv[1], "--text"))
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
