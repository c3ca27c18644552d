// ombrix-record: the demonstration's forms on the headless screen, recorded.

#include "demo/Recorder.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Scanned ahead of the parsing, so help or version is answered even beside invalid arguments;
    // whichever comes first wins.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << RecordUsage();
            return 0;
        }
        if (a == "--version") {
            std::cout << "ombrix-record " << OMBRIX_VERSION << "\n";
            return 0;
        }
    }
    TRecordOptions options;
    std::string error;
    // Usage errors return 2, which keeps them distinct from the 1 of a run that failed.
    if (!ParseRecordOptions(args, options, error)) {
        std::cerr << "ombrix-record: " << error << " (see --help)\n";
        return 2;
    }
    return RunRecorder(options, std::cout, std::cerr);
}
