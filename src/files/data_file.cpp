/*
 * Loads and saves a document kept as a data file plus a companion file and, in factory test mode,
 * a test side file that share one stem. Reading parses record 1 whole before anything of the
 * context changes; commitLoaded then fills the saved copies, copies them to the working ones and
 * makes the record's model current. Saving copies working to saved and writes all files as one
 * set, restoring the saved copies if the write fails. documentUnchanged compares working with
 * saved, and resetToDefaults loads the model's default file or a band-2 fallback.
 */
#include "files/data_file.h"

#include "model/defaults.h"
#include "shell/file_io.h"

namespace vuvaruv {
namespace fs = std::filesystem;

namespace {

// Sixteen 16-bit values of two bytes each.
constexpr std::size_t kTestDataFileSize = 32;

std::optional<std::uintmax_t> fileLength(const fs::path& p) {
    FileStatus st = fileStore().status(p);
    // A missing path, a folder or any other entry kind gives no length.
    if (st.kind != FileKind::File) return std::nullopt;
    return st.size;
}

// The path with its file name's extension (if any) replaced.
std::string withExtension(const std::string& path, const char* extension) {
    // For example, "a/b.dat" becomes "a/b.NVD", and "a/b" becomes "a/b.NVD".
    return fs::path(path).replace_extension(extension).string();
}

// The companion record of the data file, or the defaults when the companion file is missing
// or not exactly one record long. The default VFO sits at the centre of the band of the
// record being loaded, so that it lies inside the band the document will have.
CompanionRecord readCompanionOrDefault(const std::string& dataPath, const RadioSettings& rs) {
    ModelState ms;
    takeModel(ms, rs);
    std::string path = companionPathFor(dataPath);
    // The length is checked before reading and the bytes' count after, so a file that changes in
    // between still falls back to the defaults. Unpacking may also reject the bytes.
    if (fileLength(path) == kCompanionFileSize)
        if (auto bytes = readFileBytes(path); bytes && bytes->size() == kCompanionFileSize)
            if (auto rec = unpackCompanion(*bytes)) return *rec;
    return defaultCompanion(ms);
}

// Record 1 of a data file, read whole before anything of the document changes.
std::optional<RadioSettings> readRecord(const fs::path& path) {
    // Only the first kRadioSettingsFileSize bytes are read, so trailing bytes of a longer file are
    // ignored.
    auto bytes = readFilePrefix(path, kRadioSettingsFileSize);
    if (!bytes || bytes->size() < kRadioSettingsFileSize) return std::nullopt;
    return unpackRadioSettings(*bytes);
}

// Fills the saved copies, then the working ones, then makes the record's model current.
void commitLoaded(AppContext& ctx, const RadioSettings& rs, const CompanionRecord& cr,
                  const std::string& dataPath) {
    Document& d = ctx.doc;
    // Saved comes first because the working copies are copies of it. The test side file loads into
    // savedTestValues before that value is copied to testValues.
    d.saved = rs;
    d.savedCompanion = cr;
    // loadTestSideFile assigns only when the file reads back, so without one the previous saved
    // test values stand.
    if (ctx.testMode) loadTestSideFile(ctx, dataPath);
    d.companion = d.savedCompanion;
    if (ctx.testMode) d.testValues = d.savedTestValues;
    d.working = d.saved;
    // The model follows the working record, so a loaded file switches the context to its model and
    // band.
    takeModel(ctx.model, d.working);
}

// The document's three files, as a save writes them.
std::vector<fs::path> documentFiles(const std::string& dataPath) {
    // All three paths are listed even outside test mode, so leftovers of any of them are cleared.
    return {dataPath, companionPathFor(dataPath), testSidePathFor(dataPath)};
}

// Tells the user which files of the document a save stopped by a crash or a power cut left
// old while it had replaced the others; the document opens as the files now are.
void reportPartialSave(AppContext& ctx, const std::string& dataPath,
                       const std::vector<fs::path>& leftOld) {
    // With nothing left old, no message is shown.
    if (leftOld.empty()) return;
    std::string names;
    // File names only, joined with ", ", follow the message text after the quoted data-file name.
    for (const fs::path& p : leftOld)
        names += (names.empty() ? "" : ", ") + p.filename().string();
    ctx.sayPlain("\"" + fs::path(dataPath).filename().string() + "\"" +
                     text(Msg::PartlySaved, ctx.languageIndex) + names,
                 Icon::Warning, Buttons::Ok);
}

void copyWorkingToSaved(AppContext& ctx) {
    Document& d = ctx.doc;
    d.savedCompanion = d.companion;
    if (ctx.testMode) d.savedTestValues = d.testValues;
    // The current model is stored into the working record first, so saved matches working after
    // the copy.
    storeModel(ctx.model, d.working);
    d.saved = d.working;
}

// The entry's own operator==, passed to listsAgree as its equality.
bool sameEntry(const ChannelEntry& a, const ChannelEntry& b) {
    return a == b;
}

// Compares saved and working list entries; the working entry is the one at the same
// position when its key agrees, else the one found by key.
template <class List, class Key, class Find>
bool listsAgree(const List& saved, const List& working, int count, Key key, Find findByKey,
                auto&& equal) {
    // Positions are 1-based. The lookups return a 1-based position, and 0 means the key is absent
    // from working.
    for (int p = 1; p <= count; ++p) {
        const auto& s = saved[static_cast<std::size_t>(p - 1)];
        const auto* w = &working[static_cast<std::size_t>(p - 1)];
        // Example: saved position 3 holds channel 7 while working position 3 holds channel 9.
        // findByKey(7) locates channel 7 in working, and that entry is compared instead; if it is
        // not there, the lists differ.
        if (w->*key != s.*key) {
            int at = findByKey(s.*key);
            if (at == 0) return false;
            w = &working[static_cast<std::size_t>(at - 1)];
        }
        if (!equal(s, *w)) return false;
    }
    return true;
}

} // namespace

std::string withDataFileExtension(const std::string& path) {
    // An empty path stays empty. Any extension present is kept, so "a.txt" stays "a.txt" while "a"
    // gets the data-file extension.
    if (path.empty() || fs::path(path).has_extension()) return path;
    return path + kDataFileExtension;
}

std::string companionPathFor(const std::string& dataPath) {
    return withExtension(dataPath, ".NVD");
}

std::string testSidePathFor(const std::string& dataPath) {
    return withExtension(dataPath, ".ted");
}

bool openDocument(AppContext& ctx, const std::string& path) {
    // Clearing returns the files an interrupted save left old; they are reported only after a
    // successful open.
    const std::vector<fs::path> leftOld = clearInterruptedSaves(documentFiles(path));
    auto length = fileLength(path);
    // A file shorter than one record is a version error. A longer file is accepted, unlike the
    // exact-size rule for default files.
    if (length && *length < kRadioSettingsFileSize) {
        ctx.say(Msg::FileVersionError, Icon::None, Buttons::Ok);
        return false;
    }
    // A missing file has no length and reports a plain file error.
    auto rs = length ? readRecord(path) : std::nullopt;
    if (!rs) {
        ctx.say(Msg::FileError, Icon::None, Buttons::Ok);
        return false;
    }
    // The companion is read against the new record so its default VFO lies in the new band.
    CompanionRecord cr = readCompanionOrDefault(path, *rs);
    commitLoaded(ctx, *rs, cr, path);
    ctx.doc.documentPath = path;
    ctx.doc.untitled = false;
    // Windows are told only after the document is fully in place.
    ctx.windows->documentReplaced();
    reportPartialSave(ctx, path, leftOld);
    return true;
}

bool loadDefaultFile(AppContext& ctx, const fs::path& path, bool fallback) {
    auto length = fileLength(path);
    // A default file must be exactly one record long.
    if (length && *length != kRadioSettingsFileSize) {
        ctx.say(Msg::FileVersionError, Icon::None, Buttons::Ok);
        return false;
    }
    // A missing default file returns false with no message, and the built-in defaults are marked
    // as saved so the document starts unchanged.
    auto rs = length ? readRecord(path) : std::nullopt;
    if (!rs) {
        // Silent: the built-in defaults stand and count as unchanged.
        ctx.doc.savedCompanion = ctx.doc.companion;
        if (ctx.testMode) ctx.doc.savedTestValues = ctx.doc.testValues;
        storeModel(ctx.model, ctx.doc.working);
        ctx.doc.saved = ctx.doc.working;
        return false;
    }
    // The fallback is the band-2 file used for another band: the context's model and band replace
    // the file's, and its channels are dropped.
    if (fallback) {
        storeModel(ctx.model, *rs);
        rs->channelCount = 0;
    }
    // Both this call and commitLoaded look for companion and test files beside the default file.
    CompanionRecord cr = readCompanionOrDefault(path.string(), *rs);
    commitLoaded(ctx, *rs, cr, path.string());
    return true;
}

bool writeDocumentFiles(const std::string& dataPath, const RadioSettings& record,
                        const CompanionRecord& companion, const TestValues* testValues) {
    // The files are replaced together: whatever step fails, the old set stays.
    FileSetWrite files;
    // Data and companion files are always added. A failed add skips the rest and commits nothing.
    bool ok = files.add(dataPath, packRadioSettings(record), true) &&
              files.add(companionPathFor(dataPath), packCompanion(companion), true);
    // The test side file is added only when test values are given.
    if (ok && testValues)
        ok = files.add(testSidePathFor(dataPath), packTestValues(*testValues), true);
    return ok && files.commit();
}

bool writeDocument(AppContext& ctx, const std::string& typedPath) {
    const std::string path = withDataFileExtension(typedPath);
    Document& d = ctx.doc;
    // Snapshots of the saved copies let a failed write restore them, so documentUnchanged answers
    // as before.
    const RadioSettings savedBefore = d.saved;
    const CompanionRecord savedCompanionBefore = d.savedCompanion;
    const TestValues savedTestValuesBefore = d.savedTestValues;
    // Leftovers of an earlier save that stopped half way go; this save replaces every file.
    clearInterruptedSaves(documentFiles(path));
    // The files are written from the saved copies, so working must be copied into them first.
    copyWorkingToSaved(ctx);
    if (!writeDocumentFiles(path, d.saved, d.savedCompanion,
                            ctx.testMode ? &d.savedTestValues : nullptr)) {
        // The model stored into the working record by copyWorkingToSaved stays; only the saved
        // copies return.
        d.saved = savedBefore;
        d.savedCompanion = savedCompanionBefore;
        d.savedTestValues = savedTestValuesBefore;
        ctx.say(Msg::FileError, Icon::None, Buttons::Ok);
        return false;
    }
    // Path and untitled state change only after a successful write.
    d.documentPath = path;
    d.untitled = false;
    return true;
}

// For example, model "VO8105" and band 2 give programDir/Init/VO8105_2.dat.
fs::path modelDefaultFilePath(const AppContext& ctx, int bandIndex) {
    return ctx.paths.programDir / "Init" /
           (ctx.model.modelName + "_" + std::to_string(bandIndex) + ".dat");
}

// Working, embedded info and companion are reset before loading, so they stand if no default file
// can be read.
void resetToDefaults(AppContext& ctx) {
    Document& d = ctx.doc;
    d.untitled = true;
    d.documentPath = "new.dat";
    ctx.selectedChannelRow = 2; // the channel table starts again on channel 1
    applyRecordDefaults(d.working);
    ctx.embeddedInfo = defaultEmbeddedInfo(today());
    d.companion = defaultCompanion(ctx.model);

    // A default file of the model's own band is preferred. Any entry at that path other than a
    // missing one counts as present.
    int band = bandTextToIndex(ctx.model.bandText);
    fs::path own = modelDefaultFilePath(ctx, band);
    // Without one, the band-2 file is loaded with fallback set, so its model and band are replaced
    // by the context's.
    if (fileStore().status(own).kind != FileKind::Missing)
        loadDefaultFile(ctx, own, false);
    else
        loadDefaultFile(ctx, modelDefaultFilePath(ctx, 2), true);
}

// Checks run cheapest first and return at the first difference.
bool documentUnchanged(const AppContext& ctx) {
    const RadioSettings& s = ctx.doc.saved;
    const RadioSettings& w = ctx.doc.working;
    // Counts are compared before any list, so the used counts taken from saved also bound the
    // working lists.
    if (s.channelCount != w.channelCount) return false;
    if (!listsAgree(
            s.channels, w.channels, usedChannelCount(s), &ChannelEntry::number,
            [&](int n) { return findChannel(w, n); }, sameEntry))
        return false;
    if (s.autodialCount != w.autodialCount || s.fleetListCount != w.fleetListCount ||
        s.auxCount != w.auxCount)
        return false;
    if (!listsAgree(
            s.autodialList, w.autodialList, usedAutodialCount(s), &AutodialEntry::row,
            [&](int r) { return findAutodial(w, r); },
            [](auto& a, auto& b) { return a.digits == b.digits; }))
        return false;
    if (!listsAgree(
            s.fleetList, w.fleetList, usedFleetListCount(s), &FleetListEntry::row,
            [&](int r) { return findFleetListEntry(w, r); },
            [](auto& a, auto& b) { return a.fleet == b.fleet && a.id == b.id; }))
        return false;
    if (!listsAgree(
            s.auxList, w.auxList, usedAuxCount(s), &AuxEntry::number,
            [&](int n) { return findAux(w, n); },
            [](auto& a, auto& b) {
                return a.text1 == b.text1 && a.text2 == b.text2 && a.value2 == b.value2;
            }))
        return false;
    // Model and band are compared as the records hold them. The context's model reaches working
    // only when a save or load stores it.
    if (s.modelCode != w.modelCode || s.bandIndex != w.bandIndex) return false;
    if (s.embeddedMessage1 != w.embeddedMessage1 || s.embeddedMessage2 != w.embeddedMessage2)
        return false;
    if (s.dtmf != w.dtmf || s.fleetSync != w.fleetSync || s.keys != w.keys ||
        s.options != w.options)
        return false;
    // The companion is compared with or without test mode. Test values count only in test mode.
    if (ctx.doc.savedCompanion != ctx.doc.companion) return false;
    if (s.scan != w.scan) return false;
    if (ctx.testMode && ctx.doc.savedTestValues != ctx.doc.testValues) return false;
    return true;
}

// Returns false for a missing or short file and leaves the output untouched. Only the first 32
// bytes are read.
bool readTestDataFile(const fs::path& path, TestValues& out) {
    auto bytes = readFilePrefix(path, kTestDataFileSize);
    if (!bytes || bytes->size() < kTestDataFileSize) return false;
    // Little-endian pairs: bytes 0x34, 0x12 give 0x1234, and 0xFF, 0xFF give -1.
    for (std::size_t i = 0; i < 16; ++i)
        out.value[i] = static_cast<int16_t>((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8));
    return true;
}

std::vector<uint8_t> packTestValues(const TestValues& values) {
    std::vector<uint8_t> bytes;
    // Each value becomes its low byte then its high byte, the inverse of readTestDataFile: -1
    // gives 0xFF, 0xFF.
    for (int16_t v : values.value) {
        auto u = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

// The file is written atomically, so a failed write keeps the old file.
bool writeTestDataFile(const fs::path& path, const TestValues& values) {
    return writeFileAtomically(path, packTestValues(values), true);
}

// The saved test values change only when the side file reads back.
void loadTestSideFile(AppContext& ctx, const std::string& dataPath) {
    TestValues v;
    // The file's values replace savedTestValues only on success; on failure the previous saved
    // values stand.
    if (readTestDataFile(testSidePathFor(dataPath), v)) ctx.doc.savedTestValues = v;
}

// Writes the saved copy, not the working one, and ignores the write's result.
void saveTestSideFile(AppContext& ctx, const std::string& dataPath) {
    writeTestDataFile(testSidePathFor(dataPath), ctx.doc.savedTestValues);
}

} // namespace vuvaruv
