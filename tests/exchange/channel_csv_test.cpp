/*
 * Checks the channel CSV exchange: exporting a channel document to column text, importing such
 * text with per-line problem reports, and previewing and applying an import that merges into or
 * replaces a document's channels. Test channels are built from a short description through
 * fillNewChannel and TextToToneCode. Every comparison goes through carried(), which renders only
 * the values the column format keeps, so dropped fields never cause a mismatch. A seeded random
 * round trip checks export then replacing import, and the preview tests check named channels
 * against what applyImport does.
 */
#include "exchange/channel_csv.h"
#include "exchange/csv_columns.h"

#include "image/tone_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>

using namespace vuvaruv;

namespace {

// A channel as the tests write it: stored frequencies, tone list texts, the user-defined tone.
struct Channel {
    const char* rx;
    const char* tx;
    const char* decode = "None";
    const char* encode = "None";
    // The user-defined tone in tenths of a hertz: 885 exports as 88.5.
    int16_t custom = 885;
    // For power, spacing and scan add, 1 reads as High, FM and add in carried(); power and spacing
    // read as Low and NFM at 0, and scan add reads as skip at anything other than 1.
    int16_t power = 1;
    int16_t spacing = 1;
    int16_t scanAdd = 1;
};

// fillNewChannel sets up the entry from the number and the stored frequencies. The fields the
// description carries are then written over it.
ChannelEntry entryOf(int number, const Channel& c) {
    ChannelEntry e;
    fillNewChannel(e, number, c.rx, c.tx);
    e.decodeTone = TextToToneCode(c.decode, 1);
    e.encodeTone = TextToToneCode(c.encode, 1);
    e.customCtcss = c.custom;
    e.txPower = c.power;
    e.channelSpacing = c.spacing;
    e.scanAdd = c.scanAdd;
    return e;
}

// The values the column format carries, in one line for readable failures.
std::string carried(const ChannelEntry& e) {
    auto tone = [&](const FixedText<4>& code) {
        csv::Tone t = csv::toneOf(code, e.customCtcss);
        if (t.kind == csv::ToneKind::Ctcss) return csv::tenthsText(t.tenths);
        if (t.kind == csv::ToneKind::Dcs) return "D" + t.code + (t.inverted ? "I" : "N");
        return std::string("-");
    };
    // A transmit frequency of "FFFFFFFF" marks a receive-only channel. Its encode tone prints as
    // "-" because the format does not keep it.
    bool receiveOnly = e.txFrequency.trimmed() == "FFFFFFFF";
    return std::to_string(e.number) + " " + e.rxFrequency.trimmed() + " " +
           e.txFrequency.trimmed() + " dec " + tone(e.decodeTone) + " enc " +
           (receiveOnly ? "-" : tone(e.encodeTone)) + (e.txPower ? " High" : " Low") +
           (e.channelSpacing ? " FM" : " NFM") + (e.scanAdd == 1 ? " add" : " skip");
}

// Channels take positions 1, 2 and onward in list order, with numbers equal to their positions.
// channelCount ends at the list's length.
AppContext contextWith(std::initializer_list<Channel> channels) {
    AppContext ctx; // the 400 - 480 MHz band
    int number = 1;
    for (const Channel& c : channels) {
        ctx.doc.working.channelCount = static_cast<int16_t>(number);
        channelAt(ctx.doc.working, number) = entryOf(number, c);
        ++number;
    }
    return ctx;
}

std::string withHeader(const std::string& rows) {
    return std::string(kChannelCsvHeader) + "\r\n" + rows;
}

// The second line of an export: the first channel's row.
std::string exportedRow(const AppContext& ctx) {
    // The first channel's row lies between the first and second CRLF of the export text.
    std::string text = exportChannelsCsv(ctx.doc.working).text;
    auto start = text.find("\r\n") + 2;
    return text.substr(start, text.find("\r\n", start) - start);
}

} // namespace

