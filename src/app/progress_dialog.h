#pragma once
// ProgressDialog: the modal progress window of a read or a write.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace vuvaruv {

class ProgressDialog : public QDialog {
    Q_OBJECT
  public:
    ProgressDialog(int languageIndex, const QString& caption, QWidget* parent = nullptr);
    QLabel* captionLabel;
    QLabel* percentLabel; // "42%"
    QProgressBar* progressBar;
    void showProgressValue(int percent);
    // The transfer is over: the window closes (the user cannot close it before).
    void endTransfer();

  protected:
    // The transfer ends the window; the user cannot close it.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool transferEnded_ = false;
};

} // namespace vuvaruv
