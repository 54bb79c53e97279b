#pragma once
// The installation settings (language/mysetup.ini) and the feature-flag file (Setting.ini).

#include "model/model_state.h"
#include "shell/program_paths.h"

#include <string>

namespace vuvaruv {

inline constexpr const char* kSetupFile = "language/mysetup.ini";
inline constexpr const char* kSetupSection = "language";
inline constexpr const char* kFeatureFlagFile = "Setting.ini";

struct InstallSettings {
    bool firstRun = false;
    int comPort = 1;
    int handshaking = 0;
    int stopBits = 1;
    // Write to Radio reads the radio first and shows what the write will change.
    bool showChangesBeforeWrite = false;
};

// A missing key or a value that is not a number keeps the default above; "IsFirstRun" is
// true for any non-zero number and for "True".
InstallSettings readInstallSettings(const ProgramPaths& paths);
// The key of showChangesBeforeWrite ("1" on, "0" off).
inline constexpr const char* kShowChangesKey = "ShowChangesBeforeWrite";
bool writeInstallValue(const ProgramPaths& paths, const std::string& key, const std::string& value);

// All five flags 0 when the file is missing or shorter than 10 bytes.
FeatureFlags readFeatureFlags(const ProgramPaths& paths);
bool writeFeatureFlags(const ProgramPaths& paths, const FeatureFlags& flags);

} // namespace vuvaruv
