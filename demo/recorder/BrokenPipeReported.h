#pragma once
// While raw frames go to standard output: a reader that goes away is an error to report (a
// failed write), not a signal that ends the program without a word.

struct TBrokenPipeReported {
    // Takes SIGPIPE over only when active.
    explicit TBrokenPipeReported(bool active);
    ~TBrokenPipeReported();
    TBrokenPipeReported(const TBrokenPipeReported&) = delete;
    TBrokenPipeReported& operator=(const TBrokenPipeReported&) = delete;

private:
    bool FActive;
    void (*FPrevious)(int) = nullptr;
};
