#pragma once
// The data file (.dat, one 8221-byte record) with its companion file (.NVD, one 76-byte
// record) and, in factory test mode, the test-data side file (.ted, 32 bytes).

#include "shell/app_context.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vuvaruv {

inline constexpr const char* kDataFileExtension = ".dat";

// The path a document is saved under: a file name typed without any extension gets ".dat"
// ("site1" -> "site1.dat"); a name with an extension, whatever its case, stays as typed.
// Every save goes through it; the save dialogs offer kDataFileExtension as their suffix.
std::string withDataFileExtension(const std::string& path);
// The side files are named by replacing the data file's extension: job1.dat pairs with
// job1.NVD (the companion) and job1.ted (the test values).
std::string companionPathFor(const std::string& dataPath);
std::string testSidePathFor(const std::string& dataPath);

// User open: refuses a file shorter than 8221 bytes ("file version error."), reads record 1
// and the companion (defaults when missing or not 76 bytes), makes the file's model and band
// current, sets the document path and clears the untitled flag. Any failure shows its
// message and leaves the document as it was. Temporary files left by a save of the document
// that a crash stopped are removed first; when that save had replaced the data file but not
// all of its side files, the opened document is followed by a warning naming them.
bool openDocument(AppContext& ctx, const std::string& path);

// Start-up and New: a file that is not exactly 8221 bytes shows "file version error.";
// any other failure is silent and makes the saved copies equal the working records.
// `fallback` applies the fallback file's two changes (current model and band, no channels).
bool loadDefaultFile(AppContext& ctx, const std::filesystem::path& path, bool fallback);

// Save: stores the current model into the record, writes record 1 of the data file and of
// the companion file (a longer existing file keeps its tail) and, in factory test mode, of
// the test side file, all of them or none, and clears the untitled flag. The
// path gets ".dat" when it has no extension (withDataFileExtension) and becomes the
// document path. Temporary files an earlier save of the document left behind when a crash
// stopped it are removed first.
// A failure shows "file error." and leaves the files on disk and the saved copies as they
// were, so the document still counts as changed.
bool writeDocument(AppContext& ctx, const std::string& path);

// The files of a saved document, all of them or none: record 1 of the data file and of the
// companion file (a longer existing file keeps its tail) and, when given, the test side file.
// The document and its saved copies are not touched; writeDocument is built on it.
bool writeDocumentFiles(const std::string& dataPath, const RadioSettings& record,
                        const CompanionRecord& companion, const TestValues* testValues);

// The model default file: <program folder>/Init/<modelName>_<band index>.dat.
std::filesystem::path modelDefaultFilePath(const AppContext& ctx, int bandIndex);

// Reset to defaults: untitled "new.dat", record and companion defaults, the embedded
// information defaults, then the model default file (or the fallback file).
void resetToDefaults(AppContext& ctx);

// True when the working copies equal the saved copies (reordered channels count as equal).
bool documentUnchanged(const AppContext& ctx);

// The test values of a .ted file: 16 little-endian Integers.
std::vector<uint8_t> packTestValues(const TestValues& values);
bool readTestDataFile(const std::filesystem::path& path, TestValues& out);
bool writeTestDataFile(const std::filesystem::path& path, const TestValues& values);
void loadTestSideFile(AppContext& ctx, const std::string& dataPath);
void saveTestSideFile(AppContext& ctx, const std::string& dataPath);

} // namespace vuvaruv
