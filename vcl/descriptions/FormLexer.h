#pragma once
// Splits a form description into tokens: identifiers (possibly dotted), numbers, strings
// (quoted parts and #nn codes already joined), binary data in braces, and punctuation.
// Every error is a vcl::EReadError "Line N: ...".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TFormLexer {
public:
    enum class TokenKind { End, Ident, Integer, Float, String, Binary, Symbol };

    struct Token {
        TokenKind Kind = TokenKind::End;
        int Line = 1;     // where the token starts
        int EndLine = 1;  // where it ends (binary data spans lines)
        std::string Text; // identifier or string bytes
        int64_t Integer = 0;
        double Float = 0;
        char Symbol = 0; // one of = : [ ] ( ) , +
        std::vector<uint8_t> Bytes;
    };

    explicit TFormLexer(std::string_view text);

    Token Next();

    // "identifier Left", "string", "'='", "end of text", ... for messages.
    static std::string Describe(const Token& token);

    // Keywords are matched without regard to case, as Pascal does; `word` is lower case.
    static bool SameWord(std::string_view text, std::string_view word);
    // object, end, inherited, inline: never a property name.
    static bool IsKeyword(std::string_view text);

    [[noreturn]] static void Fail(int line, const std::string& what);

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek(size_t ahead = 0) const {
        return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
    }
    void NewLine();
    void SkipWhitespace();
    void ReadIdent(Token& token);
    void ReadNumber(Token& token);
    void ReadString(Token& token);
    void ReadBinary(Token& token);

    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
};

} // namespace vcl
