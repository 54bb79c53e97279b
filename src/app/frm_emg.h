#pragma once
// FrmEMG: the identity and service history the radio carries, as last read from it.

#include "shell/app_context.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vuvaruv {

class FrmEMG : public QWidget {
    Q_OBJECT
  public:
    explicit FrmEMG(AppContext& ctx, QWidget* parent = nullptr);
    QComboBox* cboModel;
    QComboBox* cboBand;
    QPlainTextEdit* txtReason;
    // The one-line boxes in table order (area code ... seller), by field name.
    QLineEdit* box(const char* field) const;
    void ShowByData();

  private:
    AppContext& ctx_;
    std::vector<std::pair<const char*, QLineEdit*>> boxes_;
};

} // namespace vuvaruv
