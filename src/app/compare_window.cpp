/*
 * Fills a flat three-column list from DiffEntry items: the item's name, its value before and its
 * value after, under headings the caller supplies. A changed value is named by its part and field;
 * an entry that came or went is named by its whole line. With WriteOrCancel an extra Write button
 * accepts the dialog, while Close or Cancel always rejects it. showEntries can run again to
 * replace the rows and relabel everything in another language, and rowTexts reads the rows back as
 * text.
 */
#include "app/compare_window.h"

#include "shell/captions.h"
#include "shell/qt/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vuvaruv {

namespace {

// What the first column names: the field of a part, or the whole line when a part came or
// went (its values then stand in the side that has it).
QString itemText(const DiffEntry& e) {
    // Anything but Changed shows its whole line; its values sit in whichever column has them.
    if (e.change != DiffChange::Changed) return qs(e.line);
    // With an empty part the field stands alone; otherwise the part and field are joined by one
    // space, such as "Channel 3" and "TX Power" giving "Channel 3 TX Power".
    return qs(e.part.empty() ? e.field : e.part + " " + e.field);
}

} // namespace

CompareWindow::CompareWindow(const std::vector<DiffEntry>& entries, const QString& title,
                             const QString& beforeHeading, const QString& afterHeading,
                             Buttons buttons, int languageIndex, QWidget* parent)
    : QDialog(parent), buttons_(buttons) {
    setObjectName(QStringLiteral("CompareWindow"));

    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("differenceList"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* row = new QHBoxLayout;
    row->addStretch();
    // Stays null with Buttons::Close, and showEntries checks it before setting its text.
    acceptButton = nullptr;
    if (buttons == Buttons::WriteOrCancel) {
        acceptButton = new QPushButton(this);
        acceptButton->setObjectName(QStringLiteral("CommandWrite"));
        connect(acceptButton, &QPushButton::clicked, this, &QDialog::accept);
        row->addWidget(acceptButton);
    }
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("CommandClose"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(closeButton);
    // Enter closes the window; before a write, writing takes a deliberate click.
    closeButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addLayout(row);
    showEntries(entries, title, beforeHeading, afterHeading, languageIndex);
    // Starts at the hint, which is at least 640 by 400.
    resize(sizeHint());
}

QSize CompareWindow::sizeHint() const {
    // expandedTo takes the larger value in each dimension: a natural hint of 500 by 450 becomes
    // 640 by 450.
    return QDialog::sizeHint().expandedTo(QSize(640, 400));
}

void CompareWindow::showEntries(const std::vector<DiffEntry>& entries, const QString& title,
                                const QString& beforeHeading, const QString& afterHeading,
                                int languageIndex) {
    const int lang = languageIndex;
    setWindowTitle(title);
    // Clearing first lets a second call replace the rows rather than add to them.
    list->clear();
    list->setHeaderLabels({qs(caption(Cap::CompareItem, lang)), beforeHeading, afterHeading});
    for (const DiffEntry& e : entries)
        list->addTopLevelItem(new QTreeWidgetItem({itemText(e), qs(e.before), qs(e.after)}));
    // No differences gives one row whose text spans all three columns.
    if (entries.empty()) {
        auto* none = new QTreeWidgetItem({qs(noDifferencesText(lang))});
        none->setFirstColumnSpanned(true);
        list->addTopLevelItem(none);
    }
    if (acceptButton) acceptButton->setText(qs(caption(Cap::CompareWrite, lang)));
    // Close when comparing alone, Cancel when a write waits on the answer.
    closeButton->setText(qs(caption(buttons_ == Buttons::Close ? Cap::Close : Cap::Cancel, lang)));
}

QStringList CompareWindow::rowTexts() const {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << item->text(c);
        // Trailing empty cells are dropped, so the single no-differences row reads as its text
        // alone with no " | " after it.
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

} // namespace vuvaruv
