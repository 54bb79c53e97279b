// A bare Qt main window, started the way vuvaruv starts: the yardstick the start-up
// benchmark measures the program's own start against. With --text its status bar shows one
// line, so that, like any window with text, it reads the system's fonts before it is shown.
// With --first-sight it shows what vuvaruv's window shows when it first appears, built from
// plain Qt widgets with nothing behind them: the menu titles, a tool bar of eight icons, the
// tree pane with its title and seven items, the empty workspace and the status bar's panels.
// No program can show that window faster than this.
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace {

// Says "shown" once the window's first paint is done, as vuvaruv does for the benchmark.
class FirstPaint final : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }
};

QIcon plainIcon(int size, int shade) {
    QPixmap pixmap(size, size);
    pixmap.fill(QColor(shade, 110, 170));
    return QIcon(pixmap);
}

// The English texts of vuvaruv's first sight, with an untitled document.
void buildFirstSight(QMainWindow& window) {
    window.setWindowTitle(QStringLiteral("Vuvaruv - Untitled"));
    for (const char* title :
         {"&File", "&Model", "&Edit", "&Program", "&Setting", "&View", "&Window", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title));
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < 8; ++i) {
        if (i == 3 || i == 4 || i == 7) tools->addSeparator();
        tools->addAction(plainIcon(24, 30 * i), QString());
    }

    auto* pane = new QWidget;
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->addWidget(new QLabel(QStringLiteral("VO8105")));
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setIconSize(QSize(18, 18));
    auto* root = new QTreeWidgetItem(tree, QStringList{QStringLiteral("VO8105")});
    root->setIcon(0, plainIcon(18, 40));
    for (const char* item : {"Channel Information", "Function Setup", "Key Setting",
                             "Scan Information", "Embedded Message", "Local Message"})
        (new QTreeWidgetItem(root, QStringList{QString::fromLatin1(item)}))
            ->setIcon(0, plainIcon(18, 200));
    root->setExpanded(true);
    paneLayout->addWidget(tree, 1);
    pane->setFixedWidth(240);

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(pane);
    row->addWidget(new QMdiArea, 1);
    window.setCentralWidget(central);

    window.statusBar()->addPermanentWidget(new QLabel(QString()), 1);
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("VO8105[400 - 480 MHz]")));
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("COM1")));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(967, 700);
    if (argc > 1 && !std::strcmp(argv[1], "--text"))
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    if (argc > 1 && !std::strcmp(argv[1], "--first-sight")) buildFirstSight(window);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
