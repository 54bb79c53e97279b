/*
 * Builds the option-features editor from the optFeatureItems() table. Each item gets a check box,
 * combo box or line edit by its kind, and placeOf sets where it sits: the general lists, a
 * two-column tick grid, the VOX group, or a hidden holder. Every control is kept in controls_ by
 * item number. A click, pick or edit callback calls storeItem, which saves through SaveOptFeat,
 * and showRecord then re-reads every item state from ShowOptFeat. replacing_ is true only while
 * documentReplaced reshows; during that time focused code boxes take the new text and their edit
 * callback stores nothing.
 */
#include "editors/features/option_features_window.h"

#include "editors/features/feature_widgets.h"
#include "editors/features/option_features.h"
#include "shell/captions.h"
#include "widgets/guarded.h"
#include "widgets/key_rules.h"
#include "widgets/window_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuvaruv {
namespace {

// Where each item sits: the general lists, the tick boxes, the VOX group and the groups that
// are never shown.
enum class Place { Lists, Ticks, Vox, Mode, PttId, Wide };

// Fixed item numbers choose the VOX, Mode, PTT ID and wide places; every other item goes by its
// kind. List items go to the general lists, and all others go to the tick grid, Code items
// included. findOptItem must find every such item, because its result is dereferenced.
Place placeOf(int item) {
    switch (item) {
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        return Place::Vox;
    case 19:
    case 20:
        return Place::Mode;
    case 10:
    case 11:
    case 12:
    case 13:
        return Place::PttId;
    case 21:
        return Place::Wide;
    default:
        return findOptItem(item)->kind == OptKind::List ? Place::Lists : Place::Ticks;
    }
}

} // namespace

