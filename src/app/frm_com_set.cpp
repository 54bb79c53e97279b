/*
 * A dialog that picks the link's serial port and handshaking. The port list comes from the
 * listPorts function and is refreshed every second by a timer while the dialog is open; without
 * the function a fixed list of COM1 to COM255 is shown and never refreshed. port_ follows the
 * selected entry, so each refresh reselects the same port if it is still listed. OK copies both
 * choices into the context and the install settings, and done stops the timer however the dialog
 * ends.
 */
#include "app/frm_com_set.h"

#include "shell/qt/qt_text.h"
#include "app/window_helpers.h"
#include "link/serial_port.h"
#include "shell/captions.h"
#include "shell/settings_files.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vuvaruv {

namespace {
// Refresh period of the port list, in milliseconds.
constexpr int kRefreshMs = 1000;
// Length of the fixed list used when no lister is given.
constexpr int kUnlistedPortCount = 255;
} // namespace

FrmComSet::FrmComSet(AppContext& ctx, std::function<std::vector<int>()> listPorts, QWidget* parent)
    : QDialog(parent), ctx_(ctx), listPorts_(std::move(listPorts)) {
    setObjectName(QStringLiteral("FrmComSet"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::ComSetTitle, lang)));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(150);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    for (const char* name : link::kHandshakingNames)
        Combo2->addItem(QString::fromLatin1(name));
    // Clamped so a stored value outside 0..3, such as 7 or -1, still selects an entry (3 or 0).
    Combo2->setCurrentIndex(std::clamp(ctx.install.handshaking, 0, 3));
    EnterMovesFocus::install(Combo1);
    EnterMovesFocus::install(Combo2);
    CommandOK = new QPushButton(qs(caption(Cap::OK, lang)), this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(qs(caption(Cap::Cancel, lang)), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::accept);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmComSet::reject);
    connect(Combo1, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { port_ = portFromEntryText(ss(t)).value_or(0); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(qs(caption(Cap::ComPortLabel, lang)), this), 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(new QLabel(qs(caption(Cap::HandshakingLabel, lang)), this), 1, 0);
    grid->addWidget(Combo2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    ReShowComPortTimer->setInterval(kRefreshMs);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::refreshPorts);
    // The first fill selects the stored port before any refresh can run.
    fillPorts(ctx.install.comPort);
    // The timer runs only when the list can change.
    if (listPorts_) ReShowComPortTimer->start();
}

void FrmComSet::fillPorts(int wanted) {
    std::vector<int> ports;
    if (listPorts_) {
        ports = listPorts_();
    } else {
        // Ports 1 to 255 in order, the same list every time.
        for (int n = 1; n <= kUnlistedPortCount; ++n)
            ports.push_back(n);
    }
    QStringList entries;
    for (int n : ports)
        entries << qs(portEntryText(n));
    {
        // Blocks currentTextChanged while the list is cleared, refilled and reselected, so port_
        // is not overwritten by the passing texts; it is set once below.
        const QSignalBlocker block(Combo1);
        // The combo is rebuilt only when the entries differ, so an unchanged list is not cleared
        // and refilled on each tick.
        bool same = Combo1->count() == entries.size();
        for (int i = 0; same && i < entries.size(); ++i)
            same = Combo1->itemText(i) == entries[i];
        if (!same) {
            Combo1->clear();
            Combo1->addItems(entries);
        }
        int at = entries.indexOf(qs(portEntryText(wanted)));
        // Selection rule: the wanted port if it is listed, else the first entry, else none.
        // Example: ports {1, 3} with wanted 5 give index 0; an empty list gives index -1.
        Combo1->setCurrentIndex(entries.isEmpty() ? -1 : (at >= 0 ? at : 0));
    }
    // Read back from the selection rather than taken from wanted, because wanted may have been
    // replaced by the first entry.
    port_ = portFromEntryText(ss(Combo1->currentText())).value_or(0);
}

void FrmComSet::refreshPorts() {
    // Passing port_ keeps the user's current choice selected across refreshes while it stays
    // listed.
    fillPorts(port_);
}

void FrmComSet::accept() {
    // With no selection or unreadable text only the in-memory port becomes 0 and nothing is
    // written for the port; a readable port is stored in both places.
    if (Combo1->currentIndex() < 0) {
        ctx_.install.comPort = 0;
    } else if (auto n = portFromEntryText(ss(Combo1->currentText()))) {
        ctx_.install.comPort = *n;
        writeInstallValue(ctx_.paths, "comPort", std::to_string(*n));
    } else {
        ctx_.install.comPort = 0;
    }
    // The handshaking index is written every time, whatever happened to the port.
    ctx_.install.handshaking = Combo2->currentIndex();
    writeInstallValue(ctx_.paths, "Handshaking", std::to_string(ctx_.install.handshaking));
    QDialog::accept();
}

void FrmComSet::done(int result) {
    // accept and reject both end here, so the timer stops whichever way the dialog closes.
    ReShowComPortTimer->stop();
    QDialog::done(result);
}

} // namespace vuvaruv
