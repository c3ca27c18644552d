/*
 * Parses form text into a TFormObject tree by recursive descent. FToken holds the next unread
 * token, and each parse method starts on its first token and leaves FToken just past its last.
 * ParseObject calls itself for nested objects and ParseProperty for the rest. Line breaks carry
 * meaning although the lexer drops them, so the parser compares token lines with FLastLine or the
 * line where a construct began. The first error throws, and no partial tree is returned.
 */
#include "vcl/descriptions/FormParser.h"

#include "vcl/descriptions/FormLexer.h"

#include <string>

namespace vcl {

namespace {

using Kind = TFormLexer::TokenKind;

// A recursive-descent reader over the lexer's tokens, one token of lookahead.
class TFormParser {
public:
    // Loads the first token, since every parse method expects FToken to be filled already.
    explicit TFormParser(std::string_view text) : FLexer(text) { Advance(); }

    TFormObject ParseRoot() {
        if (!IsObjectKeyword()) Expected("'object' at the start of the form");
        TFormObject root = ParseObject(1);
        if (FToken.Kind != Kind::End)
            Fail("unexpected " + TFormLexer::Describe(FToken) + " after the end of the form");
        return root;
    }

private:
    void Advance() {
        // Must be saved before FToken is replaced. EndLine is used rather than Line because binary
        // data may end lines below its start.
        FLastLine = FToken.EndLine;
        FToken = FLexer.Next();
    }
    [[noreturn]] void Fail(const std::string& what) const { TFormLexer::Fail(FToken.Line, what); }
    [[noreturn]] void Expected(const std::string& what) const {
        Fail("expected " + what + ", found " + TFormLexer::Describe(FToken));
    }
    bool IsSymbol(char c) const { return FToken.Kind == Kind::Symbol && FToken.Symbol == c; }
    bool IsKeyword(const char* word) const {
        return FToken.Kind == Kind::Ident && TFormLexer::SameWord(FToken.Text, word);
    }
    // Accepts the two unsupported words as well, so that ParseObject can name them in its error
    // instead of taking them for properties.
    bool IsObjectKeyword() const {
        return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
    }
    // A header or a property is one line: the token must still be on `line`.
    void ExpectOnLine(bool ok, const std::string& what, int line) const {
        // The line is tested first, so a missing part is reported on the line that lacks it, not
        // at the token found further down.
        if (FToken.Line != line) TFormLexer::Fail(line, "expected " + what + ", found end of line");
        if (!ok) Expected(what);
    }
    // Names and class names are plain identifiers, without dots.
    std::string TakeName(const std::string& what, int line) {
        ExpectOnLine(FToken.Kind == Kind::Ident && FToken.Text.find('.') == std::string::npos, what,
                     line);
        std::string name = std::move(FToken.Text);
        Advance();
        return name;
    }

    TFormObject ParseObject(int depth) {
        TFormObject object;
        object.Line = FToken.Line;
        if (!IsKeyword("object"))
            Fail("'" + std::string(IsKeyword("inline") ? "inline" : "inherited") +
                 "' objects are not supported");
        // The root has depth 1, so 64 levels pass and the 65th fails. Checking before going deeper
        // also bounds the recursion.
        if (depth > MaxFormDepth) Fail(FormDepthMessage());
        Advance();
        object.Name = TakeName("object name after 'object'", object.Line);
        ExpectOnLine(IsSymbol(':'), "':' after object name " + object.Name, object.Line);
        Advance();
        object.ClassName = TakeName("class name after ':'", object.Line);
        RequireNewLine("after class name " + object.ClassName);
        for (;;) {
            if (FToken.Kind == Kind::End)
                Fail("'end' missing for object " + object.Name + " (begun on line " +
                     std::to_string(object.Line) + ")");
            // Keywords arrive as ordinary identifiers, so 'end' and the object words must be
            // tested before the property branch. Nothing is required of the line after 'end', so
            // "end end" closes two objects.
            if (IsKeyword("end")) {
                Advance();
                return object;
            }
            if (IsObjectKeyword()) {
                object.Children.push_back(ParseObject(depth + 1));
            } else if (FToken.Kind == Kind::Ident) {
                object.Properties.push_back(ParseProperty());
            } else {
                Expected("property name, 'object' or 'end' in object " + object.Name);
            }
        }
    }

