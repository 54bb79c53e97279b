#pragma once
// One QApplication for a test program's window tests, made before the first window:
// offscreen unless a platform is named, with a font that has Chinese.

#include <QApplication>
#include <QFont>

namespace vuvaruv::testing {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
        return a;
    }();
    return *app;
}

} // namespace vuvaruv::testing