// Each row: a channel, the row it exports to, and back again by import.
TEST(ChannelCsv, ColumnsMapBothWays) {
    // Stored frequencies count 10 Hz units, so "44600625" exports as 446.006250.
    constexpr const char* kSimplex = "44600625";
    struct Case {
        Channel channel;
        std::string row;
    } cases[] = {
        {{kSimplex, kSimplex},
         "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "None", "100.0"},
         "1,,446.006250,,0.000000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "123.0", "123.0"},
         "1,,446.006250,,0.000000,TSQL,123.0,123.0,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "D023I", "D023N"},
         "1,,446.006250,,0.000000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "71.9", "67.0"},
         "1,,446.006250,,0.000000,Cross,67.0,71.9,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "D754I", "67.0"},
         "1,,446.006250,,0.000000,Cross,67.0,88.5,023,NR,754,Tone->DTCS,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "77.0", "D025I"},
         "1,,446.006250,,0.000000,Cross,88.5,77.0,025,RN,023,DTCS->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "82.5", "None"},
         "1,,446.006250,,0.000000,Cross,88.5,82.5,023,NN,023,->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "D031I", "None"},
         "1,,446.006250,,0.000000,Cross,88.5,88.5,023,NR,031,->DTCS,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "None", "D032N"},
         "1,,446.006250,,0.000000,Cross,88.5,88.5,032,NN,023,DTCS->,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "D047I", "D043N"},
         "1,,446.006250,,0.000000,Cross,88.5,88.5,043,NR,047,DTCS->DTCS,FM,12.50,,High,,,,,"},
        // A tone outside the list is the channel's user-defined tone.
        {{kSimplex, kSimplex, "Define", "Define", 1234},
         "1,,446.006250,,0.000000,TSQL,123.4,123.4,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "67.0", "Define", 2503},
         "1,,446.006250,,0.000000,Cross,250.3,67.0,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{"44000000", "44500000"},
         "1,,440.000000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{"46212500", "45212500"},
         "1,,462.125000,-,10.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
        {{"51999999", "FFFFFFFF", "D023N"},
         "1,,519.999990,off,0.000000,Cross,88.5,88.5,023,NN,023,->DTCS,FM,12.50,,High,,,,,"},
        {{kSimplex, kSimplex, "None", "None", 885, 0, 0, 0},
         "1,,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,S,Low,,,,,"},
    };
    // Each case exports one channel, compares the row text, then imports the row into an empty
    // context and compares carried values. Import is checked by value, not by row text.
    for (const Case& c : cases) {
        AppContext ctx = contextWith({c.channel});
        std::string expected = carried(entryOf(1, c.channel));
        EXPECT_EQ(exportedRow(ctx), c.row) << expected;

        ImportResult back = importChannelsCsv(withHeader(c.row), AppContext{});
        // gtest streams the message only on failure, so reported[0] is read only when a problem
        // was reported.
        ASSERT_TRUE(back.reported.empty()) << c.row << "\n" << reportedRowText(back.reported[0], 1);
        ASSERT_EQ(back.channels.size(), 1u) << c.row;
        EXPECT_EQ(carried(back.channels[0].entry), expected) << c.row;
    }
}

// Forms only an import meets, and the rows it refuses. Each case is a whole file; `taken`
// lists the channels it gives, `reported` the lines and problems it reports.
TEST(ChannelCsv, ImportReadsCommonFormsAndReportsTheRest) {
    using P = CsvProblem;
    // A shorter header with LF line ends and its own column order, since import finds columns by
    // header name.
    const std::string kShort = "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                               "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Skip,Power,Mode\n";
    struct Reported {
        int line;
        CsvProblem problem;
        // Defaulted equality, so the vectors of reports compare element by element.
        bool operator==(const Reported&) const = default;
    };
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::string> taken;
        std::vector<Reported> reported = {};
    } cases[] = {
        {"split, TSQL-R and DTCS-R",
         kShort + "3,446.1,split,440.5,TSQL-R,97.4,,,,,,,,\n"
                  "4,446.1,,,DTCS-R,,,754,NR,,,,,\n",
         {"3 44610000 44050000 dec 97.4 enc - High FM add",
          "4 44610000 44610000 dec D754I enc - High FM add"}},
        {"power forms and skip P",
         kShort + "1,446,,,,,,,,,,P,l,NFM\n2,446,,,,,,,,,,s,5W,FM\n3,446,,,,,,,,,,,1.0 W,\n"
                  "4,446,,,,,,,,,,,H,nfm\n",
         {"1 44600000 44600000 dec - enc - Low NFM add",
          "2 44600000 44600000 dec - enc - High FM skip",
          "3 44600000 44600000 dec - enc - Low FM add",
          "4 44600000 44600000 dec - enc - High NFM add"}},
        {"byte-order mark, CRLF, quoted fields, any column order, unknown columns",
         "\xEF\xBB\xBF"
         "Comment,Frequency,Wanted,Location,Tone,rToneFreq\r\n"
         "\"a, \"\"quoted\"\"\r\nnote\",\"446.0125\",x,7,Tone,\"71.9\"\r\n"
         "\r\n"
         "plain,446.025,,8,,\r\n",
         {"7 44601250 44601250 dec - enc 71.9 High FM add",
          "8 44602500 44602500 dec - enc - High FM add"}},
        {"missing required column", "Location,Name\n1,x\n", {}, {{1, P::MissingColumn}}},
        {"empty file", "", {}, {{1, P::MissingColumn}, {1, P::MissingColumn}}},
        {"refused rows with their line numbers",
         kShort + "0,446,,,,,,,,,,,,\n"                          // 2
                  "129,446,,,,,,,,,,,,\n"                        // 3
                  "x,446,,,,,,,,,,,,\n"                          // 4
                  "5,446,,,,,,,,,,,,\n"                          // 5 taken
                  "5,447,,,,,,,,,,,,\n"                          // 6
                  "6,399.99999,,,,,,,,,,,,\n"                    // 7
                  "6,446,+,40,,,,,,,,,,\n"                       // 8: transmit 486 MHz
                  "6,446,-,500,,,,,,,,,,\n"                      // 9: below zero
                  "6,4x6,,,,,,,,,,,,\n"                          // 10
                  "6,446.000001,,,,,,,,,,,,\n"                   // 11: finer than 10 Hz
                  "6,446,*,,,,,,,,,,,\n"                         // 12
                  "6,446,,,Tone,66.9,,,,,,,,\n"                  // 13
                  "6,446,,,Cross,100.1,100.2,,,,Tone->Tone,,,\n" // 14
                  "6,446,,,DTCS,,,024,,,,,,\n"                   // 15: no such code
                  "6,446,,,DTCS,,,023,NX,,,,,\n"                 // 16
                  "6,446,,,Tone2,,,,,,,,,\n"                     // 17
                  "6,446,,,Cross,,,,,,Tone=>DTCS,,,\n"           // 18
                  "6,446,off,,Tone,,,,,,,,,\n"                   // 19
                  "6,446,,,,,,,,,,,,AM\n"                        // 20
                  "6,446,,,,,,,,,,X,,\n"                         // 21
                  "6,446,,,,,,,,,,,Max,\n"                       // 22
                  "6,446,,,,,,,,,,P,,\n"                         // 23 taken
                  "7,446,,,,,,,,,,P,,\n"                         // 24
                  "8,500,,,,,,,,,,,,\n"                          // 25: receive only up to 520 MHz
                  "9,500,off,,,,,,,,,,,\n",                      // 26 taken
         {"5 44600000 44600000 dec - enc - High FM add",
          "6 44600000 44600000 dec - enc - High FM add",
          "9 50000000 FFFFFFFF dec - enc - High FM add"},
         {{2, P::LocationOutside},
          {3, P::LocationOutside},
          {4, P::BadLocation},
          {6, P::DuplicateLocation},
          {7, P::OutsideBand},
          {8, P::OutsideBand},
          {9, P::OutsideBand},
          {10, P::BadFrequency},
          {11, P::BadFrequency},
          {12, P::BadDuplex},
          {13, P::BadTone},
          {14, P::TwoDefinedTones},
          {15, P::BadDcsCode},
          {16, P::BadPolarity},
          {17, P::BadToneMode},
          {18, P::BadCrossMode},
          {19, P::ToneWithoutTransmit},
          {20, P::BadMode},
          {21, P::BadSkip},
          {22, P::BadPower},
          {24, P::SecondPriority},
          {25, P::OutsideBand}}},
    };
    for (const Case& c : cases) {
        // Each import runs against a default context and its band.
        ImportResult r = importChannelsCsv(c.text, AppContext{});
        std::vector<std::string> taken;
        for (const ImportedChannel& ch : r.channels)
            taken.push_back(carried(ch.entry));
        EXPECT_EQ(taken, c.taken) << c.name;
        std::vector<Reported> reported;
        for (const ReportedRow& row : r.reported)
            reported.push_back({row.line, row.problem});
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

namespace {

// A random document within the band: any table order, every tone kind on either side,
// receive-only channels, user-defined tones.
RadioSettings randomChannels(std::mt19937& random) {
    // Both ends are inclusive.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    RadioSettings rs;
    // A shuffled permutation of 1 to kChannelCapacity gives each channel a distinct number in a
    // random table order.
    std::vector<int> numbers(kChannelCapacity);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    // The count may be 0, so empty documents are covered too.
    rs.channelCount = static_cast<int16_t>(pick(0, kChannelCapacity));
    for (int p = 1; p <= rs.channelCount; ++p) {
        auto stored = [](int units) { return csv::storedText(units); };
        // Receive spans 400 to 520 MHz, while transmit stays within 400 to 480 MHz.
        int rx = pick(40000000, 52000000);
        // About one channel in six is receive-only.
        std::string tx = pick(0, 5) == 0 ? "FFFFFFFF" : stored(pick(40000000, 48000000));
        ChannelEntry& e = channelAt(rs, p);
        fillNewChannel(e, numbers[static_cast<std::size_t>(p - 1)], stored(rx), tx);
        auto tone = [&] {
            // About a quarter of the picks take choice position 0; the rest take any position in
            // the list.
            int position = pick(0, 3) == 0 ? 0 : pick(0, kToneChoiceCount - 1);
            return TextToToneCode(toneChoiceText(position, 1), 1);
        };
        e.decodeTone = tone();
        // About one channel in three encodes the same tone it decodes.
        e.encodeTone = pick(0, 2) == 0 ? std::string(e.decodeTone.raw()) : tone();
        e.customCtcss = static_cast<int16_t>(pick(csv::kDefinedToneLow, csv::kDefinedToneHigh));
        e.txPower = static_cast<int16_t>(pick(0, 1));
        e.channelSpacing = static_cast<int16_t>(pick(0, 1));
        e.scanAdd = static_cast<int16_t>(pick(0, 1));
    }
    return rs;
}

} // namespace

TEST(ChannelCsv, ExportThenReplaceImportGivesBackEveryCarriedValue) {
    // A fixed seed, so a failing round repeats on every run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 200; ++round) {
        AppContext source;
        source.doc.working = randomChannels(random);
        ChannelExport exported = exportChannelsCsv(source.doc.working);
        ASSERT_TRUE(exported.unreadable.empty());

        AppContext target; // a document with other channels, all replaced
        target.doc.working = randomChannels(random);
        // The target's own channels must not cause reports, since Replace drops them.
        ImportResult result = importChannelsCsv(exported.text, target);
        ASSERT_TRUE(result.reported.empty()) << reportedRowText(result.reported[0], 1) << "\n"
                                             << exported.text;
        applyImport(target, result, ImportMode::Replace);

        // Keyed by channel number, so the comparison ignores the order of positions.
        std::map<int, std::string> want, got;
        for (int p = 1; p <= usedChannelCount(source.doc.working); ++p)
            want[channelAt(source.doc.working, p).number] =
                carried(channelAt(source.doc.working, p));
        for (int p = 1; p <= usedChannelCount(target.doc.working); ++p)
            got[channelAt(target.doc.working, p).number] =
                carried(channelAt(target.doc.working, p));
        ASSERT_EQ(got, want) << "round " << round;
    }
}

// The file repeats channel 1 unchanged, changes channel 2's frequency, and adds channel 9 with "P"
// as scan priority. Channel 3 is not in the file.
TEST(ChannelCsv, PreviewNamesWhatApplyDoes) {
    AppContext ctx =
        contextWith({{"44600000", "44600000"}, {"44700000", "44700000"}, {"44800000", "44800000"}});
    // Channel 2 keeps a value the file does not carry.
    channelAt(ctx.doc.working, 2).busyLockout = 3;
    // Channel 3 is the priority channel before the import.
    ctx.doc.working.scan.PriorityChannel = 3;
    ctx.doc.working.scan.PriorityType = 1;
    ImportResult result = importChannelsCsv(withHeader("1,,446.000000,,0,,,,,,,,FM,,,High\r\n"
                                                       "2,,447.500000,,0,,,,,,,,FM,,,High\r\n"
                                                       "9,,449.000000,,0,,,,,,,,FM,,P,Low\r\n"),
                                            ctx);
    ASSERT_TRUE(result.reported.empty());

    ImportPreview merge = previewImport(ctx, result, ImportMode::Merge);
    EXPECT_EQ(merge.added, std::vector<int>{9});
    EXPECT_EQ(merge.changed, std::vector<int>{2});
    EXPECT_TRUE(merge.removed.empty());
    ImportPreview replace = previewImport(ctx, result, ImportMode::Replace);
    EXPECT_EQ(replace.removed, std::vector<int>{3});

    // Merge keeps channel 3 and the value the file lacks on channel 2, giving 4 channels.
    AppContext merged = ctx;
    applyImport(merged, result, ImportMode::Merge);
    ASSERT_EQ(usedChannelCount(merged.doc.working), 4);
    EXPECT_EQ(channelAt(merged.doc.working, 2).rxFrequency.trimmed(), "44750000");
    EXPECT_EQ(channelAt(merged.doc.working, 2).busyLockout, 3);
    EXPECT_EQ(channelAt(merged.doc.working, 3), channelAt(ctx.doc.working, 3));
    EXPECT_EQ(merged.doc.working.scan.PriorityChannel, 9);

    // Replace drops channel 3, so channel 9 moves into position 3 of 3 used positions. Channel 1,
    // repeated unchanged, stays equal to the original.
    AppContext replaced = ctx;
    applyImport(replaced, result, ImportMode::Replace);
    ASSERT_EQ(usedChannelCount(replaced.doc.working), 3);
    EXPECT_EQ(channelAt(replaced.doc.working, 3).number, 9);
    EXPECT_EQ(channelAt(replaced.doc.working, 1), channelAt(ctx.doc.working, 1));
    EXPECT_EQ(replaced.doc.working.scan.PriorityChannel, 9);
    EXPECT_EQ(merge.priorityBefore, 3);
    EXPECT_EQ(merge.priorityAfter, 9);
    EXPECT_EQ(replace.priorityAfter, 9);
}

// The preview's scan priority channel is the one the import leaves: without a "P" row it stays
// while its channel stays, and becomes none when its channel goes.
TEST(ChannelCsv, PreviewNamesThePriorityChannelTheImportLeaves) {
    AppContext ctx =
        contextWith({{"44600000", "44600000"}, {"44700000", "44700000"}, {"44800000", "44800000"}});
    ctx.doc.working.scan.PriorityType = 1;
    // The value that stands for no priority channel, used both before and after.
    constexpr int kNone = kNoPriorityChannel;
    struct Case {
        int priority;
        ImportMode mode;
        int before, after; // as the preview names them
    };
    const Case cases[] = {
        {3, ImportMode::Merge, 3, 3},         // kept by Merge
        {3, ImportMode::Replace, 3, kNone},   // removed by Replace
        {2, ImportMode::Replace, 2, 2},       // in the file
        {7, ImportMode::Merge, kNone, kNone}, // no such channel, before or after
        {kNone, ImportMode::Replace, kNone, kNone},
    };
    const ImportResult result =
        importChannelsCsv(withHeader("1,,446.000000,,0,,,,,,,,FM,,,High\r\n"
                                     "2,,447.500000,,0,,,,,,,,FM,,,High\r\n"),
                          ctx);
    ASSERT_TRUE(result.reported.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        // Each case sets its own priority on the shared context before previewing.
        ctx.doc.working.scan.PriorityChannel = static_cast<int16_t>(c.priority);
        const ImportPreview preview = previewImport(ctx, result, c.mode);
        EXPECT_EQ(preview.priorityBefore, c.before);
        EXPECT_EQ(preview.priorityAfter, c.after);
        // Applied to a copy, so ctx stays as it was for the next case.
        AppContext applied = ctx;
        applyImport(applied, result, c.mode);
        // What apply leaves must match the preview's after value.
        EXPECT_EQ(applied.doc.working.scan.PriorityChannel, c.after);
    }
}
