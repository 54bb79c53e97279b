/*
 * Builds a dialog's OK/Cancel box with captions in the chosen language and wires it to accept and
 * reject. The two lookups give back the buttons by role for callers that enable or relabel them.
 */
#include "widgets/dialog_buttons.h"

#include "shell/qt/qt_text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace vuvaruv {

QDialogButtonBox* okCancelButtons(QDialog* dialog, int languageIndex) {
    // The box is parented to the dialog, which then owns and deletes it. The caller still has to
    // put it in a layout.
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    ok->setText(qs(caption(Cap::OK, languageIndex)));
    ok->setObjectName(QStringLiteral("CommandOK"));
    QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
    cancel->setText(qs(caption(Cap::Cancel, languageIndex)));
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QPushButton* okButton(QDialogButtonBox* box) {
    return box->button(QDialogButtonBox::Ok);
}

QPushButton* cancelButton(QDialogButtonBox* box) {
    return box->button(QDialogButtonBox::Cancel);
}

} // namespace vuvaruv
