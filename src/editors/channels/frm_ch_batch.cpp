/*
 * Builds the batch channel window, a stacked widget with two pages. The value page holds the range
 * box and one row per edit item. The item page holds check boxes that choose which rows show. The
 * item choices live in ctx_.batchItems: they are loaded from the settings once per context and
 * saved on each item click, and ShowBatchFun hides the rows that are not offered. Later code
 * reaches controls through control() by the object names given in the constructor, so those names
 * must match everywhere they are used. Apply corrects the focused box, then passes values() and a
 * time-seeded generator to the free CommandApply function.
 */
#include "editors/channels/frm_ch_batch.h"

#include "editors/channels/gui_support.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "shell/language_file.h"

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
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace vuvaruv {
namespace {

using I = BatchSettings::Item;

// The edit items the window shows: item, caption text number, check box index.
struct ItemRow {
    // A BatchSettings::Item value. It indexes settings_.item and keys itemBoxes_ and itemRows_.
    int item;
    // The language-file text id shown on the item's check box on the item page.
    int caption;
};
// The order sets the item page layout: entry n goes to grid row n/2, column n%2, so the eleven
// entries fill six rows and the last row has one box.
constexpr ItemRow kItemRows[] = {
    {I::kRx, 29011},         {I::kTx, 29012},      {I::kDecode, 29013},      {I::kEncode, 29014},
    {I::kTxPower, 29015},    {I::kSpacing, 29016}, {I::kBusyLockout, 29017}, {I::kScanAdd, 29018},
    {I::kTalkAround, 29019}, {I::kReverse, 29020}, {I::kUserTone, 29035},
};

// Returns None when neither button is checked.
StepDirection directionOf(const QRadioButton* up, const QRadioButton* down) {
    if (up->isChecked()) return StepDirection::Up;
    if (down->isChecked()) return StepDirection::Down;
    return StepDirection::None;
}

// Creates a child of parent with the given object name. The control() lookups and the name checks
// in correctOnLeaving depend on this name.
template <class T> T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

FrmCHBatch::FrmCHBatch(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("FrmCHBatch");
    setAttribute(Qt::WA_DeleteOnClose);

    // Reads the stored item choices only the first time for this context, passing along the
    // current values. The result is kept in the context, and the flag stops later windows from
    // reading again.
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

    // Records a widget's language text id so ChangShowByLanguage can set its text. Returns the
    // widget so calls can be chained.
    auto caption = [this](QWidget* w, int id) {
        captionIds_[w] = id;
        return w;
    };
    // The box width fits the text "0000.000000" plus a 12-pixel margin. point goes to
    // installNumericKeyRules. The event filter sends focus-out and Enter to correctOnLeaving.
    auto box = [this](const char* name, bool point) {
        auto* b = named<QLineEdit>(this, name);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance("0000.000000") + 12);
        installNumericKeyRules(b, point);
        b->installEventFilter(this);
        return b;
    };
    auto radio = [&](const char* name, int id) {
        return static_cast<QRadioButton*>(caption(named<QRadioButton>(this, name), id));
    };
    auto check = [&](const char* name, int id) {
        return static_cast<QCheckBox*>(caption(named<QCheckBox>(this, name), id));
    };
    auto label = [&](int id) { return static_cast<QLabel*>(caption(new QLabel(this), id)); };

    // Range.
    auto* range = new QGroupBox(this);
    caption(range, 29033);
    auto* rangeLayout = new QHBoxLayout(range);
    auto* all = radio("OptionAll", 29001);
    auto* from = radio("OptionFrom", 29002);
    auto* fromBox = box("TextFrom", false);
    auto* toBox = box("TextTo", false);
    // Marks the two range boxes so eventFilter skips them; they are corrected while typing by the
    // textEdited handler below instead.
    rangeBoxes_[fromBox] = true;
    rangeBoxes_[toBox] = true;
    auto* clearOutside = check("CheckClearOutside", 29004);
    rangeLayout->addWidget(all);
    rangeLayout->addWidget(from);
    rangeLayout->addWidget(fromBox);
    rangeLayout->addWidget(label(29003));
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
        // Each item gets its own container widget, so ShowBatchFun can hide the whole row, both
        // lines included, with one setVisible call.
        auto* row = new QWidget(this);
        auto* v = new QVBoxLayout(row);
        v->setContentsMargins(0, 0, 0, 0);
        auto* h = new QHBoxLayout;
        v->addLayout(h);
        for (QWidget* w : widgets) {
            if (!w) {
                h->addStretch();
                // The continuation line starts with 24 pixels of spacing so it reads as part of
                // the line above.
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
    // Each radio set gets its own group. Without it, radios that share a row widget would exclude
    // each other: the Tx row holds the mode, sign and direction buttons together.
    auto group = [this](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : buttons)
            g->addButton(b);
    };

    QRadioButton *rxUp = radio("OptionRxUp", 29023), *rxDown = radio("OptionRxDown", 29024);
    group({rxUp, rxDown});
    addRow(I::kRx, {label(29011), label(29021), box("TextRxStart", true), label(29022),
                    box("TextRxStep", true), rxUp, rxDown});

    QRadioButton *txSame = radio("OptionTxSame", 29025), *txOffset = radio("OptionTxOffset", 29026),
                 *txStart = radio("OptionTxStart", 29027);
    group({txSame, txOffset, txStart});
    QRadioButton *plus = radio("OptionPlus", 29028), *minus = radio("OptionMinus", 29029);
    group({plus, minus});
    QRadioButton *txUp = radio("OptionTxUp", 29023), *txDown = radio("OptionTxDown", 29024);
    group({txUp, txDown});
    addRow(I::kTx, {label(29012), txSame, txOffset, box("TextTxOffset", true), plus, minus, nullptr,
                    txStart, box("TextTxStart", true), label(29022), box("TextTxStep", true), txUp,
                    txDown});

    QRadioButton *decUp = radio("OptionDecodeUp", 29023),
                 *decDown = radio("OptionDecodeDown", 29024);
    group({decUp, decDown});
    addRow(I::kDecode,
           {label(29013), named<QComboBox>(this, "ComboDecode"), label(29032),
            box("TextDecodeStep", false), decUp, decDown, check("CheckDecodeRandom", 29030)});
    QRadioButton *encUp = radio("OptionEncodeUp", 29023),
                 *encDown = radio("OptionEncodeDown", 29024);
    group({encUp, encDown});
    addRow(I::kEncode, {label(29014), named<QComboBox>(this, "ComboEncode"), label(29032),
                        box("TextEncodeStep", false), encUp, encDown,
                        check("CheckEncodeRandom", 29030), check("CheckEncodeSame", 29031)});
    addRow(I::kTxPower, {label(29015), named<QComboBox>(this, "ComboTxPower")});
    addRow(I::kSpacing, {label(29016), named<QComboBox>(this, "ComboSpacing")});
    addRow(I::kBusyLockout, {label(29017), named<QComboBox>(this, "ComboBusyLockout")});
    addRow(I::kScanAdd, {check("CheckScanAdd", 29018)});
    addRow(I::kTalkAround, {check("CheckTalkAround", 29019)});
    addRow(I::kReverse, {check("CheckReverse", 29020)});
    addRow(I::kUserTone, {label(29035), box("TextUserTone", true)});
    // The stretch below the last row keeps the rows at the top when some of them are hidden.
    values->setRowStretch(line, 1);

    // Edit-item page.
    auto* items = new QGridLayout(itemPage);
    int n = 0;
    for (const ItemRow& r : kItemRows) {
        // The empty object name is replaced at once with CheckItem followed by the item value.
        auto* b = named<QCheckBox>(itemPage, "");
        b->setObjectName(QString("CheckItem%1").arg(r.item));
        captionIds_[b] = r.caption;
        itemBoxes_[r.item] = b;
        items->addWidget(b, n / 2, n % 2);
        ++n;
        // clicked fires on user clicks and click(), but not on setChecked, so the initial state
        // set in SetShowData saves nothing. Each click writes the choice to the context and the
        // settings file and updates row visibility at once.
        connect(b, &QCheckBox::clicked, this, [this, item = r.item](bool on) {
            settings_.item[static_cast<std::size_t>(item)] = on ? 1 : 0;
            ctx_.batchItems = settings_.item;
            saveBatchSettings(ctx_.paths, settings_);
            ShowBatchFun();
        });
    }
    // After the loop n is 11, so the boxes fill rows 0 to 5 and the stretch goes to row 6.
    items->setRowStretch(n / 2 + 1, 1);

    // Buttons.
    auto* apply = named<QPushButton>(this, "CommandApply");
    captionIds_[apply] = 29007;
    auto* closeButton = named<QPushButton>(this, "CommandClose");
    captionIds_[closeButton] = 29008;
    itemsButton_ = named<QPushButton>(this, "CommandItems");
    selectAll_ = named<QPushButton>(this, "CommandSelectAll");
    captionIds_[selectAll_] = 29009;
    selectNone_ = named<QPushButton>(this, "CommandSelectNone");
    captionIds_[selectNone_] = 29010;
    connect(apply, &QPushButton::clicked, this, &FrmCHBatch::CommandApply);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeHostingWindow(this); });
    connect(itemsButton_, &QPushButton::clicked, this, &FrmCHBatch::toggleItemPage);
    // Uses click() rather than setChecked, so each changed box saves and updates rows through its
    // clicked handler. Only visible boxes are changed.
    auto setAll = [this](bool on) {
        for (auto& [item, b] : itemBoxes_)
            if (b->isVisible() && b->isChecked() != on) b->click();
    };
    connect(selectAll_, &QPushButton::clicked, this, [setAll] { setAll(true); });
    connect(selectNone_, &QPushButton::clicked, this, [setAll] { setAll(false); });

    // Select all and Select none act on the item boxes; toggleItemPage shows them only on the item
    // page.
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
            connect(b, &QAbstractButton::toggled, this, &FrmCHBatch::updateEnabling);
    auto* talk = static_cast<QCheckBox*>(control("CheckTalkAround"));
    auto* rev = static_cast<QCheckBox*>(control("CheckReverse"));
    // Talk-around and reverse exclude each other on user clicks. setChecked does not emit clicked,
    // so the two handlers never trigger each other.
    connect(talk, &QCheckBox::clicked, this, [rev](bool on) {
        if (on) rev->setChecked(false);
    });
    connect(rev, &QCheckBox::clicked, this, [talk](bool on) {
        if (on) talk->setChecked(false);
    });

    // Fills the lists, sets every text in the current language, then puts in the default values,
    // enabling and row visibility.
    InitShowList();
    ChangShowByLanguage();
    SetShowData();
}

