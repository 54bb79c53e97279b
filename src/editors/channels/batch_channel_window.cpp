/*
 * Builds the batch channel editor window: a stacked widget whose first page holds one row of
 * controls per edit item and whose second page holds one check box per item, with a shared button
 * bar below both. The item switches come from the context's copy, which is read from BatchFun.ini
 * once. Each click on an item box updates settings_, the context and the file, then shows or hides
 * the matching row on the values page. Every caption is recorded in captions_ so showCaptions can
 * set all texts in the current language. Typed values are corrected when a box is left, and
 * applyToChannels asks for confirmation, then hands values() to CommandApply.
 */
#include "editors/channels/batch_channel_window.h"

#include "editors/channels/channel_choices.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "shell/captions.h"
#include "widgets/dialog_placement.h"
#include "widgets/key_rules.h"
#include "widgets/language_text.h"
#include "widgets/window_names.h"
#include "widgets/window_units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace vuvaruv {
namespace {

// The window's texts in both languages.
namespace batchText {
// clang-format off
constexpr LanguageText kTitle = {"", "Channel Batch Edit", "信道批量编辑"};
// Each text has three entries, the first empty here; lt passes the whole text and
// ctx_.languageIndex to qtext, which picks the one to show.
constexpr LanguageText kAllChannels = {"", "All Channels", "全部信道"};
constexpr LanguageText kFromChannel = {"", "From Channel", "从信道"};
constexpr LanguageText kToChannel = {"", "To", "到"};
constexpr LanguageText kClearOutside = {"", "Clear the channels outside the range", "清空选定范围外的信道"};
constexpr LanguageText kSetItems = {"", "&Set Edit Items", "设定编辑项目(&S)"};
constexpr LanguageText kBackToValues = {"", "Back to &Values", "返回编辑数值(&S)"};
constexpr LanguageText kApply = {"", "&Apply", "应用(&A)"};
constexpr LanguageText kClose = {"", "&Close", "关闭(&C)"};
constexpr LanguageText kSelectAll = {"", "Select A&ll", "全选(&L)"};
constexpr LanguageText kSelectNone = {"", "Select &None", "全不选(&N)"};
constexpr LanguageText kRxFrequency = {"", "RX Frequency", "接收频率"};
constexpr LanguageText kTxFrequency = {"", "TX Frequency", "发射频率"};
constexpr LanguageText kDecode = {"", "Decode", "解码"};
constexpr LanguageText kEncode = {"", "Encode", "编码"};
constexpr LanguageText kTxPower = {"", "TX Power", "发射功率"};
constexpr LanguageText kSpacing = {"", "Channel Spacing", "宽/窄带"};
constexpr LanguageText kBusyLockout = {"", "Busy Channel Lock-out", "遇忙锁定"};
constexpr LanguageText kScanAdd = {"", "Scan Add", "扫描添加"};
constexpr LanguageText kTalkAround = {"", "Talk Around", "脱网"};
constexpr LanguageText kReverse = {"", "Reverse", "倒频"};
constexpr LanguageText kStartMHz = {"", "Start (MHz)", "起始频率(MHz)"};
constexpr LanguageText kStepKHz = {"", "Step (kHz)", "步进(kHz)"};
constexpr LanguageText kIncrement = {"", "Increment", "递增"};
constexpr LanguageText kDecrement = {"", "Decrement", "递减"};
constexpr LanguageText kSameAsRx = {"", "Same as RX", "默认"};
constexpr LanguageText kOffset = {"", "Offset", "偏移频率"};
constexpr LanguageText kStartFrequency = {"", "Start Frequency", "起始频率"};
constexpr LanguageText kPlus = {"", "Plus", "异频加"};
constexpr LanguageText kMinus = {"", "Minus", "异频减"};
constexpr LanguageText kRandom = {"", "Random", "随机"};
constexpr LanguageText kSameAsDecode = {"", "Same as Decode", "默认"};
constexpr LanguageText kToneStep = {"", "Step", "步进"};
constexpr LanguageText kRange = {"", "Range", "范围"};
constexpr LanguageText kDefineCtcss = {"", "Define CTCSS", "自定义CTCSS"};
// clang-format on
} // namespace batchText

using I = BatchSettings::Item;

// The edit items the window offers, with their captions.
struct ItemRow {
    // A BatchSettings::Item value kept as int, so it can key itemBoxes_ and itemRows_ directly.
    int item;
    const LanguageText* caption;
};
// Eleven items. The item page places them two per grid row in this order, left then right, then
// down. Item numbers not listed here get neither a check box nor a row, so they can never be
// switched in this window.
constexpr ItemRow kItemRows[] = {
    {I::kRx, &batchText::kRxFrequency},          {I::kTx, &batchText::kTxFrequency},
    {I::kDecode, &batchText::kDecode},           {I::kEncode, &batchText::kEncode},
    {I::kTxPower, &batchText::kTxPower},         {I::kSpacing, &batchText::kSpacing},
    {I::kBusyLockout, &batchText::kBusyLockout}, {I::kScanAdd, &batchText::kScanAdd},
    {I::kTalkAround, &batchText::kTalkAround},   {I::kReverse, &batchText::kReverse},
    {I::kUserTone, &batchText::kDefineCtcss},
};

// None is returned only when neither button is checked; showDefaultValues checks the Up or Plus
// button of every pair, so a fresh window never gives None.
StepDirection directionOf(const QRadioButton* up, const QRadioButton* down) {
    if (up->isChecked()) return StepDirection::Up;
    if (down->isChecked()) return StepDirection::Down;
    return StepDirection::None;
}

// The widget is owned by parent and named, so control() and findChild can look it up by that name
// later.
template <class T> T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

BatchChannelWindow::BatchChannelWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::BatchChannel));
    setAttribute(Qt::WA_DeleteOnClose);

    // The file is read only once per context; later windows reuse ctx_.batchItems. The context's
    // current value is passed as the fallback, so a failed read leaves it in use.
    if (!ctx_.batchItemsLoaded) {
        BatchSettings current;
        current.item = ctx_.batchItems;
        ctx_.batchItems = loadBatchSettings(ctx_.paths, current).item;
        ctx_.batchItemsLoaded = true;
    }
    // settings_ is this window's own copy; the item-box handler writes it back to ctx_.batchItems
    // on every change, which keeps the two equal.
    settings_.item = ctx_.batchItems;

    pages_ = new QStackedWidget(this);
    auto* valuePage = new QWidget;
    auto* itemPage = new QWidget;
    // Page 0 holds the values and page 1 the edit items; onItemPage tests for index 1.
    pages_->addWidget(valuePage);
    pages_->addWidget(itemPage);

    // Only records the caption; the text itself is set later by showCaptions, so captions can be
    // shown again in another language.
    auto caption = [this](QWidget* w, const LanguageText* text) {
        captions_[w] = text;
        return w;
    };
    // A numeric entry box wide enough for a text like 0000.000000; point decides whether a decimal
    // point is accepted. The window filters the box's events, so eventFilter can correct it on
    // focus out and on Enter.
    auto box = [this](const char* name, bool point) {
        auto* b = named<QLineEdit>(this, name);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance("0000.000000") + 12);
        b->setValidator(numericValidator(point, b));
        noClipboardNoMenu(b);
        b->installEventFilter(this);
        return b;
    };
    auto radio = [&](const char* name, const LanguageText* text) {
        return static_cast<QRadioButton*>(caption(named<QRadioButton>(this, name), text));
    };
    auto check = [&](const char* name, const LanguageText* text) {
        return static_cast<QCheckBox*>(caption(named<QCheckBox>(this, name), text));
    };
    auto label = [&](const LanguageText* text) {
        return static_cast<QLabel*>(caption(new QLabel(this), text));
    };

    Controls& c = controls_;
    // Range.
    auto* range = new QGroupBox(this);
    caption(range, &batchText::kRange);
    auto* rangeLayout = new QHBoxLayout(range);
    c.allChannels = radio("OptionAll", &batchText::kAllChannels);
    c.fromChannel = radio("OptionFrom", &batchText::kFromChannel);
    c.fromBox = box("TextFrom", false);
    c.toBox = box("TextTo", false);
    c.clearOutside = check("CheckClearOutside", &batchText::kClearOutside);
    rangeLayout->addWidget(c.allChannels);
    rangeLayout->addWidget(c.fromChannel);
    rangeLayout->addWidget(c.fromBox);
    rangeLayout->addWidget(label(&batchText::kToChannel));
    rangeLayout->addWidget(c.toBox);
    rangeLayout->addWidget(c.clearOutside);
    new QButtonGroup(range);
    // The range boxes are corrected on every user edit rather than on leaving, so they always hold
    // a whole number from 1 to 128: typing 300 becomes 128, 0 becomes 1. Only a changed text is
    // set back; setText does not emit textEdited, so this cannot loop.
    for (QLineEdit* b : {c.fromBox, c.toBox})
        connect(b, &QLineEdit::textEdited, this, [b] {
            QString corrected = qs(correctRangeText(ss(b->text())));
            if (corrected != b->text()) b->setText(corrected);
        });

    auto* values = new QGridLayout(valuePage);
    values->addWidget(range, 0, 0, 1, 6);
    int line = 1;
    // One row per edit item; a null entry starts a second line of the same row.
    auto addRow = [&](int item, std::initializer_list<QWidget*> widgets) {
        // Each row is a widget of its own so showOfferedItems can hide a whole item with one call.
        // After a null entry the current line is closed with a stretch and a new line starts,
        // indented by 24.
        auto* row = new QWidget(this);
        auto* v = new QVBoxLayout(row);
        v->setContentsMargins(0, 0, 0, 0);
        auto* h = new QHBoxLayout;
        v->addLayout(h);
        for (QWidget* w : widgets) {
            if (!w) {
                h->addStretch();
                h = new QHBoxLayout;
                h->addSpacing(24);
                v->addLayout(h);
                continue;
            }
            h->addWidget(w);
        }
        h->addStretch();
        // itemRows_ maps the item to its row, and line counts up, so rows sit in the order the
        // addRow calls are made.
        itemRows_[item] = row;
        values->addWidget(row, line++, 0, 1, 6);
    };
    // All radio buttons of one row share a parent widget, so each set needs its own exclusive
    // group to be checked independently; without the groups, the three sets in the transmit row
    // would exclude each other.
    auto group = [this](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : buttons)
            g->addButton(b);
    };

    c.rxUp = radio("OptionRxUp", &batchText::kIncrement);
    c.rxDown = radio("OptionRxDown", &batchText::kDecrement);
    group({c.rxUp, c.rxDown});
    c.rxStartBox = box("TextRxStart", true);
    c.rxStepBox = box("TextRxStep", true);
    addRow(I::kRx, {label(&batchText::kRxFrequency), label(&batchText::kStartMHz), c.rxStartBox,
                    label(&batchText::kStepKHz), c.rxStepBox, c.rxUp, c.rxDown});

    c.txSameAsRx = radio("OptionTxSame", &batchText::kSameAsRx);
    c.txByOffset = radio("OptionTxOffset", &batchText::kOffset);
    c.txFromStart = radio("OptionTxStart", &batchText::kStartFrequency);
    group({c.txSameAsRx, c.txByOffset, c.txFromStart});
    c.offsetPlus = radio("OptionPlus", &batchText::kPlus);
    c.offsetMinus = radio("OptionMinus", &batchText::kMinus);
    group({c.offsetPlus, c.offsetMinus});
    c.txUp = radio("OptionTxUp", &batchText::kIncrement);
    c.txDown = radio("OptionTxDown", &batchText::kDecrement);
    group({c.txUp, c.txDown});
    c.txOffsetBox = box("TextTxOffset", true);
    c.txStartBox = box("TextTxStart", true);
    c.txStepBox = box("TextTxStep", true);
    // The transmit row has two lines: Same as RX and Offset with its box and sign on the first;
    // the start frequency with its step and direction on the second.
    addRow(I::kTx, {label(&batchText::kTxFrequency), c.txSameAsRx, c.txByOffset, c.txOffsetBox,
                    c.offsetPlus, c.offsetMinus, nullptr, c.txFromStart, c.txStartBox,
                    label(&batchText::kStepKHz), c.txStepBox, c.txUp, c.txDown});

    // The decode list is filled by fillLists; its step box accepts no decimal point, since the
    // step counts list positions.
    c.decodeList = named<QComboBox>(this, "ComboDecode");
    c.decodeStepBox = box("TextDecodeStep", false);
    c.decodeUp = radio("OptionDecodeUp", &batchText::kIncrement);
    c.decodeDown = radio("OptionDecodeDown", &batchText::kDecrement);
    group({c.decodeUp, c.decodeDown});
    c.decodeRandom = check("CheckDecodeRandom", &batchText::kRandom);
    addRow(I::kDecode, {label(&batchText::kDecode), c.decodeList, label(&batchText::kToneStep),
                        c.decodeStepBox, c.decodeUp, c.decodeDown, c.decodeRandom});
    c.encodeList = named<QComboBox>(this, "ComboEncode");
    c.encodeStepBox = box("TextEncodeStep", false);
    c.encodeUp = radio("OptionEncodeUp", &batchText::kIncrement);
    c.encodeDown = radio("OptionEncodeDown", &batchText::kDecrement);
    group({c.encodeUp, c.encodeDown});
    c.encodeRandom = check("CheckEncodeRandom", &batchText::kRandom);
    c.encodeSameAsDecode = check("CheckEncodeSame", &batchText::kSameAsDecode);
    addRow(I::kEncode,
           {label(&batchText::kEncode), c.encodeList, label(&batchText::kToneStep), c.encodeStepBox,
            c.encodeUp, c.encodeDown, c.encodeRandom, c.encodeSameAsDecode});
    // For these three lists the position is itself the stored value, as fillLists fills them in
    // table order.
    c.txPowerList = named<QComboBox>(this, "ComboTxPower");
    addRow(I::kTxPower, {label(&batchText::kTxPower), c.txPowerList});
    c.spacingList = named<QComboBox>(this, "ComboSpacing");
    addRow(I::kSpacing, {label(&batchText::kSpacing), c.spacingList});
    c.busyLockoutList = named<QComboBox>(this, "ComboBusyLockout");
    addRow(I::kBusyLockout, {label(&batchText::kBusyLockout), c.busyLockoutList});
    c.scanAdd = check("CheckScanAdd", &batchText::kScanAdd);
    addRow(I::kScanAdd, {c.scanAdd});
    c.talkAround = check("CheckTalkAround", &batchText::kTalkAround);
    addRow(I::kTalkAround, {c.talkAround});
    c.reverse = check("CheckReverse", &batchText::kReverse);
    addRow(I::kReverse, {c.reverse});
    c.userToneBox = box("TextUserTone", true);
    addRow(I::kUserTone, {label(&batchText::kDefineCtcss), c.userToneBox});
    // The stretch under the last row keeps the rows at the top when some of them are hidden.
    values->setRowStretch(line, 1);

    // Edit-item page.
    auto* items = new QGridLayout(itemPage);
    int n = 0;
    for (const ItemRow& r : kItemRows) {
        auto* b = named<QCheckBox>(itemPage, "");
        // Names are CheckItem plus the item number, for example CheckItem13 for scan add, so each
        // box has a fixed name whatever its position.
        b->setObjectName(QString("CheckItem%1").arg(r.item));
        captions_[b] = r.caption;
        itemBoxes_[r.item] = b;
        // With n counting boxes, box n goes to grid row n/2, column n%2; the eleven boxes fill
        // rows 0 to 5, the last row holding one box.
        items->addWidget(b, n / 2, n % 2);
        ++n;
        // Fires only on a user click or a call to click(), not on setChecked, so showDefaultValues
        // can set the boxes without saving. Each click saves BatchFun.ini at once and shows or
        // hides the row on the values page.
        connect(b, &QCheckBox::clicked, this, [this, item = r.item](bool on) {
            settings_.item[static_cast<std::size_t>(item)] = on ? 1 : 0;
            ctx_.batchItems = settings_.item;
            saveBatchSettings(ctx_.paths, settings_);
            showOfferedItems();
        });
    }
    // The stretch under the last box row keeps the boxes at the top of the page.
    items->setRowStretch(n / 2 + 1, 1);

    // Buttons.
    auto* apply = named<QPushButton>(this, "CommandApply");
    captions_[apply] = &batchText::kApply;
    auto* closeButton = named<QPushButton>(this, "CommandClose");
    captions_[closeButton] = &batchText::kClose;
    // The items button gets no caption entry: its text depends on the page shown, and showCaptions
    // and toggleItemPage set it.
    itemsButton_ = named<QPushButton>(this, "CommandItems");
    selectAll_ = named<QPushButton>(this, "CommandSelectAll");
    captions_[selectAll_] = &batchText::kSelectAll;
    selectNone_ = named<QPushButton>(this, "CommandSelectNone");
    captions_[selectNone_] = &batchText::kSelectNone;
    connect(apply, &QPushButton::clicked, this, &BatchChannelWindow::applyToChannels);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeEditor(this); });
    connect(itemsButton_, &QPushButton::clicked, this, &BatchChannelWindow::toggleItemPage);
    // Uses click() so each change runs the item handler and is saved. Only boxes that are visible,
    // that is while the item page is shown, and only boxes in the other state are clicked.
    auto setAll = [this](bool on) {
        for (auto& [item, b] : itemBoxes_)
            if (b->isVisible() && b->isChecked() != on) b->click();
    };
    connect(selectAll_, &QPushButton::clicked, this, [setAll] { setAll(true); });
    connect(selectNone_, &QPushButton::clicked, this, [setAll] { setAll(false); });

    // The two select buttons belong to the item page; toggleItemPage shows them there and hides
    // them again on the values page.
    selectAll_->hide();
    selectNone_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(itemsButton_);
    buttons->addWidget(selectAll_);
    buttons->addWidget(selectNone_);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    // Enabling follows the options.
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
            connect(b, &QAbstractButton::toggled, this, &BatchChannelWindow::updateEnabling);
    // Talk around and reverse exclude each other.
    connect(c.talkAround, &QCheckBox::clicked, this, [this](bool on) {
        if (on) controls_.reverse->setChecked(false);
    });
    connect(c.reverse, &QCheckBox::clicked, this, [this](bool on) {
        if (on) controls_.talkAround->setChecked(false);
    });

    // Lists are filled before the defaults are shown; showDefaultValues then sets the enabling and
    // which rows are shown.
    fillLists();
    showCaptions();
    showDefaultValues();
}

