#pragma once
// Texts cross between core (UTF-8 std::string) and the widgets (QString) only here. Header
// only: every window library includes it.

#include <QString>

#include <string>

namespace vuvaruv {

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}

} // namespace vuvaruv
