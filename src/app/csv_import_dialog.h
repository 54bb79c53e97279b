#pragma once
// The import of a channel CSV file before anything changes: the channels it adds, changes and
// removes, each in words, every row it cannot take, and the choice of Replace or Merge.

#include "exchange/channel_csv.h"
#include "shell/app_context.h"

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QDialogButtonBox;
class QRadioButton;
class QTreeWidget;

namespace vuvaruv {

// The groups of the preview, in the order the window lists them.
enum class ImportGroup { Added, Changed, Removed, Reported };

// What an import in `mode` would do to the document, one line per channel in the language:
// "Channel 5: RX Frequency 446.00625, ..." for an added or removed channel, "Channel 3: TX
// Power High → Low" for a changed one, "line 7: ..." for a row not taken.
std::vector<std::string> importPreviewLines(const AppContext& ctx, const ImportResult& result,
                                            ImportMode mode, ImportGroup group);

class CsvImportDialog : public QDialog {
    Q_OBJECT
  public:
    // The preview of `result`, read from `fileName` against the document of `ctx`.
    CsvImportDialog(const AppContext& ctx, ImportResult result, const QString& fileName,
                    QWidget* parent = nullptr);

    ImportMode mode() const;
    const ImportResult& result() const { return result_; }
    // The lines the window shows in a group now.
    QStringList groupLines(ImportGroup group) const;

    QRadioButton* replaceButton;
    QRadioButton* mergeButton;
    QTreeWidget* previewTree; // one top-level item per group, its lines below
    QDialogButtonBox* dialogButtons;

  private:
    void showPreview();

    const AppContext& ctx_;
    ImportResult result_;
};

} // namespace vuvaruv
