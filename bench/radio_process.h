#pragma once
// A vuvaruv-radio started for a benchmark, pacing itself at 9600 baud on a pseudo-terminal.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

struct RadioProcess {
    pid_t pid = -1;
    std::string device; // empty: the radio did not start
};

// Starts `program --pace [extra]` and reads the device it says it listens on.
inline RadioProcess startRadio(const std::string& program, const char* extra = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(program.c_str(), program.c_str(), "--pace", extra, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char line[256] = {};
    FILE* out = fdopen(fds[0], "r");
    RadioProcess radio{pid, {}};
    if (fgets(line, sizeof line, out)) radio.device.assign(line, strcspn(line, "\n"));
    fclose(out);
    return radio;
}

inline void stopRadio(const RadioProcess& radio) {
    kill(radio.pid, SIGTERM);
    waitpid(radio.pid, nullptr, 0);
}