// Looks up a text by id in the language file for the current language index.
QString FrmCHBatch::lt(int id) const {
    return qs(textFromLanguageFile(ctx_.paths, ctx_.languageIndex, id));
}

// Page 1 is the item page and page 0 the value page, in the order they were added in the
// constructor.
bool FrmCHBatch::onItemPage() const {
    return pages_->currentIndex() == 1;
}

// Each list is cleared before filling, so a second call does not duplicate entries; the selection
// goes back to the first entry.
void FrmCHBatch::InitShowList() {
    const int lang = ctx_.languageIndex;
    for (const char* name : {"ComboDecode", "ComboEncode"}) {
        auto* list = static_cast<QComboBox*>(control(name));
        list->clear();
        for (const std::string& t : toneChoiceList(lang))
            list->addItem(qs(t));
    }
    auto fill = [this](const char* name, std::initializer_list<int> ids) {
        auto* list = static_cast<QComboBox*>(control(name));
        list->clear();
        for (int id : ids)
            list->addItem(lt(id));
    };
    fill("ComboTxPower", {15030, 15031});
    fill("ComboSpacing", {15032, 15033});
    fill("ComboBusyLockout", {15034, 15035, 15036, 15037});
}

// Sets texts for the buttons, labels and group boxes recorded with a caption id. The items button
// has no entry because its text depends on the page shown, so it is set here separately.
void FrmCHBatch::ChangShowByLanguage() {
    setWindowTitle(lt(29000));
    for (auto& [object, id] : captionIds_) {
        QString t = lt(id);
        if (auto* b = qobject_cast<QAbstractButton*>(object))
            b->setText(t);
        else if (auto* l = qobject_cast<QLabel*>(object))
            l->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(object))
            g->setTitle(t);
    }
    itemsButton_->setText(lt(onItemPage() ? 29006 : 29005));
}

