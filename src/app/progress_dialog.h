#pragma once
// ProgressDialog: the modal progress window of a transfer, with its Cancel button.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vuvaruv {

class ProgressDialog : public QDialog {
    Q_OBJECT
  public:
    ProgressDialog(int languageIndex, const QString& caption, QWidget* parent = nullptr);
    QLabel* captionLabel;
    QLabel* percentLabel; // "42%"
    QProgressBar* progressBar;
    QPushButton* cancelButton;
    void showProgressValue(int percent);
    // Cancel is enabled, or disabled with the reason as its tool tip (none: no tool tip).
    void setCancelPossible(bool possible, const QString& whyNot = {});
    // The transfer is over: the window closes (the user cannot close it before).
    void endTransfer();

  signals:
    void cancelRequested();

  protected:
    // The transfer ends the window; the user cannot close it.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool transferEnded_ = false;
};

} // namespace vuvaruv
