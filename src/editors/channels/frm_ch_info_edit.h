#pragma once
// FrmCHInfoEdit: every value of one channel on one page, including those the channel table
// hides. It follows the row selected in the table, or picks a channel itself; every change
// goes through SetChannelField.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vuvaruv {

class FrmCHInfoEdit : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    // Positions in Combo2.
    enum List {
        kDecode,
        kEncode,
        kOptSignal,
        kSpUnmute,
        kTxPower,
        kSpacing,
        kBusyLockout,
        kPttId,
        kAutodial
    };
    enum Check { kScanAdd, kReverse, kTalkAround };

    FrmCHInfoEdit(AppContext& ctx, QWidget* parent = nullptr);

    QComboBox* channelSelector() const { return Combo1; }
    QLineEdit* rxBox() const { return Text1; }
    QLineEdit* txBox() const { return Text2; }
    QLineEdit* userToneBox() const { return Text3; }
    QComboBox* list(int i) const { return Combo2[static_cast<std::size_t>(i)]; }
    QCheckBox* check(int i) const { return Check1[static_cast<std::size_t>(i)]; }

  public:
    // EditorWindow
    void selectedChannelChanged() override { SetGridEditData(-1); }
    void storePendingInput() override { commitPendingInput(); }

  public slots:
    // follow = -1: the channel selected in the table; 0: the channel of the selector.
    void SetGridEditData(int follow);
    // A value still being edited is stored (before a write to the radio).
    void commitPendingInput();
    // The name the main window calls before a write to the radio.
    void ValidateControls() { commitPendingInput(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setCaptions();
    void rebuildDependentLists();
    void storeText(QLineEdit* box);
    void storeList(int i);
    void storeCheck(int i);
    int channelRow() const;
    void guarded(const char* operation, const std::function<void()>& body);

    AppContext& ctx_;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    std::array<QComboBox*, 9> Combo2{};
    std::array<QCheckBox*, 3> Check1{};
    QLabel* channelLabel_ = nullptr;
    std::array<QLabel*, 11> labels_{};
    QLabel* userToneLabel_ = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandHelp = nullptr;
    int channel_ = 1;
    bool ready_ = true;
    bool hasEntry_ = false;
};

} // namespace vuvaruv
