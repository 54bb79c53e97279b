#pragma once
// The document's history: a list of snapshots of everything a change of the document can
// alter, one per user action. A snapshot is a plain copy (about 9 KB), so taking a step back
// restores the record and companion byte for byte with nothing to get wrong.

#include "shell/app_context.h"
#include "shell/captions.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace vuvaruv {

// What one change of the document can alter.
struct DocumentSnapshot {
    RadioSettings working;
    CompanionRecord companion;
    TestValues testValues;
    ModelState model;
};

DocumentSnapshot takeSnapshot(const AppContext& ctx);
void restoreSnapshot(AppContext& ctx, const DocumentSnapshot& snapshot);
bool sameDocument(const DocumentSnapshot& a, const AppContext& ctx);

// What a step changed, kept without words so that it is named in the language shown when
// the Edit menu is opened.
struct StepLabel {
    // The channel a one-channel change touched (0 the VFO), or nullopt.
    std::optional<int> channel;
    // The one field of that channel that changed, or nullopt when several did.
    std::optional<ChannelFieldName> field;
    // Otherwise the menu entry naming the action ("MnuBatch", "mnuReadFromRadio").
    std::string menuEntry;
    bool operator==(const StepLabel&) const = default;
};

// "Channel 5 RX Frequency", "信道 5 接收频率", "Batch Channel Edit".
std::string stepCaption(const StepLabel& label, int languageIndex);

// Names the change from `before` to the document now. `action`, when given, names a change
// made by a command (a batch apply, a read); otherwise a change of one channel names the
// channel and field, and any other change the editor it belongs to.
StepLabel describeChange(const DocumentSnapshot& before, const AppContext& ctx,
                         const char* action = nullptr);

class DocumentHistory {
  public:
    // Steps kept before the oldest is dropped.
    static constexpr std::size_t kStepLimit = 1000;

    // A new history whose only state is the document now (New, Open, start-up).
    void start(const AppContext& ctx);
    // Records the document as a new step when it differs from the current state; any steps
    // that were undone are dropped. Returns whether a step was recorded. A change `typed`
    // into a box that stores every character joins the step before it when that was typed
    // too and names the same change: a word typed is one step, not one per letter.
    bool record(const AppContext& ctx, const char* action = nullptr, bool typed = false);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < states_.size(); }
    // The step Undo would take back / Redo bring again; only when there is one.
    const StepLabel& undoLabel() const { return states_[position_].label; }
    const StepLabel& redoLabel() const { return states_[position_ + 1].label; }
    // Restores the document before / after the step. False when there is none.
    bool undo(AppContext& ctx);
    bool redo(AppContext& ctx);

    std::size_t stepCount() const { return states_.empty() ? 0 : states_.size() - 1; }
    // The document as the history last recorded or restored it.
    const DocumentSnapshot& current() const { return states_[position_].snapshot; }

  private:
    struct State {
        DocumentSnapshot snapshot;
        StepLabel label; // the step that led to this state; empty for the first
        bool typed = false;
    };
    std::deque<State> states_;
    std::size_t position_ = 0;
};

} // namespace vuvaruv
