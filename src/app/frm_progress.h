#pragma once
// FrmProgress: the modal progress window of a read or a write.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace vuvaruv {

class FrmProgress : public QDialog {
    Q_OBJECT
  public:
    FrmProgress(int languageIndex, const QString& caption, QWidget* parent = nullptr);
    QLabel* Label1;
    QLabel* Label2; // "42%"
    QProgressBar* ProgressBar1;
    void SetProgressValue(int percent);

  protected:
    // The transfer ends the window; the user cannot close it.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vuvaruv
