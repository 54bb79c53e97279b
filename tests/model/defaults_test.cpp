/*
 * Tests the band conversions in both directions and how the model code and band move between
 * ModelState and RadioSettings. It also covers the values applyRecordDefaults gives a new
 * document, the VFO entry of the default companion record, the embedded information built from a
 * date, and the stored text of a frequency. Each test builds plain values and compares them field
 * by field against fixed expectations.
 */
#include "model/defaults.h"
#include "model/model_state.h"

#include <gtest/gtest.h>

using namespace vuvaruv;

// Indexes outside 0 to 2 fall back to the 400 - 480 MHz text. Text that matches no entry exactly,
// even the same text without its spaces, gives index 0. setBandIndex also sets bandLow and
// bandHigh in MHz.
TEST(Bands, TextAndIndexConvert) {
    struct Case {
        int index;
        const char* text;
    } toText[] = {{0, "136 - 174 MHz"},
                  {1, "200 - 260 MHz"},
                  {2, "400 - 480 MHz"},
                  {5, "400 - 480 MHz"},
                  {-1, "400 - 480 MHz"}};
    for (auto c : toText)
        EXPECT_EQ(bandIndexToText(c.index), c.text) << c.index;
    EXPECT_EQ(bandTextToIndex("200 - 260 MHz"), 1);
    EXPECT_EQ(bandTextToIndex("400 - 480 MHz"), 2);
    EXPECT_EQ(bandTextToIndex("400-480 MHz"), 0);
    EXPECT_EQ(bandTextToIndex(""), 0);

    ModelState ms;
    ms.setBandIndex(0);
    EXPECT_EQ(ms.bandLow, 136);
    EXPECT_EQ(ms.bandHigh, 174);
    ms.setBandIndex(1);
    EXPECT_EQ(ms.bandLow, 200);
    EXPECT_EQ(ms.bandHigh, 260);
}

TEST(Model, StoreAndTakeTheModel) {
    ModelState ms;
    RadioSettings rs;
    storeModel(ms, rs);
    EXPECT_EQ(rs.modelCode.raw(), "Z7350"); // the NUL falls beyond five characters
    EXPECT_EQ(rs.bandIndex, 2);

    // A code shorter than five characters is stored with a NUL after it and spaces filling the
    // rest.
    ms.modelCodeText = "AB";
    ms.setBandIndex(0);
    storeModel(ms, rs);
    EXPECT_EQ(rs.modelCode.raw(), std::string("AB\0  ", 5));
    EXPECT_EQ(rs.bandIndex, 0);

    // takeModel trims spaces from the code. It maps the out-of-range band index 7 to the 400 - 480
    // MHz band, as bandIndexToText does for 5.
    rs.modelCode = " Q9 ";
    rs.bandIndex = 7;
    takeModel(ms, rs);
    EXPECT_EQ(ms.modelCodeText, "Q9");
    EXPECT_EQ(ms.bandText, "400 - 480 MHz");
    EXPECT_EQ(ms.bandHigh, 480);
}

