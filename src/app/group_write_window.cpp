/*
 * Lists the serial ports in a table, one row per port, and writes the document to the ticked ones
 * as a group. Start collects the ticked rows, stores pending input, checks the document, then
 * builds a link::GroupWrite from the form's policy. The group's radioChanged and finished
 * callbacks refresh one row or the summary. ports_ maps each row to its port, and radioRows_ maps
 * each radio of the running group back to its row. While the group is busy the form is locked. A
 * close during a run asks first, cancels, and closes only once the group has finished.
 */
#include "app/group_write_window.h"

#include "model/model_state.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vuvaruv {

namespace {

// Upper bound of the retries spin box, whose range is 0 to this and which starts at 1.
constexpr int kMaxRetries = 5;

// Radio column text: nothing when no model came back, the model alone when radioBand falls outside
// kBands, otherwise model and band text joined by a comma.
std::string identityText(const link::RadioResult& r) {
    if (r.radioModel.empty()) return {};
    if (r.radioBand < 0 || r.radioBand >= static_cast<int>(kBands.size())) return r.radioModel;
    return r.radioModel + ", " + kBands[static_cast<std::size_t>(r.radioBand)].text;
}

// Result column text: the outcome in the current language, followed by ": " and the detail only
// when there is a detail.
std::string resultText(const link::RadioResult& r, int lang) {
    std::string shown = link::outcomeText(r.outcome, lang);
    if (!r.detail.empty()) shown += ": " + r.detail;
    return shown;
}

// Replaces only the first occurrence of key and leaves the pattern as it was if the key is absent;
// for "{ok} of {n}" with value 3 for "{ok}" the result is "3 of {n}".
std::string filled(std::string pattern, const char* key, std::size_t value) {
    if (std::size_t at = pattern.find(key); at != std::string::npos)
        pattern.replace(at, std::char_traits<char>::length(key), std::to_string(value));
    return pattern;
}

} // namespace

GroupWriteWindow::GroupWriteWindow(AppContext& ctx, link::SerialPort& lister,
                                   link::GroupWrite::Wiring wiring,
                                   std::function<void()> storePendingInput, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), wiring_(std::move(wiring)),
      storePendingInput_(std::move(storePendingInput)) {
    setObjectName(QStringLiteral("FrmGroupWrite"));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(caption(Cap::GroupWriteTitle, lang)));

    const std::vector<link::PortDescription> ports = lister.describePorts();
    // One row per described port and one column per Column value; ports_ keeps each row's port
    // number in the same order.
    table_ = new QTableWidget(static_cast<int>(ports.size()), 6, this);
    table_->setObjectName(QStringLiteral("GroupTable"));
    table_->setHorizontalHeaderLabels(
        {qs(caption(Cap::GroupColumnPort, lang)), qs(caption(Cap::GroupColumnDevice, lang)),
         qs(caption(Cap::GroupColumnRadio, lang)), qs(caption(Cap::GroupColumnProgress, lang)),
         qs(caption(Cap::GroupColumnResult, lang)), QString()});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const int row = static_cast<int>(i);
        ports_.push_back(ports[i].number);
        auto* tickBox = new QCheckBox(qs(portEntryText(ports[i].number)), table_);
        tickBox->setObjectName(QStringLiteral("Tick%1").arg(ports[i].number));
        table_->setCellWidget(row, PortColumn, tickBox);
        // Port and Progress cells hold widgets, and the text cells get empty items here, so later
        // setText calls on table_->item never meet a null item; the Retry cell stays empty until a
        // radio fails.
        for (int column : {DeviceColumn, RadioColumn, ResultColumn})
            table_->setItem(row, column, new QTableWidgetItem);
        table_->item(row, DeviceColumn)->setText(qs(ports[i].device));
        auto* bar = new QProgressBar(table_);
        bar->setRange(0, 100);
        bar->setValue(0);
        table_->setCellWidget(row, ProgressColumn, bar);
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setSectionResizeMode(ResultColumn, QHeaderView::Stretch);
    // The Radio column keeps at least 170 pixels, because the fit above was made while its cells
    // were still empty.
    table_->setColumnWidth(RadioColumn, std::max(table_->columnWidth(RadioColumn), 170));
    table_->setColumnWidth(ProgressColumn, 120);
    // Room for the Retry button a failed row gets.
    QPushButton sample(qs(withoutAmpersands(caption(Cap::RetryButton, lang))));
    // The throwaway button only measures the caption's width; 4 pixels are added as margin.
    table_->setColumnWidth(RetryColumn, sample.sizeHint().width() + 4);

    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("GroupPassword"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(4);
    otherBand_ = new QCheckBox(qs(caption(Cap::GroupOtherBand, lang)), this);
    otherBand_->setObjectName(QStringLiteral("GroupOtherBand"));
    retries_ = new QSpinBox(this);
    retries_->setObjectName(QStringLiteral("GroupRetries"));
    retries_->setRange(0, kMaxRetries);
    retries_->setValue(1);
    auto* form = new QFormLayout;
    form->addRow(qs(caption(Cap::GroupPassword, lang)), password_);
    form->addRow(qs(caption(Cap::GroupRetries, lang)), retries_);
    form->addRow(otherBand_);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("GroupSummary"));
    if (ports.empty()) summary_->setText(qs(caption(Cap::GroupNoPorts, lang)));
    start_ = new QPushButton(qs(caption(Cap::GroupStart, lang)), this);
    start_->setObjectName(QStringLiteral("GroupStart"));
    start_->setDefault(true);
    close_ = new QPushButton(qs(caption(Cap::Close, lang)), this);
    connect(start_, &QPushButton::clicked, this, &GroupWriteWindow::startGroup);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(start_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(qs(caption(Cap::GroupPorts, lang)), this));
    layout->addWidget(table_, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Height grows 30 pixels per port for up to 8 ports: 3 ports give 290, and 12 ports stop at
    // 440.
    resize(760, 200 + 30 * std::min<int>(static_cast<int>(ports.size()), 8));
    refreshControls();
}

