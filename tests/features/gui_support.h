#pragma once
// One QApplication for the program's window tests, offscreen, with a font that has Chinese.

#include <QApplication>
#include <QFont>

namespace vuvaruv::testing {

inline QApplication& guiApp() {
    static int argc = 1;
    static char name[] = "features_gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
        return a;
    }();
    return *app;
}

} // namespace vuvaruv::testing
