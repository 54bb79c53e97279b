#pragma once
// What the main window asks of an open editor. Every editor window implements the calls it
// answers; the frame finds them with qobject_cast<EditorWindow*>, so a renamed method is a
// compile error rather than a silent no-op.

#include <QtPlugin>

namespace vuvaruv {

class EditorWindow {
  public:
    virtual ~EditorWindow() = default;
    // One channel's row changed (channel number 1-128, 0 for the VFO).
    virtual void channelRowChanged(int /*channelNumber*/) {}
    // Every channel's frequencies are shown anew (the band or the spacing changed).
    virtual void showAllChannels() {}
    // The channel list was replaced as a whole: every row anew.
    virtual void channelsReplaced() {}
    // The channel the detail editor follows was selected elsewhere.
    virtual void selectedChannelChanged() {}
    // The scan list of the channels changed.
    virtual void scanChannelsChanged() {}
    // The document was replaced (read, open, new, undo) and the window stays open.
    virtual void documentReplaced() {}
    // Before a write encodes the image: store what the focused control still holds.
    virtual void storePendingInput() {}
    // The channel table's operations of the Edit menu, in menu order: copy, cut, paste,
    // delete, insert channel, move up, move down, find.
    virtual void runChannelOperation(int /*operation*/) {}
    // Whether that operation would act on something now (a selection to copy, a neighbour to
    // move to, text on the clipboard to paste).
    virtual bool channelOperationAvailable(int /*operation*/) const { return false; }
    // The channel table's navigation: the original cell-entry rules, or the spreadsheet's.
    virtual void setClassicNavigation(bool /*classic*/) {}
};

} // namespace vuvaruv

#define VUVARUV_EDITOR_WINDOW_IID "org.vuvaruv.EditorWindow/1"
Q_DECLARE_INTERFACE(vuvaruv::EditorWindow, VUVARUV_EDITOR_WINDOW_IID)
