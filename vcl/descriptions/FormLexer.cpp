/*
 * Cuts a form description into tokens on demand. Next skips whitespace, picks a reader from the
 * first character or two, and that reader moves FPos past what it used. FPos and FLine are the
 * only state that changes between calls. Malformed input ends in Fail, which throws with a line
 * number, so the caller never receives a half-filled token. The text is held as a view and must
 * outlive the lexer.
 */
#include "vcl/descriptions/FormLexer.h"

#include "vcl/core/Exceptions.h"

#include <charconv>
#include <limits>

namespace vcl {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || IsDigit(c);
}
// Returns -1 for anything that is not a hex digit, which callers use both to end a run of digits
// and to reject a character.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A byte as the format itself would spell it: 'x' when printable, #nn otherwise.
std::string DescribeChar(char c) {
    // The unsigned cast keeps bytes from 128 up positive where char is signed, so byte E9 is shown
    // as #233.
    auto b = static_cast<unsigned char>(c);
    if (b > 32 && b < 127) return std::string("'") + c + "'";
    std::string text = "#";
    text += std::to_string(b);
    return text;
}

// Writes the lead byte and any middle bytes by range, then the final byte all forms share. The
// shortest form has two bytes, so code must be at least 0x80. For example, 0x20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

constexpr size_t MaxShown = 40; // longest identifier quoted in a message

} // namespace

TFormLexer::TFormLexer(std::string_view text) : FText(text) {
    if (FText.starts_with("\xEF\xBB\xBF")) FPos = 3; // UTF-8 byte order mark
}

bool TFormLexer::SameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only text is folded to lower case; a capital in word could never match.
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

bool TFormLexer::IsKeyword(std::string_view text) {
    return SameWord(text, "object") || SameWord(text, "end") || SameWord(text, "inherited") ||
           SameWord(text, "inline");
}

void TFormLexer::Fail(int line, const std::string& what) {
    std::string message = "Line ";
    message += std::to_string(line);
    message += ": ";
    message += what;
    throw EReadError(message);
}

std::string TFormLexer::Describe(const Token& token) {
    switch (token.Kind) {
    case TokenKind::End:
        return "end of text";
    case TokenKind::Ident:
        if (token.Text.size() > MaxShown)
            return "identifier " + token.Text.substr(0, MaxShown) + "...";
        return "identifier " + token.Text;
    case TokenKind::Integer:
    case TokenKind::Float:
        return "number";
    case TokenKind::String:
        return "string";
    case TokenKind::Binary:
        return "binary data";
    case TokenKind::Symbol:
        return std::string("'") + token.Symbol + "'";
    }
    return "token";
}

void TFormLexer::NewLine() {
    // Stops at the largest int, because overflowing a signed counter is undefined.
    if (FLine < std::numeric_limits<int>::max()) ++FLine;
}

void TFormLexer::SkipWhitespace() {
    while (!AtEnd()) {
        char c = FText[FPos];
        // Only '\n' counts as a line, so a CR LF pair advances the number once.
        if (c == '\n')
            NewLine();
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
        ++FPos;
    }
}