// The text of a caption in the language chosen in the context.
QString BatchChannelWindow::lt(const LanguageText* text) const {
    return qtext(*text, ctx_.languageIndex);
}

// Index 1 of the stacked widget is the item page.
bool BatchChannelWindow::onItemPage() const {
    return pages_->currentIndex() == 1;
}

void BatchChannelWindow::fillLists() {
    const int lang = ctx_.languageIndex;
    // Decode and encode share one tone and code list; values() takes the chosen position as
    // decodePosition and encodePosition.
    for (QComboBox* list : {controls_.decodeList, controls_.encodeList}) {
        list->clear();
        for (const std::string& t : toneChoiceList(lang))
            list->addItem(qs(t));
    }
    // A list position is the stored value.
    auto fill = [lang](QComboBox* list, std::span<const ChannelChoice> choices) {
        // Each list is emptied first, so filling never adds duplicate entries.
        list->clear();
        for (const std::string& t : choiceTexts(choices, lang))
            list->addItem(qs(t));
    };
    fill(controls_.txPowerList, kTxPowerChoices);
    fill(controls_.spacingList, kSpacingChoices);
    fill(controls_.busyLockoutList, kBusyLockoutChoices);
}

// Sets each recorded caption by widget kind: button text, label text or group-box title; widgets
// of other kinds are left unchanged.
void BatchChannelWindow::showCaptions() {
    setWindowTitle(lt(&batchText::kTitle));
    for (auto& [object, caption] : captions_) {
        QString t = lt(caption);
        if (auto* b = qobject_cast<QAbstractButton*>(object))
            b->setText(t);
        else if (auto* l = qobject_cast<QLabel*>(object))
            l->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(object))
            g->setTitle(t);
    }
    // The items button is handled apart, because its caption follows the page shown.
    itemsButton_->setText(lt(onItemPage() ? &batchText::kBackToValues : &batchText::kSetItems));
}

