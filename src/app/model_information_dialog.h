#pragma once
// ModelInformationDialog: the model and frequency band of the document.

#include "files/document_flow.h"
#include "shell/app_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QDialogButtonBox;
class QPushButton;

namespace vuvaruv {

class ModelInformationDialog : public QDialog {
    Q_OBJECT
  public:
    ModelInformationDialog(AppContext& ctx, DocumentFrame& frame, QWidget* parent = nullptr);
    QComboBox* modelList;            // model
    QComboBox* bandList;             // band
    QDialogButtonBox* dialogButtons; // OK and Cancel

  public slots:
    void accept() override;

  private:
    AppContext& ctx_;
    DocumentFrame& frame_;
};

} // namespace vuvaruv
