// The main window's documents by path: the recent documents of the File menu, files dropped on
// the window, a document named when the program starts and a backup; each opens as Open does,
// except a dropped CSV file, whose channels are imported.

#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "app/recent_documents.h"
#include "files/data_file.h"
#include "link/link_engine.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/guarded.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace vuvaruv {

namespace {

// Open's flow for a path already chosen: the open dialog answers with it, while saving the
// unsaved changes of an untitled document still asks the user where.
class ChosenPathDialogs : public FileDialogs {
  public:
    ChosenPathDialogs(std::string path, FileDialogs& user) : path_(std::move(path)), user_(user) {}
    std::optional<std::string> openFileName(const std::string&) override { return path_; }
    std::optional<std::string> saveFileName(const std::string& presetPath,
                                            const std::string& filter) override {
        return user_.saveFileName(presetPath, filter);
    }

  private:
    std::string path_;
    FileDialogs& user_;
};

// What a file dropped on the window starts, by its extension (any case).
struct DropTarget {
    const char* suffix;
    bool (MainWindow::*open)(const QString& path);
};
constexpr DropTarget kDropTargets[] = {
    {"dat", &MainWindow::openDocumentAt},
    {"csv", &MainWindow::importChannelsFile},
};

// The target of a drop: one local file of a kind the window takes, or none.
const DropTarget* dropTarget(const QMimeData* data, QString* path = nullptr) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return nullptr;
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return nullptr;
    const QString file = url.toLocalFile();
    const QString suffix = QFileInfo(file).suffix();
    for (const DropTarget& t : kDropTargets)
        if (suffix.compare(QLatin1String(t.suffix), Qt::CaseInsensitive) == 0) {
            if (path) *path = file;
            return &t;
        }
    return nullptr;
}

} // namespace

void MainWindow::buildRecentDocumentEntries() {
    QAction* exitEntry = menuActions_[at(CommandId::FileExit)];
    auto* fileMenu = qobject_cast<QMenu*>(exitEntry->parent());
    fileMenu->setToolTipsVisible(true);
    for (int i = 0; i < kRecentDocumentCount; ++i) {
        auto* a = new QAction(fileMenu);
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] { openRecentDocument(i); });
        fileMenu->insertAction(exitEntry, a);
        recentActions_[static_cast<std::size_t>(i)] = a;
    }
    recentSeparator_ = fileMenu->insertSeparator(exitEntry);
    recentSeparator_->setVisible(false);
}

QAction* MainWindow::recentDocumentAction(int index) const {
    return index >= 0 && index < kRecentDocumentCount
               ? recentActions_[static_cast<std::size_t>(index)]
               : nullptr;
}

void MainWindow::showRecentDocuments() {
    for (int i = 0; i < kRecentDocumentCount; ++i) {
        QAction* a = recentActions_[static_cast<std::size_t>(i)];
        const bool used = i < recentDocuments_.size();
        a->setVisible(used);
        if (!used) continue;
        const QString& path = recentDocuments_[i];
        // "&1 job.dat": the number is the entry's key; "&" in a file name is no key.
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        a->setToolTip(QDir::toNativeSeparators(path));
    }
    recentSeparator_->setVisible(!recentDocuments_.isEmpty());
}

void MainWindow::rememberDocument() {
    const QStringList updated = withRecentDocument(recentDocuments_, qs(ctx_.doc.documentPath));
    if (updated == recentDocuments_) return;
    recentDocuments_ = updated;
    if (services_.placementStore) writeRecentDocuments(*services_.placementStore, recentDocuments_);
    showRecentDocuments();
}

void MainWindow::openRecentDocument(int index) {
    if (index < 0 || index >= recentDocuments_.size()) return;
    const QString path = recentDocuments_[index];
    if (QFileInfo(path).isFile()) {
        openDocumentAt(path);
        return;
    }
    // Gone (moved, deleted, on a drive no longer there): it leaves the list, the open document
    // stays.
    recentDocuments_.removeAt(index);
    if (services_.placementStore) writeRecentDocuments(*services_.placementStore, recentDocuments_);
    showRecentDocuments();
    ctx_.sayPlain(caption(Cap::RecentDocumentMissing, ctx_.languageIndex) +
                      ss(QDir::toNativeSeparators(path)),
                  Icon::Warning);
}

bool MainWindow::openDocumentAt(const QString& path) {
    if (linkBusy()) return false;
    bool opened = false;
    ChosenPathDialogs chosen(ss(path), *services_.fileDialogs);
    guarded(*ctx_.messages, "frmMain_OpenDocument",
            [&] { opened = fileOpen(ctx_, *this, chosen); });
    refreshCommandStates();
    return opened;
}

bool MainWindow::openBackup(const std::string& dataPath) {
    if (linkBusy() || !unsavedChangesSettled()) return false;
    bool opened = false;
    guarded(*ctx_.messages, "frmMain_OpenBackup", [&] {
        closeAllChildWindows();
        if (!openDocument(ctx_, dataPath)) return;
        // A backup is a record to go back to, never the file the work continues in: the
        // document is untitled, as after a read, so Save asks where it goes.
        ctx_.doc.untitled = true;
        ctx_.doc.documentPath = "new.dat";
        openChannelWindow();
        setTitle(vuvaruv::windowTitle(ctx_));
        relabel();
        cascade();
        opened = true;
    });
    if (opened) startHistory();
    refreshCommandStates();
    return opened;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (dropTarget(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* e) {
    if (dropTarget(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void MainWindow::dropEvent(QDropEvent* e) {
    QString path;
    const DropTarget* target = dropTarget(e->mimeData(), &path);
    if (!target) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The drag ends first: the questions of the open must not hold up the program the file
    // came from.
    QTimer::singleShot(0, this, [this, target, path] { (this->*(target->open))(path); });
}

} // namespace vuvaruv