// Puts the window in its starting state: item boxes from settings_, the first option of each radio
// set checked, and box texts matching the defaults of BatchValues. Both start frequencies show
// ctx_.model.bandLow as formatted by formatFixed.
void BatchChannelWindow::showDefaultValues() {
    for (auto& [item, b] : itemBoxes_)
        b->setChecked(settings_.offered(static_cast<I>(item)));
    const Controls& c = controls_;
    for (QRadioButton* b :
         {c.allChannels, c.rxUp, c.txSameAsRx, c.offsetPlus, c.txUp, c.decodeUp, c.encodeUp})
        b->setChecked(true);
    const QString low = qs(formatFixed(ctx_.model.bandLow, 1, 5));
    const std::pair<QLineEdit*, QString> texts[] = {
        {c.fromBox, "1"},       {c.toBox, "128"},           {c.rxStartBox, low},
        {c.rxStepBox, "0"},     {c.txOffsetBox, "0.00000"}, {c.txStartBox, low},
        {c.txStepBox, "0"},     {c.decodeStepBox, "0"},     {c.encodeStepBox, "0"},
        {c.userToneBox, "88.5"}};
    for (const auto& [box, text] : texts)
        box->setText(text);
    // Called explicitly, since the toggled signals fire only for buttons whose state actually
    // changed.
    updateEnabling();
    showOfferedItems();
}

