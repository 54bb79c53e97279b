#pragma once
// The values of a new document, before the model default file is laid over them.

#include "model/document.h"
#include "model/embedded_info.h"
#include "model/model_state.h"

#include <ctime>

namespace vuvaruv {

struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};
CalendarDate today();
// The local time now, from the system clock.
std::tm localTimeNow();
// The short date form used in the embedded-information defaults: YYYY-MM-DD.
std::string shortDate(const CalendarDate& d);

// Channel count, options, keys, scan, DTMF, FleetSync and embedded messages as a new
// document has them. Channel entries, the auxiliary list and the two option words that
// a reset keeps (EliminateSquelchTail, CallResponse) are left as they are.
void applyRecordDefaults(RadioSettings& rs);
// Locks and VFO options 0; the VFO entry at the centre of the current band.
CompanionRecord defaultCompanion(const ModelState& ms);
EmbeddedInfo defaultEmbeddedInfo(const CalendarDate& d);

} // namespace vuvaruv
