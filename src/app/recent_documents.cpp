/*
 * Keeps the recent-documents list in the Settings section. Reading skips empty and repeated
 * values, writing stores one key per path and removes the rest, and withRecentDocument moves a
 * path to the front in its absolute spelling.
 */
#include "app/recent_documents.h"

#include <QFileInfo>
#include <QSettings>

namespace vuvaruv {
namespace {

QString keyFor(int index) {
    // Index 0 gives RecentDocument1, so keys run from 1 to kRecentDocumentCount.
    return QStringLiteral("RecentDocument%1").arg(index + 1);
}

// One spelling per file, so that the same document opened by two spellings of its path is
// listed once.
QString samePathSpelling(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList readRecentDocuments(QSettings& store) {
    QStringList paths;
    store.beginGroup(QStringLiteral("Settings"));
    for (int i = 0; i < kRecentDocumentCount; ++i) {
        const QString path = store.value(keyFor(i)).toString();
        if (!path.isEmpty() && !paths.contains(path)) paths << path;
    }
    store.endGroup();
    return paths;
}

void writeRecentDocuments(QSettings& store, const QStringList& paths) {
    store.beginGroup(QStringLiteral("Settings"));
    for (int i = 0; i < kRecentDocumentCount; ++i) {
        if (i < paths.size())
            store.setValue(keyFor(i), paths[i]);
        else
            store.remove(keyFor(i));
    }
    store.endGroup();
}

QStringList withRecentDocument(QStringList paths, const QString& path) {
    const QString spelled = samePathSpelling(path);
    // Removing first keeps one entry per path; a full list of eight plus a new path then drops its
    // oldest entry.
    paths.removeAll(spelled);
    paths.prepend(spelled);
    while (paths.size() > kRecentDocumentCount)
        paths.removeLast();
    return paths;
}

} // namespace vuvaruv