// A row is shown only while its item is offered in settings_.
void BatchChannelWindow::showOfferedItems() {
    for (auto& [item, row] : itemRows_)
        row->setVisible(settings_.offered(static_cast<I>(item)));
}

// Switches pages first; the button text and the select buttons then read onItemPage, so they
// follow the new page.
void BatchChannelWindow::toggleItemPage() {
    pages_->setCurrentIndex(onItemPage() ? 0 : 1);
    itemsButton_->setText(lt(onItemPage() ? &batchText::kBackToValues : &batchText::kSetItems));
    selectAll_->setVisible(onItemPage());
    selectNone_->setVisible(onItemPage());
}

// From and To only with From Channel; offset and sign only with Offset; start, step and direction
// only with Start Frequency. The decode controls only without random. Encode random only without
// Same as Decode, and the encode controls only when neither is checked.
void BatchChannelWindow::updateEnabling() {
    const Controls& c = controls_;
    auto enable = [](std::initializer_list<QWidget*> controls, bool on) {
        for (QWidget* w : controls)
            w->setEnabled(on);
    };
    enable({c.fromBox, c.toBox}, c.fromChannel->isChecked());
    enable({c.txOffsetBox, c.offsetPlus, c.offsetMinus}, c.txByOffset->isChecked());
    enable({c.txStartBox, c.txStepBox, c.txUp, c.txDown}, c.txFromStart->isChecked());
    enable({c.decodeList, c.decodeStepBox, c.decodeUp, c.decodeDown}, !c.decodeRandom->isChecked());
    const bool same = c.encodeSameAsDecode->isChecked();
    enable({c.encodeRandom}, !same);
    enable({c.encodeList, c.encodeStepBox, c.encodeUp, c.encodeDown},
           !same && !c.encodeRandom->isChecked());
}

