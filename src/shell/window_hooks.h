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
};

} // namespace vuvaruv
