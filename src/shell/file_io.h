#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace vuvaruv {

// The file's bytes, or nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFileBytes(const std::filesystem::path& file);
// The first `count` bytes (fewer if the file is shorter), or nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> readFilePrefix(const std::filesystem::path& file,
                                                   std::size_t count);

// Writes `bytes` as the start of the file through a temporary file in the same folder that
// is renamed over the target, so the target is either the old file or the new one, never a
// mix. With keepTail, bytes of an existing longer file beyond `bytes` are carried over, which
// gives the same result as overwriting the start of the file in place.
bool writeFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                         bool keepTail = false);

// The same in two steps, so that several files can be prepared before any is replaced:
// prepare() writes the temporary file, commit() renames it over the target. A prepared file
// that is never committed is removed.
class AtomicFileWrite {
  public:
    AtomicFileWrite() = default;
    ~AtomicFileWrite();
    AtomicFileWrite(const AtomicFileWrite&) = delete;
    AtomicFileWrite& operator=(const AtomicFileWrite&) = delete;

    bool prepare(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                 bool keepTail = false);
    bool commit();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
};

} // namespace vuvaruv
