/*
 * Fills message templates and composes the fuller report that an invalid graphic gives instead of
 * its plain message.
 */
#include "vcl/core/Exceptions.h"

namespace vcl {

std::string FormatMessage(const char* pattern, const std::string& argument) {
    std::string text = pattern;
    auto at = text.find("%s");
    // Any %s wins over an earlier %d; with neither, the pattern returns unchanged.
    if (at == std::string::npos) at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

std::string EInvalidGraphic::Detail() const {
    // FKind may be empty here too, as the inherited constructors set only the message.
    if (FReason.empty()) return what();
    return FKind + " image " + (FFileName.empty() ? "" : FFileName + " ") +
           "is not valid: " + FReason;
}

std::string ErrorDetail(const std::exception& error) {
    if (const auto* graphic = dynamic_cast<const EInvalidGraphic*>(&error))
        return graphic->Detail();
    return error.what();
}

} // namespace vcl
