/*
 * Turns the command line into a mode ready to run, builds the help text and runs the mode with its
 * errors turned into an exit code. Parsing and help both start from MakeRecordModes, so a mode
 * added there is found by name and listed in the help. ParseRecordCommand picks the mode by the
 * first argument and leaves the rest to its Parse.
 */
#include "demo/recorder/RecordCommand.h"

#include "demo/recorder/EffectMode.h"
#include "demo/recorder/GalleryMode.h"
#include "demo/recorder/LayoutMode.h"
#include "demo/recorder/SequenceMode.h"
#include "demo/recorder/SlideshowMode.h"
#include "effects/Effect.h"
#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <string_view>

std::vector<std::unique_ptr<TRecordMode>> MakeRecordModes() {
    std::vector<std::unique_ptr<TRecordMode>> modes;
    modes.push_back(std::make_unique<TEffectMode>());
    modes.push_back(std::make_unique<TSequenceMode>());
    modes.push_back(std::make_unique<TLayoutMode>());
    modes.push_back(std::make_unique<TGalleryMode>());
    modes.push_back(std::make_unique<TSlideshowMode>());
    return modes;
}

std::unique_ptr<TRecordMode> ParseRecordCommand(const std::vector<std::string>& args,
                                                std::string& error) {
    if (args.empty()) {
        // The names are written out here, so this text has to follow the list in MakeRecordModes.
        error = "no mode given (effect, sequence, layout, gallery or slideshow)";
        return nullptr;
    }
    auto modes = MakeRecordModes();
    auto mode = std::find_if(modes.begin(), modes.end(),
                             [&](const auto& m) { return args[0] == m->Name(); });
    if (mode == modes.end()) {
        error = "unknown mode '" + args[0] + "'";
        return nullptr;
    }
    if (!(*mode)->Parse(std::vector<std::string>(args.begin() + 1, args.end()), error))
        return nullptr;
    // Moves the pointer, not the mode, so the options stay bound to the fields of the same object;
    // the other modes are destroyed on return.
    return std::move(*mode);
}

namespace {

std::string BuildUsage() {
    std::string text = "Usage:\n";
    // Appends each line of a text with the indent before it. A newline at the very end adds no
    // empty line.
    auto indented = [&](const std::string& lines, const char* indent) {
        size_t at = 0;
        while (at < lines.size()) {
            const size_t end = lines.find('\n', at);
            text += indent + lines.substr(at, end == std::string::npos ? end : end - at) + "\n";
            at = end == std::string::npos ? lines.size() : end + 1;
        }
    };
    for (const auto& mode : MakeRecordModes()) {
        indented(std::string("ombrix-record ") + mode->Name() + " " + mode->Synopsis(), "  ");
        indented(mode->Summary(), "      ");
        for (const TRecordOption& option : mode->Options()) {
            std::string head =
                std::string(option.Name) + (option.Value ? std::string(" ") + option.Value : "");
            // Pads the name and value to 18 characters, or to two spaces past a longer one. `--out
            // FILE` has 10 and gets 8 spaces; with the 6 in front, its help starts in column 24,
            // where the further help lines are indented to.
            head.resize(std::max<size_t>(head.size() + 2, 18), ' ');
            const std::string help = option.Help;
            const size_t newline = help.find('\n');
            // For help of one line `newline` is npos, and substr then takes the whole text.
            text += "      " + head + help.substr(0, newline) + "\n";
            if (newline != std::string::npos)
                indented(help.substr(newline + 1), "                        ");
        }
    }
    text += "  ombrix-record --list-effects\n"
            "      Prints the effects' names, one a line. They are:\n";
    std::string line = "       ";
    for (std::string_view name : ombrix::AllEffectNames) {
        // Breaks before a name that would take the line, with its space, past 92 characters.
        if (line.size() + 1 + name.size() > 92) {
            text += line + "\n";
            line = "       ";
        }
        line += " " + std::string(name);
    }
    // The loop leaves the last line unwritten.
    text += line + "\n";
    text += "  ombrix-record --help | --version\n"
            "Exit codes: 0 success, 1 failure (a picture that cannot be loaded, an unwritable\n"
            "file, nothing to write), 2 bad arguments, 130 or 143 a slideshow stopped by\n"
            "SIGINT or SIGTERM (the video of the frames so far is kept).\n";
    return text;
}

} // namespace

std::string EffectNameList(const char* separator) {
    std::string list;
    for (std::string_view name : ombrix::AllEffectNames)
        list += (list.empty() ? "" : separator) + std::string(name);
    return list;
}

const char* RecordUsage() {
    // Built at the first call and kept until the program ends, so the returned pointer stays
    // valid.
    static const std::string usage = BuildUsage();
    return usage.c_str();
}

int RunRecordMode(TRecordMode& mode, std::ostream& out, std::ostream& err) {
    try {
        // The mode's own exit code passes through unchanged; a raised error becomes 1.
        return mode.Run(out, err);
    } catch (const std::exception& e) {
        err << "ombrix-record: " << vcl::ErrorDetail(e) << "\n";
        return 1;
    }
}
