#pragma once
// Write to Group of Radios: the numbered serial ports with a tick box each, the answers the
// group gives to a single write's questions, and a row per radio with its progress, the
// identity it answered and its result in words. A failed radio can be retried alone.

#include "link/group_write.h"
#include "shell/app_context.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vuvaruv {

class GroupWriteWindow : public QWidget {
    Q_OBJECT
  public:
    // `lister` names the published ports; `wiring` gives each radio its own port and timers.
    // `storePendingInput` brings what an editor still holds into the document.
    GroupWriteWindow(AppContext& ctx, link::SerialPort& lister, link::GroupWrite::Wiring wiring,
                     std::function<void()> storePendingInput, QWidget* parent = nullptr);
    ~GroupWriteWindow() override;

    // Components, for the tests.
    QTableWidget* table() const { return table_; }
    QCheckBox* tick(int row) const;
    QLineEdit* passwordBox() const { return password_; }
    QSpinBox* retriesBox() const { return retries_; }
    QPushButton* startButton() const { return start_; }
    // nullptr while the row has not failed.
    QPushButton* retryButton(int row) const;
    QProgressBar* progressBar(int row) const;
    QLabel* summary() const { return summary_; }
    link::GroupWrite* group() const { return group_.get(); }
    // The row's text in a column (port, device, radio, result).
    QString cellText(int row, int column) const;

    // Start: stores pending input, then writes the document to every ticked radio.
    void startGroup();
    void retryRow(int row);

    enum Column {
        PortColumn,
        DeviceColumn,
        RadioColumn,
        ProgressColumn,
        ResultColumn,
        RetryColumn
    };

    // Passed on to each group started here: every radio written, with the context it was
    // written from.
    std::function<void(const link::RadioResult&, const AppContext& written)> radioWritten;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void showRadio(std::size_t radio);
    void groupFinished();
    void refreshControls();
    link::GroupPolicy policy() const;

    AppContext& ctx_;
    link::GroupWrite::Wiring wiring_;
    std::function<void()> storePendingInput_;
    std::vector<int> ports_;     // the port of each row
    std::vector<int> radioRows_; // the row of each radio of the running group
    std::unique_ptr<link::GroupWrite> group_;
    bool closeWhenDone_ = false;

    QTableWidget* table_;
    QLineEdit* password_;
    QCheckBox* otherBand_;
    QSpinBox* retries_;
    QPushButton* start_;
    QPushButton* close_;
    QLabel* summary_;
};

} // namespace vuvaruv
