/*
 * Produces the text of an object tree by walking it depth first and appending to one string.
 * WriteObject checks depth and names before it emits an object, WriteProperty picks the layout for
 * the kind of value, and strings pass through SplitString and AppendQuoted. Each value writer
 * stops right after its last character, and WriteProperty ends the line. A check that fails throws
 * midway, and the partial text is lost with the writer.
 */
#include "vcl/descriptions/FormWriter.h"

#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/FormLexer.h"

#include <charconv>

namespace vcl {

namespace {

constexpr size_t StringPiece = 64; // bytes of a string per line
constexpr size_t HexLine = 32;     // bytes of binary data per line

// Length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0 when the byte does not start one.
size_t Utf8Length(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    // The bound is tested before the byte is read, so a sequence cut off by the end of the string
    // yields 0 and not a read past it.
    auto cont = [&](size_t k) { return i + k < s.size() && (at(k) & 0xC0) == 0x80; };
    unsigned char b = at(0);
    if (b < 0x80) return 1;
    // C3 A9 gives 2. Bytes 80 to BF only continue a sequence, and C0 and C1 could only begin
    // overlong forms, so these all fall through to 0.
    if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (b == 0xE0 && at(1) < 0xA0) return 0;  // overlong
        if (b == 0xED && at(1) >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (b == 0xF0 && at(1) < 0x90) return 0;  // overlong
        if (b == 0xF4 && at(1) >= 0x90) return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}

// Splits a string into pieces of at most StringPiece bytes, never inside a UTF-8 sequence.
std::vector<std::string_view> SplitString(std::string_view s) {
    std::vector<std::string_view> pieces;
    size_t start = 0, i = 0;
    while (i < s.size()) {
        // A malformed byte counts as one, so the scan always moves on.
        size_t n = std::max<size_t>(Utf8Length(s, i), 1);
        // With 63 ASCII bytes followed by a two-byte character, 63 + 2 is over 64: the piece ends
        // at 63 bytes and the character opens the next one.
        if (i + n - start > StringPiece) {
            pieces.push_back(s.substr(start, i - start));
            start = i;
        }
        i += n;
    }
    // Runs for the empty string too, which gives one empty piece and so is written as ''.
    pieces.push_back(s.substr(start));
    return pieces;
}

// 'It''s'#9'tab': printable text and UTF-8 in quotes, everything else as #nn.
void AppendQuoted(std::string& out, std::string_view s) {
    if (s.empty()) {
        out += "''";
        return;
    }
    // True while a quote is open. An escape closes it and the next printable text opens a new one,
    // with nothing between the two, which is how the reader sees a single string.
    bool quoted = false;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // Control characters and 127 are valid UTF-8 of length 1, so they have to be singled out
        // here to be escaped.
        size_t n = b < 32 || b == 127 ? 0 : Utf8Length(s, i);
        if (n == 0) {
            if (quoted) out += '\'';
            quoted = false;
            // Escapes go byte by byte: a stray FF becomes #255.
            out += '#';
            out += std::to_string(b);
            ++i;
            continue;
        }
        if (!quoted) out += '\'';
        quoted = true;
        if (s[i] == '\'') out += '\'';
        out.append(s.substr(i, n));
        i += n;
    }
    if (quoted) out += '\'';
}

class TFormWriter {
public:
    // The text is moved out, so a writer serves for one call.
    std::string Write(const TFormObject& root) {
        WriteObject(root, 1);
        return std::move(FOut);
    }

private:
    [[noreturn]] static void Fail(const std::string& what) {
        throw Exception("Cannot write form text: " + what);
    }

    void Indent(int level) { FOut.append(static_cast<size_t>(level) * 2, ' '); }

