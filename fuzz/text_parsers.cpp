// fuzz-libs: vuvaruv_channels vuvaruv_image vuvaruv_files
// Feeds arbitrary text to the parsers of typed and stored texts (numbers, frequencies, tones,
// steps, channel numbers) and to the INI readers and writer (settings and language files).
// The first byte picks the parser; the rest is the text. Besides not crashing, each parser
// keeps the promises its callers rely on.
#include "editors/channels/batch_apply.h"
#include "image/channel_numbers.h"
#include "image/frequency_text.h"
#include "image/number_text.h"
#include "image/tone_codes.h"
#include "shell/file_io.h"
#include "shell/ini_file.h"
#include "shell/language_file.h"
#include "shell/memory_file_store.h"
#include "shell/settings_files.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

using namespace vuvaruv;

namespace {

void check(bool promise) {
    if (!promise) std::abort();
}

void numberTexts(std::string_view text) {
    auto value = numberFromText(text);
    if (value) check(isNumericText(text));
    if (!isNumericText(text)) check(!value);
    if (!value) return;
    std::string plain = plainNumberText(*value);
    check(plain.find_first_of("eE") == std::string::npos);
    check(numberFromText(plain) == *value);
    formatFixed(*value, 3, 5);
}

void frequencyTexts(std::string_view text, int band) {
    AppContext ctx; // silent messages
    ctx.model.setBandIndex(band);
    std::string stored = TextToFrequency(ctx, text);
    check(stored.empty() == text.empty());
    check(stored.empty() || (stored.size() == 8 && isNumericText(stored)));
    FrequencyToText(ctx, text);
    for (int kind : {kReceiveColumn, kTransmitColumn}) {
        std::string quiet = ClampFrequencyQuiet(ctx, text, kind);
        check(ValidateFrequencyText(ctx, text, kind, true) == quiet);
    }
}

void toneTexts(std::string_view text, int languageIndex) {
    std::string code = TextToToneCode(text, languageIndex);
    check(code.empty() == text.empty());
    int position = toneCodePosition(text);
    check(position >= 0 && position < kToneChoiceCount);
    check(ToneCodeToText(text, languageIndex) == toneChoiceText(position, languageIndex));
    FormatDefinedTone(text, 88.5);
}

void stepTexts(std::string_view text) {
    std::string step = StepData(text);
    check(isNumericText(step) && step.find_first_of("eE") == std::string::npos);
    int range = std::stoi(correctRangeText(text));
    check(range >= 1 && range <= 128);
    DefaultData(text, "0");
    TextToChannelNumber(text);
}

// A settings file as typed by anyone: reading must not crash, and an update must set its key
// while every other key reads as before.
void iniFiles(std::string_view text) {
    MemoryFileStore store;
    FileStoreScope scope(store);
    auto paths = ProgramPaths::inFolder("/fuzz");
    std::string body(text);
    store.put(paths.programDir / kSetupFile, body);
    store.put(paths.programDir / "language" / "english.ini", body);
    store.put(paths.programDir / "language" / "chinese.ini", body);
    readInstallSettings(paths);
    for (int id : {1, 9001, 10001, 30001})
        check(textFromLanguageFile(paths, 1 + id % 2, id).size() <= 255);

    std::filesystem::path file = paths.programDir / kSetupFile;
    constexpr std::array<const char*, 3> kSections{"language", "OTHER", "Msg"};
    constexpr std::array<const char*, 3> kKeys{"IsFirstRun", "StopBit", "1"};
    std::array<std::optional<std::string>, kSections.size() * kKeys.size()> before;
    for (std::size_t s = 0; s < kSections.size(); ++s)
        for (std::size_t k = 0; k < kKeys.size(); ++k)
            before[s * kKeys.size() + k] = readIniValue(file, kSections[s], kKeys[k]);
    check(writeInstallValue(paths, "comPort", "7"));
    check(readIniValue(file, kSetupSection, "comPort") == "7");
    for (std::size_t s = 0; s < kSections.size(); ++s)
        for (std::size_t k = 0; k < kKeys.size(); ++k)
            check(readIniValue(file, kSections[s], kKeys[k]) == before[s * kKeys.size() + k]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
    case 0:
        numberTexts(text);
        break;
    case 1:
        frequencyTexts(text, data[0] / 5 % 3);
        break;
    case 2:
        toneTexts(text, 1 + data[0] / 5 % 2);
        break;
    case 3:
        stepTexts(text);
        break;
    default:
        iniFiles(text);
        break;
    }
    return 0;
}
