#pragma once
// One QApplication for a test program, made before the first window.

#include <QApplication>

namespace vuvaruv::testing {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace vuvaruv::testing
