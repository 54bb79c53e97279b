#pragma once
// The documents last opened or saved, newest first, kept in the per-user settings store beside
// the window placement: section "Settings", keys RecentDocument1 ... RecentDocument8.

#include <QStringList>

class QSettings;

namespace vuvaruv {

constexpr int kRecentDocumentCount = 8;

// Empty keys are skipped; at most kRecentDocumentCount paths.
QStringList readRecentDocuments(QSettings& store);
void writeRecentDocuments(QSettings& store, const QStringList& paths);
// The list with `path` in front, once, at most kRecentDocumentCount long.
QStringList withRecentDocument(QStringList paths, const QString& path);

} // namespace vuvaruv
