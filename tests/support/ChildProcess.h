#pragma once
// A program that a test starts and ends: its first line of output can be awaited (a server
// saying where it listens), and it is ended with SIGTERM (SIGKILL after 5 s) when the test
// is done with it.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ombrix::testing {

class TChildProcess {
public:
    // Starts arguments[0] (looked up in PATH) with extra "NAME=value" variables. When
    // lineDescriptor is not negative, the child gets the write end of a pipe as that
    // descriptor, for ReadLine.
    TChildProcess(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {}, int lineDescriptor = -1);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    bool Started() const { return FPid > 0; }
    // The next line the child writes on its line descriptor, without the newline, or nullopt
    // if none comes within timeout.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    void Stop();

private:
    pid_t FPid = -1;
    int FLines = -1;
    std::string FBuffer;
};

} // namespace ombrix::testing
