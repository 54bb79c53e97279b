#pragma once
// Every value of one channel on one page, including those the channel table hides. It follows
// the row selected in the table, or picks a channel itself; every change goes through
// SetChannelField.

#include "shell/app_context.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vuvaruv {

class ChannelDetailWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    // The lists of the page, in the order of the form.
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

    ChannelDetailWindow(AppContext& ctx, QWidget* parent = nullptr);

    QComboBox* channelSelector() const { return channelSelector_; }
    QLineEdit* rxFrequencyBox() const { return rxFrequencyBox_; }
    QLineEdit* txFrequencyBox() const { return txFrequencyBox_; }
    QLineEdit* userToneBox() const { return userToneBox_; }
    QComboBox* list(int i) const { return lists_[static_cast<std::size_t>(i)]; }
    QCheckBox* check(int i) const { return checks_[static_cast<std::size_t>(i)]; }

    // EditorWindow
    void selectedChannelChanged() override { showSelectedChannel(); }
    void documentReplaced() override { showSelectedChannel(); }
    void storePendingInput() override;

    // The channel selected in the channel table.
    void showSelectedChannel();
    // The channel the selector names; a text that names no channel puts the selector back.
    void showSelectorChannel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showChannel(int channelNumber);
    // The edited channel anew after a store; the table's selection follows it.
    void showStoredChannel();
    void setCaptions();
    void rebuildDependentLists();
    void storeText(QLineEdit* box);
    void storeList(int i);
    void storeCheck(int i);
    int channelRow() const;
    void runGuarded(const char* operation, const std::function<void()>& body);

    AppContext& ctx_;
    QComboBox* channelSelector_ = nullptr;
    QLineEdit* rxFrequencyBox_ = nullptr;
    QLineEdit* txFrequencyBox_ = nullptr;
    QLineEdit* userToneBox_ = nullptr;
    std::array<QComboBox*, 9> lists_{};
    std::array<QCheckBox*, 3> checks_{};
    QLabel* channelLabel_ = nullptr;
    std::array<QLabel*, 11> labels_{};
    QLabel* userToneLabel_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    int channel_ = 1;
    bool ready_ = true;
    bool storing_ = false; // a store is under way (its warning may take the focus)
};

} // namespace vuvaruv
