#pragma once
// TStopSignals: while one lives, SIGINT and SIGTERM only ask a long job to stop at its next
// frame (a second such signal ends the program as usual). The handler can only reach a
// variable of the process, so the request is one flag for the process; one instance at a time.

class TStopSignals {
public:
    TStopSignals();
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

    // The signal that asked to stop (SIGINT or SIGTERM), or 0.
    int Received() const;
    // The exit code a shell reports for a program that signal ended: 128 + its number.
    int ExitCode() const { return 128 + Received(); }
};
