#include "editors/channels/batch_channel_window.h"

#include "editors/channels/channel_choices.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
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
    int item;
    const LanguageText* caption;
};
constexpr ItemRow kItemRows[] = {
    {I::kRx, &batchText::kRxFrequency},          {I::kTx, &batchText::kTxFrequency},
    {I::kDecode, &batchText::kDecode},           {I::kEncode, &batchText::kEncode},
    {I::kTxPower, &batchText::kTxPower},         {I::kSpacing, &batchText::kSpacing},
    {I::kBusyLockout, &batchText::kBusyLockout}, {I::kScanAdd, &batchText::kScanAdd},
    {I::kTalkAround, &batchText::kTalkAround},   {I::kReverse, &batchText::kReverse},
    {I::kUserTone, &batchText::kDefineCtcss},
};

StepDirection directionOf(const QRadioButton* up, const QRadioButton* down) {
    if (up->isChecked()) return StepDirection::Up;
    if (down->isChecked()) return StepDirection::Down;
    return StepDirection::None;
}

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

    if (!ctx_.batchItemsLoaded) {
        BatchSettings current;
        current.item = ctx_.batchItems;
        ctx_.batchItems = loadBatchSettings(ctx_.paths, current).item;
        ctx_.batchItemsLoaded = true;
    }
    settings_.item = ctx_.batchItems;

    pages_ = new QStackedWidget(this);
    auto* valuePage = new QWidget;
    auto* itemPage = new QWidget;
    pages_->addWidget(valuePage);
    pages_->addWidget(itemPage);

    auto caption = [this](QWidget* w, const LanguageText* text) {
        captions_[w] = text;
        return w;
    };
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

    // Range.
    auto* range = new QGroupBox(this);
    caption(range, &batchText::kRange);
    auto* rangeLayout = new QHBoxLayout(range);
    auto* all = radio("OptionAll", &batchText::kAllChannels);
    auto* from = radio("OptionFrom", &batchText::kFromChannel);
    auto* fromBox = box("TextFrom", false);
    auto* toBox = box("TextTo", false);
    rangeBoxes_[fromBox] = true;
    rangeBoxes_[toBox] = true;
    auto* clearOutside = check("CheckClearOutside", &batchText::kClearOutside);
    rangeLayout->addWidget(all);
    rangeLayout->addWidget(from);
    rangeLayout->addWidget(fromBox);
    rangeLayout->addWidget(label(&batchText::kToChannel));
    rangeLayout->addWidget(toBox);
    rangeLayout->addWidget(clearOutside);
    new QButtonGroup(range);
    for (QLineEdit* b : {fromBox, toBox})
        connect(b, &QLineEdit::textEdited, this, [b] {
            QString corrected = qs(correctRangeText(ss(b->text())));
            if (corrected != b->text()) b->setText(corrected);
        });

    auto* values = new QGridLayout(valuePage);
    values->addWidget(range, 0, 0, 1, 6);
    int line = 1;
    // One row per edit item; a null entry starts a second line of the same row.
    auto addRow = [&](int item, std::initializer_list<QWidget*> widgets) {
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
        itemRows_[item] = row;
        values->addWidget(row, line++, 0, 1, 6);
    };
    auto group = [this](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : buttons)
            g->addButton(b);
    };

    QRadioButton *rxUp = radio("OptionRxUp", &batchText::kIncrement),
                 *rxDown = radio("OptionRxDown", &batchText::kDecrement);
    group({rxUp, rxDown});
    addRow(I::kRx,
           {label(&batchText::kRxFrequency), label(&batchText::kStartMHz), box("TextRxStart", true),
            label(&batchText::kStepKHz), box("TextRxStep", true), rxUp, rxDown});

    QRadioButton *txSame = radio("OptionTxSame", &batchText::kSameAsRx),
                 *txOffset = radio("OptionTxOffset", &batchText::kOffset),
                 *txStart = radio("OptionTxStart", &batchText::kStartFrequency);
    group({txSame, txOffset, txStart});
    QRadioButton *plus = radio("OptionPlus", &batchText::kPlus),
                 *minus = radio("OptionMinus", &batchText::kMinus);
    group({plus, minus});
    QRadioButton *txUp = radio("OptionTxUp", &batchText::kIncrement),
                 *txDown = radio("OptionTxDown", &batchText::kDecrement);
    group({txUp, txDown});
    addRow(I::kTx, {label(&batchText::kTxFrequency), txSame, txOffset, box("TextTxOffset", true),
                    plus, minus, nullptr, txStart, box("TextTxStart", true),
                    label(&batchText::kStepKHz), box("TextTxStep", true), txUp, txDown});

    QRadioButton *decUp = radio("OptionDecodeUp", &batchText::kIncrement),
                 *decDown = radio("OptionDecodeDown", &batchText::kDecrement);
    group({decUp, decDown});
    addRow(I::kDecode, {label(&batchText::kDecode), named<QComboBox>(this, "ComboDecode"),
                        label(&batchText::kToneStep), box("TextDecodeStep", false), decUp, decDown,
                        check("CheckDecodeRandom", &batchText::kRandom)});
    QRadioButton *encUp = radio("OptionEncodeUp", &batchText::kIncrement),
                 *encDown = radio("OptionEncodeDown", &batchText::kDecrement);
    group({encUp, encDown});
    addRow(I::kEncode, {label(&batchText::kEncode), named<QComboBox>(this, "ComboEncode"),
                        label(&batchText::kToneStep), box("TextEncodeStep", false), encUp, encDown,
                        check("CheckEncodeRandom", &batchText::kRandom),
                        check("CheckEncodeSame", &batchText::kSameAsDecode)});
    addRow(I::kTxPower, {label(&batchText::kTxPower), named<QComboBox>(this, "ComboTxPower")});
    addRow(I::kSpacing, {label(&batchText::kSpacing), named<QComboBox>(this, "ComboSpacing")});
    addRow(I::kBusyLockout,
           {label(&batchText::kBusyLockout), named<QComboBox>(this, "ComboBusyLockout")});
    addRow(I::kScanAdd, {check("CheckScanAdd", &batchText::kScanAdd)});
    addRow(I::kTalkAround, {check("CheckTalkAround", &batchText::kTalkAround)});
    addRow(I::kReverse, {check("CheckReverse", &batchText::kReverse)});
    addRow(I::kUserTone, {label(&batchText::kDefineCtcss), box("TextUserTone", true)});
    values->setRowStretch(line, 1);

    // Edit-item page.
    auto* items = new QGridLayout(itemPage);
    int n = 0;
    for (const ItemRow& r : kItemRows) {
        auto* b = named<QCheckBox>(itemPage, "");
        b->setObjectName(QString("CheckItem%1").arg(r.item));
        captions_[b] = r.caption;
        itemBoxes_[r.item] = b;
        items->addWidget(b, n / 2, n % 2);
        ++n;
        connect(b, &QCheckBox::clicked, this, [this, item = r.item](bool on) {
            settings_.item[static_cast<std::size_t>(item)] = on ? 1 : 0;
            ctx_.batchItems = settings_.item;
            saveBatchSettings(ctx_.paths, settings_);
            showOfferedItems();
        });
    }
    items->setRowStretch(n / 2 + 1, 1);

    // Buttons.
    auto* apply = named<QPushButton>(this, "CommandApply");
    captions_[apply] = &batchText::kApply;
    auto* closeButton = named<QPushButton>(this, "CommandClose");
    captions_[closeButton] = &batchText::kClose;
    itemsButton_ = named<QPushButton>(this, "CommandItems");
    selectAll_ = named<QPushButton>(this, "CommandSelectAll");
    captions_[selectAll_] = &batchText::kSelectAll;
    selectNone_ = named<QPushButton>(this, "CommandSelectNone");
    captions_[selectNone_] = &batchText::kSelectNone;
    connect(apply, &QPushButton::clicked, this, &BatchChannelWindow::applyToChannels);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeEditor(this); });
    connect(itemsButton_, &QPushButton::clicked, this, &BatchChannelWindow::toggleItemPage);
    auto setAll = [this](bool on) {
        for (auto& [item, b] : itemBoxes_)
            if (b->isVisible() && b->isChecked() != on) b->click();
    };
    connect(selectAll_, &QPushButton::clicked, this, [setAll] { setAll(true); });
    connect(selectNone_, &QPushButton::clicked, this, [setAll] { setAll(false); });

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
    auto* talk = static_cast<QCheckBox*>(control("CheckTalkAround"));
    auto* rev = static_cast<QCheckBox*>(control("CheckReverse"));
    connect(talk, &QCheckBox::clicked, this, [rev](bool on) {
        if (on) rev->setChecked(false);
    });
    connect(rev, &QCheckBox::clicked, this, [talk](bool on) {
        if (on) talk->setChecked(false);
    });

    fillLists();
    showCaptions();
    showDefaultValues();
}

