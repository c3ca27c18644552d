#pragma once
// The platform's failures, each a C++ exception that carries its message text.

#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Fills the first %s (or %d) of a message template; the texts are the platform's own.
std::string FormatMessage(const char* pattern, const std::string& argument);

class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName)
        : Exception(FormatMessage("Cannot open file %s", fileName)) {}
};

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
    static EInvalidGraphic UnknownExtension(const std::string& ext) {
        return EInvalidGraphic(FormatMessage("Unknown picture file extension (.%s)", ext));
    }
    static EInvalidGraphic BadBitmap() { return EInvalidGraphic("Bitmap image is not valid"); }
    static EInvalidGraphic BadIcon() { return EInvalidGraphic("Icon image is not valid"); }
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
    static EInvalidOperation NoParent(const std::string& name) {
        return EInvalidOperation(FormatMessage("Control '%s' has no parent window", name));
    }
    static EInvalidOperation ImageCanvas() {
        return EInvalidOperation("Can only modify an image if it contains a bitmap");
    }
};

// Raised by the message loop once the program must end at once: it passes every handler's
// own loop and every handler guard, and ends TApplication::Run.
class EProgramEnds : public Exception {
public:
    using Exception::Exception;
};

// The display has gone away: nothing can be shown or answered any more.
class EDisplayLost : public EProgramEnds {
public:
    EDisplayLost() : EProgramEnds("The display connection was lost") {}
};

// A signal (Ctrl+C in the terminal, SIGTERM) asked the program to end.
class EInterrupted : public EProgramEnds {
public:
    EInterrupted() : EProgramEnds("The program was interrupted") {}
};

class EOutOfResources : public Exception {
public:
    EOutOfResources() : Exception("Not enough timers available") {}
};

class EComponentError : public Exception {
public:
    using Exception::Exception;
    static EComponentError Duplicate(const std::string& name) {
        return EComponentError(FormatMessage("A component named %s already exists", name));
    }
};

// A form description that cannot be read; the text names the line.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
