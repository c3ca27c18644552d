#pragma once
// A mode of ombrix-record: its name and help, its table of options (bound to fields of the
// mode, so a mode is made once and never copied), the check of what it cannot do without, and
// its run.

#include "demo/recorder/RecordOption.h"

#include <iosfwd>
#include <string>
#include <vector>

class TRecordMode {
public:
    virtual ~TRecordMode() = default;
    TRecordMode(const TRecordMode&) = delete;
    TRecordMode& operator=(const TRecordMode&) = delete;

    const char* Name() const { return FName; }
    const char* Synopsis() const { return FSynopsis; }
    const char* Summary() const { return FSummary; }
    const std::vector<TRecordOption>& Options() const { return FOptions; }

    // Applies the arguments after the mode's name; false with a message on a bad one.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    // Writes what the mode records; returns the exit code (0, 1 on a failure with the cause on
    // err, 2 on arguments found bad only when running).
    virtual int Run(std::ostream& out, std::ostream& err) = 0;

protected:
    TRecordMode(const char* name, const char* synopsis, const char* summary)
        : FName(name), FSynopsis(synopsis), FSummary(summary) {}
    void AddOption(TRecordOption option) { FOptions.push_back(std::move(option)); }
    // The options the mode cannot do without; false with a message.
    virtual bool Check(std::string& error) const;
    // Takes an argument that is not an option (a picture's name); false when the mode takes
    // none.
    virtual bool TakeArgument(const std::string& argument);

private:
    const char* FName;
    const char* FSynopsis; // the options as the usage line shows them
    const char* FSummary;  // what the mode does, lines of help
    std::vector<TRecordOption> FOptions;
};