QString BatchChannelWindow::lt(const LanguageText* text) const {
    return qtext(*text, ctx_.languageIndex);
}

bool BatchChannelWindow::onItemPage() const {
    return pages_->currentIndex() == 1;
}

void BatchChannelWindow::fillLists() {
    const int lang = ctx_.languageIndex;
    for (const char* name : {"ComboDecode", "ComboEncode"}) {
        auto* list = static_cast<QComboBox*>(control(name));
        list->clear();
        for (const std::string& t : toneChoiceList(lang))
            list->addItem(qs(t));
    }
    // A list position is the stored value.
    auto fill = [this, lang](const char* name, std::span<const Choice> choices) {
        auto* list = static_cast<QComboBox*>(control(name));
        list->clear();
        for (const std::string& t : choiceTexts(choices, lang))
            list->addItem(qs(t));
    };
    fill("ComboTxPower", kTxPowerChoices);
    fill("ComboSpacing", kSpacingChoices);
    fill("ComboBusyLockout", kBusyLockoutChoices);
}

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
    itemsButton_->setText(lt(onItemPage() ? &batchText::kBackToValues : &batchText::kSetItems));
}

void BatchChannelWindow::showDefaultValues() {
    for (auto& [item, b] : itemBoxes_)
        b->setChecked(settings_.offered(static_cast<I>(item)));
    auto set = [this](const char* name, const QString& t) {
        static_cast<QLineEdit*>(control(name))->setText(t);
    };
    auto on = [this](const char* name) {
        static_cast<QAbstractButton*>(control(name))->setChecked(true);
    };
    on("OptionAll");
    set("TextFrom", "1");
    set("TextTo", "128");
    QString low = qs(formatFixed(ctx_.model.bandLow, 1, 5));
    set("TextRxStart", low);
    set("TextRxStep", "0");
    on("OptionRxUp");
    on("OptionTxSame");
    set("TextTxOffset", "0.00000");
    on("OptionPlus");
    set("TextTxStart", low);
    set("TextTxStep", "0");
    on("OptionTxUp");
    set("TextDecodeStep", "0");
    set("TextEncodeStep", "0");
    on("OptionDecodeUp");
    on("OptionEncodeUp");
    set("TextUserTone", "88.5");
    updateEnabling();
    showOfferedItems();
}

