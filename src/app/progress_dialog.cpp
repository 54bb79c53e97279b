#include "app/progress_dialog.h"

#include "shell/captions.h"
#include "shell/qt/qt_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vuvaruv {

ProgressDialog::ProgressDialog(int lang, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(title);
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
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(progressBar);
    setMinimumWidth(420);
}

void ProgressDialog::showProgressValue(int percent) {
    progressBar->setValue(std::clamp(percent, 0, 100));
    percentLabel->setText(QString::number(percent) + QLatin1Char('%'));
}

void ProgressDialog::endTransfer() {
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
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

} // namespace vuvaruv
