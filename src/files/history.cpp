/*
 * Keeps the document's undo and redo history as whole snapshots and names each step for the Edit
 * menu. record compares the document with the snapshot at position_ and does nothing when they
 * match. Otherwise it labels the difference through describeChange, drops any undone states,
 * appends the new snapshot and keeps at most kStepLimit steps. undo and redo only move position_
 * and restore the snapshot found there. A history that was never started is started by the first
 * record, which records no step.
 */
#include "files/history.h"

#include <utility>

namespace vuvaruv {

namespace {

// Two model states count as the same when these five fields match; sameDocument and editorOf both
// judge model changes by this.
bool sameModel(const ModelState& a, const ModelState& b) {
    return a.modelName == b.modelName && a.modelCodeText == b.modelCodeText &&
           a.bandText == b.bandText && a.bandLow == b.bandLow && a.bandHigh == b.bandHigh;
}

// Instantiated once per pointer to member, so each row of kFields gets its own plain function
// pointer.
template <auto Member> bool sameField(const ChannelEntry& a, const ChannelEntry& b) {
    return a.*Member == b.*Member;
}

struct FieldRow {
    ChannelFieldName name;
    bool (*same)(const ChannelEntry&, const ChannelEntry&);
};

// The fields a user edits; the rest (number, flags, spares) only change with the entry.
constexpr FieldRow kFields[] = {
    {ChannelFieldName::RxFrequency, &sameField<&ChannelEntry::rxFrequency>},
    {ChannelFieldName::TxFrequency, &sameField<&ChannelEntry::txFrequency>},
    {ChannelFieldName::DecodeTone, &sameField<&ChannelEntry::decodeTone>},
    {ChannelFieldName::EncodeTone, &sameField<&ChannelEntry::encodeTone>},
    {ChannelFieldName::OptSignal, &sameField<&ChannelEntry::optSignal>},
    {ChannelFieldName::SpUnmute, &sameField<&ChannelEntry::spUnmute>},
    {ChannelFieldName::TxPower, &sameField<&ChannelEntry::txPower>},
    {ChannelFieldName::ChannelSpacing, &sameField<&ChannelEntry::channelSpacing>},
    {ChannelFieldName::BusyLockout, &sameField<&ChannelEntry::busyLockout>},
    {ChannelFieldName::PttId, &sameField<&ChannelEntry::pttId>},
    {ChannelFieldName::AutodialMemory, &sameField<&ChannelEntry::autodialMemory>},
    {ChannelFieldName::ScanAdd, &sameField<&ChannelEntry::scanAdd>},
    {ChannelFieldName::Reverse, &sameField<&ChannelEntry::reverse>},
    {ChannelFieldName::TalkAround, &sameField<&ChannelEntry::talkAround>},
    {ChannelFieldName::CustomCtcss, &sameField<&ChannelEntry::customCtcss>},
};

// findChannel gives a position in the record, 0 when no used entry carries the number; that case
// becomes nullptr.
const ChannelEntry* channelNumbered(const RadioSettings& rs, int number) {
    const int p = findChannel(rs, number);
    return p ? &channelAt(rs, p) : nullptr;
}

// A stored frequency in units of 10 Hz; nothing for none or a text that is no number.
std::optional<long long> frequencyUnits(const FixedText<8>& stored) {
    // A stored frequency has at most eight digits, so the sum always fits; "45012500" gives
    // 45012500 units, that is 450.125 MHz.
    const std::string digits = stored.trimmed();
    if (digits.empty()) return std::nullopt;
    long long units = 0;
    for (char c : digits) {
        // A sign, a point or any other character makes the text no number.
        if (c < '0' || c > '9') return std::nullopt;
        units = units * 10 + (c - '0');
    }
    return units;
}

// A new receive frequency takes the transmit frequency along by the same amount, or less where
// a transmit limit stops it: the step is still the receive frequency's.
bool transmitFollowedReceive(const ChannelEntry& a, const ChannelEntry& b) {
    const auto rxA = frequencyUnits(a.rxFrequency), rxB = frequencyUnits(b.rxFrequency);
    const auto txA = frequencyUnits(a.txFrequency), txB = frequencyUnits(b.txFrequency);
    // With any frequency missing or not a number, the transmit frequency is never said to have
    // followed.
    if (!rxA || !rxB || !txA || !txB) return false;
    const long long rxMove = *rxB - *rxA, txMove = *txB - *txA;
    // Example: receive 45000000 -> 45000100 (move +100) with transmit 45500000 -> 45500050 (move
    // +50) counts as followed. A transmit move larger than the receive move, in the other
    // direction, or with no receive move at all does not.
    return rxMove > 0 ? txMove > 0 && txMove <= rxMove : txMove < 0 && txMove >= rxMove;
}

// The one field a user edits that differs between two entries of a channel, if only one
// does (flags that follow a field, like the transmit default, do not count).
std::optional<ChannelFieldName> onlyChangedField(const ChannelEntry& a, const ChannelEntry& b) {
    std::optional<ChannelFieldName> changed;
    const bool txFollowed = transmitFollowedReceive(a, b);
    for (const FieldRow& f : kFields) {
        if (f.same(a, b)) continue;
        // A receive edit that dragged the transmit frequency is reported as the receive frequency
        // alone.
        if (f.name == ChannelFieldName::TxFrequency && txFollowed) continue;
        // A second differing field means several changed, so no single field is named; with no
        // differing field the result is also nullopt.
        if (changed) return std::nullopt;
        changed = f.name;
    }
    return changed;
}

// Everything but the channels and the scan priority channel (which follows a channel).
bool sameOutsideChannels(const RadioSettings& a, const RadioSettings& b) {
    // The priority channel is copied over from b so that a change of it alone does not count as a
    // change outside the channels.
    ScanSettings scanA = a.scan;
    scanA.PriorityChannel = b.scan.PriorityChannel;
    return a.modelCode == b.modelCode && a.bandIndex == b.bandIndex && a.options == b.options &&
           a.keys == b.keys && scanA == b.scan && a.dtmf == b.dtmf && a.fleetSync == b.fleetSync &&
           a.autodialCount == b.autodialCount && a.autodialList == b.autodialList &&
           a.auxCount == b.auxCount && a.auxList == b.auxList &&
           a.embeddedMessage1 == b.embeddedMessage1 && a.embeddedMessage2 == b.embeddedMessage2 &&
           a.fleetListCount == b.fleetListCount && a.fleetList == b.fleetList;
}

// Taken by value so the VFO entries can be made equal on the copies before comparing the rest.
bool sameCompanionOutsideVfo(CompanionRecord a, CompanionRecord b) {
    a.vfoEntry = b.vfoEntry;
    return a == b;
}

// The editor a change outside the channels belongs to, by its menu entry.
const char* editorOf(const DocumentSnapshot& before, const AppContext& ctx) {
    const RadioSettings& a = before.working;
    const RadioSettings& b = ctx.doc.working;
    // The groups are checked in this order and the first difference wins; a model change together
    // with a channel edit is named mnuModelInfo.
    if (!sameModel(before.model, ctx.model) || a.bandIndex != b.bandIndex ||
        a.modelCode != b.modelCode)
        return "mnuModelInfo";
    if (a.channelCount != b.channelCount || a.channels != b.channels ||
        before.companion.vfoEntry != ctx.doc.companion.vfoEntry)
        return "mnuChannelInfo";
    if (a.options != b.options || !sameCompanionOutsideVfo(before.companion, ctx.doc.companion))
        return "mnuOptFeature";
    if (a.keys != b.keys) return "mnuKeyAssignm";
    if (a.scan != b.scan) return "mnuScanInfo";
    if (a.dtmf != b.dtmf || a.autodialCount != b.autodialCount || a.autodialList != b.autodialList)
        return "mnuDTMF";
    if (a.fleetSync != b.fleetSync || a.fleetListCount != b.fleetListCount ||
        a.fleetList != b.fleetList)
        return "mnuFleetSync";
    if (a.embeddedMessage1 != b.embeddedMessage1 || a.embeddedMessage2 != b.embeddedMessage2)
        return "mnuEmbeddedMsg";
    if (before.testValues != ctx.doc.testValues) return "mnuTestData";
    // Reached when none of the compared parts differ.
    return "mnuEdit";
}

} // namespace

DocumentSnapshot takeSnapshot(const AppContext& ctx) {
    return {ctx.doc.working, ctx.doc.companion, ctx.doc.testValues, ctx.model};
}

void restoreSnapshot(AppContext& ctx, const DocumentSnapshot& snapshot) {
    ctx.doc.working = snapshot.working;
    ctx.doc.companion = snapshot.companion;
    ctx.doc.testValues = snapshot.testValues;
    ctx.model = snapshot.model;
}

bool sameDocument(const DocumentSnapshot& a, const AppContext& ctx) {
    return a.working == ctx.doc.working && a.companion == ctx.doc.companion &&
           a.testValues == ctx.doc.testValues && sameModel(a.model, ctx.model);
}

std::string stepCaption(const StepLabel& label, int languageIndex) {
    // A step with no channel is named by its menu entry's phrase.
    if (!label.channel) return menuPhrase(label.menuEntry, languageIndex);
    std::string shown = *label.channel == 0 ? caption(Cap::StepVfo, languageIndex)
                                            : caption(Cap::StepChannel, languageIndex) + " " +
                                                  std::to_string(*label.channel);
    if (label.field) shown += " " + channelFieldName(*label.field, languageIndex);
    return shown;
}

StepLabel describeChange(const DocumentSnapshot& before, const AppContext& ctx,
                         const char* action) {
    // A named command overrides any comparison.
    if (action) return {std::nullopt, std::nullopt, action};
    const RadioSettings& a = before.working;
    const RadioSettings& b = ctx.doc.working;
    const bool vfoChanged = before.companion.vfoEntry != ctx.doc.companion.vfoEntry;
    // A one-channel label is only possible when nothing outside the channels and the VFO entry
    // changed.
    if (sameOutsideChannels(a, b) && sameCompanionOutsideVfo(before.companion, ctx.doc.companion) &&
        before.testValues == ctx.doc.testValues && sameModel(before.model, ctx.model)) {
        // Which channel numbers differ: one that is in one list only, or whose entries differ.
        int changedCount = vfoChanged ? 1 : 0;
        int changedNumber = 0;
        for (int number = 1; number <= kChannelCapacity && changedCount < 2; ++number) {
            const ChannelEntry* x = channelNumbered(a, number);
            const ChannelEntry* y = channelNumbered(b, number);
            if (!x && !y) continue;
            if (x && y && *x == *y) continue;
            ++changedCount;
            changedNumber = number;
        }
        // changedNumber stays 0 when the VFO entry was the only change, so 0 selects the VFO
        // entries of both companions.
        if (changedCount == 1) {
            const ChannelEntry* x =
                changedNumber ? channelNumbered(a, changedNumber) : &before.companion.vfoEntry;
            const ChannelEntry* y =
                changedNumber ? channelNumbered(b, changedNumber) : &ctx.doc.companion.vfoEntry;
            StepLabel label{changedNumber, std::nullopt, {}};
            // A channel present in only one list was added or deleted, so no field is named; the
            // VFO pointers are never null.
            if (x && y) label.field = onlyChangedField(*x, *y);
            return label;
        }
    }
    // Several changed items, a change outside the channels, or channels that differ only in order
    // fall back to the editor's menu entry.
    return {std::nullopt, std::nullopt, editorOf(before, ctx)};
}

void DocumentHistory::start(const AppContext& ctx) {
    states_.clear();
    states_.push_back({takeSnapshot(ctx), {}});
    position_ = 0;
}

bool DocumentHistory::record(const AppContext& ctx, const char* action, bool typed) {
    // Nothing to compare against yet: the document becomes the first state and no step is
    // recorded.
    if (states_.empty()) {
        start(ctx);
        return false;
    }
    if (sameDocument(current(), ctx)) return false;
    // A typed change is merged only at the end of the history (nothing to redo), after a typed
    // step, when the change from the state before that step still has the same label. Typing "4"
    // then "45" into channel 5's receive box stays one "Channel 5 RX Frequency" step.
    if (typed && position_ > 0 && position_ + 1 == states_.size() && states_[position_].typed &&
        describeChange(states_[position_ - 1].snapshot, ctx, action) == states_[position_].label) {
        // The label is kept; only the snapshot is brought up to the latest text.
        states_[position_].snapshot = takeSnapshot(ctx);
        return true;
    }
    StepLabel label = describeChange(current(), ctx, action);
    // A new step after undoing makes the undone states unreachable, so they are dropped.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(position_) + 1, states_.end());
    states_.push_back({takeSnapshot(ctx), std::move(label), typed});
    // The first state plus kStepLimit steps are kept; dropping the front turns the second state
    // into the new base, and position_ is set only after that.
    if (states_.size() > kStepLimit + 1) states_.pop_front();
    position_ = states_.size() - 1;
    return true;
}

bool DocumentHistory::undo(AppContext& ctx) {
    if (!canUndo()) return false;
    --position_;
    // position_ is moved first, so current() and the labels match the restored document.
    restoreSnapshot(ctx, states_[position_].snapshot);
    return true;
}

bool DocumentHistory::redo(AppContext& ctx) {
    if (!canRedo()) return false;
    ++position_;
    restoreSnapshot(ctx, states_[position_].snapshot);
    return true;
}

} // namespace vuvaruv
