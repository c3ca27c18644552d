// ombrix-record: the demonstration's forms on the headless screen, recorded.

#include "demo/recorder/RecordCommand.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // These options win wherever they stand, before anything is parsed: "--effect --help" prints
    // the help, although --help stands where a value belongs. The first one found decides.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << RecordUsage();
            return 0;
        }
        if (a == "--list-effects") {
            std::cout << EffectNameList("\n") << "\n";
            return 0;
        }
        if (a == "--version") {
            std::cout << "ombrix-record " << OMBRIX_VERSION << "\n";
            return 0;
        }
    }
    std::string error;
    std::unique_ptr<TRecordMode> mode = ParseRecordCommand(args, error);
    // A null mode means a refused command line, with the reason in error.
    if (!mode) {
        std::cerr << "ombrix-record: " << error << " (see --help)\n";
        return 2;
    }
    return RunRecordMode(*mode, std::cout, std::cerr);
}