OptionFeaturesWindow::OptionFeaturesWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(objectNameOf(WindowId::OptionFeatures));
    const int lang = ctx.languageIndex;
    setWindowTitle(qs(text(kOptFeaturesTitle, lang)));

    auto* general = new QWidget(this);
    auto* listGrid = new QGridLayout;
    auto* tickGrid = new QGridLayout;
    auto* vox = new QGroupBox(qs(text(kVoxGroupCaption, lang)), this);
    vox->setObjectName(QStringLiteral("fraVox"));
    auto* voxGrid = new QGridLayout(vox);
    auto* mode = new QGroupBox(qs(text(kModeGroupCaption, lang)), this);
    mode->setObjectName(QStringLiteral("fraMode"));
    auto* modeBox = new QVBoxLayout(mode);
    auto* ptt = new QGroupBox(qs(text(kPttIdGroupCaption, lang)), this);
    ptt->setObjectName(QStringLiteral("fraPttId"));
    auto* pttGrid = new QGridLayout(ptt);
    auto* call = new QGroupBox(qs(text(kCallGroupCaption, lang)), this);
    call->setObjectName(QStringLiteral("fraCall"));
    auto* wide = new QVBoxLayout;
    // The items that are never shown still show and store their values; they sit here.
    auto* hidden = new QWidget(this);
    hidden->setObjectName(QStringLiteral("fraHiddenItems"));
    auto* hiddenBox = new QVBoxLayout(hidden);

    // tickCell counts cells, so tickCell / 2 is the row and tickCell % 2 the column, two boxes per
    // row. For example, the fourth tick (cell 3) lands in row 1, column 1.
    int listRow = 0, tickCell = 0, voxRow = 0, pttRow = 0;
    for (const OptItem& it : optFeatureItems()) {
        const Place place = placeOf(it.item);
        // Only general-list and tick items move to the hidden holder; a not-shown item of another
        // place stays in its group, and the Mode and PTT ID groups are hidden whole anyway.
        const bool neverShown =
            it.shown == OptShown::No && (place == Place::Lists || place == Place::Ticks);
        // Wide items are created under general, but the wide layout is later added to the window's
        // main layout, which reparents them to the window.
        QWidget* parentWidget = neverShown              ? hidden
                                : place == Place::Vox   ? static_cast<QWidget*>(vox)
                                : place == Place::Mode  ? static_cast<QWidget*>(mode)
                                : place == Place::PttId ? static_cast<QWidget*>(ptt)
                                                        : general;
        QWidget* w = nullptr;
        const int item = it.item;
        if (it.kind == OptKind::Tick) {
            auto* b = new QCheckBox(qs(text(it.caption, lang)), parentWidget);
            // clicked is emitted only for user clicks, not for setChecked, so showRecord filling
            // the box does not store it back.
            connect(b, &QCheckBox::clicked, this, [this, item] { storeItem(item); });
            w = b;
        } else if (it.kind == OptKind::List) {
            auto* b = new QComboBox(parentWidget);
            b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            b->setMaxVisibleItems(16);
            // activated fires only when the user picks an entry, not when showRecord sets the
            // index, so showing never triggers a store.
            connect(b, &QComboBox::activated, this, [this, item] { storeItem(item); });
            paintDisabledAsWindow(b);
            w = b;
        } else {
            auto* e = new QLineEdit(parentWidget);
            e->setMaxLength(16);
            // The callback is skipped while replacing_ is set, so text written into a box by
            // documentReplaced is not stored back into the new record.
            TextBoxRules::install(e, TextBoxRules::plain(optCodeChar), [this, item] {
                if (!replacing_) storeItem(item);
            });
            paintDisabledAsWindow(e);
            w = e;
        }
        // showRecord looks up an item's caption label by "lbl_" followed by this name.
        w->setObjectName(QString::fromLatin1(it.control));
        // Code boxes are left out of EnterMovesFocus; their keys go through the TextBoxRules
        // installed above.
        if (it.kind != OptKind::Code) EnterMovesFocus::install(w);
        // If two items carried the same number, the later control would replace the earlier one
        // here.
        controls_[item] = w;
        // A tick carries its caption in the box text, so only lists and code boxes get a separate
        // label.
        QLabel* label = it.kind == OptKind::Tick ? nullptr : captionFor(w, it.caption, lang);
        // Never-shown items still get a control in controls_, so showRecord and storeItem handle
        // them like visible ones.
        if (neverShown) {
            if (label) hiddenBox->addWidget(label);
            hiddenBox->addWidget(w);
            continue;
        }
        switch (place) {
        case Place::Lists:
            listGrid->addWidget(label, listRow, 0);
            listGrid->addWidget(w, listRow++, 1);
            break;
        case Place::Ticks:
            tickGrid->addWidget(w, tickCell / 2, tickCell % 2);
            ++tickCell;
            break;
        case Place::Vox:
            if (label) {
                voxGrid->addWidget(label, voxRow, 0);
                voxGrid->addWidget(w, voxRow++, 1);
            } else {
                // A control without a label, such as a tick, spans both columns of the VOX grid.
                voxGrid->addWidget(w, voxRow++, 0, 1, 2);
            }
            break;
        case Place::Mode:
            modeBox->addWidget(w);
            break;
        case Place::PttId:
            pttGrid->addWidget(label, pttRow, 0);
            pttGrid->addWidget(w, pttRow++, 1);
            break;
        case Place::Wide:
            wide->addWidget(w);
            break;
        }
    }
    // Call Response sits with the lists; its group frame is never shown, like Mode and PTT ID.
    mode->hide();
    ptt->hide();
    call->hide();
    hidden->hide();

    auto* generalBox = new QVBoxLayout(general);
    generalBox->setContentsMargins(0, 0, 0, 0);
    generalBox->addLayout(listGrid);
    generalBox->addSpacing(8);
    generalBox->addLayout(tickGrid);
    generalBox->addStretch();
    // Column 1 stretches, so the combo boxes take the spare width of the general column.
    listGrid->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(vox);
    right->addWidget(mode);
    right->addWidget(ptt);
    right->addWidget(call);
    right->addStretch();

    auto* columns = new QHBoxLayout;
    // Both columns get stretch 1, so they share extra width equally.
    columns->addWidget(general, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);

    helpButton_ = new QPushButton(qs(caption(Cap::Help, lang)), this);
    helpButton_->setObjectName(QStringLiteral("CommandHelp"));
    // The help button keeps its place in the button row but stays hidden.
    helpButton_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(helpButton_);
    buttons->addWidget(closeButton(this, lang));

    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(wide);
    main->addLayout(buttons);

    // The first showRecord runs only after controls_ is complete, so every control gets a value
    // and the program's own selections are stored.
    showRecord();
}

