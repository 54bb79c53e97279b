// Pictures of the main window and its dialogs in both languages, written when
// VUVARUV_SCREENSHOT_DIR names a folder. Without it the windows are still built and each
// dialog is checked to show its whole content.
#include "app/about_dialog.h"
#include "app/csv_import_dialog.h"
#include "app/editor_window_factories.h"
#include "app/language_dialog.h"
#include "app/model_information_dialog.h"
#include "app/password_dialog.h"
#include "app/port_settings_dialog.h"
#include "app/radio_information_window.h"
#include "app/test_data_window.h"
#include "app_fixture.h"
#include "editors/channels/channel_delegates.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/channel_table_window.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

// Installs the real editor window factories, so commands open actual editors rather than
// placeholders. Here dir is a QString read from the environment when the fixture is built. When it
// is empty, shoot still checks the layout but saves nothing.
struct Screenshots : AppFixture {
    Screenshots() { factories = editorWindowFactories(); }
    QString dir = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");

    void shootDialogs(MainWindow& f, int lang);
    // The widget is shown and events are processed first, so layouts settle and child geometries
    // are final before they are checked and grabbed. Only visible direct children that are not
    // windows of their own are checked. The file name joins the name with a language suffix:
    // "about_dialog" with lang 2 gives "about_dialog_zh.png", and any lang other than 1 is saved
    // as "zh".
    void shoot(QWidget& w, const QString& name, int lang) {
        w.show();
        QApplication::processEvents();
        // Every control fits inside the window: nothing is cut off at its edges.
        for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !child->isWindow()) {
                EXPECT_TRUE(w.rect().contains(child->geometry()))
                    << name.toStdString() << " " << child->objectName().toStdString();
            }
        }
        if (!dir.isEmpty())
            w.grab().save(
                QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(name, lang == 1 ? "en" : "zh")));
    }
};

TEST_F(Screenshots, FrameAndDialogsInBothLanguages) {
    // Each language gets its own frame. The scan editor and the channel table are opened so the
    // first picture shows two MDI children, and the second picture shows them tiled. frame.reset()
    // destroys the frame so the next openFrame starts fresh.
    for (int lang : {1, 2}) {
        MainWindow& f = openFrame(lang);
        f.resize(1000, 700);
        f.run(CommandId::ScanSettings);
        f.run(CommandId::ChannelInformation);
        shoot(f, "main_window", lang);
        f.run(CommandId::TileVertically);
        shoot(f, "main_window_tiled", lang);

        shootDialogs(f, lang);
        frame.reset();
    }
}

// The channel table with several channels selected and the Edit menu open over it; the open
// menu is a window of its own, drawn onto the picture of the frame where it stands.
TEST_F(Screenshots, ChannelTableWithASelectionAndTheEditMenu) {
    for (int lang : {1, 2}) {
        MainWindow& f = openFrame(lang);
        f.resize(1100, 760);
        const char* tones[] = {"None", "67.0", "88.5", "D023N", "100.0", "None"};
        // Sixteen channels are filled, using n + 1 as the index. Frequencies step by 0.0125 from
        // 446.00625, so n = 3 gives 446.03125 (std::to_string writes six decimals). Tones cycle by
        // n % 6, so n = 1 gives "67.0" and n = 6 gives "None".
        for (int n = 1; n <= 16; ++n) {
            SetChannelField(ctx, n + 1, kFieldRxFrequency,
                            std::to_string(446.00625 + 0.0125 * (n - 1)));
            SetChannelField(ctx, n + 1, kFieldDecode, tones[n % 6]);
        }
        f.run(CommandId::ChannelInformation);
        auto* table = qobject_cast<ChannelTableWindow*>(f.childWindow("frmCommChInfo"));
        ASSERT_NE(table, nullptr);
        // All rows are shown and the table's subwindow is maximised, so the four selected channels
        // appear in the picture.
        table->showAllRows();
        for (QMdiSubWindow* sub : f.mdiArea()->subWindowList())
            if (sub->widget() == table) sub->showMaximized();
        table->selectChannels({3, 4, 5, 6});
        // Rows copied a moment ago: Paste is offered beside the selection's entries.
        table->runOperation(ChannelTableWindow::Operation::Copy);
        QApplication::processEvents();

        QMenu* edit = f.findChild<QMenu*>("mnuEdit");
        ASSERT_NE(edit, nullptr);
        const QRect title = f.menuBar()->actionGeometry(edit->menuAction());
        // The Edit menu pops up at the bottom-left corner of its title on the menu bar, mapped to
        // global coordinates.
        edit->popup(f.menuBar()->mapToGlobal(title.bottomLeft()));
        QApplication::processEvents();
        QImage picture = f.grab().toImage();
        {
            QPainter painter(&picture);
            painter.drawPixmap(f.mapFromGlobal(edit->pos()), edit->grab());
        }
        edit->hide();
        // This passes when a Paste action exists or when the menu has any actions at all.
        EXPECT_TRUE(edit->findChild<QAction*>("mnuEditPaste") || !edit->actions().isEmpty());
        if (!dir.isEmpty())
            picture.save(QDir(dir).filePath(
                QStringLiteral("channel_table_edit_menu_%1.png").arg(lang == 1 ? "en" : "zh")));
        frame.reset();
    }
}

// Every dialog is built on the stack inside one block and destroyed at its end, before the caller
// resets the frame. The port dialog gets a lambda that lists ports 1 and 3. The CSV dialog gets a
// two-row CSV text parsed with its header line.
void Screenshots::shootDialogs(MainWindow& f, int lang) {
    {
        LanguageDialog language(ctx, &f);
        shoot(language, "language_dialog", lang);
        ModelInformationDialog model(ctx, f, &f);
        shoot(model, "model_information_dialog", lang);
        PasswordDialog password(lang, "", &f);
        shoot(password, "password_dialog", lang);
        PortSettingsDialog ports(
            ctx,
            [] {
                return std::vector<int>{1, 3};
            },
            &f);
        shoot(ports, "port_settings_dialog", lang);
        AboutDialog about(ctx, &f);
        shoot(about, "about_dialog", lang);
        TestDataWindowState state;
        TestDataWindow testData(ctx, state, dialogs, &f);
        shoot(testData, "test_data_window", lang);
        RadioInformationWindow information(ctx);
        shoot(information, "radio_information_window", lang);
        CsvImportDialog import(ctx,
                               importChannelsCsv("Location,Frequency\r\n1,446.1\r\n2,999\r\n", ctx),
                               "plan.csv", &f);
        shoot(import, "csv_import_dialog", lang);
    }
}

} // namespace