GroupWriteWindow::~GroupWriteWindow() = default;

QCheckBox* GroupWriteWindow::tick(int row) const {
    return qobject_cast<QCheckBox*>(table_->cellWidget(row, PortColumn));
}
// qobject_cast gives nullptr when the cell holds no button, which is how a row without a failure
// is told apart.
QPushButton* GroupWriteWindow::retryButton(int row) const {
    return qobject_cast<QPushButton*>(table_->cellWidget(row, RetryColumn));
}
QProgressBar* GroupWriteWindow::progressBar(int row) const {
    return qobject_cast<QProgressBar*>(table_->cellWidget(row, ProgressColumn));
}

QString GroupWriteWindow::cellText(int row, int column) const {
    // The port cell holds a tick box rather than an item, so its text comes from the box; Progress
    // and Retry cells have no item and read as empty.
    if (column == PortColumn) return tick(row)->text();
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->text() : QString();
}

void GroupWriteWindow::startGroup() {
    if (group_ && group_->busy()) return;
    std::vector<int> ticked;
    radioRows_.clear();
    // radioRows_ is rebuilt in row order, so radio i of the new group is the i-th ticked row; it
    // is cleared even when the start is refused below.
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (!tick(row)->isChecked()) continue;
        ticked.push_back(ports_[static_cast<std::size_t>(row)]);
        radioRows_.push_back(row);
    }
    const int lang = ctx_.languageIndex;
    if (ticked.empty()) {
        ctx_.sayPlain(caption(Cap::GroupNothingTicked, lang), Icon::Warning);
        return;
    }
    // As Write to Radio: what an editor still holds goes into the document first.
    if (storePendingInput_) storePendingInput_();
    // The check runs after pending input is stored, so it sees what the editors held.
    if (std::string problem = link::GroupWrite::documentProblem(ctx_); !problem.empty()) {
        ctx_.sayPlain(problem, Icon::Critical);
        return;
    }
    // Every row, ticked or not, loses the previous group's identity, result, progress and Retry
    // button.
    for (int row = 0; row < table_->rowCount(); ++row) {
        table_->item(row, RadioColumn)->setText({});
        table_->item(row, ResultColumn)->setText({});
        progressBar(row)->setValue(0);
        table_->removeCellWidget(row, RetryColumn);
    }
    summary_->clear();
    // Replacing the unique_ptr destroys any previous group along with its callbacks.
    group_ = std::make_unique<link::GroupWrite>(ctx_, ticked, policy(), wiring_);
    group_->radioChanged = [this](std::size_t radio) { showRadio(radio); };
    group_->finished = [this] { groupFinished(); };
    if (radioWritten) group_->radioWritten = radioWritten;
    // Refreshed before start so the form is locked while it runs, and again afterwards so the
    // controls follow whatever busy state start left.
    refreshControls();
    group_->start();
    refreshControls();
}

