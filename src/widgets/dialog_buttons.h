#pragma once
// The OK and Cancel buttons of the program's dialogs, captioned from the caption table.

#include "shell/captions.h"

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace vuvaruv {

// OK accepts and Cancel rejects the dialog; the buttons are named "CommandOK" and
// "CommandCancel" (stored layouts and tests find them by those names).
QDialogButtonBox* okCancelButtons(QDialog* dialog, int languageIndex);
QPushButton* okButton(QDialogButtonBox* box);
QPushButton* cancelButton(QDialogButtonBox* box);

} // namespace vuvaruv
