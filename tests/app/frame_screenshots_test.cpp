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

#include <QDir>
#include <QMdiArea>

using namespace vuvaruv;
using namespace vuvaruv::testing;

namespace {

struct Screenshots : AppFixture {
    Screenshots() { factories = editorWindowFactories(); }
    QString dir = qEnvironmentVariable("VUVARUV_SCREENSHOT_DIR");

    void shootDialogs(MainWindow& f, int lang);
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
