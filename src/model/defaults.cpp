/*
 * Builds the values a new document starts from: record options, the companion's VFO entry, and
 * embedded information stamped with a given date. The date comes from the local clock through
 * localTimeNow and today.
 */
#include "model/defaults.h"

#include <cstdio>
#include <ctime>

namespace vuvaruv {
namespace {

std::string twoDigits(int v) {
    char buf[8];
    // The remainder keeps two digits: 7 gives "07" and 112 gives "12".
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

} // namespace

std::tm localTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

CalendarDate today() {
    const std::tm local = localTimeNow();
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string shortDate(const CalendarDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return buf;
}

void applyRecordDefaults(RadioSettings& rs) {
    rs.channelCount = 0;

    OptionFeatures& o = rs.options;
    o.TotTime = 4;
    o.TotWarning = 5;
    o.SquelchLevel = 4;
    o.MicSensitivity = 0;
    o.VoicePrompt = 0;
    o.BatterySave = 0;
    o.Beep = 1;
    o.ScramblerActivation = 0;
    o.ScramblerBackup = 0;
    o.PttIdType = 0;
    o.PttIdTiming = 0;
    // BotCode becomes "12345", one NUL, then ten spaces; IdCode below gets "000" and spaces with
    // no NUL.
    o.BotCode = textWithNul<16>("12345");
    o.EotCode = textWithNul<16>("");
    o.VoxFunction = 0;
    o.VoxLevel = 3;
    o.VoxDelay = 17;
    o.CancelOperation = 0;
    o.VoxProceedTone = 0;
    o.VfoMode = 0;
    o.CloneMode = 0;
    o.Compander = 0;

    // In member order: KeyPf1 255, KeyPf2 1, KeyPf1Long 255, KeyPf2Long 255.
    rs.keys = {255, 1, 255, 255};
    // In member order: PriorityType 0, PriorityChannel 0, look-back times A and B 20,
    // RevertChannel 1, dropout delay and Tx dwell time 30.
    rs.scan = {0, 0, 20, 20, 1, 30, 30};

    DtmfSettings& d = rs.dtmf;
    d.DtmfSpeed = 0;
    d.FirstDigitTime = 0;
    d.FirstDigitDelay = 10;
    d.StarHashTone = 0;
    d.DCodeAssignment = 0;
    d.DtmfSideTone = 1;
    d.IdCode = "000";
    d.GroupCode = 0;
    d.AutoResetTimer = 10;
    d.CallAlert = 0;
    d.Transpond = 0;
    d.ClearToTranspond = 0;
    d.StunCode = textWithNul<10>("");
    d.StunType = 0;
    rs.autodialCount = 0;

    // In member order: OwnFleet 255, OwnId 0, baud rate 0, modulation delay 400, message mode
    // timer 10, side tone 1.
    rs.fleetSync = {255, 0, 0, 400, 10, 1};
    rs.fleetListCount = 0;

    rs.embeddedMessage1 = textWithNul<32>("");
    rs.embeddedMessage2 = textWithNul<32>("");
}

CompanionRecord defaultCompanion(const ModelState& ms) {
    CompanionRecord c;
    ChannelEntry& v = c.vfoEntry;
    // The default band 400 - 480 MHz gives (400 + 480) / 2 = 440, and "44000000" for both
    // frequencies.
    std::string centre = frequencyToStoredText((ms.bandLow + ms.bandHigh) / 2);
    v.number = 0;
    v.rxFrequency = centre;
    v.txFrequency = centre;
    v.entryFlag = 1;
    v.spare1 = 0;
    v.txDefaulted = 1;
    v.decodeTone = "FFFF";
    v.encodeTone = "FFFF";
    v.optSignal = 0;
    v.spUnmute = 0;
    v.txPower = 1;
    v.channelSpacing = 1;
    v.customCtcss = 885;
    return c;
}

EmbeddedInfo defaultEmbeddedInfo(const CalendarDate& d) {
    EmbeddedInfo e;
    char serial[32];
    // YYYYMMDD and eight fixed digits make 16 characters, exactly filling SerialNumber.
    std::snprintf(serial, sizeof serial, "%04d%02d%02d00000001", d.year % 10000, d.month % 100,
                  d.day % 100);
    std::string date = shortDate(d);
    e.BandCode = 3;
    e.SerialNumber = serial;
    e.ProductionDate = textWithNul<16>(date);
    e.MaintenanceDate = textWithNul<16>(date);
    e.MaintenanceReason = textWithNul<96>("");
    e.FirmwareVersion = "V2.01";
    e.ModelCode = "Z7350";
    e.AreaCode = "0595";
    // Two month digits and "-1-E-1" make 8 characters, exactly filling ProductionBatch.
    e.ProductionBatch = twoDigits(d.month) + "-1-E-1";
    e.UserCode = "001A";
    e.DealerCode = textWithNul<16>("");
    e.StockDate = textWithNul<16>(date);
    e.SellDate = textWithNul<16>(date);
    e.Seller = textWithNul<16>("");
    return e;
}

} // namespace vuvaruv
