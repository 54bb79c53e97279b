#pragma once
// BackupsWindow: the backups kept of every read from and write to a radio, newest first. Open
// makes one the document (as a new, untitled one); Reveal Folder shows the folder in the
// desktop's file manager.

#include "files/backups.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QUrl;

namespace vuvaruv {

class BackupsWindow : public QDialog {
    Q_OBJECT
  public:
    // `open` makes the backup's data file the document; true when it did, which closes the
    // window.
    BackupsWindow(int languageIndex, std::filesystem::path folder,
                  std::function<bool(const std::string& dataPath)> open, QWidget* parent = nullptr);

    QLabel* folderLabel;
    QTableWidget* table;
    QPushButton* openButton;
    QPushButton* revealButton;
    QPushButton* closeButton;
    // The desktop's handler of a folder's URL; tests put their own here.
    std::function<bool(const QUrl&)> openUrl;

    const std::vector<BackupEntry>& entries() const { return entries_; }
    // The texts of a backup's row: date, radio, kind, size.
    static QStringList rowTexts(const BackupEntry& entry, int languageIndex);

    void openSelected();
    void revealFolder();

  private:
    void showEntries();
    int lang_;
    std::filesystem::path folder_;
    std::function<bool(const std::string&)> open_;
    std::vector<BackupEntry> entries_;
};

} // namespace vuvaruv
