#pragma once
// Runs vuvaruv-cli with arguments and collects its exit status and output.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace vuvaruv::testing {

struct CliResult {
    int status = -1;
    std::string out; // stdout
    std::string err; // stderr
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline CliResult runCli(const std::string& args, const std::string& errFile) {
    CliResult r;
    std::string cmd = std::string(VUVARUV_CLI) + " " + args + " 2>" + shellQuote(errFile);
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (FILE* e = std::fopen(errFile.c_str(), "rb")) {
        while ((n = std::fread(buf.data(), 1, buf.size(), e)) > 0)
            r.err.append(buf.data(), n);
        std::fclose(e);
    }
    return r;
}

} // namespace vuvaruv::testing
