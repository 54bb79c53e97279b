/*
 * Puts the core's message and file-dialog interfaces on Qt. QtMessages maps a Message's icon and
 * button set onto a QMessageBox with captions in the context's language. QtFileDialogs wraps
 * QFileDialog and turns a cancelled dialog into an empty optional. Filter strings arrive as a
 * label and a pattern joined by '|': qtFilter keeps the label for Qt, and filterSuffix takes the
 * pattern's extension as the default suffix for saves.
 */
#include "app/qt_dialogs.h"

#include "shell/captions.h"
#include "shell/qt/qt_text.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace vuvaruv {

void useQtTranslations(int languageIndex) {
    // The translator is created and loaded once per process and is owned by the application; later
    // calls only install or remove it.
    static QTranslator* chinese = nullptr;
    static bool loaded = false;
    if (!chinese) {
        chinese = new QTranslator(QCoreApplication::instance());
        loaded = chinese->load(QStringLiteral("qtbase_zh_CN"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // If Qt's Chinese translation file is not found, nothing is installed for any language.
    if (!loaded) return;
    // Index 2 installs the translator; any other index removes it.
    if (languageIndex == 2)
        QCoreApplication::installTranslator(chinese);
    else
        QCoreApplication::removeTranslator(chinese);
}

std::string filterSuffix(const std::string& filter) {
    const std::size_t pattern = filter.find("|*.");
    // With no "|*." pattern, the suffix falls back to "dat".
    if (pattern == std::string::npos) return "dat";
    const std::size_t start = pattern + 3;
    // The suffix runs to the next ';' or '|', or to the end: "Text (*.csv;*.txt)|*.csv;*.txt"
    // gives "csv", and "Data File (*.dat)|*.dat" gives "dat".
    return filter.substr(start, filter.find_first_of(";|", start) - start);
}

QString qtFilter(const std::string& filter) {
    std::size_t bar = filter.find('|');
    // Only the part before the first '|' is shown; a filter without '|' is passed whole.
    return qs(bar == std::string::npos ? filter : filter.substr(0, bar));
}

Answer QtMessages::show(const Message& m) {
    QMessageBox box(parent_);
    // An empty title falls back to the program name.
    box.setWindowTitle(m.title.empty() ? QStringLiteral("Vuvaruv") : qs(m.title));
    QString body = qs(m.text);
    // A text with CRLF line ends then breaks lines the same way as one with LF ends.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(body);
    switch (m.icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    const int lang = ctx_.languageIndex;
    struct Choice {
        QMessageBox::StandardButton button;
        Cap cap;
        Answer answer;
    };
    std::vector<Choice> choices;
    switch (m.buttons) {
    case Buttons::Ok:
        choices = {{QMessageBox::Ok, Cap::OK, Answer::Ok}};
        break;
    case Buttons::OkCancel:
        choices = {{QMessageBox::Ok, Cap::OK, Answer::Ok},
                   {QMessageBox::Cancel, Cap::Cancel, Answer::Cancel}};
        break;
    case Buttons::YesNo:
        choices = {{QMessageBox::Yes, Cap::Yes, Answer::Yes},
                   {QMessageBox::No, Cap::No, Answer::No}};
        break;
    case Buttons::YesNoCancel:
        choices = {{QMessageBox::Yes, Cap::Yes, Answer::Yes},
                   {QMessageBox::No, Cap::No, Answer::No},
                   {QMessageBox::Cancel, Cap::Cancel, Answer::Cancel}};
        break;
    case Buttons::RetryCancel:
        choices = {{QMessageBox::Retry, Cap::RetryButton, Answer::Retry},
                   {QMessageBox::Cancel, Cap::Cancel, Answer::Cancel}};
        break;
    }
    QMessageBox::StandardButtons all;
    for (const Choice& c : choices)
        all |= c.button;
    box.setStandardButtons(all);
    for (const Choice& c : choices)
        box.button(c.button)->setText(qs(caption(c.cap, lang)));
    // The first choice (OK, Yes or Retry) is the default, taken on Enter.
    box.setDefaultButton(choices.front().button);
    // exec returns the value of the pressed standard button, which is matched against the choices
    // below.
    int pressed = box.exec();
    for (const Choice& c : choices)
        if (pressed == c.button) return c.answer;
    // Closing the box with Escape or its close button: the safe answer.
    return choices.size() == 1 ? choices.front().answer : choices.back().answer;
}

std::optional<std::string> QtFileDialogs::openFileName(const std::string& filter) {
    QString path = QFileDialog::getOpenFileName(parent_, {}, {}, qtFilter(filter));
    // A cancelled dialog returns an empty path, reported as no file.
    if (path.isEmpty()) return std::nullopt;
    return ss(path);
}

std::optional<std::string> QtFileDialogs::openFileNameIn(const std::string& folder,
                                                         const std::string& filter) {
    QString path = QFileDialog::getOpenFileName(parent_, {}, qs(folder), qtFilter(filter));
    if (path.isEmpty()) return std::nullopt;
    return ss(path);
}

std::optional<std::string> QtFileDialogs::saveFileName(const std::string& presetPath,
                                                       const std::string& filter) {
    // A dialog object rather than the static getter, so that the default suffix and the
    // native-dialog switch can be set.
    QFileDialog dialog(parent_, {}, qs(presetPath), qtFilter(filter));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !useNativeDialogs_);
    // "site1" becomes "site1.dat": the companion files are named after the data file's
    // extension, so a name without one must not reach the file layer. Every other kind of file
    // takes the extension of its filter ("|*.csv").
    dialog.setDefaultSuffix(qs(filterSuffix(filter)));
    // Cancel, or an acceptance with no file, gives no name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    return ss(path);
}

} // namespace vuvaruv