TFormLexer::Token TFormLexer::Next() {
    SkipWhitespace();
    Token token;
    token.Line = FLine;
    // The token's kind is still End here, and nothing moves, so further calls at the end return
    // End again.
    if (AtEnd()) {
        token.EndLine = FLine;
        return token;
    }
    // A '-' starts a number only when a digit or '$' follows; otherwise it is reported as an
    // unexpected character.
    char c = Peek();
    if (IsIdentStart(c)) {
        ReadIdent(token);
    } else if (IsDigit(c) || c == '$' || (c == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
        ReadNumber(token);
    } else if (c == '\'' || c == '#') {
        ReadString(token);
    } else if (c == '{') {
        ReadBinary(token);
    } else if (std::string_view("=:[](),+").find(c) != std::string_view::npos) {
        token.Kind = TokenKind::Symbol;
        token.Symbol = c;
        ++FPos;
    } else {
        Fail(FLine, "unexpected character " + DescribeChar(c));
    }
    token.EndLine = FLine;
    return token;
}

void TFormLexer::ReadIdent(Token& token) {
    token.Kind = TokenKind::Ident;
    size_t start = FPos;
    // Each pass takes one part of a dotted name, so Font.Color is a single token. The dot is
    // consumed only once a valid start of the next part has been seen.
    for (;;) {
        while (IsIdentChar(Peek()))
            ++FPos;
        if (Peek() != '.') break;
        if (!IsIdentStart(Peek(1))) Fail(FLine, "expected an identifier after '.'");
        ++FPos;
    }
    token.Text.assign(FText.substr(start, FPos - start));
}

void TFormLexer::ReadNumber(Token& token) {
    size_t start = FPos;
    bool negative = Peek() == '-';
    if (negative) ++FPos;
    uint64_t magnitude = 0;
    bool overflow = false;
    bool isFloat = false;
    if (Peek() == '$') {
        ++FPos;
        if (HexValue(Peek()) < 0) Fail(FLine, "expected hex digits after '$'");
        for (int d; (d = HexValue(Peek())) >= 0; ++FPos) {
            // Tested before the shift: above this bound the top four bits are in use and would be
            // lost.
            if (magnitude > (std::numeric_limits<uint64_t>::max() >> 4)) overflow = true;
            magnitude = (magnitude << 4) | static_cast<uint64_t>(d);
        }
    } else {
        for (; IsDigit(Peek()); ++FPos) {
            auto d = static_cast<uint64_t>(Peek() - '0');
            // Tests whether magnitude * 10 + d would pass the 64-bit maximum without computing it.
            // After 1844674407370955161 a 5 still fits and a 6 does not.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) overflow = true;
            magnitude = magnitude * 10 + d;
        }
        if (Peek() == '.') {
            if (!IsDigit(Peek(1))) Fail(FLine, "invalid number: expected digits after '.'");
            isFloat = true;
            ++FPos;
            while (IsDigit(Peek()))
                ++FPos;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            // Offset of the first exponent digit: 2 in 1e-5, 1 in 1e5.
            size_t digit = (Peek(1) == '+' || Peek(1) == '-') ? 2 : 1;
            if (!IsDigit(Peek(digit))) Fail(FLine, "invalid number: expected digits in exponent");
            isFloat = true;
            FPos += digit;
            while (IsDigit(Peek()))
                ++FPos;
        }
    }
    // Rejects text run onto a number, such as 12abc or 1.2.3, instead of splitting it into two
    // tokens.
    if (IsIdentChar(Peek()) || Peek() == '.' || Peek() == '$')
        Fail(FLine, "invalid number: unexpected " + DescribeChar(Peek()) + " after digits");

    if (isFloat) {
        const char* first = FText.data() + start;
        const char* last = FText.data() + FPos;
        double value = 0;
        // Converts from start, so a leading minus is included. from_chars ignores the locale,
        // which keeps '.' the decimal point everywhere.
        auto result = std::from_chars(first, last, value);
        if (result.ec == std::errc::result_out_of_range) Fail(FLine, "number out of range");
        if (result.ec != std::errc() || result.ptr != last) Fail(FLine, "invalid number");
        token.Kind = TokenKind::Float;
        token.Float = value;
        return;
    }
    constexpr auto MaxInt64 = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // The negative range reaches one further: -9223372036854775808 is accepted,
    // 9223372036854775808 is not. Hex digits follow the same limit, so $FFFFFFFFFFFFFFFF is out of
    // range rather than -1.
    if (overflow || magnitude > MaxInt64 + (negative ? 1 : 0)) Fail(FLine, "integer out of range");
    token.Kind = TokenKind::Integer;
    // Negating in unsigned arithmetic keeps the most negative value well defined.
    token.Integer = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
}

void TFormLexer::ReadString(Token& token) {
    token.Kind = TokenKind::String;
    // Joins quoted parts and # codes that touch, so 'a'#13'b' gives one three-byte string. A space
    // or any other character ends the token.
    for (;;) {
        if (Peek() == '\'') {
            ++FPos;
            for (;;) {
                // A quoted part cannot cross a line end, so FLine needs no update while reading
                // strings.
                if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(FLine, "unterminated string");
                char c = FText[FPos++];
                if (c == '\'') {
                    // Two quotes in a row stand for one: 'it''s' yields it's. A single quote
                    // closes the part.
                    if (Peek() != '\'') break;
                    ++FPos;
                }
                token.Text += c;
            }
        } else if (Peek() == '#') {
            ++FPos;
            if (!IsDigit(Peek())) Fail(FLine, "expected a decimal character code after '#'");
            uint32_t code = 0;
            // Once code passes 0x10FFFF further digits are skipped but not added, so a long run
            // cannot wrap round to a valid value.
            for (; IsDigit(Peek()); ++FPos)
                if (code <= 0x10FFFF) code = code * 10 + static_cast<uint32_t>(Peek() - '0');
            if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                Fail(FLine, "character code out of range in string");
            // Codes below 256 are stored as that one byte, so #233 adds E9 alone; larger ones are
            // encoded as UTF-8, so #8364 adds three bytes.
            if (code < 256)
                token.Text += static_cast<char>(code);
            else
                AppendUtf8(token.Text, code);
        } else {
            return;
        }
    }
}

void TFormLexer::ReadBinary(Token& token) {
    token.Kind = TokenKind::Binary;
    int startLine = FLine;
    ++FPos;
    int high = -1; // the first nibble of a byte, while waiting for the second
    for (;;) {
        // Whitespace may fall anywhere, even between the two digits of a byte; skipping it here
        // also keeps FLine right across lines.
        SkipWhitespace();
        if (AtEnd()) Fail(startLine, "unterminated binary data");
        char c = FText[FPos];
        if (c == '}') break;
        int d = HexValue(c);
        if (d < 0) Fail(FLine, "invalid character " + DescribeChar(c) + " in binary data");
        if (high < 0) {
            high = d;
        } else {
            // The first digit is the high half: 4 then F gives 4F.
            token.Bytes.push_back(static_cast<uint8_t>(high << 4 | d));
            high = -1;
        }
        ++FPos;
    }
    ++FPos;
    if (high >= 0) Fail(startLine, "odd number of hex digits in binary data");
}

} // namespace vcl