void BatchChannelWindow::showOfferedItems() {
    for (auto& [item, row] : itemRows_)
        row->setVisible(settings_.offered(static_cast<I>(item)));
}

void BatchChannelWindow::toggleItemPage() {
    pages_->setCurrentIndex(onItemPage() ? 0 : 1);
    itemsButton_->setText(lt(onItemPage() ? &batchText::kBackToValues : &batchText::kSetItems));
    selectAll_->setVisible(onItemPage());
    selectNone_->setVisible(onItemPage());
}

void BatchChannelWindow::updateEnabling() {
    auto checked = [this](const char* name) {
        return static_cast<QAbstractButton*>(control(name))->isChecked();
    };
    auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            control(n)->setEnabled(on);
    };
    bool from = checked("OptionFrom");
    enable({"TextFrom", "TextTo"}, from);
    bool offset = checked("OptionTxOffset"), start = checked("OptionTxStart");
    enable({"TextTxOffset", "OptionPlus", "OptionMinus"}, offset);
    enable({"TextTxStart", "TextTxStep", "OptionTxUp", "OptionTxDown"}, start);
    bool decRandom = checked("CheckDecodeRandom");
    enable({"ComboDecode", "TextDecodeStep", "OptionDecodeUp", "OptionDecodeDown"}, !decRandom);
    bool same = checked("CheckEncodeSame");
    bool encRandom = checked("CheckEncodeRandom");
    enable({"CheckEncodeRandom"}, !same);
    enable({"ComboEncode", "TextEncodeStep", "OptionEncodeUp", "OptionEncodeDown"},
           !same && !encRandom);
}

