#pragma once
// Where the program finds its files. The program folder is the folder of the executable;
// when it cannot be written (a system-wide install), the settings files the program writes
// live in the user's configuration folder instead, seeded from the shipped copies.

#include <filesystem>
#include <functional>

namespace vuvaruv {

struct ProgramPaths {
    std::filesystem::path programDir;
    std::filesystem::path configDir;
    // Whether a file (or, for a missing file, its folder) may be written. Tests replace it:
    // a test running as root can write anywhere.
    std::function<bool(const std::filesystem::path&)> canWrite = defaultCanWrite;
    static bool defaultCanWrite(const std::filesystem::path& fileOrFolder);

    // The user's copy when there is one, else the shipped file.
    std::filesystem::path readable(const std::filesystem::path& relative) const;
    // Where to write the file: the user's copy when it exists or the program folder cannot be
    // written (the copy is then seeded from the shipped file), else the program folder.
    // Empty when the user's copy is needed but cannot be seeded: writing there would hide
    // the shipped settings.
    std::filesystem::path writable(const std::filesystem::path& relative) const;

    // For the running program: the executable's folder and the per-user folder.
    static ProgramPaths forExecutable(const char* argv0);
    // Both folders the same: tests and tools that keep everything in one place.
    static ProgramPaths inFolder(const std::filesystem::path& dir);
};

std::filesystem::path executableDir(const char* argv0);
// $XDG_CONFIG_HOME/Vuvaruv (~/.config/Vuvaruv), %APPDATA%\Vuvaruv on Windows,
// ~/Library/Application Support/Vuvaruv on macOS.
std::filesystem::path userConfigDir();

} // namespace vuvaruv
