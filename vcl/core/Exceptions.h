#pragma once
// The platform's failures, each a C++ exception that carries its message text.

#include <stdexcept>
#include <string>
#include <utility>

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
    // The platform's text, with the kind of picture and the reason kept for Detail.
    EInvalidGraphic(const std::string& message, std::string kind, std::string reason)
        : Exception(message), FKind(std::move(kind)), FReason(std::move(reason)) {}
    static EInvalidGraphic UnknownExtension(const std::string& ext) {
        return EInvalidGraphic(FormatMessage("Unknown picture file extension (.%s)", ext));
    }
    static EInvalidGraphic BadBitmap(std::string reason = {}) {
        return {"Bitmap image is not valid", "Bitmap", std::move(reason)};
    }
    static EInvalidGraphic BadIcon(std::string reason = {}) {
        return {"Icon image is not valid", "Icon", std::move(reason)};
    }
    // The file being read, for Detail; set once, by whoever knows it first.
    void SetFileName(const std::string& fileName) {
        if (FFileName.empty()) FFileName = fileName;
    }
    const std::string& Reason() const { return FReason; }
    // "<kind> image <file> is not valid: <reason>" when the reason is known; the message else.
    std::string Detail() const;

private:
    std::string FKind, FReason, FFileName;
};

// What a program reports of a failure where it has room for more than the error box shows:
// the detail of an invalid graphic, the message of anything else.
std::string ErrorDetail(const std::exception& error);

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
