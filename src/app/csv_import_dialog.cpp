/*
 * Builds the preview shown before the channels read from a CSV file go into the document.
 * importPreviewLines turns the channel numbers from previewImport into one text line per channel
 * for each group: added channels with all their values, changed channels with only the values that
 * differ shown as old → new, removed channels, and the rows the reader reported, plus any change
 * of priority channel or kind. The dialog offers Replace or Merge and rebuilds its tree of four
 * headed groups whenever the choice changes. groupLines reads a group's lines back by its position
 * in the tree.
 */
#include "app/csv_import_dialog.h"

#include "editors/channels/channel_rows.h"
#include "editors/features/feature_values.h"
#include "editors/features/scan_settings.h"
#include "shell/captions.h"
#include "shell/qt/qt_text.h"
#include "widgets/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace vuvaruv {
namespace {

// clang-format off
constexpr LanguageText kListSeparator = {"", ", ", "，"};
// Separators chosen by language index through text(); one language uses full-width punctuation,
// which needs no extra space.
constexpr LanguageText kLabelEnd = {"", ": ", "："};
// clang-format on
constexpr const char* kArrow = " → ";
constexpr const char* kNoValue = "—"; // a receive-only channel's transmit columns

// The channel table's columns an import can change, in the table's order.
constexpr int kShownColumns[] = {1, 2, 3, 4, 5, 6, 9};

// One shown value with the column heading that labels it.
struct Field {
    std::string label;
    std::string value;
};

// Splits a count of tenths into whole and tenth digits: 885 gives "88.5".
std::string tenthsText(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The words of a channel as the channel table shows them, plus the user-defined tone.
std::vector<Field> channelFields(AppContext& words, ChannelEntry entry) {
    // The fields follow kShownColumns in order and always end with the user-defined tone, so two
    // channels' lists pair up field by field.
    const int lang = words.languageIndex;
    const ChannelRowTexts texts = channelRowTexts(words, entry);
    std::vector<Field> fields;
    for (int column : kShownColumns)
        fields.push_back(
            {text(kChannelColumns[column].header, lang), texts[static_cast<std::size_t>(column)]});
    fields.push_back(
        {channelFieldName(ChannelFieldName::CustomCtcss, lang), tenthsText(entry.customCtcss)});
    return fields;
}

// An empty text, which a receive-only channel has for its transmit columns, shows as a dash.
std::string shown(const std::string& value) {
    return value.empty() ? kNoValue : value;
}

// The channel caption, the number and the language's label end, opening each channel's line.
std::string channelLead(int number, int lang) {
    return caption(Cap::StepChannel, lang) + " " + std::to_string(number) + text(kLabelEnd, lang);
}

// The separator goes only between parts, so one part gives no separator.
std::string joined(const std::vector<std::string>& parts, int lang) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : text(kListSeparator, lang)) + part;
    return out;
}

// "RX Frequency 446.00625, TX Frequency 446.00625, ..." (the user-defined tone only when set).
std::string channelText(AppContext& words, const ChannelEntry& entry) {
    std::vector<Field> fields = channelFields(words, entry);
    // Drops the last field, the user-defined tone, which channelFields always appends after the
    // table's columns.
    fields.pop_back();
    std::vector<std::string> parts;
    for (const Field& f : fields)
        parts.push_back(f.label + " " + shown(f.value));
    return joined(parts, words.languageIndex);
}

// "TX Power High → Low, ...": only what differs.
std::string changeText(AppContext& words, const ChannelEntry& before, const ChannelEntry& after) {
    // Both lists come from channelFields, so index i is the same field on each side; the tone is
    // compared too, so a change to it alone still shows.
    const std::vector<Field> old = channelFields(words, before);
    const std::vector<Field> now = channelFields(words, after);
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i].value != now[i].value)
            parts.push_back(old[i].label + " " + shown(old[i].value) + kArrow +
                            shown(now[i].value));
    return joined(parts, words.languageIndex);
}

// Looks the number up in the working document; callers pass only numbers that previewImport lists
// as changed or removed.
const ChannelEntry& documentChannel(const RadioSettings& rs, int number) {
    return channelAt(rs, findChannel(rs, number));
}

} // namespace

std::vector<std::string> importPreviewLines(const AppContext& ctx, const ImportResult& result,
                                            ImportMode mode, ImportGroup group) {
    // The channel table's words come from a copy: showing a channel may tidy the entry shown.
    AppContext words = ctx.quietCopy();
    const int lang = ctx.languageIndex;
    const RadioSettings& rs = ctx.doc.working;

    // Maps each imported number to its entry; for a repeated number the later row wins. The
    // pointers point into result and are only used while it lives.
    std::map<int, const ChannelEntry*> incoming;
    for (const ImportedChannel& c : result.channels)
        incoming[c.entry.number] = &c.entry;
    const ImportPreview preview = previewImport(ctx, result, mode);

    std::vector<std::string> lines;
    switch (group) {
    case ImportGroup::Added:
        for (int number : preview.added)
            lines.push_back(channelLead(number, lang) + channelText(words, *incoming.at(number)));
        break;
    case ImportGroup::Changed:
        for (int number : preview.changed) {
            const std::string change =
                changeText(words, documentChannel(rs, number), *incoming.at(number));
            // Only values the table does not show differ: the number alone says it changes.
            lines.push_back(change.empty()
                                ? caption(Cap::StepChannel, lang) + " " + std::to_string(number)
                                : channelLead(number, lang) + change);
        }
        // A priority line appears only when the import moves the priority channel;
        // kNoPriorityChannel is shown by its caption rather than its number.
        if (preview.priorityAfter != preview.priorityBefore) {
            const auto named = [lang](int channel) {
                return channel == kNoPriorityChannel ? caption(Cap::NoPriorityChannel, lang)
                                                     : std::to_string(channel);
            };
            lines.push_back(caption(Cap::ImportPriority, lang) + text(kLabelEnd, lang) +
                            named(preview.priorityBefore) + kArrow + named(preview.priorityAfter));
        }
        if (preview.priorityKindAfter != preview.priorityKindBefore) {
            // The kind is shown as its choice text, or as the bare number when no choice matches
            // it.
            const auto named = [lang](int kind) {
                return listValue(listShowing(priorityChoices(lang), kind, std::to_string(kind)));
            };
            lines.push_back(caption(Cap::ImportPriorityKind, lang) + text(kLabelEnd, lang) +
                            named(preview.priorityKindBefore) + kArrow +
                            named(preview.priorityKindAfter));
        }
        break;
    case ImportGroup::Removed:
        for (int number : preview.removed)
            lines.push_back(channelLead(number, lang) +
                            channelText(words, documentChannel(rs, number)));
        break;
    case ImportGroup::Reported:
        // Reported rows come straight from the reader and do not depend on the mode.
        for (const ReportedRow& row : result.reported)
            lines.push_back(reportedRowText(row, lang));
        break;
    }
    return lines;
}