// Item boxes are set with setChecked, so nothing is saved. Both start frequencies default to the
// model's band low, formatted; the range is 1 to 128, steps are 0 and the user tone is 88.5.
void FrmCHBatch::SetShowData() {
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
    // The toggled handlers run only on state changes, so enabling and row visibility are applied
    // once here for the defaults.
    updateEnabling();
    ShowBatchFun();
}

void FrmCHBatch::ShowBatchFun() {
    for (auto& [item, row] : itemRows_)
        row->setVisible(settings_.offered(static_cast<I>(item)));
}

// Flips between the two pages. The items button switches between its two captions, and Select all
// and Select none show only on the item page.
void FrmCHBatch::toggleItemPage() {
    pages_->setCurrentIndex(onItemPage() ? 0 : 1);
    itemsButton_->setText(lt(onItemPage() ? 29006 : 29005));
    selectAll_->setVisible(onItemPage());
    selectNone_->setVisible(onItemPage());
}

// Range boxes are enabled only with From. Offset and its sign are enabled only in Offset mode, and
// start, step and direction only in Start mode. Decode settings are disabled when decode is
// random. Encode random is disabled when encode follows decode, and the encode settings are
// disabled when either applies.
void FrmCHBatch::updateEnabling() {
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

// Chooses a correction by the box's object name; any other name keeps its text. The user tone
// falls back through 88.5, its starting value. The text is written back only when it changed.
void FrmCHBatch::correctOnLeaving(QLineEdit* b) {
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

// Range boxes are excluded because they are corrected while typing. Focus-out corrects the box and
// still passes on. Enter or Return corrects it, moves focus to the next child and is consumed.
bool FrmCHBatch::eventFilter(QObject* watched, QEvent* event) {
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

// Reads every control into one BatchValues, whatever the enabling or hidden rows. position turns
// an empty list's index of -1 into 0.
BatchValues FrmCHBatch::values() const {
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
    // Offset is tested first, then Start; with neither, the mode is SameAsRx.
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

void FrmCHBatch::CommandApply() {
    // If a line edit still has focus when apply runs, its text has had no focus-out yet, so it is
    // corrected first.
    if (QWidget* f = focusWidget(); auto* b = qobject_cast<QLineEdit*>(f)) correctOnLeaving(b);
    // A new generator is seeded from the steady clock on each apply and passed to CommandApply
    // together with the random decode and encode flags.
    std::mt19937 rng(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    vuvaruv::CommandApply(ctx_, settings_, values(), rng);
    // After apply, the user tone box is reformatted with the same 88.5 rule used on leaving it.
    static_cast<QLineEdit*>(control("TextUserTone"))
        ->setText(qs(
            FormatDefinedTone(ss(static_cast<QLineEdit*>(control("TextUserTone"))->text()), 88.5)));
}

} // namespace vuvaruv
