/*
 * Builds the About dialog (icon, name, version, description, OK, and for language index 2 a
 * system-information button) and the print dialog, which only sets its name, title and size. The
 * system-information button runs startSystemInfo, which looks for the system-information program
 * in the Windows registry and starts it detached. On other platforms, or when no path is found or
 * the start fails, the context shows a plain message instead.
 */
#include "app/frm_about.h"

#include "app/icons.h"
#include "shell/qt/qt_text.h"
#include "shell/captions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace vuvaruv {

FrmAbout::FrmAbout(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmAbout"));
    // Read once: every caption in the dialog is fixed in this language when it is built.
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::AboutTitle, lang)));
    auto* icon = new QLabel(this);
    icon->setPixmap(drawnIcon(QStringLiteral("radio")).pixmap(48, 48));
    auto* title = new QLabel(QStringLiteral("<b>Vuvaruv</b>"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto* version = new QLabel(
        qs(caption(Cap::AboutVersion, lang)) + QStringLiteral(VUVARUV_VERSION_TEXT), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(qs(caption(Cap::AboutDescription, lang)), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    cmdOK = new QPushButton(qs(caption(Cap::OK, lang)), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Null unless the language check below creates the button.
    cmdSysInfo = nullptr;

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addWidget(description);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    // Only language index 2 gets the system-information button; in any other language cmdSysInfo
    // stays null.
    if (lang == 2) {
        cmdSysInfo = new QPushButton(qs(caption(Cap::AboutSystemInfo, lang)), this);
        cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
        connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::startSystemInfo);
        buttons->addWidget(cmdSysInfo);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

void FrmAbout::startSystemInfo() {
    QString program;
#ifdef _WIN32
    // First source: the PATH value under the MSINFO key. If that is empty, a folder from Shared
    // Tools Location is joined with MSINFO32.EXE and used only when that file exists.
    QSettings info(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                   QSettings::NativeFormat);
    program = info.value(QStringLiteral("PATH")).toString();
    if (program.isEmpty()) {
        QSettings location(
            QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location"),
            QSettings::NativeFormat);
        QString dir = location.value(QStringLiteral("MSINFO")).toString();
        QString candidate = dir + QStringLiteral("\\MSINFO32.EXE");
        if (!dir.isEmpty() && QFileInfo::exists(candidate)) program = candidate;
    }
#endif
    // program is always empty off Windows, so there the message is shown; on Windows it is also
    // shown when startDetached fails.
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        ctx_.sayPlain(caption(Cap::SystemInfoUnavailable, ctx_.languageIndex));
}

FrmPrint::FrmPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrint"));
    // The title is looked up in language index 1, not in the context's language.
    setWindowTitle(qs(caption(Cap::PrintTitle, 1)));
    resize(360, 240);
}

} // namespace vuvaruv