    // Depth counts from 1 at the root. The root starts at column 0, its properties and child
    // objects are indented by 2, and the properties of those children by 4. Testing the depth
    // first also bounds the recursion.
    void WriteObject(const TFormObject& object, int depth) {
        if (depth > MaxFormDepth) Fail(FormDepthMessage());
        if (!IsFormIdentifier(object.Name, false))
            Fail("object name '" + object.Name + "' is not an identifier");
        if (!IsFormIdentifier(object.ClassName, false))
            Fail("class name '" + object.ClassName + "' of object " + object.Name +
                 " is not an identifier");
        Indent(depth - 1);
        FOut += "object ";
        FOut += object.Name;
        FOut += ": ";
        FOut += object.ClassName;
        FOut += '\n';
        for (const auto& property : object.Properties)
            WriteProperty(property, object, depth);
        for (const auto& child : object.Children)
            WriteObject(child, depth + 1);
        Indent(depth - 1);
        FOut += "end\n";
    }

    void WriteProperty(const TFormProperty& property, const TFormObject& owner, int level) {
        // A keyword is refused because a property called end would read as the end of the object.
        if (!IsFormIdentifier(property.Name, true) || TFormLexer::IsKeyword(property.Name))
            Fail("property name '" + property.Name + "' of object " + owner.Name +
                 " is not an identifier");
        Indent(level);
        FOut += property.Name;
        // No space yet: each kind adds its own, so a long string that starts on the next line
        // leaves none trailing.
        FOut += " =";
        const TFormValue& value = property.Value;
        switch (value.Kind()) {
        case TFormValueKind::Integer:
            FOut += ' ';
            FOut += std::to_string(value.AsInteger());
            break;
        case TFormValueKind::Float:
            FOut += ' ';
            FOut += FloatText(value.AsFloat());
            break;
        case TFormValueKind::Ident:
            FOut += ' ';
            FOut += value.AsIdent();
            break;
        case TFormValueKind::String:
            // Counts the raw bytes, not the escaped text: 64 bytes stay on the property's line, 65
            // start on the next.
            if (value.AsString().size() > StringPiece) {
                FOut += "\n";
                Indent(level + 1);
            } else {
                FOut += " ";
            }
            WriteString(value.AsString(), level + 1);
            break;
        case TFormValueKind::Set:
            WriteSet(value.AsSet());
            break;
        case TFormValueKind::StringList:
            WriteStringList(value.AsStringList(), level + 1);
            break;
        case TFormValueKind::Binary:
            WriteBinary(value.AsBinary(), level + 1);
            break;
        }
        FOut += "\n";
    }

    // Shortest text that reads back as the same double, always with a point or exponent.
    static std::string FloatText(double v) {
        // The shortest form of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308, so the conversion cannot run out of room.
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        std::string text(buffer, result.ptr);
        // 2.0 is converted to "2", which would read back as an Integer, so it becomes "2.0".
        // "1e+20" already has its exponent and stays.
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    }

    // The string at the current position; long ones continue on lines at `level`.
    void WriteString(std::string_view s, int level) {
        auto pieces = SplitString(s);
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                // The plus sign joins the pieces; in a string list, a line break without it starts
                // the next item.
                FOut += " +\n";
                Indent(level);
            }
            AppendQuoted(FOut, pieces[i]);
        }
    }

    // Items need no quoting or check, since TFormValue::Set accepts identifiers only. An empty set
    // gives [].
    void WriteSet(const std::vector<std::string>& items) {
        FOut += " [";
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) FOut += ", ";
            FOut += items[i];
        }
        FOut += "]";
    }

    void WriteStringList(const std::vector<std::string>& items, int level) {
        FOut += " (";
        for (const auto& item : items) {
            FOut += "\n";
            Indent(level);
            WriteString(item, level);
        }
        FOut += ")";
    }

    void WriteBinary(const std::vector<uint8_t>& bytes, int level) {
        static const char HexDigits[] = "0123456789ABCDEF";
        FOut += " {";
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Breaks before bytes 0, 32, 64 and so on: 33 bytes take two lines, and empty data
            // gives {} on the property's line.
            if (i % HexLine == 0) {
                FOut += "\n";
                Indent(level);
            }
            // High half first, so 0x4F is written as 4F.
            FOut += HexDigits[bytes[i] >> 4];
            FOut += HexDigits[bytes[i] & 15];
        }
        FOut += "}";
    }

    std::string FOut;
};

} // namespace

std::string WriteFormText(const TFormObject& root) {
    return TFormWriter().Write(root);
}

} // namespace vcl
