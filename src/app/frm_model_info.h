#pragma once
// FrmModelInfo: the model and frequency band of the document.

#include "files/document_flow.h"
#include "shell/app_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vuvaruv {

class FrmModelInfo : public QDialog {
    Q_OBJECT
  public:
    FrmModelInfo(AppContext& ctx, DocumentFrame& frame, QWidget* parent = nullptr);
    QComboBox* Combo1; // model
    QComboBox* Combo2; // band
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

  public slots:
    void accept() override;

  private:
    AppContext& ctx_;
    DocumentFrame& frame_;
};

} // namespace vuvaruv
