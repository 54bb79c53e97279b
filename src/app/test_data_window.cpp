/*
 * A dialog edits the document's sixteen factory test values in a grid of boxes, with an FM radio
 * check and buttons to load and save test data files. The constructor copies ctx.doc.testValues
 * into a private working copy and shows it. load replaces that copy from a file, while save and
 * accept first pull the boxes back into it through readBoxes. Only accept writes the copy back
 * into the document and the check state into the shared TestDataWindowState, so Cancel leaves both
 * as they were. The path of a file that was loaded or saved is kept in that state either way.
 */
#include "app/test_data_window.h"

#include "files/data_file.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_buttons.h"
#include "widgets/key_rules.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {
namespace {

std::string testFileFilter(int lang) {
    return caption(Cap::TestDataFile, lang) + " (*.ted)|*.ted";
}

} // namespace

// Text is read with the C locale, so digits parse the same whatever the user's locale, and
// surrounding spaces are trimmed first. Text that does not parse, such as an empty box, becomes 0.
// Example: "300" stays 300 in box 5 but becomes 255 in box 2, and "-4" becomes 0.
QString TestDataWindow::normalised(int index, const QString& text) {
    bool ok = false;
    long long v = QLocale::c().toLongLong(text.trimmed(), &ok);
    if (!ok || v < 0) return QStringLiteral("0");
    const long long limit = (index == 5 || index == 8) ? 1024 : 255;
    return QString::number(std::min(v, limit));
}

TestDataWindow::TestDataWindow(AppContext& ctx, TestDataWindowState& state, FileDialogs& dialogs,
                               QWidget* parent)
    : QDialog(parent), ctx_(ctx), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmTestData"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::TestDataTitle, lang)));
    auto* grid = new QGridLayout;
    // Boxes 0 to 7 fill the first label and box column pair and boxes 8 to 15 the second. Box i
    // sits in row i % 8, its label in column (i / 8) * 2 and the box one column to the right, so
    // box 9 is in row 1, columns 2 and 3.
    for (int i = 0; i < 16; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaximumWidth(70);
        noClipboardNoMenu(box);
        EnterMovesFocus::install(box);
        box->setValidator(numericValidator(false, box));
        // Each box is clamped as soon as editing ends, so the shown text already matches what
        // readBoxes will store.
        connect(box, &QLineEdit::editingFinished, this,
                [box, i] { box->setText(normalised(i, box->text())); });
        valueBoxes[static_cast<std::size_t>(i)] = box;
        grid->addWidget(new QLabel(QString::number(i), this), i % 8, (i / 8) * 2);
        grid->addWidget(box, i % 8, (i / 8) * 2 + 1);
    }
    fmRadioBox = new QCheckBox(qs(caption(Cap::TestDataFmRadio, lang)), this);
    fmRadioBox->setObjectName(QStringLiteral("Check1"));
    loadButton = new QPushButton(qs(caption(Cap::TestDataLoad, lang)), this);
    saveButton = new QPushButton(qs(caption(Cap::TestDataSave, lang)), this);
    connect(loadButton, &QPushButton::clicked, this, &TestDataWindow::load);
    connect(saveButton, &QPushButton::clicked, this, &TestDataWindow::save);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(loadButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();
    dialogButtons = okCancelButtons(this, lang);
    buttons->addWidget(dialogButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(fmRadioBox);
    layout->addLayout(buttons);

    // The window works on this copy; the document changes only in accept.
    values_ = ctx.doc.testValues;
    fmRadioBox->setChecked(state.fmRadio);
    showValues();
}

void TestDataWindow::showValues() {
    for (int i = 0; i < 16; ++i)
        valueBoxes[static_cast<std::size_t>(i)]->setText(
            QString::number(values_.value[static_cast<std::size_t>(i)]));
}

// Each box is normalised again before it is read, because a box can still hold text that has not
// passed through editingFinished. The stored value fits int16_t because the largest limit is 1024.
void TestDataWindow::readBoxes() {
    for (int i = 0; i < 16; ++i) {
        QLineEdit* box = valueBoxes[static_cast<std::size_t>(i)];
        box->setText(normalised(i, box->text()));
        values_.value[static_cast<std::size_t>(i)] = static_cast<int16_t>(box->text().toInt());
    }
}

// A cancelled dialog or a file that cannot be read leaves the shown values and the remembered path
// unchanged.
void TestDataWindow::load() {
    auto path = dialogs_.openFileName(testFileFilter(ctx_.languageIndex));
    if (!path) return;
    TestValues read;
    if (!readTestDataFile(*path, read)) return;
    values_ = read;
    state_.lastTestFile = *path;
    showValues();
}

// The boxes are read first so that the file gets what is shown. The remembered path changes only
// when the write succeeds.
void TestDataWindow::save() {
    readBoxes();
    auto path = dialogs_.saveFileName(state_.lastTestFile, testFileFilter(ctx_.languageIndex));
    if (!path) return;
    if (writeTestDataFile(*path, values_)) state_.lastTestFile = *path;
}

// The check state is stored before the base class accepts and closes the dialog.
void TestDataWindow::accept() {
    state_.fmRadio = fmRadioBox->isChecked();
    readBoxes();
    ctx_.doc.testValues = values_;
    QDialog::accept();
}

} // namespace vuvaruv