void BatchChannelWindow::correctOnLeaving(QLineEdit* b) {
    const std::string t = ss(b->text());
    const QString name = b->objectName();
    QString corrected = b->text();
    if (name == "TextRxStart")
        corrected = qs(ValidateFrequencyText(ctx_, t, kReceiveColumn, false));
    else if (name == "TextTxStart")
        corrected = qs(ValidateFrequencyText(ctx_, t, kTransmitColumn, false));
    else if (name == "TextRxStep" || name == "TextTxStep" || name == "TextTxOffset")
        corrected = qs(StepData(t));
    else if (name == "TextDecodeStep" || name == "TextEncodeStep")
        corrected = qs(DefaultData(t, "0"));
    else if (name == "TextUserTone")
        corrected = qs(FormatDefinedTone(t, 88.5));
    if (corrected != b->text()) b->setText(corrected);
}

void BatchChannelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Opened as a window of its own over the main window: centred on it, clear of its menus.
    if (isWindow() && !event->spontaneous() && !placed_) {
        placed_ = true;
        centreOnParentWindow(this);
    }
}

bool BatchChannelWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (b && !rangeBoxes_.count(watched)) {
        if (event->type() == QEvent::FocusOut) correctOnLeaving(b);
        if (event->type() == QEvent::KeyPress) {
            int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                correctOnLeaving(b);
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

BatchValues BatchChannelWindow::values() const {
    auto text = [this](const char* name) {
        return ss(static_cast<QLineEdit*>(control(name))->text());
    };
    auto checked = [this](const char* name) {
        return static_cast<QAbstractButton*>(control(name))->isChecked();
    };
    auto radio = [this](const char* name) { return static_cast<QRadioButton*>(control(name)); };
    auto position = [this](const char* name) {
        return std::max(0, static_cast<QComboBox*>(control(name))->currentIndex());
    };
    BatchValues v;
    v.allChannels = checked("OptionAll");
    v.fromText = text("TextFrom");
    v.toText = text("TextTo");
    v.clearOutside = checked("CheckClearOutside");
    v.rxStart = text("TextRxStart");
    v.rxStep = text("TextRxStep");
    v.rxDirection = directionOf(radio("OptionRxUp"), radio("OptionRxDown"));
    v.txMode = checked("OptionTxOffset")  ? TxMode::Offset
               : checked("OptionTxStart") ? TxMode::Start
                                          : TxMode::SameAsRx;
    v.txOffset = text("TextTxOffset");
    v.offsetDirection = directionOf(radio("OptionPlus"), radio("OptionMinus"));
    v.txStart = text("TextTxStart");
    v.txStep = text("TextTxStep");
    v.txDirection = directionOf(radio("OptionTxUp"), radio("OptionTxDown"));
    v.decodePosition = position("ComboDecode");
    v.decodeStep = text("TextDecodeStep");
    v.decodeDirection = directionOf(radio("OptionDecodeUp"), radio("OptionDecodeDown"));
    v.decodeRandom = checked("CheckDecodeRandom");
    v.encodePosition = position("ComboEncode");
    v.encodeStep = text("TextEncodeStep");
    v.encodeDirection = directionOf(radio("OptionEncodeUp"), radio("OptionEncodeDown"));
    v.encodeRandom = checked("CheckEncodeRandom");
    v.encodeSameAsDecode = checked("CheckEncodeSame");
    v.txPower = position("ComboTxPower");
    v.spacing = position("ComboSpacing");
    v.busyLockout = position("ComboBusyLockout");
    v.scanAdd = checked("CheckScanAdd");
    v.talkAround = checked("CheckTalkAround");
    v.reverse = checked("CheckReverse");
    v.userTone = text("TextUserTone");
    return v;
}

void BatchChannelWindow::applyToChannels() {
    if (QWidget* f = focusWidget(); auto* b = qobject_cast<QLineEdit*>(f)) correctOnLeaving(b);
    std::mt19937 rng(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    vuvaruv::CommandApply(ctx_, settings_, values(), rng);
    static_cast<QLineEdit*>(control("TextUserTone"))
        ->setText(qs(
            FormatDefinedTone(ss(static_cast<QLineEdit*>(control("TextUserTone"))->text()), 88.5)));
}

} // namespace vuvaruv