namespace {

// The groups in tree order. groupLines finds a group at the top-level index equal to its enum
// value, so this order must match ImportGroup's.
constexpr struct {
    ImportGroup group;
    Cap heading;
} kGroups[] = {
    {ImportGroup::Added, Cap::ImportAdded},
    {ImportGroup::Changed, Cap::ImportChanged},
    {ImportGroup::Removed, Cap::ImportRemoved},
    {ImportGroup::Reported, Cap::ImportReported},
};

} // namespace

// result is moved in and kept, since every preview rebuild reads it again.
CsvImportDialog::CsvImportDialog(const AppContext& ctx, ImportResult result,
                                 const QString& fileName, QWidget* parent)
    : QDialog(parent), ctx_(ctx), result_(std::move(result)) {
    const int lang = ctx.languageIndex;
    setObjectName(QStringLiteral("FrmImportChannels"));
    setWindowTitle(qs(caption(Cap::ImportTitle, lang)));

    auto* fileLabel =
        new QLabel(qs(caption(Cap::FileName, lang)) + QStringLiteral(": ") + fileName, this);
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* modeBox = new QGroupBox(this);
    replaceButton = new QRadioButton(qs(caption(Cap::ImportReplace, lang)), modeBox);
    replaceButton->setObjectName(QStringLiteral("optReplace"));
    mergeButton = new QRadioButton(qs(caption(Cap::ImportMerge, lang)), modeBox);
    mergeButton->setObjectName(QStringLiteral("optMerge"));
    // Merge keeps every channel the file does not name: the choice that loses nothing.
    mergeButton->setChecked(true);
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(replaceButton);
    modeLayout->addWidget(mergeButton);

    previewTree = new QTreeWidget(this);
    previewTree->setObjectName(QStringLiteral("lstPreview"));
    previewTree->setHeaderHidden(true);
    previewTree->setRootIsDecorated(true);
    previewTree->setMinimumSize(720, 320);
    previewTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    previewTree->header()->setStretchLastSection(false);

    dialogButtons = okCancelButtons(this, lang);
    // A file of nothing but refused rows would leave an empty table behind a Replace.
    okButton(dialogButtons)->setEnabled(!result_.channels.empty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(modeBox);
    layout->addWidget(previewTree, 1);
    if (result_.channels.empty())
        layout->addWidget(new QLabel(qs(caption(Cap::ImportNothingTaken, lang)), this));
    layout->addWidget(dialogButtons);

    // The two radio buttons share a box and exclude each other, so every switch toggles
    // replaceButton and this one connection covers both directions.
    connect(replaceButton, &QRadioButton::toggled, this, [this] { showPreview(); });
    showPreview();
}

// Merge whenever Replace is not checked.
ImportMode CsvImportDialog::mode() const {
    return replaceButton->isChecked() ? ImportMode::Replace : ImportMode::Merge;
}

void CsvImportDialog::showPreview() {
    const int lang = ctx_.languageIndex;
    // The tree is rebuilt from scratch on every call, and the headings are added in kGroups order.
    previewTree->clear();
    for (const auto& g : kGroups) {
        const std::vector<std::string> lines = importPreviewLines(ctx_, result_, mode(), g.group);
        auto* heading = new QTreeWidgetItem(previewTree);
        // Each heading carries its line count, for example "Added (3)", and is shown even when the
        // count is 0.
        heading->setText(0, QStringLiteral("%1 (%2)")
                                .arg(qs(caption(g.heading, lang)))
                                .arg(static_cast<qsizetype>(lines.size())));
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        for (const std::string& line : lines) {
            auto* item = new QTreeWidgetItem(heading, QStringList(qs(line)));
            // A changed channel's line may run past the window's edge.
            item->setToolTip(0, item->text(0));
        }
        // Every group opens expanded, so all lines are visible without clicking.
        heading->setExpanded(true);
    }
}

QStringList CsvImportDialog::groupLines(ImportGroup group) const {
    QStringList lines;
    const QTreeWidgetItem* heading = previewTree->topLevelItem(static_cast<int>(group));
    // A group with no heading at that position gives an empty list rather than a null dereference.
    for (int i = 0; heading && i < heading->childCount(); ++i)
        lines << heading->child(i)->text(0);
    return lines;
}

} // namespace vuvaruv