link::GroupPolicy GroupWriteWindow::policy() const {
    return {ss(password_->text()), otherBand_->isChecked(), retries_->value()};
}

// A row outside the current group does nothing. A new policy from the form is applied only while
// the group is idle, so a retry during a run keeps the running policy.
void GroupWriteWindow::retryRow(int row) {
    if (!group_) return;
    for (std::size_t radio = 0; radio < radioRows_.size(); ++radio) {
        if (radioRows_[radio] != row) continue;
        summary_->clear();
        if (!group_->busy()) group_->setPolicy(policy());
        group_->retry(radio);
        refreshControls();
        return;
    }
}

void GroupWriteWindow::showRadio(std::size_t radio) {
    const int row = radioRows_.at(radio);
    const link::RadioResult& r = group_->result(radio);
    const int lang = ctx_.languageIndex;
    table_->item(row, RadioColumn)->setText(qs(identityText(r)));
    table_->item(row, ResultColumn)->setText(qs(resultText(r, lang)));
    progressBar(row)->setValue(r.percent);
    // The view shows every widget a cell holds: a row without a failure holds no button.
    if (!link::isFailure(r.outcome)) {
        table_->removeCellWidget(row, RetryColumn);
    } else if (!retryButton(row)) {
        auto* retry = new QPushButton(
            qs(withoutAmpersands(caption(Cap::RetryButton, ctx_.languageIndex))), table_);
        retry->setObjectName(QStringLiteral("Retry%1").arg(ports_[static_cast<std::size_t>(row)]));
        connect(retry, &QPushButton::clicked, this, [this, row] { retryRow(row); });
        table_->setCellWidget(row, RetryColumn, retry);
    }
}

void GroupWriteWindow::groupFinished() {
    // Written is size minus failures: 4 radios with 1 failure give 3 for {ok} and 4 for {n}.
    const std::size_t total = group_->size();
    const std::size_t written = total - group_->failures();
    std::string text = filled(
        filled(caption(Cap::GroupSummary, ctx_.languageIndex), "{ok}", written), "{n}", total);
    summary_->setText(qs(text));
    refreshControls();
    // The group ends inside its last radio's handler: the window goes once that has returned.
    if (closeWhenDone_) QTimer::singleShot(0, this, &QWidget::close);
}

void GroupWriteWindow::refreshControls() {
    const bool running = group_ && group_->busy();
    // Start needs an idle window and at least one port; the tick boxes and policy fields stay
    // locked during a run so the policy cannot change under it.
    start_->setEnabled(!running && !ports_.empty());
    for (int row = 0; row < table_->rowCount(); ++row)
        tick(row)->setEnabled(!running);
    password_->setEnabled(!running);
    otherBand_->setEnabled(!running);
    retries_->setEnabled(!running);
}

void GroupWriteWindow::closeEvent(QCloseEvent* e) {
    if (!group_ || !group_->busy()) {
        e->accept();
        return;
    }
    // Only the first close during a run asks; after a Yes, closeWhenDone_ skips the question and
    // lets groupFinished close the window.
    if (!closeWhenDone_) {
        const Answer a = ctx_.sayPlain(caption(Cap::GroupStopQuestion, ctx_.languageIndex),
                                       Icon::Question, Buttons::YesNo);
        if (a != Answer::Yes) {
            e->ignore();
            return;
        }
        closeWhenDone_ = true;
        group_->cancel();
    }
    // Radios that cannot stop any more run to their end; the window closes after them.
    if (group_->busy()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace vuvaruv