    TFormProperty ParseProperty() {
        TFormProperty property;
        property.Line = FToken.Line;
        // Taking the text out of FToken is fine because Advance replaces the whole token next.
        property.Name = std::move(FToken.Text);
        Advance();
        ExpectOnLine(IsSymbol('='), "'=' after property name " + property.Name, property.Line);
        Advance();
        // A long string may start on the next line; any other value follows the '='.
        if (FToken.Kind != Kind::String)
            ExpectOnLine(true, "a value for property " + property.Name, FLastLine);
        property.Value = ParseValue(property.Name);
        RequireNewLine("after the value of property " + property.Name);
        return property;
    }

    // One property or header per line: the next token must start a later line.
    void RequireNewLine(const std::string& where) const {
        // Compares with where the previous token ended, so a property may directly follow a
        // closing brace only on a later line. The end of the text needs no line break before it.
        if (FToken.Kind != Kind::End && FToken.Line == FLastLine)
            Fail("unexpected " + TFormLexer::Describe(FToken) + " " + where);
    }

    TFormValue ParseValue(const std::string& name) {
        TFormValue value;
        // Single-token values break out to the shared Advance below. Strings, sets and lists
        // return directly, because their parsers have already moved past their last token.
        switch (FToken.Kind) {
        case Kind::Integer:
            value = TFormValue::Integer(FToken.Integer);
            break;
        case Kind::Float:
            value = TFormValue::Float(FToken.Float);
            break;
        case Kind::Ident:
            value = TFormValue::Ident(std::move(FToken.Text));
            break;
        case Kind::Binary:
            value = TFormValue::Binary(std::move(FToken.Bytes));
            break;
        case Kind::String:
            return TFormValue::String(ParseStringExpression());
        case Kind::Symbol:
            if (IsSymbol('[')) return ParseSet();
            if (IsSymbol('(')) return ParseStringList();
            [[fallthrough]];
        case Kind::End:
            Expected("a value for property " + name);
        }
        Advance();
        return value;
    }

    // 'a' + 'b' + ...: parts joined with '+', possibly across lines.
    std::string ParseStringExpression() {
        std::string text = std::move(FToken.Text);
        Advance();
        // The '+' may end one line or begin the next, since lines are not compared here.
        while (IsSymbol('+')) {
            Advance();
            if (FToken.Kind != Kind::String) Expected("a string after '+'");
            text += FToken.Text;
            Advance();
        }
        return text;
    }

    TFormValue ParseSet() {
        std::vector<std::string> items;
        Advance();
        // An empty set [] skips the loop. Inside it a comma must be followed by an identifier, so
        // [a,] is an error.
        if (!IsSymbol(']')) {
            for (;;) {
                if (FToken.Kind != Kind::Ident) Expected("an identifier in set");
                items.push_back(std::move(FToken.Text));
                Advance();
                if (IsSymbol(']')) break;
                if (!IsSymbol(',')) Expected("',' or ']' in set");
                Advance();
            }
        }
        Advance();
        return TFormValue::Set(std::move(items));
    }

    TFormValue ParseStringList() {
        std::vector<std::string> items;
        Advance();
        // Items have no separator: ('a' 'b') holds two strings, while ('a' + 'b') holds one. The
        // end of the text is not a string either, so an unclosed list fails rather than looping.
        while (!IsSymbol(')')) {
            if (FToken.Kind != Kind::String) Expected("a string or ')' in string list");
            items.push_back(ParseStringExpression());
        }
        Advance();
        return TFormValue::StringList(std::move(items));
    }

    TFormLexer FLexer;
    TFormLexer::Token FToken;
    int FLastLine = 0; // the line on which the previous token ended
};

} // namespace

TFormObject ParseFormText(std::string_view text) {
    return TFormParser(text).ParseRoot();
}

} // namespace vcl
