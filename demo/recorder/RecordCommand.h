#pragma once
// ombrix-record's command line: the mode named first, then that mode's options. Runs the
// demonstration's forms and components on the headless screen in virtual time and writes what
// the screen showed (see each mode).

#include "demo/recorder/RecordMode.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Every mode, freshly made, in the order --help lists them.
std::vector<std::unique_ptr<TRecordMode>> MakeRecordModes();

// The mode the arguments name, its options applied; nothing, with a message in error, on a
// bad argument.
std::unique_ptr<TRecordMode> ParseRecordCommand(const std::vector<std::string>& args,
                                                std::string& error);

// Built from the same table of options per mode as the parsing.
const char* RecordUsage();

// The effects' names, in their order, separated by `separator` (--list-effects: one a line).
std::string EffectNameList(const char* separator);

// Runs a mode; returns its exit code, and 1 with the text of an error it raised on err.
int RunRecordMode(TRecordMode& mode, std::ostream& out, std::ostream& err);
