#pragma once
// The batch editor: writes chosen values into a range of channel numbers at once. Which edit
// items it offers is remembered in BatchFun.ini.

#include "editors/channels/batch_apply.h"
#include "shell/app_context.h"
#include "shell/messages.h"
#include "widgets/editor_window.h"

#include <QWidget>

#include <array>
#include <map>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vuvaruv {

class BatchChannelWindow : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    BatchChannelWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The window's values as the batch apply takes them.
    BatchValues values() const;
    const BatchSettings& settings() const { return settings_; }
    // The edit-item check box of an item (BatchSettings::Item), and the row it shows.
    QCheckBox* itemBox(int item) const { return itemBoxes_.at(item); }
    QWidget* itemRow(int item) const { return itemRows_.at(item); }
    QWidget* control(const QString& objectName) const { return findChild<QWidget*>(objectName); }
    bool onItemPage() const;

    // Applies the values to the channels (the Apply button).
    void applyToChannels();
    // Between the page of values and the page of edit items.
    void toggleItemPage();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The controls of the page of values.
    struct Controls {
        QRadioButton* allChannels = nullptr;
        QRadioButton* fromChannel = nullptr;
        QLineEdit* fromBox = nullptr;
        QLineEdit* toBox = nullptr;
        QCheckBox* clearOutside = nullptr;
        QLineEdit* rxStartBox = nullptr;
        QLineEdit* rxStepBox = nullptr;
        QRadioButton* rxUp = nullptr;
        QRadioButton* rxDown = nullptr;
        QRadioButton* txSameAsRx = nullptr;
        QRadioButton* txByOffset = nullptr;
        QRadioButton* txFromStart = nullptr;
        QLineEdit* txOffsetBox = nullptr;
        QRadioButton* offsetPlus = nullptr;
        QRadioButton* offsetMinus = nullptr;
        QLineEdit* txStartBox = nullptr;
        QLineEdit* txStepBox = nullptr;
        QRadioButton* txUp = nullptr;
        QRadioButton* txDown = nullptr;
        QComboBox* decodeList = nullptr;
        QLineEdit* decodeStepBox = nullptr;
        QRadioButton* decodeUp = nullptr;
        QRadioButton* decodeDown = nullptr;
        QCheckBox* decodeRandom = nullptr;
        QComboBox* encodeList = nullptr;
        QLineEdit* encodeStepBox = nullptr;
        QRadioButton* encodeUp = nullptr;
        QRadioButton* encodeDown = nullptr;
        QCheckBox* encodeRandom = nullptr;
        QCheckBox* encodeSameAsDecode = nullptr;
        QComboBox* txPowerList = nullptr;
        QComboBox* spacingList = nullptr;
        QComboBox* busyLockoutList = nullptr;
        QCheckBox* scanAdd = nullptr;
        QCheckBox* talkAround = nullptr;
        QCheckBox* reverse = nullptr;
        QLineEdit* userToneBox = nullptr;
    };

    void fillLists();
    void showCaptions();
    void showDefaultValues();
    void showOfferedItems();
    QString lt(const LanguageText* text) const;
    void updateEnabling();
    void correctOnLeaving(QLineEdit* box);

    AppContext& ctx_;
    BatchSettings settings_;
    QStackedWidget* pages_ = nullptr;
    std::map<int, QCheckBox*> itemBoxes_;
    std::map<int, QWidget*> itemRows_;
    std::map<QObject*, const LanguageText*> captions_;
    QPushButton* itemsButton_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* selectNone_ = nullptr;
    Controls controls_;
    bool placed_ = false;
};

} // namespace vuvaruv
