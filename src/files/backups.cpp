/*
 * Keeps automatic backups of radio transfers in a folder, each backup being an image file plus the
 * document's files, all under one common name. backupName encodes time, model, band, optional
 * serial, kind and a same-second sequence; parseBackupFileName reads these back from an .img name.
 * The two must agree, or a backup is never listed or pruned. BackupStore::keep finds a free name,
 * writes the image and then the document, and prunes beyond kKeptBackups through list, which sorts
 * newest first. find resolves a name or path to an entry, and keepTransferBackup builds the
 * identity from the context before calling keep.
 */
#include "files/backups.h"

#include "files/data_file.h"
#include "image/memory_image.h"
#include "model/defaults.h"
#include "shell/file_io.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace vuvaruv {
namespace fs = std::filesystem;

namespace {

// Only files with this extension are parsed when listing, so a backup without an image is
// invisible to list and never pruned.
constexpr const char* kImageExtension = ".img";
// Every file a backup may have, the image first: a name is taken while any of them exists,
// and the oldest backups go with all of them.
constexpr std::array<const char*, 4> kBackupExtensions = {".img", ".dat", ".NVD", ".ted"};
// Marks the serial part of a name. Parsing requires it and strips these two characters.
constexpr const char* kSerialPrefix = "SN";
// Used when the model name is empty, so the model part is never empty; parsing rejects an empty
// model part.
constexpr const char* kUnknownModel = "radio";
// Backups of one radio in one second beyond any real use: the folder is not what we think.
constexpr int kMaxSequence = 1000;

// Maps each kind to its word in the name. backupKindName and parseBackupFileName both search this
// table, so a kind added to the enum needs a row here.
struct KindName {
    BackupKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {BackupKind::Read, "read"},
    {BackupKind::Info, "info"},
    {BackupKind::Write, "write"},
};

// Letters, digits and '-' stay; anything else ('_' separates the parts of the name, a serial
// may hold blanks, slashes or text of the radio's code page) becomes '-'.
std::string safeNamePart(std::string_view text) {
    // Output has the same length as the input, one character per character. For example, "AB 12/3"
    // becomes "AB-12-3".
    std::string out;
    for (char c : text) {
        const bool plain =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // A multi-byte character becomes one '-' per byte, since bytes are tested one at a time.
        out.push_back(plain || c == '-' ? c : '-');
    }
    return out;
}

bool hasLetterOrDigit(std::string_view text) {
    // After safeNamePart only letters, digits and '-' remain, so any character other than '-' is a
    // letter or digit. A serial of only blanks, such as "   " becoming "---", therefore adds no
    // serial part.
    return std::any_of(text.begin(), text.end(), [](char c) { return c != '-'; });
}

std::optional<int> number(std::string_view digits) {
    // At most nine digits always fit in an int, so from_chars cannot overflow here.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars accepts a leading '-', so a negative result is rejected explicitly. A trailing
    // non-digit, as in "12x", fails the end check.
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
    return value;
}

// "20261213-101502"
std::optional<BackupTime> parseTime(std::string_view text) {
    // Exactly eight digits, a dash, then six digits, as in the example above.
    if (text.size() != 15 || text[8] != '-') return std::nullopt;
    if (!std::all_of(text.begin(), text.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }) ||
        !std::all_of(text.begin() + 9, text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    BackupTime t;
    // Every substring is digits only and short, so number cannot fail and the dereferences are
    // sound.
    t.year = *number(text.substr(0, 4));
    t.month = *number(text.substr(4, 2));
    t.day = *number(text.substr(6, 2));
    t.hour = *number(text.substr(9, 2));
    t.minute = *number(text.substr(11, 2));
    t.second = *number(text.substr(13, 2));
    // Checks only ranges per field: day 31 is accepted in any month, and a second of 60 passes.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60)
        return std::nullopt;
    return t;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // Every separator yields a cut, so "a__b" gives "a", "", "b" and a trailing separator gives an
    // empty last part.
    for (std::size_t start = 0;;) {
        std::size_t cut = text.find(separator, start);
        // When cut is npos, cut - start is still large enough for substr to take the rest of the
        // text.
        parts.push_back(text.substr(start, cut - start));
        if (cut == std::string_view::npos) return parts;
        start = cut + 1;
    }
}

fs::path backupFile(const fs::path& folder, const std::string& name, const char* extension) {
    return folder / (name + extension);
}

bool anyFileOf(const fs::path& folder, const std::string& name) {
    // A name counts as taken if a file of any backup extension exists, even without an image, so a
    // half-left backup is never overwritten.
    return std::any_of(kBackupExtensions.begin(), kBackupExtensions.end(), [&](const char* ext) {
        return fileStore().status(backupFile(folder, name, ext)).kind != FileKind::Missing;
    });
}

void removeFilesOf(const fs::path& folder, const std::string& name) {
    for (const char* ext : kBackupExtensions) {
        fs::path file = backupFile(folder, name, ext);
        // Only regular files are removed; a folder or other entry under the same name is left in
        // place.
        if (fileStore().status(file).kind == FileKind::File) fileStore().remove(file);
    }
}

// The entry with its paths and the size of its files in the folder.
BackupEntry locatedIn(BackupEntry entry, const fs::path& folder) {
    // The size field gets reset and summed over all four extensions, counting only regular files.
    entry.imagePath = backupFile(folder, entry.name, kImageExtension);
    entry.documentPath = backupFile(folder, entry.name, kDataFileExtension);
    entry.size = 0;
    for (const char* ext : kBackupExtensions)
        if (FileStatus st = fileStore().status(backupFile(folder, entry.name, ext));
            st.kind == FileKind::File)
            entry.size += st.size;
    return entry;
}

// BackupTime's defaulted <=> compares year, month, day, hour, minute and second in that order.
// Equal times fall back to the higher sequence, then the greater name, so the order is total and
// stable across listings.
bool newerFirst(const BackupEntry& a, const BackupEntry& b) {
    if (a.time != b.time) return a.time > b.time;
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    return a.name > b.name;
}

// ASCII-only lowering, independent of locale.
char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "x.DAT" names the same file as "x.dat" where the file system ignores case.
bool endsWithCaseless(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    // For example, with text "a_read.DAT" and suffix ".dat", the tail ".DAT" matches.
    const std::string_view tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
                      [](char a, char b) { return lowered(a) == lowered(b); });
}

} // namespace

