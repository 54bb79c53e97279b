#pragma once
// TestDataWindow: the factory test values of the document (factory test mode only).

#include "files/document_flow.h"
#include "shell/app_context.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QDialogButtonBox;
class QPushButton;

namespace vuvaruv {

// What the window keeps between openings.
struct TestDataWindowState {
    bool fmRadio = false;
    std::string lastTestFile;
};

class TestDataWindow : public QDialog {
    Q_OBJECT
  public:
    TestDataWindow(AppContext& ctx, TestDataWindowState& state, FileDialogs& dialogs,
                   QWidget* parent = nullptr);
    std::array<QLineEdit*, 16> valueBoxes;
    QCheckBox* fmRadioBox;
    QPushButton* loadButton;
    QPushButton* saveButton;
    QDialogButtonBox* dialogButtons; // OK and Cancel

    // The box's text by the window's rule: not a number or negative 0, above the limit the
    // limit (1024 for boxes 5 and 8, else 255).
    static QString normalised(int index, const QString& text);

  public slots:
    void accept() override;

  private:
    void showValues();
    void readBoxes();
    void load();
    void save();
    AppContext& ctx_;
    TestDataWindowState& state_;
    FileDialogs& dialogs_;
    TestValues values_;
};

} // namespace vuvaruv
