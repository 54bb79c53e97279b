/*
 * Lists the entries that BackupStore finds in one folder as a four-column table of date, radio,
 * kind and size. The constructor builds the widgets and fills the table once through showEntries.
 * An unreadable folder gives an empty table and a note under the folder path. Open passes the
 * selected entry's documentPath to the open_ callback and closes the window only when that returns
 * true. Reveal Folder creates the folder and hands its URL to openUrl, which tests can replace.
 * entries_ matches the table rows index for index, and openSelected relies on that.
 */
#include "app/backups_window.h"

#include "model/model_state.h"
#include "shell/captions.h"
#include "shell/file_io.h"
#include "shell/qt/qt_text.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace vuvaruv {
namespace {

// Pairs each backup kind with its caption; a kind missing from this table gets an empty text from
// kindText.
struct KindCaption {
    BackupKind kind;
    Cap caption;
};
constexpr KindCaption kKindCaptions[] = {
    {BackupKind::Read, Cap::BackupKindRead},
    {BackupKind::Info, Cap::BackupKindInfo},
    {BackupKind::Write, Cap::BackupKindWrite},
};

// The header order, which must match the order of the texts rowTexts returns and the column
// numbers given resize modes in the constructor.
constexpr Cap kColumns[] = {Cap::BackupsDate, Cap::BackupsRadio, Cap::BackupsKind,
                            Cap::BackupsSize};

// Goes through UTF-16 so that non-ASCII folder names survive; native separators show backslashes
// on Windows.
QString shownPath(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

QString kindText(BackupKind kind, int lang) {
    for (const KindCaption& k : kKindCaptions)
        if (k.kind == kind) return qs(caption(k.caption, lang));
    return {};
}

} // namespace

QStringList BackupsWindow::rowTexts(const BackupEntry& e, int lang) {
    // "VO8105[400 - 480 MHz] S/N 1234", as the status bar names the model and band.
    std::string radio = e.identity.model + "[" + bandIndexToText(e.identity.band) + "]";
    // The serial and its caption are added only when the backup recorded a serial.
    if (!e.identity.serial.empty())
        radio += " " + caption(Cap::BackupsSerial, lang) + " " + e.identity.serial;
    // The size uses the C locale with one decimal and 1024-based units, so 1536 bytes reads "1.5
    // KB" whatever the user's locale.
    return {qs(backupTimeText(e.time)), qs(radio), kindText(e.kind, lang),
            QLocale::c().formattedDataSize(static_cast<qint64>(e.size), 1,
                                           QLocale::DataSizeTraditionalFormat)};
}

// openUrl starts out as the desktop's own URL handler.
BackupsWindow::BackupsWindow(int languageIndex, std::filesystem::path folder,
                             std::function<bool(const std::string&)> open, QWidget* parent)
    : QDialog(parent), openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      lang_(languageIndex), folder_(std::move(folder)), open_(std::move(open)) {
    setObjectName(QStringLiteral("FrmBackups"));
    setWindowTitle(qs(caption(Cap::BackupsTitle, lang_)));

    folderLabel = new QLabel(this);
    folderLabel->setObjectName(QStringLiteral("LabelFolder"));
    folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The column count comes from kColumns, so adding a caption there adds a column.
    table = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
    table->setObjectName(QStringLiteral("TableBackups"));
    QStringList headers;
    for (Cap c : kColumns)
        headers << qs(caption(c, lang_));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    // Whole-row, single selection with no editing, so currentRow always names one backup.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Date, kind and size as wide as their texts; the radio takes the rest.
    for (int column : {0, 2, 3})
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    openButton = new QPushButton(qs(caption(Cap::BackupsOpen, lang_)), this);
    openButton->setObjectName(QStringLiteral("CommandOpen"));
    revealButton = new QPushButton(qs(caption(Cap::BackupsReveal, lang_)), this);
    revealButton->setObjectName(QStringLiteral("CommandReveal"));
    closeButton = new QPushButton(qs(caption(Cap::Close, lang_)), this);
    closeButton->setObjectName(QStringLiteral("CommandClose"));
    connect(openButton, &QPushButton::clicked, this, &BackupsWindow::openSelected);
    connect(revealButton, &QPushButton::clicked, this, &BackupsWindow::revealFolder);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on any cell opens the current row, just as the Open button does.
    connect(table, &QTableWidget::cellDoubleClicked, this, [this] { openSelected(); });
    // Open stays enabled only while a row is selected.
    connect(table, &QTableWidget::itemSelectionChanged, this,
            [this] { openButton->setEnabled(!table->selectedItems().isEmpty()); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(revealButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderLabel);
    layout->addWidget(table, 1);
    layout->addLayout(buttons);
    resize(760, 400);
    // This comes last because it fills folderLabel and table and enables openButton, which must
    // all exist first.
    showEntries();
}

void BackupsWindow::showEntries() {
    auto listed = BackupStore(folder_).list();
    // list() returns an empty optional when the folder cannot be read; the table is then emptied
    // rather than left with old rows.
    entries_ = listed ? std::move(*listed) : std::vector<BackupEntry>{};
    QString folderText = qs(caption(Cap::BackupsFolder, lang_)) + shownPath(folder_);
    if (!listed)
        folderText += QStringLiteral("\n") + qs(caption(Cap::BackupsFolderUnreadable, lang_));
    folderLabel->setText(folderText);
    // The row count equals the number of entries, so row n shows entries_[n].
    table->setRowCount(static_cast<int>(entries_.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QStringList texts = rowTexts(entries_[static_cast<std::size_t>(row)], lang_);
        for (int column = 0; column < texts.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    // The first row is selected so that Enter or Open works at once; the button is enabled
    // explicitly as well, in case no selection signal fires.
    if (!entries_.empty()) table->selectRow(0);
    openButton->setEnabled(!entries_.empty());
}

void BackupsWindow::openSelected() {
    const int row = table->currentRow();
    // currentRow is -1 when nothing is current; such rows and any row beyond entries_ are ignored.
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    // Without a callback nothing happens. When the callback returns false the window stays open so
    // that another backup can be chosen.
    if (open_ && open_(entries_[static_cast<std::size_t>(row)].documentPath.string())) accept();
}

void BackupsWindow::revealFolder() {
    // Before the first transfer there is no folder yet: the file manager gets an empty one.
    fileStore().createFolders(folder_);
    // openUrl may have been cleared, and its result is not checked.
    if (openUrl) openUrl(QUrl::fromLocalFile(QString::fromStdU16String(folder_.u16string())));
}

} // namespace vuvaruv