QWidget* OptionFeaturesWindow::control(int item) const {
    auto it = controls_.find(item);
    return it == controls_.end() ? nullptr : it->second;
}

void OptionFeaturesWindow::showRecord() {
    // Each state from ShowOptFeat is routed by the widget type of its control, not by the item's
    // kind in the table.
    guarded(*ctx_.messages, "FrmOptFeatures_ShowOptFeat", [this] {
        for (const OptItemState& s : vuvaruv::ShowOptFeat(ctx_)) {
            QWidget* w = control(s.item);
            if (auto* b = qobject_cast<QComboBox*>(w)) {
                showList(b, s.list);
            } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
                showTick(c, s.tick);
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // A code being typed is the user's until the box is left.
                if (!e->hasFocus() || replacing_) e->setText(qs(s.code.text));
                e->setEnabled(s.code.enabled);
                e->setVisible(s.code.visible);
            }
            if (auto* l = findChild<QLabel*>(QStringLiteral("lbl_") + w->objectName()))
                l->setVisible(s.list.visible && s.code.visible);
            // The tick of item 14 enables or disables items 15 to 18 on every reshow, so a stored
            // change to item 14 updates them.
            if (s.item == 14) enableVox(s.tick.ticked);
        }
    });
}

// replacing_ is set around showRecord so that focused code boxes still take the replaced record's
// text and their edit callback does not store it; the flag is cleared again afterwards.
void OptionFeaturesWindow::documentReplaced() {
    replacing_ = true;
    showRecord();
    replacing_ = false;
}

void OptionFeaturesWindow::enableVox(bool on) {
    // The lists take the window's background colour while disabled (paintDisabledAsWindow).
    for (int item : {15, 16, 17, 18})
        if (QWidget* w = control(item)) w->setEnabled(on);
}

void OptionFeaturesWindow::storeItem(int item) {
    // The value goes by widget type: the combo's current index, 1 or 0 for a tick, or the code
    // text converted with ss.
    guarded(*ctx_.messages, "FrmOptFeatures_SaveOptFeat", [this, item] {
        QWidget* w = control(item);
        if (auto* b = qobject_cast<QComboBox*>(w))
            vuvaruv::SaveOptFeat(ctx_, item, b->currentIndex());
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            vuvaruv::SaveOptFeat(ctx_, item, c->isChecked() ? 1 : 0);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            vuvaruv::SaveOptFeat(ctx_, item, ss(e->text()));
    });
    // showRecord runs outside guarded, so the window is reshown even if the save failed, and
    // values that depend on this item are refreshed.
    showRecord();
}

void OptionFeaturesWindow::storePendingInput() {
    // A code the user typed and has not left yet; one merely shown is not stored again.
    for (int item : {12, 13})
        if (auto* e = qobject_cast<QLineEdit*>(control(item)); e && e->isModified()) {
            // The box is marked unmodified only when guarded reports that the save went through;
            // after a failed save the text stays pending for the next call.
            if (guarded(*ctx_.messages, "FrmOptFeatures_SaveOptFeat",
                        [this, e, item] { vuvaruv::SaveOptFeat(ctx_, item, ss(e->text())); }))
                e->setModified(false);
        }
}

OptionFeaturesWindow::~OptionFeaturesWindow() {
    // This runs before the QWidget base destroys the child line edits, so their TextBoxRules
    // callbacks, which capture this window, are disarmed while it still exists.
    TextBoxRules::disarmAll(this);
}

} // namespace vuvaruv
