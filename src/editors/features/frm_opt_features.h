#pragma once
// FrmOptFeatures: the radio's general options and locks. Every pick, tick and finished code
// is stored into the record at once.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vuvaruv {

class FrmOptFeatures : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmOptFeatures(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmOptFeatures() override;

    // The control of an item number (a QComboBox, QCheckBox or QLineEdit).
    QWidget* control(int item) const;

  public:
    // EditorWindow
    void documentReplaced() override { reshowRecord(); }
    void storePendingInput() override { commitPendingInput(); }

  public slots:
    // The record was replaced (new document, file opened): shows it, dropping any typing
    // still pending in the window.
    void reshowRecord();
    // Shows the record's values (and stores the program's own selections).
    void ShowOptFeat();
    // Stores one item from its control, then shows the values that depend on it.
    void SaveOptFeat(int item);
    // A code box still being typed in is stored (before the image is encoded for writing).
    void commitPendingInput();
    void ValidateControls() { commitPendingInput(); }

  private:
    void EnableVOX(bool on);
    AppContext& ctx_;
    bool replacing_ = false;
    std::map<int, QWidget*> controls_;
    QPushButton* help_ = nullptr;
};

} // namespace vuvaruv
