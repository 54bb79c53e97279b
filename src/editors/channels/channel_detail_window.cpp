/*
 * A form that shows every field of one channel, or of the VFO entry. A selector picks the channel,
 * and two frequency boxes, nine lists, three ticks and a user-tone box show its values. Each edit
 * goes through SetChannelField under the field code of its control. showChannel refills all
 * controls from the working document or the companion VFO entry while ready_ is false, so handlers
 * store nothing meanwhile. After each store, showStoredChannel reloads the record, so the form
 * shows what the document holds. SP unmute and busy lock-out are rebuilt from the decode and
 * optional-signalling lists.
 */
#include "editors/channels/channel_detail_window.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_fields.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "shell/captions.h"
#include "widgets/guarded.h"
#include "widgets/key_rules.h"
#include "widgets/language_text.h"
#include "widgets/window_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QValidator>

#include <optional>

namespace vuvaruv {
namespace {

// clang-format off
constexpr LanguageText kTitle = {"", "Channel Edit", "信道编辑"};
constexpr LanguageText kChannelCaption = {"", "Channel", "信道"};
// clang-format on
// The form's captions are the channel field names, in the order of the form.
static_assert(static_cast<int>(ChannelFieldName::ScanAdd) == 11 &&
              static_cast<int>(ChannelFieldName::TalkAround) == 13);

// The field code each list stores with.
constexpr int kListCodes[9] = {kFieldDecode,      kFieldEncode,  kFieldOptSignal,
                               kFieldSpUnmute,    kFieldTxPower, kFieldSpacing,
                               kFieldBusyLockout, kFieldPttId,   kFieldAutodialMemory};
// Both tables are indexed by the List and Check enums: the list or tick at position i stores under
// the code at position i, so these orders must match the enums.
constexpr int kCheckCodes[3] = {kFieldScanAddValue, kFieldReverse, kFieldTalkAround};

// The entry a list showed when the channel was shown: leaving the list stores only a change.
constexpr const char* kShownIndex = "shownIndex";

bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Signals are blocked, so filling the list never reaches a store. kShownIndex records the shown
// position, and a focus-out later stores only if the user moved away from it. A disabled list
// shows its entry but can't be changed.
void setList(QComboBox* box, const QStringList& items, const QString& shown, bool editable) {
    QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    // A stored value that no entry holds shows blank and stays stored until the user picks.
    box->setCurrentIndex(box->findText(shown));
    box->setProperty(kShownIndex, box->currentIndex());
    box->setEnabled(editable);
}

// The selector takes "VFO" and the channel numbers 1-128, nothing else.
class ChannelSelectorValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // Examples: "V" is Intermediate and "VFO" Acceptable. A leading zero ("07", and also "0"
    // alone), a fourth character or any non-digit is Invalid. A number above kChannelCapacity is
    // Invalid.
    State validate(QString& input, int& /*pos*/) const override {
        if (input.isEmpty()) return Intermediate;
        if (QStringLiteral("VFO").startsWith(input))
            return input.size() == 3 ? Acceptable : Intermediate;
        if (input.size() > 3 || input.front() == QLatin1Char('0')) return Invalid;
        for (QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
        return input.toInt() <= kChannelCapacity ? Acceptable : Invalid;
    }
};

// 0 for the VFO, 1-128 for a channel; nothing for any other text.
std::optional<int> selectorChannel(const QString& text) {
    // Example: "VFO" gives 0 and "12" gives 12; "0", an empty text or any non-number gives
    // nothing, since toInt reports failure or the range test rejects it.
    if (text == QLatin1String("VFO")) return 0;
    bool numeric = false;
    const int n = text.toInt(&numeric);
    if (!numeric || n < 1 || n > kChannelCapacity) return std::nullopt;
    return n;
}

QStringList qlist(const std::vector<std::string>& v) {
    QStringList out;
    for (const std::string& s : v)
        out << qs(s);
    return out;
}

} // namespace

// The window is deleted when closed. It builds the form, wires each control's store path, then
// sets captions and shows the channel selected in the table.
ChannelDetailWindow::ChannelDetailWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::ChannelDetail));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* form = new QGridLayout;
    channelSelector_ = new QComboBox(this);
    channelSelector_->setObjectName("Combo1");
    // An editable selector with NoInsert lets a typed text name a channel without adding an entry;
    // the validator limits what can be typed.
    channelSelector_->setEditable(true);
    channelSelector_->setInsertPolicy(QComboBox::NoInsert);
    channelSelector_->setValidator(new ChannelSelectorValidator(channelSelector_));
    for (int n = 1; n <= kChannelCapacity; ++n)
        channelSelector_->addItem(QString::number(n));
    channelLabel_ = new QLabel(this);
    form->addWidget(channelLabel_, 0, 0, Qt::AlignRight);
    form->addWidget(channelSelector_, 0, 1);

    auto makeBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setValidator(numericValidator(true, box));
        noClipboardNoMenu(box);
        // The window filters each box's keys and focus changes, and eventFilter does the storing
        // from there.
        box->installEventFilter(this);
        return box;
    };
    rxFrequencyBox_ = makeBox("Text1");
    txFrequencyBox_ = makeBox("Text2");
    userToneBox_ = makeBox("Text3");

    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i] = new QLabel(this);
    // Two columns of label and control.
    QWidget* controls[11];
    controls[0] = rxFrequencyBox_;
    controls[1] = txFrequencyBox_;
    // The lists take form slots 2 to 10, after the two frequency boxes. An activation stores only
    // while ready_ is true, and ready_ is false while showChannel refills the form.
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i] = new QComboBox(this);
        lists_[i]->setObjectName(QString("Combo2_%1").arg(i));
        lists_[i]->installEventFilter(this);
        controls[i + 2] = lists_[i];
        connect(lists_[i], &QComboBox::activated, this, [this, i] {
            if (ready_) runGuarded("Combo2_Click", [this, i] { storeList(static_cast<int>(i)); });
        });
    }
    // Example: i = 0 to 5 fill rows 1 to 6 in grid columns 0 and 1, and i = 6 to 10 fill rows 1 to
    // 5 in columns 2 and 3. That leaves row 6 of the right half for the user-tone label and box.
    for (int i = 0; i < 11; ++i) {
        int row = 1 + i % 6, col = (i / 6) * 2;
        form->addWidget(labels_[static_cast<std::size_t>(i)], row, col, Qt::AlignRight);
        form->addWidget(controls[i], row, col + 1);
    }
    userToneLabel_ = new QLabel(this);
    form->addWidget(userToneLabel_, 6, 2, Qt::AlignRight);
    form->addWidget(userToneBox_, 6, 3);
    auto* checks = new QHBoxLayout;
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        checks_[i] = new QCheckBox(this);
        checks_[i]->setObjectName(QString("Check1_%1").arg(i));
        checks->addWidget(checks_[i]);
        // clicked comes only from the user, not from setChecked in showChannel; ready_ adds the
        // same guard as the lists have.
        connect(checks_[i], &QCheckBox::clicked, this, [this, i] {
            if (ready_) runGuarded("Check1_Click", [this, i] { storeCheck(static_cast<int>(i)); });
        });
    }
    checks->addStretch();

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName("CommandClose");
    helpButton_ = new QPushButton(this);
    helpButton_->setObjectName("CommandHelp");
    helpButton_->hide();
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeEditor(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    buttons->addWidget(helpButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(channelSelector_, &QComboBox::activated, this, [this] { showSelectorChannel(); });
    channelSelector_->installEventFilter(this);

    setCaptions();
    showSelectedChannel();
}

// The user sees the window and operation, as users report them; the cause goes to the log.
void ChannelDetailWindow::runGuarded(const char* operation, const std::function<void()>& body) {
    guarded(*ctx_.messages, std::string("FrmCHInfoEdit_") + operation, body);
}

// Label i takes field name i for i = 0 to 10, and the ticks take names 11 to 13, which the
// static_assert above pins. The user tone is looked up by its own enumerator.
void ChannelDetailWindow::setCaptions() {
    const int lang = ctx_.languageIndex;
    setWindowTitle(qtext(kTitle, lang));
    channelLabel_->setText(qtext(kChannelCaption, lang));
    // The field names run in the order of the form: the two frequency boxes and the nine lists,
    // the three ticks, then the user-defined tone.
    auto fieldName = [lang](std::size_t n) {
        return qs(channelFieldName(static_cast<ChannelFieldName>(n), lang));
    };
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(fieldName(i));
    for (std::size_t i = 0; i < checks_.size(); ++i)
        checks_[i]->setText(fieldName(labels_.size() + i));
    userToneLabel_->setText(qs(channelFieldName(ChannelFieldName::CustomCtcss, lang)));
    closeButton_->setText(qtext(captionText(Cap::Close), lang));
    helpButton_->setText(qtext(captionText(Cap::Help), lang));
}

// channel_ is 0 for the VFO, so this gives row 1 for the VFO and n + 1 for channel n (channel 5 is
// row 6), the same numbering as selectedChannelRow.
int ChannelDetailWindow::channelRow() const {
    return channel_ + 1;
}

// SP unmute and busy lock-out offer only the choices the decode tone and the optional
// signalling allow.
void ChannelDetailWindow::rebuildDependentLists() {
    const int lang = ctx_.languageIndex;
    const QString none = qs(text(kNoneText, lang));
    bool decode = list(kDecode)->currentText() != none;
    bool signalling = list(kOptSignal)->currentText() != qtext(kOptSignalChoices[0].text, lang);

    auto unmute = decode ? std::span<const ChannelChoice>(kSpUnmuteToneChoices)
                         : std::span<const ChannelChoice>(kSpUnmuteCarrierChoices);
    QStringList unmuteItems{qtext(unmute[0].text, lang)};
    if (signalling) unmuteItems << qtext(unmute[1].text, lang) << qtext(unmute[2].text, lang);
    QStringList busyItems{qtext(kBusyLockoutChoices[0].text, lang),
                          qtext(kBusyLockoutChoices[1].text, lang)};
    if (decode) busyItems << qtext(kBusyLockoutChoices[2].text, lang);
    if (signalling) busyItems << qtext(kBusyLockoutChoices[3].text, lang);

    // The stored values come from the VFO entry when its flag is 1, or else from the channel
    // record. With neither, SP unmute shows blank and busy lock-out shows its first entry,
    // disabled.
    ChannelEntry* e = nullptr;
    if (channel_ == 0 && ctx_.doc.companion.vfoEntry.entryFlag == 1)
        e = &ctx_.doc.companion.vfoEntry;
    else if (int p = findChannel(ctx_.doc.working, channel_); p && channel_ > 0)
        e = &channelAt(ctx_.doc.working, p);
    QString unmuteShown, busyShown = busyItems[0];
    if (e) {
        unmuteShown = qs(choiceText(unmute, e->spUnmute, lang));
        QString b = qs(choiceText(kBusyLockoutChoices, e->busyLockout, lang));
        // A stored busy lock-out the current items don't offer only shows as the first entry;
        // nothing is stored until the user picks. A stored SP unmute that isn't offered shows
        // blank.
        if (busyItems.contains(b)) busyShown = b;
    }
    setList(list(kSpUnmute), unmuteItems, unmuteShown, true);
    setList(list(kBusyLockout), busyItems, busyShown, e != nullptr);
}

// selectedChannelRow counts the VFO as row 1, so channel_ becomes 0 for it. The selector text is
// set with its signals blocked.
void ChannelDetailWindow::showSelectedChannel() {
    runGuarded("SetGridEditData", [this] {
        channel_ = ctx_.selectedChannelRow - 1;
        {
            QSignalBlocker block(channelSelector_);
            channelSelector_->setEditText(qs(ChannelNumberToText(channel_)));
        }
        showChannel(channel_);
    });
}

// A text that names no channel puts the selector back on the current channel. A valid pick also
// records itself in ctx_ as the selected row.
void ChannelDetailWindow::showSelectorChannel() {
    runGuarded("SetGridEditData", [this] {
        const std::optional<int> picked = selectorChannel(channelSelector_->currentText());
        if (!picked) {
            QSignalBlocker block(channelSelector_);
            channelSelector_->setEditText(qs(ChannelNumberToText(channel_)));
            return;
        }
        channel_ = *picked;
        ctx_.selectedChannelRow = channel_ + 1;
        showChannel(channel_);
    });
}

// Works on a copy e of the record. A number with no record, or the VFO without its flag, gives an
// empty, disabled form.
void ChannelDetailWindow::showChannel(int channelNumber) {
    const int lang = ctx_.languageIndex;
    ChannelEntry* found = nullptr;
    if (channelNumber == 0) {
        if (ctx_.doc.companion.vfoEntry.entryFlag == 1) found = &ctx_.doc.companion.vfoEntry;
    } else if (channelNumber >= 1) {
        if (int p = findChannel(ctx_.doc.working, channelNumber))
            found = &channelAt(ctx_.doc.working, p);
    }
    ChannelEntry e = found ? *found : ChannelEntry{};
    const bool isVfo = found == &ctx_.doc.companion.vfoEntry;

    // While ready_ is false, every focus-out and activation handler stores nothing. It is set true
    // again only after all controls are filled.
    ready_ = false;
    if (found) {
        rxFrequencyBox_->setText(qs(FrequencyToText(ctx_, e.rxFrequency)));
        std::string tx = e.txFrequency.trimmed();
        // A transmit frequency that is blank or kNoFrequency shows an empty box, which marks the
        // channel receive-only. The encode list then holds only a disabled blank entry, and
        // reverse is cleared and disabled below.
        txFrequencyBox_->setText(tx.empty() || tx == kNoFrequency
                                     ? QString()
                                     : qs(FrequencyToText(ctx_, e.txFrequency)));
        txFrequencyBox_->setEnabled(true);
        QStringList tones = qlist(toneChoiceList(lang));
        setList(list(kDecode), tones, qs(ToneCodeToText(e.decodeTone.raw(), lang)), true);
        if (!txFrequencyBox_->text().isEmpty())
            setList(list(kEncode), tones, qs(ToneCodeToText(e.encodeTone.raw(), lang)), true);
        else
            setList(list(kEncode), {" "}, " ", false);
        setList(list(kOptSignal), qlist(choiceTexts(kOptSignalChoices, lang)),
                qs(choiceText(kOptSignalChoices, e.optSignal, lang)), true);
        // txPower, spacing and PTT ID are shown as 0 or 1: any nonzero stored value shows as the
        // second choice.
        setList(list(kTxPower), qlist(choiceTexts(kTxPowerChoices, lang)),
                qs(choiceText(kTxPowerChoices, e.txPower == 0 ? 0 : 1, lang)), true);
        setList(list(kSpacing), qlist(choiceTexts(kSpacingChoices, lang)),
                qs(choiceText(kSpacingChoices, e.channelSpacing == 0 ? 0 : 1, lang)), true);
        // This must run after the decode and optional-signalling lists are filled, because it
        // reads their current texts.
        rebuildDependentLists();
        setList(list(kPttId), qlist(choiceTexts(kPttIdChoices, lang)),
                qs(choiceText(kPttIdChoices, e.pttId == 0 ? 0 : 1, lang)), true);
        QStringList memories;
        for (int m = 1; m <= 8; ++m)
            memories << QString::number(m);
        // Autodial memories are stored from 0 and shown from 1: a stored 0 shows as "1", and a
        // stored 7 as "8".
        setList(list(kAutodial), memories, QString::number(e.autodialMemory + 1), true);
        // The VFO's scan-add tick is disabled and shown off whatever the record holds.
        checks_[kScanAdd]->setEnabled(!isVfo);
        checks_[kScanAdd]->setChecked(!isVfo && e.scanAdd == 1);
        checks_[kReverse]->setEnabled(true);
        checks_[kReverse]->setChecked(e.reverse == 1);
        checks_[kTalkAround]->setEnabled(true);
        checks_[kTalkAround]->setChecked(e.talkAround == 1);
        if (txFrequencyBox_->text().isEmpty()) {
            checks_[kReverse]->setEnabled(false);
            checks_[kReverse]->setChecked(false);
        }
        userToneBox_->setEnabled(true);
        // The stored tone is divided by 10 for display; for example 885 gives 88.5 before
        // formatFixed turns it into text.
        userToneBox_->setText(qs(formatFixed(e.customCtcss / 10.0, 1, 1)));
    } else {
        // With no record, every list gets a single disabled blank entry, and storeList ignores
        // that entry.
        rxFrequencyBox_->clear();
        txFrequencyBox_->clear();
        txFrequencyBox_->setEnabled(false);
        for (QComboBox* box : lists_)
            setList(box, {" "}, " ", false);
        for (QCheckBox* box : checks_) {
            box->setChecked(false);
            box->setEnabled(false);
        }
        userToneBox_->clear();
        userToneBox_->setEnabled(false);
    }
    ready_ = true;
}

// Records the edited channel as the selected row, then reloads the form from the document.
void ChannelDetailWindow::showStoredChannel() {
    ctx_.selectedChannelRow = channel_ + 1;
    showChannel(channel_);
}

// Only the calling box stores. A disabled transmit or tone box, or any other widget, returns early
// with no store and no reload. Done resets storing_ on every exit, including an exception thrown
// out of SetChannelField.
void ChannelDetailWindow::storeText(QLineEdit* box) {
    // The warning about a value out of range may take the focus: the box's focus-out then
    // comes in the middle of this store and must not store (and warn) a second time.
    if (storing_) return;
    storing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{storing_};
    if (box == rxFrequencyBox_) {
        SetChannelField(ctx_, channelRow(), kFieldRxFrequency, ss(rxFrequencyBox_->text()));
    } else if (box == txFrequencyBox_ && txFrequencyBox_->isEnabled()) {
        // An empty box makes the channel receive-only.
        SetChannelField(ctx_, channelRow(), kFieldTxFrequency, ss(txFrequencyBox_->text()));
    } else if (box == userToneBox_ && userToneBox_->isEnabled()) {
        // The typed tone goes through FormatDefinedTone with 88.5 as its second argument. The box
        // shows the resulting text before that same text is stored.
        QString tone = qs(FormatDefinedTone(ss(userToneBox_->text()), 88.5));
        userToneBox_->setText(tone);
        SetChannelField(ctx_, channelRow(), kFieldCustomCtcss, ss(tone));
    } else {
        return;
    }
    // The reload makes the boxes show the record as the store left it.
    showStoredChannel();
}

// A blank or single-space text (an empty list or the placeholder) stores nothing, and neither does
// a disabled list. For decode and optional signalling, the dependent lists are rebuilt before the
// store. The picked text, not its index, is stored under kListCodes[i].
void ChannelDetailWindow::storeList(int i) {
    QComboBox* box = list(i);
    QString t = box->currentText();
    if (t.isEmpty() || t == " " || !box->isEnabled()) return;
    if (i == kDecode || i == kOptSignal) rebuildDependentLists();
    SetChannelField(ctx_, channelRow(), kListCodes[i], ss(t));
    showStoredChannel();
}

// Example: ticking talk around while reverse is ticked stores talk around as 1, then unticks
// reverse and stores it as 0. Unticking never touches the other tick, and scan add has no partner
// (-1).
void ChannelDetailWindow::storeCheck(int i) {
    bool on = checks_[static_cast<std::size_t>(i)]->isChecked();
    SetChannelField(ctx_, channelRow(), kCheckCodes[i], on ? "1" : "0");
    // Reverse and talk around exclude each other.
    int other = i == kReverse ? kTalkAround : i == kTalkAround ? kReverse : -1;
    if (on && other >= 0 && checks_[static_cast<std::size_t>(other)]->isChecked()) {
        checks_[static_cast<std::size_t>(other)]->setChecked(false);
        SetChannelField(ctx_, channelRow(), kCheckCodes[other], "0");
    }
    showStoredChannel();
}

// Only what the user typed is stored: a box merely passed through keeps the record as it is.
void ChannelDetailWindow::storePendingInput() {
    // storeText runs here under the same guarded operation name as a focus-out store, so a pending
    // edit reaches the document by the same path.
    for (QLineEdit* box : {rxFrequencyBox_, txFrequencyBox_, userToneBox_})
        if (box == focusWidget() && box->isModified())
            runGuarded("Text1_Validate", [this, box] { storeText(box); });
}

// Enter in a box stores it, moves the focus on, and is swallowed. FocusIn selects all the text
// with a queued call, so the selection is made after the focus event has been handled. A focus-out
// stores a modified box only when ready_ is set and the focus did not leave for a popup. A
// focus-out caused by a store's own warning is stopped by storing_.
bool ChannelDetailWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == rxFrequencyBox_ || box == txFrequencyBox_ || box == userToneBox_)) {
        if (isEnter(event)) {
            runGuarded("Text1_KeyPress", [this, box] { storeText(box); });
            focusNextChild();
            return true;
        }
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        if (event->type() == QEvent::FocusOut && ready_ && box->isModified() &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            runGuarded("Text1_Validate", [this, box] { storeText(box); });
    }
    // Enter in any combo, the selector included, only moves the focus. A list stores on focus-out
    // only when its index differs from kShownIndex. After an activation store, showStoredChannel
    // resets kShownIndex, so the later focus-out does not store again.
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
        if (isEnter(event)) {
            focusNextChild();
            return true;
        }
        for (std::size_t i = 0; i < lists_.size(); ++i)
            if (combo == lists_[i] && event->type() == QEvent::FocusOut && ready_ &&
                combo->currentIndex() != combo->property(kShownIndex).toInt() &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                runGuarded("Combo2_Validate", [this, i] { storeList(static_cast<int>(i)); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vuvaruv
