/*
 * Shows a transfer's progress in a window that only the program can close. The close button is
 * removed, Escape is swallowed, and closeEvent refuses until endTransfer has set transferEnded_.
 * Cancel asks the transfer to stop through cancelRequested and disables itself after one press.
 * setCancelPossible lets the caller enable it, or disable it with a reason.
 */
#include "app/progress_dialog.h"

#include "shell/captions.h"
#include "shell/qt/qt_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {

ProgressDialog::ProgressDialog(int lang, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(title);
    // Without the close button the title bar offers no way to end the window mid-transfer.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    captionLabel = new QLabel(qs(caption(Cap::ProgressLabel, lang)), this);
    percentLabel = new QLabel(QStringLiteral("0%"), this);
    percentLabel->setObjectName(QStringLiteral("Label2"));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    auto* row = new QHBoxLayout;
    row->addWidget(captionLabel);
    row->addStretch();
    row->addWidget(percentLabel);
    cancelButton = new QPushButton(qs(caption(Cap::Cancel, lang)), this);
    cancelButton->setObjectName(QStringLiteral("CmdCancel"));
    // Not auto-default, so Enter does not trigger Cancel.
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        // One request is enough: the transfer now ends with its end frame.
        cancelButton->setEnabled(false);
        emit cancelRequested();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(progressBar);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void ProgressDialog::showProgressValue(int percent) {
    // Only the bar is clamped: 105 fills it to 100 while the label reads "105%".
    progressBar->setValue(std::clamp(percent, 0, 100));
    percentLabel->setText(QString::number(percent) + QLatin1Char('%'));
}

void ProgressDialog::setCancelPossible(bool possible, const QString& whyNot) {
    cancelButton->setEnabled(possible);
    cancelButton->setToolTip(possible ? QString() : whyNot);
}

void ProgressDialog::endTransfer() {
    // Set before close() so that closeEvent lets this close through.
    transferEnded_ = true;
    close();
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    if (transferEnded_)
        event->accept();
    else
        event->ignore();
}

void ProgressDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would treat Escape as a reject, which hides the dialog without passing through
    // closeEvent.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

} // namespace vuvaruv
