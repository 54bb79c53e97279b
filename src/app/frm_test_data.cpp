/*
 * Edits the document's sixteen test values in a modal dialog and loads or saves them as .ted
 * files. The constructor copies ctx.doc.testValues into values_ and the FM flag from the shared
 * window state; showValues copies values_ into the boxes and readBoxes normalises the boxes and
 * copies them back. Load and Save work only on values_ and remember the last path in
 * TestDataWindowState, while only accept writes values_ to the document, so Cancel discards edits
 * and loaded files alike.
 */
#include "app/frm_test_data.h"

#include "shell/qt/qt_text.h"
#include "app/window_helpers.h"
#include "files/data_file.h"
#include "shell/captions.h"

#include <QCheckBox>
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

// Of the printable characters only digits reach a box; control keys pass.
class DigitsOnly : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString t = key->text();
            // Only a single printable non-digit is dropped; Backspace, arrows and Enter carry
            // empty or non-printable text and pass, while key texts longer than one character are
            // not checked.
            if (t.size() == 1 && t[0].isPrint() && !(t[0] >= u'0' && t[0] <= u'9')) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

std::string testFileFilter(int lang) {
    // The caption-then-pattern text joined by '|' is handed to FileDialogs for both load and save.
    return caption(Cap::TestDataFile, lang) + " (*.ted)|*.ted";
}

} // namespace

QString FrmTestData::normalised(int index, const QString& text) {
    bool ok = false;
    // The C locale ignores the user's number format; text that fails to parse or is negative
    // becomes "0".
    long long v = QLocale::c().toLongLong(text.trimmed(), &ok);
    if (!ok || v < 0) return QStringLiteral("0");
    // Boxes 5 and 8 allow up to 1024, the others 255: "300" stays 300 in box 5 but becomes 255 in
    // box 3.
    const long long limit = (index == 5 || index == 8) ? 1024 : 255;
    return QString::number(std::min(v, limit));
}

FrmTestData::FrmTestData(AppContext& ctx, TestDataWindowState& state, FileDialogs& dialogs,
                         QWidget* parent)
    : QDialog(parent), ctx_(ctx), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("FrmTestData"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::TestDataTitle, lang)));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 16; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaximumWidth(70);
        noClipboardNoMenu(box);
        EnterMovesFocus::install(box);
        // The filter is parented to its box, so it is deleted with the box.
        box->installEventFilter(new DigitsOnly(box));
        connect(box, &QLineEdit::editingFinished, this,
                [box, i] { box->setText(normalised(i, box->text())); });
        Text1[static_cast<std::size_t>(i)] = box;
        // Boxes 0 to 7 fill the first label and box column pair and 8 to 15 the second: box 11
        // lands in row 3, columns 2 and 3.
        grid->addWidget(new QLabel(QString::number(i), this), i % 8, (i / 8) * 2);
        grid->addWidget(box, i % 8, (i / 8) * 2 + 1);
    }
    Check1 = new QCheckBox(qs(caption(Cap::TestDataFmRadio, lang)), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    CommandLoad = new QPushButton(qs(caption(Cap::TestDataLoad, lang)), this);
    CommandSave = new QPushButton(qs(caption(Cap::TestDataSave, lang)), this);
    CommandOK = new QPushButton(qs(caption(Cap::OK, lang)), this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(qs(caption(Cap::Cancel, lang)), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    connect(CommandLoad, &QPushButton::clicked, this, &FrmTestData::load);
    connect(CommandSave, &QPushButton::clicked, this, &FrmTestData::save);
    connect(CommandOK, &QPushButton::clicked, this, &FrmTestData::accept);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmTestData::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CommandLoad);
    buttons->addWidget(CommandSave);
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Check1);
    layout->addLayout(buttons);

    values_ = ctx.doc.testValues;
    Check1->setChecked(state.fmRadio);
    showValues();
}

void FrmTestData::showValues() {
    for (int i = 0; i < 16; ++i)
        Text1[static_cast<std::size_t>(i)]->setText(
            QString::number(values_.value[static_cast<std::size_t>(i)]));
}

void FrmTestData::readBoxes() {
    for (int i = 0; i < 16; ++i) {
        QLineEdit* box = Text1[static_cast<std::size_t>(i)];
        box->setText(normalised(i, box->text()));
        // Normalising again catches text not yet normalised, and keeps every value within 0..1024
        // so it fits int16_t.
        values_.value[static_cast<std::size_t>(i)] = static_cast<int16_t>(box->text().toInt());
    }
}

void FrmTestData::load() {
    auto path = dialogs_.openFileName(testFileFilter(ctx_.languageIndex));
    if (!path) return;
    TestValues read;
    // A failed read leaves values_, the boxes and lastTestFile unchanged.
    if (!readTestDataFile(*path, read)) return;
    values_ = read;
    state_.lastTestFile = *path;
    showValues();
}

void FrmTestData::save() {
    // The boxes are read first so the file holds what is on screen, not the values last loaded.
    readBoxes();
    auto path = dialogs_.saveFileName(state_.lastTestFile, testFileFilter(ctx_.languageIndex));
    if (!path) return;
    // lastTestFile, also the suggested name for the next save, changes only when the write
    // succeeds.
    if (writeTestDataFile(*path, values_)) state_.lastTestFile = *path;
}

void FrmTestData::accept() {
    // The checkbox goes to the shared window state, not to the document.
    state_.fmRadio = Check1->isChecked();
    readBoxes();
    // This is the only place the dialog changes the document's test values.
    ctx_.doc.testValues = values_;
    QDialog::accept();
}

} // namespace vuvaruv
