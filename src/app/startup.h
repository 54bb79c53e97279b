#pragma once
// The start-up sequence before the main window shows, and what exit undoes.

#include "shell/app_context.h"

#include <QLocale>

namespace vuvaruv {

namespace link {
class SerialPort;
}

// 2 (Chinese) when the system locale is Chinese as used in the People's Republic of China,
// otherwise 1 (English).
int languageIndexForLocale(const QLocale& locale);
// The operating system is Windows 6.0; never outside Windows.
bool isWindows60();

// Numbers and text convert with "." for the whole process, whatever the user's locale; the
// user's own settings are never touched.
void useDotDecimalSeparator();

// The language, the model state and DCS table, mysetup.ini, factory test mode, the
// document's defaults and the feature flags: what the main window needs before it shows.
void startUpBeforeWindow(AppContext& ctx, const QLocale& systemLocale);
// The stored port checked against the ports there are (skipped when `port` is null or on
// Windows 6.0), then the first-run mark and the port written to mysetup.ini. Listing the
// ports and writing the file take longer than building the window, so the program does this
// once its window is up.
void checkStoredPort(AppContext& ctx, link::SerialPort* port);
// Both of the above, in one step.
void startUp(AppContext& ctx, const QLocale& systemLocale, link::SerialPort* port);

} // namespace vuvaruv
