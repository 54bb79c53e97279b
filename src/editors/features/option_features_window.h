#pragma once
// The radio's general options and locks. Every pick, tick and finished code is stored into
// the record at once.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <map>

class QPushButton;

namespace vuvaruv {

class OptionFeaturesWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    OptionFeaturesWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~OptionFeaturesWindow() override;

    // The control of an item number (a QComboBox, QCheckBox or QLineEdit).
    QWidget* control(int item) const;

    // Shows the record's values (and stores the program's own selections).
    void showRecord();
    // Stores one item from its control, then shows the values that depend on it.
    void storeItem(int item);

    // EditorWindow: a replaced record is shown, dropping any typing still pending; a code
    // box still being typed in is stored before a write.
    void documentReplaced() override;
    void storePendingInput() override;

  private:
    void enableVox(bool on);
    AppContext& ctx_;
    bool replacing_ = false;
    std::map<int, QWidget*> controls_;
    QPushButton* helpButton_ = nullptr;
};

} // namespace vuvaruv