TEST(Defaults, NewDocumentValues) {
    RadioSettings rs;
    rs.channelCount = 12;
    rs.options.EliminateSquelchTail = 1;
    rs.options.CallResponse = 3;
    rs.auxCount = 2;
    rs.channels[0].number = 77;
    // applyRecordDefaults empties the channel table by count only. It leaves the entries,
    // auxCount, EliminateSquelchTail and CallResponse as they were, and sets the other fields
    // checked below.
    applyRecordDefaults(rs);

    EXPECT_EQ(rs.channelCount, 0);
    EXPECT_EQ(rs.channels[0].number, 77); // entries keep their bytes
    EXPECT_EQ(rs.auxCount, 2);
    EXPECT_EQ(rs.options.EliminateSquelchTail, 1);
    EXPECT_EQ(rs.options.CallResponse, 3);
    EXPECT_EQ(rs.options.TotTime, 4);
    EXPECT_EQ(rs.options.TotWarning, 5);
    EXPECT_EQ(rs.options.VoxLevel, 3);
    EXPECT_EQ(rs.options.VoxDelay, 17);
    EXPECT_EQ(rs.options.Beep, 1);
    EXPECT_EQ(rs.options.BotCode.raw(), std::string("12345\0", 6) + std::string(10, ' '));
    EXPECT_EQ(rs.options.EotCode.raw(), std::string(1, '\0') + std::string(15, ' '));
    EXPECT_EQ(rs.keys, (KeyAssignments{255, 1, 255, 255}));
    EXPECT_EQ(rs.scan, (ScanSettings{0, 0, 20, 20, 1, 30, 30}));
    EXPECT_EQ(rs.dtmf.IdCode.raw(), "000       ");
    EXPECT_EQ(rs.dtmf.FirstDigitDelay, 10);
    EXPECT_EQ(rs.dtmf.DtmfSideTone, 1);
    EXPECT_EQ(rs.dtmf.AutoResetTimer, 10);
    EXPECT_EQ(rs.dtmf.StunCode.shown(), "");
    EXPECT_EQ(rs.fleetSync, (FleetSyncSettings{255, 0, 0, 400, 10, 1}));
    EXPECT_EQ(rs.embeddedMessage1.raw(), std::string(1, '\0') + std::string(31, ' '));
}

// The VFO frequency is the band's midpoint in the stored eight-digit text. For example, (136 +
// 174) / 2 = 155 MHz gives 15500000; 230 MHz gives 23000000 and 440 MHz gives 44000000.
TEST(Defaults, CompanionPutsTheVfoAtTheCentreOfTheBand) {
    struct Case {
        int band;
        const char* centre;
    } cases[] = {{0, "15500000"}, {1, "23000000"}, {2, "44000000"}};
    for (auto c : cases) {
        ModelState ms;
        ms.setBandIndex(c.band);
        CompanionRecord cr = defaultCompanion(ms);
        EXPECT_EQ(cr.vfoEntry.rxFrequency.raw(), c.centre);
        EXPECT_EQ(cr.vfoEntry.txFrequency.raw(), c.centre);
        EXPECT_EQ(cr.vfoEntry.number, 0);
        EXPECT_EQ(cr.vfoEntry.entryFlag, 1);
        EXPECT_EQ(cr.vfoEntry.scanAdd, 0);
        EXPECT_EQ(cr.vfoEntry.txPower, 1);
        EXPECT_EQ(cr.vfoEntry.customCtcss, 885);
        EXPECT_EQ(cr.vfoEntry.decodeTone.raw(), "FFFF");
        EXPECT_EQ(cr.AlertLock + cr.VfoLock + cr.BandExtension + cr.FmRadioLock, 0);
    }
}

TEST(Defaults, EmbeddedInformationCarriesTheDate) {
    // The serial number is the date's digits followed by 00000001, and ProductionDate and SellDate
    // show in year-month-day form.
    EmbeddedInfo e = defaultEmbeddedInfo({2026, 12, 6});
    EXPECT_EQ(e.BandCode, 3);
    EXPECT_EQ(e.SerialNumber.raw(), "2026120600000001");
    EXPECT_EQ(e.ProductionBatch.raw(), "12-1-E-1");
    EXPECT_EQ(e.ProductionDate.shown(), "2026-12-06");
    EXPECT_EQ(e.SellDate.shown(), "2026-12-06");
    EXPECT_EQ(e.UserCode.raw(), "001A");
    EXPECT_EQ(e.FirmwareVersion, "V2.01");
    EXPECT_EQ(e.ModelCode, "Z7350");
    EXPECT_EQ(e.AreaCode, "0595");
    EXPECT_EQ(e.Seller.shown(), "");
}

TEST(Frequency, StoredTextOfANumber) {
    // The text is the MHz value times 100000, written as eight digits. For example, 450.125 gives
    // 45012500 and 136 gives 13600000.
    EXPECT_EQ(frequencyToStoredText(450.125), "45012500");
    EXPECT_EQ(frequencyToStoredText(446.00625), "44600625");
    EXPECT_EQ(frequencyToStoredText(136), "13600000");
}
