#pragma once
// What the core asks of the open windows: whether one is open, and to refresh itself.
// The GUI answers for its windows; without a GUI nothing is open.

#include <string_view>

namespace vuvaruv {

class WindowHooks {
  public:
    virtual ~WindowHooks() = default;
    // By object name: "frmCommChInfo", "FrmCHInfoEdit", "FrmScanInfo", ...
    virtual bool isOpen(std::string_view /*objectName*/) const { return false; }
    virtual void channelRowChanged(int /*channelNumber*/) {}
    virtual void showAllFrequencies() {}   // channel table: ShowAllFredata
    virtual void channelsReplaced() {}     // channel table: SetGridData (every row anew)
    virtual void refreshChannelDetail() {} // detail editor: SetGridEditData
    virtual void reshowScanChannels() {}   // scan window: ReshowByCh
    virtual void documentReplaced() {}
    // A change the user asked for by name (a channel table operation, by its key, its context
    // menu or the Edit menu): what changes until namedChangeEnds() is one step, named after
    // the menu entry. `menuEntry` is a menu entry's name and outlives the change.
    virtual void namedChangeBegins(const char* /*menuEntry*/) {}
    virtual void namedChangeEnds() {}
    // What the channel table's operations can act on changed: its selection, its cursor or
    // the clipboard.
    virtual void channelOperationsChanged() {}
};

} // namespace vuvaruv