void BatchChannelWindow::correctOnLeaving(QLineEdit* b) {
    const Controls& c = controls_;
    // Start frequencies go through ValidateFrequencyText for the receive or transmit column; steps
    // and offset become plain numbers, 0 when not numeric; tone steps keep a numeric text, else 0;
    // the user tone goes through FormatDefinedTone with 88.5 passed. Any other box, such as From
    // and To, keeps its text.
    const std::string t = ss(b->text());
    QString corrected = b->text();
    if (b == c.rxStartBox)
        corrected = qs(ValidateFrequencyText(ctx_, t, kReceiveColumn, false));
    else if (b == c.txStartBox)
        corrected = qs(ValidateFrequencyText(ctx_, t, kTransmitColumn, false));
    else if (b == c.rxStepBox || b == c.txStepBox || b == c.txOffsetBox)
        corrected = qs(StepData(t));
    else if (b == c.decodeStepBox || b == c.encodeStepBox)
        corrected = qs(DefaultData(t, "0"));
    else if (b == c.userToneBox)
        corrected = qs(FormatDefinedTone(t, 88.5));
    // The text is set back only when it differs.
    if (corrected != b->text()) b->setText(corrected);
}

void BatchChannelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened as a window of its own over the main window: centred on it, clear of its menus.
    if (isWindow() && !event->spontaneous() && !placed_) {
        // placed_ makes the centring happen on the first show only; spontaneous shows, which come
        // from the window system, are skipped.
        placed_ = true;
        if (parentWidget()) centreOn(*this, *parentWidget()->window());
    }
}

