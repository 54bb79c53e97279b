#pragma once
// RadioInformationWindow: the identity and service history the radio carries, as last read from it.

#include "shell/app_context.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vuvaruv {

class RadioInformationWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RadioInformationWindow(AppContext& ctx, QWidget* parent = nullptr);
    QComboBox* modelList;
    QComboBox* bandList;
    QPlainTextEdit* reasonBox;
    // The one-line boxes in table order (area code ... seller), by field name.
    QLineEdit* box(const char* field) const;
    void showRadioInformation();

  private:
    AppContext& ctx_;
    std::vector<std::pair<const char*, QLineEdit*>> boxes_;
};

} // namespace vuvaruv
