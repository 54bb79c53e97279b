// The File menu's recent documents and files dropped on the main window.
#include "app_fixture.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

struct DocumentConveniences : AppFixture {
    // A data file with `channels` channels, written the way Save writes it.
    std::string dataFile(const std::string& name, int channels = 1) {
        AppContext other;
        other.paths = ctx.paths;
        other.messages = &messages;
        resetToDefaults(other);
        for (int i = 0; i < channels; ++i)
            appendChannel(other.doc.working, 10 + i, "45000000", "45000000");
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeDocument(other, path));
        return path;
    }
    void open(MainWindow& f, const std::string& path) {
        dialogs.answers.push_back(path);
        f.run(CommandId::FileOpen);
    }
    QStringList shownEntries(MainWindow& f) const {
        QStringList shown;
        for (int i = 0; i < kRecentDocumentCount; ++i)
            if (QAction* a = f.recentDocumentAction(i); a->isVisible()) shown << a->text();
        return shown;
    }
};

TEST_F(DocumentConveniences, RecentDocumentsFollowOpenAndSaveAndOutliveTheWindow) {
    MainWindow& f = openFrame();
    EXPECT_TRUE(shownEntries(f).isEmpty());
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i)
        paths.push_back(dataFile("job" + std::to_string(i) + ".dat"));
    for (const std::string& p : paths)
        open(f, p);
    EXPECT_EQ(shownEntries(f),
              (QStringList{"&1 job9.dat", "&2 job8.dat", "&3 job7.dat", "&4 job6.dat",
                           "&5 job5.dat", "&6 job4.dat", "&7 job3.dat", "&8 job2.dat"}));
    EXPECT_EQ(f.recentDocumentAction(0)->toolTip(), QDir::toNativeSeparators(qs(paths[9])));

    // Opened again: it moves to the front, once. Saved under a new name: that name leads.
    open(f, paths[5]);
    const std::string saved = dir.file("saved as.dat");
    dialogs.answers.push_back(saved);
    f.run(CommandId::FileSaveAs);
    EXPECT_EQ(shownEntries(f).mid(0, 4),
              (QStringList{"&1 saved as.dat", "&2 job5.dat", "&3 job9.dat", "&4 job8.dat"}));
    EXPECT_EQ(shownEntries(f).size(), kRecentDocumentCount);

    // Kept with the window placement: the next window lists them again.
    const QStringList before = f.recentDocuments();
    frame.reset();
    MainWindow& next = openFrame(2);
    EXPECT_EQ(next.recentDocuments(), before);
    EXPECT_EQ(shownEntries(next).front(), "&1 saved as.dat");
    EXPECT_TRUE(messages.done());
}

TEST_F(DocumentConveniences, RecentDocumentOpensAsOpenDoesAndAMissingOneIsDropped) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        frame.reset();
        const std::string kept = dataFile("kept.dat", 3);
        const std::string gone = dataFile("gone.dat");
        MainWindow& f = openFrame(lang);
        open(f, kept);
        open(f, gone);
        std::filesystem::remove(gone);
        loadNewDocument(ctx, f);
        appendChannel(ctx.doc.working, 40, "46000000", "46000000");
        const RadioSettings changed = ctx.doc.working;

        // The missing one is reported in the language and leaves the list; nothing is asked.
        messages.expect(caption(Cap::RecentDocumentMissing, lang) +
                        ss(QDir::toNativeSeparators(qs(gone))));
        f.recentDocumentAction(0)->trigger();
        EXPECT_EQ(f.recentDocuments(), QStringList{qs(kept)});
        EXPECT_EQ(ctx.doc.working, changed);

        // Unsaved changes are asked about first, as Open asks; Cancel keeps everything.
        messages.expect(text(Msg::SaveChanges, lang), Answer::Cancel);
        f.recentDocumentAction(0)->trigger();
        EXPECT_EQ(ctx.doc.working, changed);
        messages.expect(text(Msg::SaveChanges, lang), Answer::No);
        f.recentDocumentAction(0)->trigger();
        EXPECT_EQ(ctx.doc.documentPath, kept);
        EXPECT_EQ(usedChannelCount(ctx.doc.working), 3);
        EXPECT_TRUE(messages.done());
        store->clear();
    }
}

// A drop: the window's answer to the drag, then what the drop does.
struct Dropped {
    bool accepted;
};
Dropped drop(MainWindow& f, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(f.width() / 2, f.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &enter);
    if (enter.isAccepted()) {
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &dropped);
        QApplication::processEvents();
    }
    return {enter.isAccepted()};
}

TEST_F(DocumentConveniences, DroppedDataFileOpensOtherFilesAreRefused) {
    MainWindow& f = openFrame();
    const std::string dat = dataFile("dropped.DAT", 2);
    const std::string csv = dir.file("channels.csv");
    std::ofstream(csv) << "1,440.000\n";
    const std::string txt = dir.file("notes.txt");
    std::ofstream(txt) << "x";
    const RadioSettings before = ctx.doc.working;
    const auto url = [](const std::string& p) { return QUrl::fromLocalFile(qs(p)); };

    // A CSV file alone starts the channel import (tested with the import); two files are
    // refused whatever their kind.
    for (const QList<QUrl>& refused :
         {QList<QUrl>{url(csv), url(csv)}, QList<QUrl>{url(txt)}, QList<QUrl>{url(dat), url(dat)},
          QList<QUrl>{QUrl("https://example.com/a.dat")}}) {
        EXPECT_FALSE(drop(f, refused).accepted);
        EXPECT_EQ(ctx.doc.working, before);
    }

    appendChannel(ctx.doc.working, 40, "46000000", "46000000");
    messages.expect(text(Msg::SaveChanges, 1), Answer::No);
    EXPECT_TRUE(drop(f, {url(dat)}).accepted);
    EXPECT_EQ(ctx.doc.documentPath, dat);
    EXPECT_EQ(usedChannelCount(ctx.doc.working), 2);
    EXPECT_EQ(f.recentDocuments().front(), qs(dat));
    EXPECT_TRUE(messages.done());
}

} // namespace
