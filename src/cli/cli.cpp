/*
 * Shared helpers for the command-line tool: a message sink that prints to stderr, a Cli setup that
 * derives its paths from argv0 and reads the install settings and feature flags, and argument
 * takers that remove from args what they consume. usageError returns exit code 2 and fail returns
 * exit code 1.
 */
#include "cli/cli.h"

#include <algorithm>
#include <cstdio>

namespace vuvaruv::cli {

Answer TerminalMessages::show(const Message& m) {
    ++shown;
    std::string text = m.text;
    // Carriage returns become spaces, so "a\r\nb" prints as "a \nb".
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::fprintf(stderr, "%s\n", text.c_str());
    // Every message other than a plain Ok message returns questionAnswer, which is Cancel unless a
    // command sets it.
    switch (m.buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    default:
        return questionAnswer;
    }
}

Cli::Cli(const char* argv0) {
    ctx.paths = ProgramPaths::forExecutable(argv0);
    ctx.messages = &terminal;
    ctx.install = readInstallSettings(ctx.paths);
    ctx.flags = readFeatureFlags(ctx.paths);
}

// Only the first occurrence of the name is taken. If the name is the last argument and has no
// value, it is removed and `bad` is set. Example: {"x", "--band", "1"} leaves {"x"} and returns
// "1".
std::optional<std::string> takeOption(std::vector<std::string>& args, const std::string& name,
                                      bool& bad) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return std::nullopt;
    if (it + 1 == args.end()) {
        bad = true;
        args.erase(it);
        return std::nullopt;
    }
    std::string value = *(it + 1);
    args.erase(it, it + 2);
    return value;
}

// Only the first occurrence of the flag is removed.
bool takeFlag(std::vector<std::string>& args, const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

int usageError(const std::string& usage) {
    std::fprintf(stderr, "usage: vuvaruv-cli %s\n", usage.c_str());
    return 2;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "vuvaruv-cli: %s\n", what.c_str());
    return 1;
}

} // namespace vuvaruv::cli
