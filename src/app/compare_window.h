#pragma once
// CompareWindow: the differences between two documents as a list of items with the value on
// each side. File > Compare With shows it with Close; before a write it shows what the write
// will change, with Write and Cancel.

#include "exchange/document_diff.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

namespace vuvaruv {

class CompareWindow : public QDialog {
    Q_OBJECT
  public:
    enum class Buttons { Close, WriteOrCancel };

    // `beforeHeading` and `afterHeading` name the two sides ("radio.dat", "This document").
    CompareWindow(const std::vector<DiffEntry>& entries, const QString& title,
                  const QString& beforeHeading, const QString& afterHeading, Buttons buttons,
                  int languageIndex, QWidget* parent = nullptr);

    // Shows these differences in place of the ones shown, in this language.
    void showEntries(const std::vector<DiffEntry>& entries, const QString& title,
                     const QString& beforeHeading, const QString& afterHeading, int languageIndex);

    QTreeWidget* list;
    QPushButton* acceptButton; // Write; null with Close only
    QPushButton* closeButton;  // Close, or Cancel

    // The list's rows as "item | before | after", for tests and copying.
    QStringList rowTexts() const;

    // Wide enough for an item and both values side by side: placing the window fits it to
    // this size.
    QSize sizeHint() const override;

  private:
    Buttons buttons_;
};

} // namespace vuvaruv
