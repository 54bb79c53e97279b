/*
 * Decides which folder each program file is read from or written to, and finds the executable's
 * folder and the per-user settings folder. readable and writable prefer an existing user copy in
 * configDir when it differs from programDir. writable otherwise keeps the program folder while
 * canWrite allows it, and only then creates the user folder and seeds the copy from the whole
 * shipped file. Existence checks go through the current file store, while defaultCanWrite asks the
 * real file system.
 */
#include "shell/program_paths.h"

#include "shell/file_io.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace vuvaruv {
namespace fs = std::filesystem;

bool ProgramPaths::defaultCanWrite(const fs::path& fileOrFolder) {
#ifdef _WIN32
    std::error_code ec;
    if (fs::is_regular_file(fileOrFolder, ec)) {
        auto p = fs::status(fileOrFolder, ec).permissions();
        return (p & fs::perms::owner_write) != fs::perms::none;
    }
    // Anything that is not a regular file is treated as a folder and tested by creating and
    // removing a probe file in it.
    fs::path probe = fileOrFolder / ".vuvaruv-write-test";
    FILE* f = _wfopen(probe.c_str(), L"wb");
    if (!f) return false;
    fclose(f);
    fs::remove(probe, ec);
    return true;
#else
    return ::access(fileOrFolder.c_str(), W_OK) == 0;
#endif
}

namespace {

bool present(const fs::path& p) {
    return fileStore().status(p).kind != FileKind::Missing;
}

} // namespace

fs::path ProgramPaths::readable(const fs::path& relative) const {
    fs::path user = configDir / relative;
    // With configDir /u/cfg, "language/english.ini" gives /u/cfg/language/english.ini if present,
    // else the program folder's copy.
    if (configDir != programDir && present(user)) return user;
    return programDir / relative;
}

fs::path ProgramPaths::writable(const fs::path& relative) const {
    fs::path shipped = programDir / relative;
    if (configDir == programDir) return shipped;
    fs::path user = configDir / relative;
    if (present(user)) return user;
    // An existing shipped file needs its folder writable too, since an atomic save writes a
    // temporary beside it and renames it; a missing one needs only the folder.
    bool shippedWritable = present(shipped) ? canWrite(shipped) && canWrite(shipped.parent_path())
                                            : canWrite(shipped.parent_path());
    if (shippedWritable) return shipped;
    if (!fileStore().createFolders(user.parent_path())) return {};
    // Without a shipped file the user path is returned without creating it.
    if (present(shipped)) {
        // A user copy that missed some of the shipped keys would hide them from every later
        // read, so a copy that cannot be made whole gives no place to write at all.
        auto bytes = readFileBytes(shipped);
        if (!bytes || !writeFileAtomically(user, *bytes)) return {};
    }
    return user;
}

ProgramPaths ProgramPaths::forExecutable(const char* argv0) {
    return {executableDir(argv0), userConfigDir(), defaultCanWrite};
}

ProgramPaths ProgramPaths::inFolder(const fs::path& dir) {
    return {dir, dir, defaultCanWrite};
}

fs::path executableDir(const char* argv0) {
    std::error_code ec;
#if defined(_WIN32)
    wchar_t buf[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    // n equal to MAX_PATH means the name was cut short, so the fallbacks below are used.
    if (n > 0 && n < MAX_PATH) return fs::path(buf).parent_path();
#elif defined(__APPLE__)
    char buf[4096];
    uint32_t size = sizeof buf;
    if (_NSGetExecutablePath(buf, &size) == 0) return fs::canonical(buf, ec).parent_path();
#else
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
#endif
    // A relative argv0 is resolved against the current directory.
    if (argv0 && *argv0) return fs::absolute(argv0, ec).parent_path();
    return fs::current_path(ec);
}

fs::path userConfigDir() {
#if defined(_WIN32)
    if (const char* appData = std::getenv("APPDATA")) return fs::path(appData) / "Vuvaruv";
    return fs::temp_directory_path() / "Vuvaruv";
#else
    const char* home = std::getenv("HOME");
#if defined(__APPLE__)
    if (home) return fs::path(home) / "Library" / "Application Support" / "Vuvaruv";
#endif
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return fs::path(xdg) / "Vuvaruv";
    if (home) return fs::path(home) / ".config" / "Vuvaruv";
    return fs::temp_directory_path() / "Vuvaruv";
#endif
}

} // namespace vuvaruv
