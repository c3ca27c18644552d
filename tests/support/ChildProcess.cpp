/*
 * Runs a child through fork and exec, feeds its lines back through a pipe and reaps it. The
 * constructor builds the environment and argument arrays, then forks; the parent keeps the pipe's
 * read end in FLines and the pid in FPid. ReadLine collects bytes in FBuffer until a newline, and
 * Stop resets FLines and FPid to -1, so the destructor can follow an explicit Stop.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ombrix::testing {

TChildProcess::TChildProcess(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment, int lineDescriptor) {
    int pipeEnds[2] = {-1, -1};
    // A failed pipe returns before the fork, so Started() stays false.
    if (lineDescriptor >= 0 && pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    for (const std::string& extra : environment) {
        // The prefix keeps its '=': "A=1" replaces "A=0" but leaves "AB=2".
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name); });
        variables.push_back(extra);
    }
    // Built before the fork, since a child forked from a threaded process must not allocate before
    // exec.
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : variables)
        envp.push_back(const_cast<char*>(v.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    FPid = fork();
    if (FPid == 0) {
        if (lineDescriptor >= 0) {
            dup2(pipeEnds[1], lineDescriptor); // dup2 clears close-on-exec on the copy
        }
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // With the parent's copy open, read would never see end of file when the child exits.
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    FLines = pipeEnds[0];
}

TChildProcess::~TChildProcess() {
    Stop();
}

std::optional<std::string> TChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One read may bring several lines, so buffered ones are served first, even with a zero
        // timeout.
        const size_t newline = FBuffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = FBuffer.substr(0, newline);
            FBuffer.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (FLines < 0 || left.count() <= 0) return std::nullopt;
        pollfd descriptor{FLines, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check.
        if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[256];
        const ssize_t got = read(FLines, chunk, sizeof chunk);
        if (got <= 0) return std::nullopt;
        FBuffer.append(chunk, static_cast<size_t>(got));
    }
}

void TChildProcess::Stop() {
    if (FLines >= 0) close(FLines);
    FLines = -1;
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    // 500 waits of 10 ms make the 5 s.
    for (int i = 0; i < 500; ++i) {
        if (waitpid(FPid, nullptr, WNOHANG) == FPid) {
            FPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(FPid, SIGKILL);
    waitpid(FPid, nullptr, 0);
    FPid = -1;
}

} // namespace ombrix::testing