bool BatchChannelWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    // From and To are skipped, since their textEdited handler already corrects them on every edit.
    if (b && b != controls_.fromBox && b != controls_.toBox) {
        if (event->type() == QEvent::FocusOut) correctOnLeaving(b);
        if (event->type() == QEvent::KeyPress) {
            int k = static_cast<QKeyEvent*>(event)->key();
            // Return or Enter corrects the box and moves focus to the next control; returning true
            // consumes the key, so the box never receives it.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                correctOnLeaving(b);
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reads every control whatever items are offered or enabled; CommandApply decides what to use from
// the settings.
BatchValues BatchChannelWindow::values() const {
    const Controls& c = controls_;
    auto text = [](const QLineEdit* box) { return ss(box->text()); };
    // A list with no selection gives -1, which is taken as position 0.
    auto position = [](const QComboBox* list) { return std::max(0, list->currentIndex()); };
    BatchValues v;
    v.allChannels = c.allChannels->isChecked();
    v.fromText = text(c.fromBox);
    v.toText = text(c.toBox);
    v.clearOutside = c.clearOutside->isChecked();
    v.rxStart = text(c.rxStartBox);
    v.rxStep = text(c.rxStepBox);
    v.rxDirection = directionOf(c.rxUp, c.rxDown);
    // Transmit mode falls back to SameAsRx when neither Offset nor Start Frequency is checked.
    v.txMode = c.txByOffset->isChecked()    ? TxMode::Offset
               : c.txFromStart->isChecked() ? TxMode::Start
                                            : TxMode::SameAsRx;
    v.txOffset = text(c.txOffsetBox);
    v.offsetDirection = directionOf(c.offsetPlus, c.offsetMinus);
    v.txStart = text(c.txStartBox);
    v.txStep = text(c.txStepBox);
    v.txDirection = directionOf(c.txUp, c.txDown);
    v.decodePosition = position(c.decodeList);
    v.decodeStep = text(c.decodeStepBox);
    v.decodeDirection = directionOf(c.decodeUp, c.decodeDown);
    v.decodeRandom = c.decodeRandom->isChecked();
    v.encodePosition = position(c.encodeList);
    v.encodeStep = text(c.encodeStepBox);
    v.encodeDirection = directionOf(c.encodeUp, c.encodeDown);
    v.encodeRandom = c.encodeRandom->isChecked();
    v.encodeSameAsDecode = c.encodeSameAsDecode->isChecked();
    v.txPower = position(c.txPowerList);
    v.spacing = position(c.spacingList);
    v.busyLockout = position(c.busyLockoutList);
    v.scanAdd = c.scanAdd->isChecked();
    v.talkAround = c.talkAround->isChecked();
    v.reverse = c.reverse->isChecked();
    v.userTone = text(c.userToneBox);
    return v;
}

void BatchChannelWindow::applyToChannels() {
    // The focused box has not lost focus yet, so its text may be uncorrected; it is corrected
    // before any value is read.
    if (auto* b = qobject_cast<QLineEdit*>(focusWidget())) correctOnLeaving(b);
    // A stray Apply with the defaults would turn every channel into the same one: ask first.
    std::string question = caption(Cap::ApplyToChannels, ctx_.languageIndex);
    // The caption holds {n}, which is replaced by batchChannelCount: with receive frequencies
    // offered and the range 1 to 10, for example, it is 10.
    const std::size_t mark = question.find("{n}");
    question.replace(mark, 3, std::to_string(batchChannelCount(ctx_, settings_, values())));
    // Any answer other than Yes leaves every channel unchanged.
    if (ctx_.sayPlain(question, Icon::Question, Buttons::YesNo) != Answer::Yes) return;
    // A generator seeded from the steady clock on each apply, passed to CommandApply for the
    // random choices.
    std::mt19937 rng(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    vuvaruv::CommandApply(ctx_, settings_, values(), rng);
    // After the apply the user tone box is set to its text as formatted by FormatDefinedTone, with
    // 88.5 passed.
    QLineEdit* tone = controls_.userToneBox;
    tone->setText(qs(FormatDefinedTone(ss(tone->text()), 88.5)));
}

} // namespace vuvaruv
