/*
 * Provides the progress dialog of a transfer: a caption label, a percentage label and a bar from 0
 * to 100. SetProgressValue moves both labels together, and the window refuses every close until
 * the caller sets the property transferEnded to true.
 */
#include "app/frm_progress.h"

#include "shell/qt/qt_text.h"
#include "shell/captions.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vuvaruv {

FrmProgress::FrmProgress(int lang, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(title);
    // Removing these hints takes the close and help buttons off the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    Label1 = new QLabel(qs(caption(Cap::ProgressLabel, lang)), this);
    Label2 = new QLabel(QStringLiteral("0%"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addStretch();
    row->addWidget(Label2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(420);
}

void FrmProgress::SetProgressValue(int percent) {
    // The bar is clamped into 0..100 but the label shows the raw value, so 120 gives a full bar
    // with "120%".
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
    Label2->setText(QString::number(percent) + QLatin1Char('%'));
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    // transferEnded is a dynamic property set from outside; until it is true, any close, including
    // close() from code, is ignored.
    if (property("transferEnded").toBool())
        event->accept();
    else
        event->ignore();
}

void FrmProgress::keyPressEvent(QKeyEvent* event) {
    // Escape would make QDialog reject and hide the window without passing through closeEvent, so
    // it is swallowed here.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

} // namespace vuvaruv
