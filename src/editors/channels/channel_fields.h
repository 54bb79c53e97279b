#pragma once
// The one routine through which the channel table, the detail editor and the batch editor
// change a channel: it creates, deletes and updates entries and keeps dependent fields
// consistent.

#include "shell/app_context.h"

#include <string>
#include <string_view>

namespace vuvaruv {

// What a field code of SetChannelField changes.
enum ChannelField : int {
    kFieldRxFrequency = 1,
    kFieldTxFrequency = 2,
    kFieldDecode = 3,
    kFieldEncode = 4,
    kFieldTxPower = 5,
    kFieldScanAdd = 6,
    kFieldOptSignal = 7,
    kFieldPttId = 8,
    kFieldSpacing = 9,
    kFieldSpUnmute = 10,
    kFieldBusyLockout = 11,
    kFieldAutodialMemory = 12,
    kFieldScanAddValue = 15,
    kFieldReverse = 16,
    kFieldTalkAround = 17,
    kFieldCustomCtcss = 18,
};

// row = channel number + 1 (row 1 is the VFO). The value is the editor's text (UTF-8) in the
// current language. An empty receive frequency deletes the channel (never the VFO); a
// receive frequency for a number without a channel creates it. Ends by telling the open
// channel windows.
void SetChannelField(AppContext& ctx, int row, int code, std::string_view value);

// The transmit frequency (stored text) of a channel whose receive frequency moves to
// newRxStored: it keeps its offset, within the transmit limits, so a simplex channel stays
// simplex. A channel without a transmit frequency keeps none.
std::string shiftedTransmitFrequency(const AppContext& ctx, const ChannelEntry& e,
                                     std::string_view newRxStored);

// Appends channel n with the new-channel values; the transmit frequency follows the receive
// frequency within the transmit limits. Returns the position, 0 when the table is full.
int AddChannelEntry(AppContext& ctx, int number, std::string_view rxText);
// Fills the VFO entry for a receive frequency and puts it in use.
void CreateVfoEntry(AppContext& ctx, std::string_view rxText);
// Removes the entry at position k (1-based) and re-checks the scan priority channel.
void DeleteChannelEntry(AppContext& ctx, int position);

} // namespace vuvaruv
