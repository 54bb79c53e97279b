/*
 * Shows and edits every value of one channel, or of the VFO entry, in a form made of an editable
 * channel selector, RX, TX and user-tone boxes, nine choice lists and three check boxes.
 * SetGridEditData picks the entry, either from the table's selected row or from the selector's
 * text. It copies the entry's values into the controls and disables what that entry cannot use.
 * Each edit (a list activation, a check click, or Enter or focus loss in a text box) is written
 * through SetChannelField using table-row numbering, and SetGridEditData(0) then redisplays the
 * stored result. ready_ is cleared while the controls are refilled so the handlers ignore the
 * changes this causes, and failures inside guarded are reported by name instead of propagating.
 */
#include "editors/channels/frm_ch_info_edit.h"

#include "editors/channels/channel_choices.h"
#include "editors/channels/channel_fields.h"
#include "editors/channels/gui_support.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"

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

#include <exception>

namespace vuvaruv {
namespace {

// clang-format off
constexpr LanguageText kTitle = {"", "Channel Edit", "信道编辑"};
constexpr LanguageText kChannelCaption = {"", "Channel", "信道"};
// The captions of Text1, Text2 and the nine lists, in the order of the form.
constexpr LanguageText kFieldCaptions[11] = {
    {"", "RX Frequency", "接收频率"},
    {"", "TX Frequency", "发射频率"},
    {"", "CTCSS/DCS Decode", "CTCSS/DCS 解码"},
    {"", "CTCSS/DCS Encode", "CTCSS/DCS 编码"},
    {"", "Option Signaling", "可选信令"},
    {"", "SP Unmute", "SP不静音"},
    {"", "TX Power", "发射功率"},
    {"", "Channel Spacing", "宽/窄带"},
    {"", "Busy Channel Lock-out", "遇忙锁定"},
    {"", "PTT ID", "PTT ID"},
    {"", "Autodial Memory", "自动拨号存储器"},
};
constexpr LanguageText kCheckCaptions[3] = {
    {"", "Scan Add", "扫描添加"},
    {"", "Reverse", "倒频"},
    {"", "Talk Around", "脱网"},
};
constexpr LanguageText kUserToneCaption = {"", "Define CTCSS", "自定义CTCSS"};
// clang-format on

// The field code each list stores with.
constexpr int kListCodes[9] = {kFieldDecode,      kFieldEncode,  kFieldOptSignal,
                               kFieldSpUnmute,    kFieldTxPower, kFieldSpacing,
                               kFieldBusyLockout, kFieldPttId,   kFieldAutodialMemory};
constexpr int kCheckCodes[3] = {kFieldScanAddValue, kFieldReverse, kFieldTalkAround};

// Either Return or the keypad Enter counts; any other event type is not a key press and gives
// false.
bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Refills a list with signals blocked, so no handler reacts to the refill, and selects shown; when
// shown is not among the items the first item is selected instead, so a stored value missing from
// the list shows as item 0.
void setList(QComboBox* box, const QStringList& items, const QString& shown, bool editable) {
    QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    int i = box->findText(shown);
    box->setCurrentIndex(i >= 0 ? i : 0);
    box->setEnabled(editable);
}

QStringList qlist(const std::vector<std::string>& v) {
    QStringList out;
    for (const std::string& s : v)
        out << qs(s);
    return out;
}

} // namespace

// Builds and wires the controls, then fills the captions and shows the channel selected in the
// table (follow = -1); every store handler checks ready_, which SetGridEditData clears while it
// refills.
FrmCHInfoEdit::FrmCHInfoEdit(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("FrmCHInfoEdit");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* form = new QGridLayout;
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    // Typed channel text is read on activation by TextToChannelNumber in SetGridEditData(0);
    // NoInsert keeps typed text from being added as an item, so the list stays 1 to
    // kChannelCapacity.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 1; n <= kChannelCapacity; ++n)
        Combo1->addItem(QString::number(n));
    channelLabel_ = new QLabel(this);
    form->addWidget(channelLabel_, 0, 0, Qt::AlignRight);
    form->addWidget(Combo1, 0, 1);

    auto makeBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        installNumericKeyRules(box, true);
        box->installEventFilter(this);
        return box;
    };
    Text1 = makeBox("Text1");
    Text2 = makeBox("Text2");
    // Text2 only displays the TX frequency; storeText ignores it.
    Text2->setReadOnly(true);
    Text3 = makeBox("Text3");

    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i] = new QLabel(this);
    // Two columns of label and control.
    QWidget* controls[11];
    controls[0] = Text1;
    controls[1] = Text2;
    for (std::size_t i = 0; i < Combo2.size(); ++i) {
        Combo2[i] = new QComboBox(this);
        Combo2[i]->setObjectName(QString("Combo2_%1").arg(i));
        Combo2[i]->installEventFilter(this);
        controls[i + 2] = Combo2[i];
        connect(Combo2[i], &QComboBox::activated, this, [this, i] {
            if (ready_) guarded("Combo2_Click", [this, i] { storeList(static_cast<int>(i)); });
        });
    }
    // Controls 0 to 5 fill rows 1 to 6 of the left pair of columns and controls 6 to 10 fill rows
    // 1 to 5 of the right pair, e.g. i = 7 puts its label in row 2, column 2 and its control in
    // column 3; row 6 of the right pair is left for the user-tone box.
    for (int i = 0; i < 11; ++i) {
        int row = 1 + i % 6, col = (i / 6) * 2;
        form->addWidget(labels_[static_cast<std::size_t>(i)], row, col, Qt::AlignRight);
        form->addWidget(controls[i], row, col + 1);
    }
    userToneLabel_ = new QLabel(this);
    form->addWidget(userToneLabel_, 6, 2, Qt::AlignRight);
    form->addWidget(Text3, 6, 3);
    auto* checks = new QHBoxLayout;
    for (std::size_t i = 0; i < Check1.size(); ++i) {
        Check1[i] = new QCheckBox(this);
        Check1[i]->setObjectName(QString("Check1_%1").arg(i));
        checks->addWidget(Check1[i]);
        connect(Check1[i], &QCheckBox::clicked, this, [this, i] {
            if (ready_) guarded("Check1_Click", [this, i] { storeCheck(static_cast<int>(i)); });
        });
    }
    checks->addStretch();

    CommandClose = new QPushButton(this);
    CommandClose->setObjectName("CommandClose");
    CommandHelp = new QPushButton(this);
    CommandHelp->setObjectName("CommandHelp");
    CommandHelp->hide();
    connect(CommandClose, &QPushButton::clicked, this, [this] { closeHostingWindow(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandClose);
    buttons->addWidget(CommandHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addStretch();
    layout->addLayout(buttons);

    // Choosing a channel in the selector reads the selector's text (follow = 0), which also moves
    // the table's selected row.
    connect(Combo1, &QComboBox::activated, this, [this] { SetGridEditData(0); });
    Combo1->installEventFilter(this);

    setCaptions();
    SetGridEditData(-1);
}

// Runs body and turns any std::exception into a message made of the window prefix and the
// operation name, so a failed store does not leave the slot by exception.
void FrmCHInfoEdit::guarded(const char* operation, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception&) {
        ctx_.sayPlain(std::string("FrmCHInfoEdit_") + operation);
    }
}

void FrmCHInfoEdit::setCaptions() {
    const int lang = ctx_.languageIndex;
    setWindowTitle(qtext(kTitle, lang));
    channelLabel_->setText(qtext(kChannelCaption, lang));
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(qtext(kFieldCaptions[i], lang));
    for (std::size_t i = 0; i < Check1.size(); ++i)
        Check1[i]->setText(qtext(kCheckCaptions[i], lang));
    userToneLabel_->setText(qtext(kUserToneCaption, lang));
    // The button texts are chosen by lang == 2 directly rather than from a LanguageText table.
    CommandClose->setText(lang == 2 ? QString::fromUtf8("关闭(&C)") : QString("&Close"));
    CommandHelp->setText(lang == 2 ? QString::fromUtf8("帮助(&H)") : QString("&Help"));
}

// SetChannelField takes table rows, where row 1 is the VFO (channel 0) and row r is channel r - 1,
// so channel 5 is row 6.
int FrmCHInfoEdit::channelRow() const {
    return channel_ + 1;
}

// SP unmute and busy lock-out offer only the choices the decode tone and the optional
// signalling allow.
void FrmCHInfoEdit::rebuildDependentLists() {
    const int lang = ctx_.languageIndex;
    const QString none = qs(text(kNoneText, lang));
    // The options depend on the lists' current texts, not on the stored entry, which is why
    // storeList rebuilds before storing a new decode tone or signalling choice.
    bool decode = list(kDecode)->currentText() != none;
    bool signalling = list(kOptSignal)->currentText() != qtext(kOptSignalChoices[0].text, lang);

    auto unmute = decode ? std::span<const Choice>(kSpUnmuteToneChoices)
                         : std::span<const Choice>(kSpUnmuteCarrierChoices);
    // Unmute always offers its first choice, and the second and third only with optional
    // signalling; busy lock-out always offers two, a third with a decode tone and a fourth with
    // signalling. The unmute set itself switches between the tone and carrier tables depending on
    // whether a decode tone is chosen.
    QStringList unmuteItems{qtext(unmute[0].text, lang)};
    if (signalling) unmuteItems << qtext(unmute[1].text, lang) << qtext(unmute[2].text, lang);
    QStringList busyItems{qtext(kBusyLockoutChoices[0].text, lang),
                          qtext(kBusyLockoutChoices[1].text, lang)};
    if (decode) busyItems << qtext(kBusyLockoutChoices[2].text, lang);
    if (signalling) busyItems << qtext(kBusyLockoutChoices[3].text, lang);

    ChannelEntry* e = nullptr;
    // Channel 0 means the VFO entry, used only when its entryFlag is 1; other channels are looked
    // up by number in the working settings, and finding no entry leaves both lists at their first
    // item.
    if (channel_ == 0 && ctx_.doc.companion.vfoEntry.entryFlag == 1)
        e = &ctx_.doc.companion.vfoEntry;
    else if (int p = findChannel(ctx_.doc.working, channel_); p && channel_ > 0)
        e = &channelAt(ctx_.doc.working, p);
    QString unmuteShown, busyShown = busyItems[0];
    if (e) {
        unmuteShown = qs(choiceText(unmute, e->spUnmute, lang));
        QString b = qs(choiceText(kBusyLockoutChoices, e->busyLockout, lang));
        // A stored busy lock-out value that the current options exclude falls back to the first
        // option.
        if (busyItems.contains(b)) busyShown = b;
    }
    setList(list(kSpUnmute), unmuteItems, unmuteShown, true);
    // Busy lock-out is always shown disabled here.
    setList(list(kBusyLockout), busyItems, busyShown, false);
}

void FrmCHInfoEdit::SetGridEditData(int follow) {
    guarded("SetGridEditData", [this, follow] {
        const int lang = ctx_.languageIndex;
        // Any non-zero follow takes the table's selected row and shows it in the selector with
        // signals blocked; 0 parses the selector's text and writes it back to
        // ctx_.selectedChannelRow, e.g. channel 3 gives row 4.
        if (follow != 0) {
            channel_ = ctx_.selectedChannelRow - 1;
            QSignalBlocker block(Combo1);
            Combo1->setEditText(qs(ChannelNumberToText(channel_)));
        } else {
            channel_ = TextToChannelNumber(ss(Combo1->currentText()));
            ctx_.selectedChannelRow = channel_ + 1;
        }
        ChannelEntry* found = nullptr;
        // The VFO is chosen only by the selector text "VFO", and only when its entry flag is 1;
        // other channel numbers below 1 find nothing.
        if (Combo1->currentText() == "VFO") {
            if (ctx_.doc.companion.vfoEntry.entryFlag == 1) found = &ctx_.doc.companion.vfoEntry;
        } else if (channel_ >= 1) {
            if (int p = findChannel(ctx_.doc.working, channel_))
                found = &channelAt(ctx_.doc.working, p);
        }
        // e is a copy used only for display; all writes go through SetChannelField.
        ChannelEntry e = found ? *found : ChannelEntry{};
        const bool isVfo = found == &ctx_.doc.companion.vfoEntry;
        hasEntry_ = found != nullptr;

        // While ready_ is false the focus-out and activation handlers store nothing, so refilling
        // or disabling a focused control cannot write a half-set value back.
        ready_ = false;
        if (found) {
            Text1->setText(qs(FrequencyToText(ctx_, e.rxFrequency)));
            std::string tx = e.txFrequency.trimmed();
            // An empty or kNoFrequency TX leaves Text2 blank; this in turn gives the encode list a
            // single disabled blank item, and further down it also clears and disables Reverse.
            Text2->setText(tx.empty() || tx == kNoFrequency
                               ? QString()
                               : qs(FrequencyToText(ctx_, e.txFrequency)));
            Text2->setEnabled(false);
            QStringList tones = qlist(toneChoiceList(lang));
            setList(list(kDecode), tones, qs(ToneCodeToText(e.decodeTone.raw(), lang)), true);
            if (!Text2->text().isEmpty())
                setList(list(kEncode), tones, qs(ToneCodeToText(e.encodeTone.raw(), lang)), true);
            else
                setList(list(kEncode), {" "}, " ", false);
            setList(list(kOptSignal), qlist(choiceTexts(kOptSignalChoices, lang)),
                    qs(choiceText(kOptSignalChoices, e.optSignal, lang)), true);
            // TX power and spacing show any non-zero stored value as choice 1, and both lists are
            // disabled here; PTT ID folds its value to 0 or 1 in the same way.
            setList(list(kTxPower), qlist(choiceTexts(kTxPowerChoices, lang)),
                    qs(choiceText(kTxPowerChoices, e.txPower == 0 ? 0 : 1, lang)), false);
            setList(list(kSpacing), qlist(choiceTexts(kSpacingChoices, lang)),
                    qs(choiceText(kSpacingChoices, e.channelSpacing == 0 ? 0 : 1, lang)), false);
            // The decode and signalling lists must be filled first, since this reads their current
            // texts.
            rebuildDependentLists();
            setList(list(kPttId), qlist(choiceTexts(kPttIdChoices, lang)),
                    qs(choiceText(kPttIdChoices, e.pttId == 0 ? 0 : 1, lang)), true);
            QStringList memories;
            for (int m = 1; m <= 8; ++m)
                memories << QString::number(m);
            // The memory is stored counting from 0 and shown counting from 1, so an autodialMemory
            // of 2 is shown as "3".
            setList(list(kAutodial), memories, QString::number(e.autodialMemory + 1), true);
            // The VFO has no scan-add setting, so for it the box is disabled and unchecked.
            Check1[kScanAdd]->setEnabled(!isVfo);
            Check1[kScanAdd]->setChecked(!isVfo && e.scanAdd == 1);
            Check1[kReverse]->setEnabled(true);
            Check1[kReverse]->setChecked(e.reverse == 1);
            Check1[kTalkAround]->setEnabled(true);
            Check1[kTalkAround]->setChecked(e.talkAround == 1);
            if (Text2->text().isEmpty()) {
                Check1[kReverse]->setEnabled(false);
                Check1[kReverse]->setChecked(false);
            }
            Text3->setEnabled(true);
            // customCtcss is held in tenths and divided by ten for display, so 885 shows as 88.5.
            Text3->setText(qs(formatFixed(e.customCtcss / 10.0, 1, 1)));
        } else {
            // With no entry, every value control is emptied and disabled until a channel that has
            // an entry is chosen.
            Text1->clear();
            Text2->clear();
            Text2->setEnabled(false);
            for (QComboBox* box : Combo2)
                setList(box, {" "}, " ", false);
            for (QCheckBox* box : Check1) {
                box->setChecked(false);
                box->setEnabled(false);
            }
            Text3->clear();
            Text3->setEnabled(false);
        }
        ready_ = true;
    });
}

// Stores RX from Text1, or the user tone from Text3 when that box is enabled, after reformatting
// it with FormatDefinedTone and writing the result back into the box. Any other box returns with
// neither a store nor a refresh. The final SetGridEditData(0) redisplays what SetChannelField
// kept.
void FrmCHInfoEdit::storeText(QLineEdit* box) {
    if (box == Text1) {
        SetChannelField(ctx_, channelRow(), kFieldRxFrequency, ss(Text1->text()));
    } else if (box == Text3 && Text3->isEnabled()) {
        QString tone = qs(FormatDefinedTone(ss(Text3->text()), 88.5));
        Text3->setText(tone);
        SetChannelField(ctx_, channelRow(), kFieldCustomCtcss, ss(tone));
    } else {
        return;
    }
    SetGridEditData(0);
}

void FrmCHInfoEdit::storeList(int i) {
    QComboBox* box = list(i);
    QString t = box->currentText();
    // Skips the blank placeholder item and disabled lists, so the encode list without a TX
    // frequency never stores, and neither do the disabled power, spacing and busy lists.
    if (t.isEmpty() || t == " " || !box->isEnabled()) return;
    if (i == kDecode || i == kOptSignal) rebuildDependentLists();
    SetChannelField(ctx_, channelRow(), kListCodes[i], ss(t));
    SetGridEditData(0);
}

void FrmCHInfoEdit::storeCheck(int i) {
    bool on = Check1[static_cast<std::size_t>(i)]->isChecked();
    SetChannelField(ctx_, channelRow(), kCheckCodes[i], on ? "1" : "0");
    // Reverse and talk around exclude each other.
    int other = i == kReverse ? kTalkAround : i == kTalkAround ? kReverse : -1;
    // Turning Reverse on while Talk Around is checked unchecks Talk Around and stores 0 for it,
    // and the same happens the other way round; turning either one off, or changing Scan Add,
    // touches nothing else.
    if (on && other >= 0 && Check1[static_cast<std::size_t>(other)]->isChecked()) {
        Check1[static_cast<std::size_t>(other)]->setChecked(false);
        SetChannelField(ctx_, channelRow(), kCheckCodes[other], "0");
    }
    SetGridEditData(0);
}

// Only the two stored text boxes can hold an unstored value, because lists and checks store as
// soon as they change.
void FrmCHInfoEdit::commitPendingInput() {
    QWidget* focus = focusWidget();
    if (focus == Text1 || focus == Text3)
        guarded("Text1_Validate", [this, focus] { storeText(static_cast<QLineEdit*>(focus)); });
}

bool FrmCHInfoEdit::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == Text1 || box == Text3)) {
        // Enter stores the box and moves focus on; the key is consumed so it goes no further.
        if (isEnter(event)) {
            guarded("Text1_KeyPress", [this, box] { storeText(box); });
            focusNextChild();
            return true;
        }
        // The selection is queued so that it runs after Qt's own focus handling, which would
        // otherwise reset it, e.g. on a mouse click.
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        // Focus lost to a list's popup is ignored; any other focus loss stores the box, but only
        // while ready_ is set.
        if (event->type() == QEvent::FocusOut && ready_ &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            guarded("Text1_Validate", [this, box] { storeText(box); });
    }
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
        // In any list, the selector included, Enter only moves focus on; a Combo2 list also stores
        // when it loses focus outside a popup, just as its activated handler would.
        if (isEnter(event)) {
            focusNextChild();
            return true;
        }
        for (std::size_t i = 0; i < Combo2.size(); ++i)
            if (combo == Combo2[i] && event->type() == QEvent::FocusOut && ready_ &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                guarded("Combo2_Validate", [this, i] { storeList(static_cast<int>(i)); });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vuvaruv
