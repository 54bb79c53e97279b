#pragma once
// FrmCHBatch: writes chosen values into a range of channel numbers at once. Which edit items
// it offers is remembered in BatchFun.ini; its texts come from the language files.

#include "editors/channels/batch_apply.h"
#include "shell/app_context.h"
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

class FrmCHBatch : public QWidget, public EditorWindow {
    Q_OBJECT
    Q_INTERFACES(vuvaruv::EditorWindow)
  public:
    FrmCHBatch(AppContext& ctx, QWidget* parent = nullptr);

    // The window's values as CommandApply takes them.
    BatchValues values() const;
    const BatchSettings& settings() const { return settings_; }
    // The edit-item check box of an item (BatchSettings::Item), and the row it shows.
    QCheckBox* itemBox(int item) const { return itemBoxes_.at(item); }
    QWidget* itemRow(int item) const { return itemRows_.at(item); }
    QWidget* control(const QString& objectName) const { return findChild<QWidget*>(objectName); }
    bool onItemPage() const;

  public slots:
    void InitShowList();
    void ChangShowByLanguage();
    void SetShowData();
    void ShowBatchFun();
    void CommandApply();
    void toggleItemPage();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString lt(int id) const; // text from the language file
    void updateEnabling();
    void correctOnLeaving(QLineEdit* box);

    AppContext& ctx_;
    BatchSettings settings_;
    QStackedWidget* pages_ = nullptr;
    std::map<int, QCheckBox*> itemBoxes_;
    std::map<int, QWidget*> itemRows_;
    std::map<QObject*, int> captionIds_; // control -> language-file text number
    std::map<QObject*, bool> rangeBoxes_;
    QPushButton* itemsButton_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* selectNone_ = nullptr;
};

} // namespace vuvaruv