const char* backupKindName(BackupKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    // A kind missing from the table is named "read".
    return "read";
}

BackupTime backupTimeNow() {
    const std::tm local = localTimeNow();
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string backupTimeText(const BackupTime& t) {
    char text[32];
    // The remainders keep each field within its width, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

BackupDocument backupDocumentOf(const AppContext& ctx) {
    // Copies the working record and companion, not the saved ones, so a backup holds what was
    // transferred even when it is unsaved.
    BackupDocument d{ctx.doc.working, ctx.doc.companion, std::nullopt};
    // The record copy gets the context's current model, as a save would store it.
    storeModel(ctx.model, d.record);
    // Test values go into the backup only in factory test mode. Otherwise writeDocument gets a
    // null pointer and writes no .ted file.
    if (ctx.testMode) d.testValues = ctx.doc.testValues;
    return d;
}

std::string backupName(const BackupTime& t, const BackupIdentity& identity, BackupKind kind,
                       int sequence) {
    // The stamp is "YYYYMMDD-hhmmss", the form parseTime accepts.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
    // Every name must read back, or the backup would never be listed nor removed in its turn.
    const std::string model = safeNamePart(identity.model);
    // A negative band is written as 0, since parsing rejects negative numbers.
    std::string name = std::string(stamp) + "_" + (model.empty() ? kUnknownModel : model) + "_" +
                       std::to_string(std::max(identity.band, 0));
    // Any '_' in the model or serial becomes '-', so the name always splits into four or five
    // parts when parsed.
    const std::string serial = safeNamePart(identity.serial);
    if (hasLetterOrDigit(serial)) name += "_" + std::string(kSerialPrefix) + serial;
    name += "_" + std::string(backupKindName(kind));
    // Sequence 1 adds no suffix. Parsing accepts only "-2" and up, so each sequence has exactly
    // one name.
    if (sequence > 1) name += "-" + std::to_string(sequence);
    return name;
}

std::optional<BackupEntry> parseBackupFileName(std::string_view fileName) {
    const std::string_view extension = kImageExtension;
    // The extension match is case-sensitive: "x.IMG" is not a backup here. find lowers the case
    // itself before calling.
    if (fileName.size() <= extension.size() ||
        fileName.substr(fileName.size() - extension.size()) != extension)
        return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - extension.size());
    const std::vector<std::string_view> parts = splitAt(stem, '_');
    // Four parts means no serial: time, model, band, kind. Five parts adds the serial before the
    // kind.
    if (parts.size() != 4 && parts.size() != 5) return std::nullopt;

    BackupEntry e;
    e.name = std::string(stem);
    auto time = parseTime(parts[0]);
    auto band = number(parts[2]);
    // The model must be non-empty and already in safe form, so a name backupName could not have
    // produced is rejected.
    if (!time || !band || parts[1].empty() || safeNamePart(parts[1]) != parts[1])
        return std::nullopt;
    e.time = *time;
    e.identity.model = std::string(parts[1]);
    e.identity.band = *band;
    if (parts.size() == 5) {
        std::string_view serial = parts[3];
        // "SN" alone, with nothing after it, is rejected, matching backupName, which adds the part
        // only when the serial has a letter or digit.
        if (serial.size() <= 2 || serial.substr(0, 2) != kSerialPrefix ||
            safeNamePart(serial) != serial)
            return std::nullopt;
        e.identity.serial = std::string(serial.substr(2));
    }

    std::string_view kindPart = parts.back();
    // For example, "read-3" gives sequence 3 and kind "read". Without a dash the sequence stays 1.
    if (std::size_t dash = kindPart.find('-'); dash != std::string_view::npos) {
        auto sequence = number(kindPart.substr(dash + 1));
        if (!sequence || *sequence < 2) return std::nullopt;
        e.sequence = *sequence;
        kindPart = kindPart.substr(0, dash);
    }
    const auto kind = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                   [&](const KindName& k) { return kindPart == k.name; });
    // Any kind word outside the table, such as "Read" in another case, rejects the name.
    if (kind == std::end(kKindNames)) return std::nullopt;
    e.kind = kind->kind;
    return e;
}

