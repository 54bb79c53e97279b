#pragma once
// A frequency in its three forms: the stored text of a channel entry (8 digits, MHz without
// the point, 10 Hz resolution, "FFFFFFFF" = none), the display text "000.00000" and the
// number in MHz; and the check of an entered frequency against the document's band.

#include "model/fixed_text.h"
#include "shell/app_context.h"

#include <string>
#include <string_view>

namespace vuvaruv {

// Column kinds of the channel editors.
constexpr int kReceiveColumn = 1;
constexpr int kTransmitColumn = 2;

inline constexpr const char* kNoFrequency = "FFFFFFFF";

// "45012500" -> "450.12500"; no frequency -> "". A stored text that is not a number says
// "Not IsNumeric" and shows the band's lower limit ("400").
std::string FrequencyToText(AppContext& ctx, std::string_view stored);
std::string FrequencyToText(AppContext& ctx, const FixedText<8>& stored);
// "450.12500" -> "45012500"; "" -> "". Not numeric: the band's lower limit.
std::string TextToFrequency(const AppContext& ctx, std::string_view display);
// The number moved into the band (upper limit 520 in the 400 - 480 MHz band for receive
// frequencies, and for transmit frequencies while BandExtension is 1). A moved value says
// "Frequency is out of range." when showMessage is set.
double ClampFrequency(AppContext& ctx, double mhz, int kind, bool showMessage);
// An entered text as a display text within the band; not numeric gives the lower limit.
std::string ValidateFrequencyText(AppContext& ctx, std::string_view text, int kind,
                                  bool showMessage);
// As ValidateFrequencyText without any message.
std::string ClampFrequencyQuiet(const AppContext& ctx, std::string_view text, int kind);
// Moves every transmit frequency (VFO entry and channels) into the transmit limits, after
// BandExtension changed, and refreshes the open channel windows.
void ReclampTxFrequencies(AppContext& ctx);

// "000.00000".
std::string formatFrequency(double mhz);

} // namespace vuvaruv
