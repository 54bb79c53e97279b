/*
 * Lets the user pick the link's serial port, its handshaking and whether writes show changes
 * first, and saves them to the install settings on OK. fillPorts rebuilds the port list at start,
 * and once a second through the timer when a port lister is given. Each rebuild reselects the
 * window's port and updates port_ and the details. describePorts_, set later through
 * setPortDetails, supplies the details label and each entry's tool tip, and done stops the timer
 * however the dialog ends.
 */
#include "app/port_settings_dialog.h"

#include "link/serial_port.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "shell/settings_files.h"
#include "widgets/dialog_buttons.h"
#include "widgets/key_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vuvaruv {

namespace {
constexpr int kRefreshMs = 1000;
constexpr int kUnlistedPortCount = 255;
} // namespace

PortSettingsDialog::PortSettingsDialog(AppContext& ctx, std::function<std::vector<int>()> listPorts,
                                       QWidget* parent)
    : QDialog(parent), ctx_(ctx), listPorts_(std::move(listPorts)) {
    setObjectName(QStringLiteral("FrmComSet"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::ComSetTitle, lang)));
    portList = new QComboBox(this);
    portList->setObjectName(QStringLiteral("Combo1"));
    portList->setMinimumWidth(150);
    handshakingList = new QComboBox(this);
    handshakingList->setObjectName(QStringLiteral("Combo2"));
    for (const char* name : link::kHandshakingNames)
        handshakingList->addItem(QString::fromLatin1(name));
    // A stored value outside 0..3 shows as the nearest end instead of leaving the list without a
    // selection.
    handshakingList->setCurrentIndex(std::clamp(ctx.install.handshaking, 0, 3));
    EnterMovesFocus::install(portList);
    EnterMovesFocus::install(handshakingList);
    // The user's choice updates port_; rebuilds in fillPorts block this signal and set port_
    // themselves once the list is settled.
    connect(portList, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        port_ = portFromEntryText(ss(t)).value_or(0);
        showPortDetails();
    });
    portDetails = new QLabel(this);
    portDetails->setObjectName(QStringLiteral("portDetails"));
    portDetails->setWordWrap(true);
    portDetails->hide();
    portDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(qs(caption(Cap::ComPortLabel, lang)), this), 0, 0);
    grid->addWidget(portList, 0, 1);
    grid->addWidget(new QLabel(qs(caption(Cap::HandshakingLabel, lang)), this), 1, 0);
    grid->addWidget(handshakingList, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(portDetails);
    showChangesBox = new QCheckBox(qs(caption(Cap::ShowChangesBeforeWrite, lang)), this);
    showChangesBox->setObjectName(QStringLiteral("chkShowChanges"));
    showChangesBox->setChecked(ctx.install.showChangesBeforeWrite);
    layout->addWidget(showChangesBox);
    layout->addSpacing(8);
    dialogButtons = okCancelButtons(this, lang);
    layout->addWidget(dialogButtons);

    portRefreshTimer = new QTimer(this);
    portRefreshTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    portRefreshTimer->setInterval(kRefreshMs);
    connect(portRefreshTimer, &QTimer::timeout, this, &PortSettingsDialog::refreshPorts);
    // describePorts_ is still empty here, so the details appear only once setPortDetails is
    // called.
    fillPorts(ctx.install.comPort);
    if (listPorts_) portRefreshTimer->start();
}

void PortSettingsDialog::fillPorts(int wanted) {
    std::vector<int> ports;
    if (listPorts_) {
        ports = listPorts_();
    } else {
        for (int n = 1; n <= kUnlistedPortCount; ++n)
            ports.push_back(n);
    }
    QStringList entries;
    for (int n : ports)
        entries << qs(portEntryText(n));
    {
        // Blocked so clear() and addItems do not fire currentTextChanged with passing texts and
        // overwrite port_ mid-rebuild.
        const QSignalBlocker block(portList);
        // The list is rebuilt only when its texts changed, so the one-second refresh does not
        // clear an unchanged list under the user, for instance while its popup is open.
        bool same = portList->count() == entries.size();
        for (int i = 0; same && i < entries.size(); ++i)
            same = portList->itemText(i) == entries[i];
        if (!same) {
            portList->clear();
            portList->addItems(entries);
        }
        int at = entries.indexOf(qs(portEntryText(wanted)));
        // The wanted port if listed, else the first entry, else no selection for an empty list:
        // wanted 3 with only 1 and 4 listed selects 1, and port_ becomes 1.
        portList->setCurrentIndex(entries.isEmpty() ? -1 : (at >= 0 ? at : 0));
    }
    // No selection or text that does not parse gives port 0.
    port_ = portFromEntryText(ss(portList->currentText())).value_or(0);
    showPortDetails();
}

void PortSettingsDialog::setPortDetails(std::function<std::map<int, std::string>()> describePorts) {
    describePorts_ = std::move(describePorts);
    showPortDetails();
}

void PortSettingsDialog::showPortDetails() {
    if (!describePorts_) return;
    // One call per update, so the label and every tool tip come from the same snapshot; ports
    // without a description get an empty tool tip.
    const std::map<int, std::string> details = describePorts_();
    auto detailsOf = [&](int n) {
        auto it = details.find(n);
        return it == details.end() ? QString() : qs(it->second);
    };
    portDetails->setText(detailsOf(port_));
    // Hidden when the selected port has no description, so no empty gap stays in the layout.
    portDetails->setVisible(!portDetails->text().isEmpty());
    for (int i = 0; i < portList->count(); ++i)
        portList->setItemData(i,
                              detailsOf(portFromEntryText(ss(portList->itemText(i))).value_or(0)),
                              Qt::ToolTipRole);
}

void PortSettingsDialog::refreshPorts() {
    // Passing port_ keeps the user's current choice across ticks; if that port disappears, the
    // first entry takes its place.
    fillPorts(port_);
}

void PortSettingsDialog::accept() {
    if (portList->currentIndex() < 0) {
        // With no selection or an unparsable entry, the port becomes 0 in memory and nothing is
        // written for it, while handshaking and the show-changes flag are always written.
        ctx_.install.comPort = 0;
    } else if (auto n = portFromEntryText(ss(portList->currentText()))) {
        ctx_.install.comPort = *n;
        writeInstallValue(ctx_.paths, "comPort", std::to_string(*n));
    } else {
        ctx_.install.comPort = 0;
    }
    ctx_.install.handshaking = handshakingList->currentIndex();
    writeInstallValue(ctx_.paths, "Handshaking", std::to_string(ctx_.install.handshaking));
    ctx_.install.showChangesBeforeWrite = showChangesBox->isChecked();
    writeInstallValue(ctx_.paths, kShowChangesKey, ctx_.install.showChangesBeforeWrite ? "1" : "0");
    QDialog::accept();
}

void PortSettingsDialog::done(int result) {
    // accept, reject and close all reach done, so the timer stops however the dialog ends, even
    // when it is only hidden and not destroyed.
    portRefreshTimer->stop();
    QDialog::done(result);
}

} // namespace vuvaruv
