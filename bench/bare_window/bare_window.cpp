// A bare Qt main window, started the way vuvaruv starts: the yardstick the start-up
// benchmark measures the program's own start against.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(967, 700);
    window.show();
    QTimer::singleShot(0, &window, [&app] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
