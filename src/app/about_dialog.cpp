/*
 * Builds the About dialog from captions in the context's language: a drawn icon, a bold title, a
 * version line made of a caption followed by kVersionText, a word-wrapped description and an OK
 * button that accepts. Only when the language index is 2 does it add a second button, which starts
 * the system information program named in the Windows registry. When no program is found, or it
 * will not start, a plain message goes out through the context. The context is held by reference,
 * so it must outlive the dialog.
 */
#include "app/about_dialog.h"

#include "app/icons.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "vuvaruv_version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace vuvaruv {

AboutDialog::AboutDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmAbout"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::AboutTitle, lang)));
    auto* icon = new QLabel(this);
    icon->setPixmap(drawnIcon(QStringLiteral("radio")).pixmap(48, 48));
    auto* title = new QLabel(QStringLiteral("<b>Vuvaruv</b>"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto* version =
        new QLabel(qs(caption(Cap::AboutVersion, lang)) + QString::fromLatin1(kVersionText), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(qs(caption(Cap::AboutDescription, lang)), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    closeButton = new QPushButton(qs(caption(Cap::OK, lang)), this);
    closeButton->setObjectName(QStringLiteral("cmdOK"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Null unless the language index is 2, so any caller must check it before use.
    systemInfoButton = nullptr;

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addWidget(description);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    // Only language index 2 gets the button; every other language shows OK alone.
    if (lang == 2) {
        systemInfoButton = new QPushButton(qs(caption(Cap::AboutSystemInfo, lang)), this);
        systemInfoButton->setObjectName(QStringLiteral("cmdSysInfo"));
        connect(systemInfoButton, &QPushButton::clicked, this, &AboutDialog::startSystemInfo);
        buttons->addWidget(systemInfoButton);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

void AboutDialog::startSystemInfo() {
    QString program;
#ifdef _WIN32
    // The first source is the PATH value under the MSINFO key, read through the native registry
    // format.
    QSettings info(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                   QSettings::NativeFormat);
    program = info.value(QStringLiteral("PATH")).toString();
    if (program.isEmpty()) {
        QSettings location(
            QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location"),
            QSettings::NativeFormat);
        // The fallback key gives a folder; the candidate is used only when that folder is
        // non-empty and the file actually exists there.
        QString dir = location.value(QStringLiteral("MSINFO")).toString();
        QString candidate = dir + QStringLiteral("\\MSINFO32.EXE");
        if (!dir.isEmpty() && QFileInfo::exists(candidate)) program = candidate;
    }
#endif
    // Off Windows the program always stays empty, so the message is shown. startDetached runs the
    // program apart from this process and returns false when it cannot start it.
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        ctx_.sayPlain(caption(Cap::SystemInfoUnavailable, ctx_.languageIndex));
}

} // namespace vuvaruv