BackupOutcome BackupStore::keep(BackupKind kind, std::span<const uint8_t> image,
                                const BackupDocument& document, const BackupIdentity& identity,
                                const BackupTime& time) {
    BackupOutcome out;
    try {
        // Creating the folder first means a missing folder fails here with the folder named, not
        // at the first file write.
        if (!fileStore().createFolders(folder_)) {
            out.failedAt = folder_;
            return out;
        }
        int sequence = 1;
        std::string name = backupName(time, identity, kind);
        // Sequence starts at 1, and each taken name tries the next number: _read, then _read-2,
        // _read-3, and so on.
        while (anyFileOf(folder_, name)) {
            // After 999 taken names, the thousandth is reported as the failure without writing
            // anything.
            if (sequence == kMaxSequence) {
                out.failedAt = backupFile(folder_, name, kImageExtension);
                return out;
            }
            name = backupName(time, identity, kind, ++sequence);
        }
        const fs::path imagePath = backupFile(folder_, name, kImageExtension);
        // The image is written first, so a failed document write has only one file to undo.
        if (!writeFileAtomically(imagePath, image)) {
            out.failedAt = imagePath;
            return out;
        }
        const fs::path dataPath = backupFile(folder_, name, kDataFileExtension);
        // The document files take the image's name with the data-file extension. Their companion
        // and test paths derive from it.
        if (!writeDocumentFiles(dataPath.string(), document.record, document.companion,
                                document.testValues ? &*document.testValues : nullptr)) {
            // An image without its document would list as a backup that cannot be opened.
            fileStore().remove(imagePath);
            out.failedAt = dataPath;
            return out;
        }
        out.ok = true;
        out.name = name;
        // Pruning runs only after a complete write, and its own failures do not change the
        // outcome.
        removeOldest();
    } catch (const std::exception&) {
        // A file system that throws (a path it cannot represent) fails this backup only.
        out.ok = false;
        // An exception after a failure point was set keeps that point; otherwise the folder is
        // reported.
        if (out.failedAt.empty()) out.failedAt = folder_;
    }
    return out;
}

void BackupStore::removeOldest() {
    auto entries = list();
    // An unreadable folder prunes nothing. Entries are newest first, so every index from
    // kKeptBackups on is older than the ones kept.
    if (!entries || entries->size() <= kKeptBackups) return;
    for (std::size_t i = kKeptBackups; i < entries->size(); ++i)
        removeFilesOf(folder_, (*entries)[i].name);
}

