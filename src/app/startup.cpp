#include "app/startup.h"

#include "files/data_file.h"
#include "image/dcs_table.h"
#include "link/port_list.h"
#include "link/serial_port.h"
#include "link/test_data.h"
#include "shell/captions.h"
#include "shell/settings_files.h"

#include <QOperatingSystemVersion>

#include <algorithm>
#include <clocale>

namespace vuvaruv {

int languageIndexForLocale(const QLocale& locale) {
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China ? 2 : 1;
}

bool isWindows60() {
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    return v.type() == QOperatingSystemVersion::Windows && v.majorVersion() == 6 &&
           v.minorVersion() == 0;
}

void useDotDecimalSeparator() {
    // QApplication takes the user's locale for the C library; numbers go back to "." here.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

void startUpBeforeWindow(AppContext& ctx, const QLocale& systemLocale) {
    ctx.languageIndex = languageIndexForLocale(systemLocale);
    ctx.startLanguageIndex = ctx.languageIndex;
    ctx.shownLanguageIndex = ctx.languageIndex;

    ctx.model = ModelState{};
    ctx.model.recomputeLimits();
    LoadDcsTable(ctx);

#ifdef _WIN32
    // The version query cannot fail the way the old system call could; a version Qt does not
    // know is the nearest thing.
    if (QOperatingSystemVersion::current().majorVersion() <= 0)
        ctx.sayPlain(caption(Cap::UnknownSystem, ctx.languageIndex));
#endif
    ctx.install = readInstallSettings(ctx.paths);
    link::DetectTestMode(ctx);
    resetToDefaults(ctx);
    ctx.flags = readFeatureFlags(ctx.paths);
}

void checkStoredPort(AppContext& ctx, link::SerialPort* port) {
    if (ctx.install.firstRun) writeInstallValue(ctx.paths, "IsFirstRun", "0");
    // A stored port that is not plugged in stays stored (the status bar says so); only when
    // none is stored the first published port is taken.
    if (port && !isWindows60())
        link::CheckStoredPort(ctx, *port);
    else
        writeInstallValue(ctx.paths, "comPort", std::to_string(ctx.install.comPort));
}

void startUp(AppContext& ctx, const QLocale& systemLocale, link::SerialPort* port) {
    startUpBeforeWindow(ctx, systemLocale);
    checkStoredPort(ctx, port);
}

} // namespace vuvaruv
