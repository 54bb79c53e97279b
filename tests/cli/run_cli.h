#pragma once
// Runs vuvaruv-cli with arguments and collects its exit status and output.

#include <array>
#include <cstdio>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace vuvaruv::testing {

struct CliResult {
    int status = -1;
    std::string out; // stdout
    std::string err; // stderr
};

#ifdef _WIN32
// cmd.exe: double quotes; the test paths hold no quote of their own.
inline std::string shellQuote(const std::string& s) {
    return "\"" + s + "\"";
}
#else
inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
#endif

inline CliResult runCli(const std::string& args, const std::string& errFile) {
    CliResult r;
    std::string cmd = std::string(VUVARUV_CLI) + " " + args + " 2>" + shellQuote(errFile);
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a command line that starts with one.
    FILE* p = ::_popen(("\"" + cmd + "\"").c_str(), "rb");
#else
    FILE* p = ::popen(cmd.c_str(), "r");
#endif
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
#ifdef _WIN32
    r.status = ::_pclose(p);
#else
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
#endif
    if (FILE* e = std::fopen(errFile.c_str(), "rb")) {
        while ((n = std::fread(buf.data(), 1, buf.size(), e)) > 0)
            r.err.append(buf.data(), n);
        std::fclose(e);
    }
    return r;
}

} // namespace vuvaruv::testing