std::optional<std::vector<BackupEntry>> BackupStore::list() const {
    std::vector<BackupEntry> entries;
    // A folder that does not exist yet lists as empty, not as an error.
    if (fileStore().status(folder_).kind == FileKind::Missing) return entries;
    auto names = fileStore().listFolder(folder_);
    if (!names) return std::nullopt;
    for (const std::string& fileName : *names)
        if (auto e = parseBackupFileName(fileName)) entries.push_back(locatedIn(*e, folder_));
    // Sorting after sizing means every entry carries its paths and total size.
    std::sort(entries.begin(), entries.end(), newerFirst);
    return entries;
}

std::optional<BackupEntry> BackupStore::find(const std::string& nameOrPath) const {
    fs::path given(nameOrPath);
    // A bare name, with no parent path, is looked up in the store's folder. A path is looked up in
    // its own folder, whatever the store's folder is.
    fs::path folder = given.has_parent_path() ? given.parent_path() : folder_;
    std::string name = given.filename().string();
    // At most one extension is stripped, and only a backup one, matched without case: "x_read.DAT"
    // becomes "x_read", while "x_read.txt" stays as is and then fails to parse.
    for (const char* ext : kBackupExtensions)
        if (endsWithCaseless(name, ext)) {
            name.resize(name.size() - std::string_view(ext).size());
            break;
        }
    auto entry = parseBackupFileName(name + kImageExtension);
    if (!entry) return std::nullopt;
    BackupEntry located = locatedIn(*entry, folder);
    // The backup is found when either its .dat or its .img is a regular file.
    if (fileStore().status(located.documentPath).kind != FileKind::File &&
        fileStore().status(located.imagePath).kind != FileKind::File)
        return std::nullopt;
    return located;
}

fs::path userBackupFolder() {
    const fs::path app = "Vuvaruv";
#if defined(_WIN32)
    // Without APPDATA, the temporary folder is used so a path is always returned.
    if (const char* appData = std::getenv("APPDATA")) return fs::path(appData) / app / "backups";
    return fs::temp_directory_path() / app / "backups";
#else
    const char* home = std::getenv("HOME");
#if defined(__APPLE__)
    // On macOS with HOME set, this path wins over XDG_DATA_HOME.
    if (home) return fs::path(home) / "Library" / "Application Support" / app / "backups";
#endif
    // As the XDG base directories have it: a relative XDG_DATA_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / app / "backups";
    // An empty HOME is treated as unset.
    if (home && *home) return fs::path(home) / ".local" / "share" / app / "backups";
    return fs::temp_directory_path() / app / "backups";
#endif
}

BackupOutcome keepTransferBackup(const fs::path& folder, BackupKind kind, const AppContext& ctx) {
    // A write keeps the context's own model and band and no serial.
    BackupIdentity identity{ctx.model.modelName, bandTextToIndex(ctx.model.bandText), {}};
    if (kind != BackupKind::Write) {
        // The embedded information came with the transfer: its serial number (and, for an
        // information read that leaves the document alone, its band) is the radio's. Decoded
        // in a copy, so that the context keeps what the transfer made of it.
        AppContext radio = ctx;
        // Decoding into a copy leaves the caller's embeddedInfo untouched, which the const context
        // requires anyway.
        DecodeEmbeddedInfo(radio);
        identity.serial = radio.embeddedInfo.SerialNumber.trimmed();
        // The radio's band code replaces the context's band only for an information read, and only
        // when it indexes kBands. Otherwise the context's band stands.
        if (kind == BackupKind::Info && radio.embeddedInfo.BandCode >= 0 &&
            radio.embeddedInfo.BandCode < static_cast<int>(kBands.size()))
            identity.band = radio.embeddedInfo.BandCode;
    }
    // The time is taken at the moment of the backup, so two backups in one second differ only by
    // sequence.
    return BackupStore(folder).keep(kind, ctx.image, backupDocumentOf(ctx), identity,
                                    backupTimeNow());
}

BackupOutcome keepWriteBackup(const fs::path& folder, const AppContext& ctx) {
    return keepTransferBackup(folder, BackupKind::Write, ctx);
}

} // namespace vuvaruv
