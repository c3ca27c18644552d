// The text layer of form descriptions: reading, writing, round trips and bad input.

#include "vcl/descriptions/FormText.h"
#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using ombrix::testing::ErrorText;
using ombrix::testing::ThrowsWithText;

namespace vcl {
namespace {

using Strings = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// The sample from the format's description, with the glyph data spelled out.
const char* const kSample = R"(object Form1: TForm1
  Left = 16
  Top = 98
  Caption = 'TOmbrix for C++'
  Font.Name = 'System'
  Font.Style = []
  Font.Height = -13
  Color = clBtnFace
  OnResize = FormResize
  object Panel3: TPanel
    Alignment = taLeftJustify
    Caption = 'It''s'#9'tab' + 'joined'
    Glyph.Data = {
      424D360300000000000036000000280000001000000010000000010018000000
      0000}
    Lines.Strings = (
      'first line'
      'second')
    Anchors = [AnchorLeft, AnchorTop]
    Ratio = 1.5
  end
end
)";

// The value of the one property P of a one-object form.
TFormValue ReadValue(const std::string& valueText) {
    TFormObject root = ParseFormText("object A: T\n  P = " + valueText + "\nend\n");
    // ASSERT_EQ can't be used in a function that returns a value, and EXPECT_EQ carries on after a
    // failure. The test for an empty list on the return keeps index 0 from being read when there
    // is no property.
    EXPECT_EQ(root.Properties.size(), 1u);
    return root.Properties.empty() ? TFormValue() : root.Properties[0].Value;
}

// Returns the text of the entire object, not just the value, so callers compare with the header
// and the closing end included.
std::string WriteValue(const TFormValue& value) {
    TFormObject root{"A", "T", 0, {{"P", value, 0}}, {}};
    return WriteFormText(root);
}

// "" when the text parses, else the error's message.
std::string ReadError(const std::string& text) {
    return ErrorText<EReadError>([&] { ParseFormText(text); });
}

// Makes property names such as S0 and also whole fragments such as "object O3", to which the
// caller adds the class.
std::string Numbered(const char* prefix, size_t n) {
    std::string text = prefix;
    text += std::to_string(n);
    return text;
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
Bytes AllBytes() {
    Bytes bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

TEST(FormText, ReadsTheSample) {
    TFormObject form = ParseFormText(kSample);
    EXPECT_EQ(form.Name, "Form1");
    EXPECT_EQ(form.ClassName, "TForm1");
    EXPECT_EQ(form.Line, 1);
    ASSERT_EQ(form.Properties.size(), 8u);
    EXPECT_EQ(form.Properties[0], (TFormProperty{"Left", TFormValue::Integer(16), 0}));
    EXPECT_EQ(form.Properties[0].Line, 2);
    EXPECT_EQ(form.FindProperty("Caption")->Value.AsString(), "TOmbrix for C++");
    EXPECT_EQ(form.FindProperty("Font.Style")->Value, TFormValue::Set({}));
    EXPECT_EQ(form.FindProperty("Font.Height")->Value.AsInteger(), -13);
    EXPECT_EQ(form.FindProperty("Color")->Value.AsIdent(), "clBtnFace");
    EXPECT_EQ(form.FindProperty("OnResize")->Value.AsIdent(), "FormResize");
    EXPECT_EQ(form.FindProperty("Missing"), nullptr);

    ASSERT_EQ(form.Children.size(), 1u);
    const TFormObject& panel = form.Children[0];
    EXPECT_EQ(panel.Name, "Panel3");
    EXPECT_EQ(panel.ClassName, "TPanel");
    // Lines are counted from 1 over the whole text, not within the object: the nine lines before
    // the panel are the form's header and its eight properties.
    EXPECT_EQ(panel.Line, 10);
    EXPECT_TRUE(panel.Children.empty());
    // Quoted runs and character codes that touch form one string, and + joins a further one. The
    // doubled quote gives one quote and #9 a tab.
    EXPECT_EQ(panel.FindProperty("Caption")->Value.AsString(), "It's\ttabjoined");
    const auto& glyph = panel.FindProperty("Glyph.Data")->Value.AsBinary();
    // Digits run on across the line break: 64 on the first line make 32 bytes and four on the
    // second make 2 more.
    ASSERT_EQ(glyph.size(), 34u);
    EXPECT_EQ(glyph[0], 0x42);
    EXPECT_EQ(glyph[1], 0x4D);
    EXPECT_EQ(glyph[33], 0x00);
    EXPECT_EQ(panel.FindProperty("Lines.Strings")->Value.AsStringList(),
              (Strings{"first line", "second"}));
    EXPECT_EQ(panel.FindProperty("Lines.Strings")->Line, 16);
    // Set members come back in the order they were written, so the comparison is one of sequences.
    EXPECT_EQ(panel.FindProperty("Anchors")->Value.AsSet(), (Strings{"AnchorLeft", "AnchorTop"}));
    EXPECT_EQ(panel.FindProperty("Ratio")->Value.AsFloat(), 1.5);
    EXPECT_EQ(panel.FindProperty("Ratio")->Line, 20);
}

TEST(FormText, WritesTheCanonicalLayout) {
    // Already canonical except for the joined caption, which is written as one string.
    std::string expected = kSample;
    const std::string joined = "'It''s'#9'tab' + 'joined'";
    // Only this spelling changes. Reading joins the pieces and keeps no trace of the +, so the
    // writer can't bring it back.
    expected.replace(expected.find(joined), joined.size(), "'It''s'#9'tabjoined'");
    // Comparing the whole text also pins down indentation, the spelling of keywords and the final
    // newline.
    EXPECT_EQ(WriteFormText(ParseFormText(kSample)), expected);
}

struct ReadCase {
    const char* text;
    TFormValue value;
};

// A decimal point or an exponent makes a number a Float even when it is whole: 1e3 is Float 1000
// while 16 is an Integer. Character codes up to 255 give a single byte, and larger ones are
// encoded as UTF-8: #233 is the byte E9, but #256 becomes C4 80.
TEST(FormText, ReadsEveryKindOfValue) {
    // In a string list white space separates items and + joins them, so ('a' + 'b' 'c' '') holds
    // ab, c and an empty string, while the touching pieces in (#9'x') are one item. Binary digits
    // pair up regardless of white space: a 0 and a 1 on separate lines make the one byte 01.
    const ReadCase cases[] = {
        {"0", TFormValue::Integer(0)},
        {"16", TFormValue::Integer(16)},
        {"-13", TFormValue::Integer(-13)},
        {"$FF", TFormValue::Integer(255)},
        {"$ff", TFormValue::Integer(255)},
        {"-$10", TFormValue::Integer(-16)},
        {"0007", TFormValue::Integer(7)},
        {"9223372036854775807", TFormValue::Integer(std::numeric_limits<int64_t>::max())},
        {"-9223372036854775808", TFormValue::Integer(std::numeric_limits<int64_t>::min())},
        {"$7FFFFFFFFFFFFFFF", TFormValue::Integer(std::numeric_limits<int64_t>::max())},
        {"1.5", TFormValue::Float(1.5)},
        {"-0.25", TFormValue::Float(-0.25)},
        {"1e3", TFormValue::Float(1000)},
        {"2.5E-3", TFormValue::Float(0.0025)},
        {"1E+2", TFormValue::Float(100)},
        {"3.0", TFormValue::Float(3)},
        {"'abc'", TFormValue::String("abc")},
        {"''", TFormValue::String("")},
        {"''''", TFormValue::String("'")},
        {"'It''s'", TFormValue::String("It's")},
        {"#9", TFormValue::String("\t")},
        {"#0", TFormValue::String(std::string(1, '\0'))},
        {"#65#66", TFormValue::String("AB")},
        {"'a'#13#10'b'", TFormValue::String("a\r\nb")},
        {"#233", TFormValue::String("\xE9")},
        {"#255", TFormValue::String("\xFF")},
        {"#256", TFormValue::String("\xC4\x80")},
        {"#8364", TFormValue::String("\xE2\x82\xAC")},
        {"#1114111", TFormValue::String("\xF4\x8F\xBF\xBF")},
        {"'x' + 'y'", TFormValue::String("xy")},
        {"'x' +\n    'y' +\n    #33", TFormValue::String("xy!")},
        {"\n    'on the next line'", TFormValue::String("on the next line")},
        {"'tab\tand raw \xC3\xA9'", TFormValue::String("tab\tand raw \xC3\xA9")},
        {"clBtnFace", TFormValue::Ident("clBtnFace")},
        {"True", TFormValue::Ident("True")},
        {"_x1", TFormValue::Ident("_x1")},
        {"Form2.Edit1", TFormValue::Ident("Form2.Edit1")},
        {"end", TFormValue::Ident("end")},
        {"[]", TFormValue::Set({})},
        {"[fsBold]", TFormValue::Set({"fsBold"})},
        {"[AnchorLeft, AnchorTop]", TFormValue::Set({"AnchorLeft", "AnchorTop"})},
        {"[\n a ,\n b\n ]", TFormValue::Set({"a", "b"})},
        {"()", TFormValue::StringList({})},
        {"('a' 'b')", TFormValue::StringList({"a", "b"})},
        {"(\n  'first line'\n  'second')", TFormValue::StringList({"first line", "second"})},
        {"('a' + 'b'\n 'c' '')", TFormValue::StringList({"ab", "c", ""})},
        {"(#9'x')", TFormValue::StringList({"\tx"})},
        {"{}", TFormValue::Binary({})},
        {"{00FF}", TFormValue::Binary({0x00, 0xFF})},
        {"{ 0a 1B\n  2c\t}", TFormValue::Binary({0x0A, 0x1B, 0x2C})},
        {"{\n  0\n  1}", TFormValue::Binary({0x01})},
    };
    for (const auto& c : cases) {
        // The trace adds the input text to a failure message; without it the loop would not show
        // which case failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadValue(c.text), c.value);
    }
}

// A text that begins with a space continues the property's own line. One that begins with a
// newline belongs to a string too long for that line, which starts on the next one.
struct WriteCase {
    TFormValue value;
    std::string text; // what follows "P =" up to the end of the line (or lines)
};

// A whole Float is written with .0 so that it reads back as a Float and not an Integer. Bytes that
// are not valid UTF-8 are written as codes, which the reader turns back into single bytes: E9
// becomes #233 and returns as E9. Valid multi-byte characters stay as they are.
TEST(FormText, WritesEveryKindOfValue) {
    // The size limits are tried on both sides. A string of 64 bytes stays on one line and one of
    // 65 is split into 64 and 1. Binary data takes 32 bytes a line, so 33 bytes leave a single AB
    // on the second line, followed directly by the closing brace.
    const WriteCase cases[] = {
        {TFormValue::Integer(-13), " -13"},
        {TFormValue::Integer(std::numeric_limits<int64_t>::min()), " -9223372036854775808"},
        {TFormValue::Float(1.5), " 1.5"},
        {TFormValue::Float(2), " 2.0"},
        {TFormValue::Float(-0.0), " -0.0"},
        {TFormValue::Float(0.1), " 0.1"},
        {TFormValue::Float(1e20), " 1e+20"},
        {TFormValue::String(""), " ''"},
        {TFormValue::String("It's\ttab"), " 'It''s'#9'tab'"},
        {TFormValue::String("\t"), " #9"},
        {TFormValue::String(std::string("\0\x1F\x7F", 3)), " #0#31#127"},
        {TFormValue::String("a\r\n"), " 'a'#13#10"},
        {TFormValue::String("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"), " '\xC3\xA9t\xC3\xA9 \xE2\x82\xAC'"},
        {TFormValue::String("\xE9t\xE9"), " #233't'#233"},             // not UTF-8
        {TFormValue::String("\xC0\x80"), " #192#128"},                 // overlong
        {TFormValue::String("\xED\xA0\x80"), " #237#160#128"},         // surrogate
        {TFormValue::String("\xF4\x90\x80\x80"), " #244#144#128#128"}, // above U+10FFFF
        {TFormValue::String(std::string(64, 'x')), " '" + std::string(64, 'x') + "'"},
        {TFormValue::String(std::string(65, 'x')),
         "\n    '" + std::string(64, 'x') + "' +\n    'x'"},
        {TFormValue::Ident("clTeal"), " clTeal"},
        {TFormValue::Set({}), " []"},
        {TFormValue::Set({"a", "b"}), " [a, b]"},
        {TFormValue::StringList({}), " ()"},
        {TFormValue::StringList({"first", "it's"}), " (\n    'first'\n    'it''s')"},
        {TFormValue::Binary({}), " {}"},
        {TFormValue::Binary({0x0A, 0xBC}), " {\n    0ABC}"},
        {TFormValue::Binary(Bytes(33, 0xAB)), " {\n    " + Repeat("AB", 32) + "\n    AB}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteValue(c.value), "object A: T\n  P =" + c.text + "\nend\n");
    }
}

TEST(FormText, WritesBinaryDataSixtyFourDigitsALine) {
    // The 256 bytes fill eight lines of 32. The first ends with 1F and a newline, and the last
    // runs from E0 to FF with the brace on the same line.
    std::string text = WriteValue(TFormValue::Binary(AllBytes()));
    EXPECT_NE(text.find("    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"),
              std::string::npos);
    EXPECT_NE(text.find("    E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF}"),
              std::string::npos);
}

TEST(FormText, SplitsLongStringsBetweenUtf8Sequences) {
    // 63 ASCII bytes then a three-byte character: the character starts the second piece.
    std::string s = std::string(63, 'a') + "\xE2\x82\xAC" + "z";
    // The string has 63 + 3 + 1 = 67 bytes. A cut at exactly 64 would fall after the first byte of
    // the euro sign and leave neither piece valid UTF-8, so the first piece stops at 63 and the
    // second holds the remaining 4.
    EXPECT_EQ(WriteValue(TFormValue::String(s)), "object A: T\n  P =\n    '" +
                                                     std::string(63, 'a') +
                                                     "' +\n    '\xE2\x82\xAC" + "z'\nend\n");
}

// Strings that are hard to quote; each is tried as a string and as a list item.
Strings NastyStrings() {
    // Strings with a zero byte inside are built with an explicit length, because construction from
    // a plain literal stops at the first zero. Several others look like syntax once unquoted, such
    // as end, } and the piece ' + '.
    Strings s = {"",
                 "'",
                 "''",
                 "'''",
                 std::string(1, '\0'),
                 std::string("a\0b", 3),
                 "\t",
                 "\r\n",
                 "x'y",
                 "#9",
                 "' + '",
                 "+",
                 "}",
                 "end",
                 "Gr\xC3\xBC\xC3\x9F"
                 "e \xE2\x82\xAC \xF0\x9D\x84\x9E",
                 "\xC0\x80\xED\xA0\x80\xFF\xFE",
                 "\xE2\x82",
                 std::string(64, '\''),
                 std::string(65, '\''),
                 std::string(200, '\t')};
    // One string with each byte value once, so control characters, the quote and bytes above 127
    // meet in the same value.
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    s.push_back(all);
    std::string longMix;
    // Cycles through six bytes: two letters, a quote, a control character and the two bytes of one
    // UTF-8 character. The last index is 999, and 999 % 6 = 3, so the string ends on the control
    // character and not in the middle of the two-byte one.
    for (int i = 0; i < 1000; ++i)
        longMix += "ab'\x01\xC3\xA9"[i % 6];
    s.push_back(longMix);
    std::string utf8;
    // Makes 400 bytes of four-byte characters, well past the limit of one line and without any
    // ASCII between them.
    for (int i = 0; i < 100; ++i)
        utf8 += "\xF0\x9F\x98\x80";
    s.push_back(utf8);
    return s;
}

// Builds a tree with values of every kind for the round trip. Lines are left at 0, which does no
// harm because comparison ignores them.
TFormObject NastyTree() {
    TFormObject root{"Form1", "TForm1", 0, {}, {}};
    // The counter runs on through strings, floats and integers, so the number in a name depends on
    // what was added before. With 23 strings the floats start at F23 and -0.0 is F24; the sign
    // check in the round-trip test relies on that position.
    int n = 0;
    for (const auto& s : NastyStrings())
        root.Properties.push_back({Numbered("S", n++), TFormValue::String(s), 0});
    root.Properties.push_back({"Lines.Strings", TFormValue::StringList(NastyStrings()), 0});
    // Covers the smallest subnormal, the smallest normal and the largest double, where too few
    // digits or a wrong rounding would show. 42 has no fraction and has to come back as a Float.
    // -0.0 needs a separate check of its sign, since == on doubles treats it as equal to 0.0.
    const double floats[] = {0.1,
                             -0.0,
                             1.0 / 3,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             123456789012345680.0,
                             1e-7,
                             1e21,
                             42};
    for (double f : floats)
        root.Properties.push_back({Numbered("F", n++), TFormValue::Float(f), 0});
    // The braced list needs a single element type, hence int64_t{-1} and int64_t{0} beside the
    // limits.
    for (int64_t i : {std::numeric_limits<int64_t>::min(), int64_t{-1}, int64_t{0},
                      std::numeric_limits<int64_t>::max()})
        root.Properties.push_back({Numbered("I", n++), TFormValue::Integer(i), 0});
    root.Properties.push_back({"Data", TFormValue::Binary(AllBytes()), 0});
    // An odd count of 33 bytes puts one byte alone on the second line.
    root.Properties.push_back({"Odd", TFormValue::Binary(Bytes(33, 7)), 0});
    // Set members may be dotted names, and a lone underscore counts as an identifier.
    root.Properties.push_back({"Set", TFormValue::Set({"a", "B.c", "_"}), 0});
    root.Properties.push_back({"Empty", TFormValue::Set({}), 0});
    root.Properties.push_back({"Ref", TFormValue::Ident("Other.Form.Edit1"), 0});
    TFormObject child{"Panel1", "TPanel", 0, {{"Caption", TFormValue::String("'"), 0}}, {}};
    child.Children.push_back({"end", "object", 0, {}, {}}); // keywords are fine as names
    // push_back copies the child, so its own child has to be added before this line or it would be
    // missing from the tree.
    root.Children.push_back(child);
    root.Children.push_back({"Panel2", "TPanel", 0, {}, {}});
    return root;
}

TEST(FormText, RoundTripsNastyValues) {
    TFormObject tree = NastyTree();
    std::string text = WriteFormText(tree);
    TFormObject back = ParseFormText(text);
    // This has to be an assertion: the loop indexes both lists by the size of the first and would
    // run past the end of a shorter one.
    ASSERT_EQ(back.Properties.size(), tree.Properties.size());
    // Comparing property by property names the one that differs. The comparison of the whole trees
    // afterwards adds the names, classes and children.
    for (size_t i = 0; i < tree.Properties.size(); ++i) {
        SCOPED_TRACE(tree.Properties[i].Name);
        EXPECT_EQ(back.Properties[i], tree.Properties[i]);
    }
    EXPECT_EQ(back, tree);
    EXPECT_EQ(WriteFormText(back), text); // writing is a fixed point
    // -0.0 keeps its sign.
    EXPECT_TRUE(
        std::signbit(back.FindProperty(Numbered("F", NastyStrings().size() + 1))->Value.AsFloat()));
}

TEST(FormText, KeepsPropertiesAndChildrenInTheirOwnOrder) {
    // Properties and children are mixed here, and the text stops right after the last end without
    // a newline.
    TFormObject form = ParseFormText("object F: TF\n"
                                     "  A = 1\n"
                                     "  object C1: TC\n"
                                     "    object G: TG\n"
                                     "    end\n"
                                     "  end\n"
                                     "  B = 2\n"
                                     "  object C2: TC\n"
                                     "    X = 'x'\n"
                                     "  end\n"
                                     "  C = 3\n"
                                     "end");
    ASSERT_EQ(form.Properties.size(), 3u);
    EXPECT_EQ(form.Properties[0].Name, "A");
    EXPECT_EQ(form.Properties[1].Name, "B");
    EXPECT_EQ(form.Properties[2].Name, "C");
    EXPECT_EQ(form.Properties[2].Line, 11);
    ASSERT_EQ(form.Children.size(), 2u);
    EXPECT_EQ(form.Children[0].Name, "C1");
    EXPECT_EQ(form.Children[0].Line, 3);
    ASSERT_EQ(form.Children[0].Children.size(), 1u);
    EXPECT_EQ(form.Children[0].Children[0].Name, "G");
    EXPECT_EQ(form.Children[0].Children[0].Line, 4);
    EXPECT_EQ(form.Children[1].Properties[0].Line, 9);
    // The tree keeps two separate lists, so how properties and children were interleaved is lost.
    // The writer puts the properties first: B and C move ahead of C1, while the order within each
    // list stays.
    EXPECT_EQ(WriteFormText(form), "object F: TF\n"
                                   "  A = 1\n"
                                   "  B = 2\n"
                                   "  C = 3\n"
                                   "  object C1: TC\n"
                                   "    object G: TG\n"
                                   "    end\n"
                                   "  end\n"
                                   "  object C2: TC\n"
                                   "    X = 'x'\n"
                                   "  end\n"
                                   "end\n");
}

TEST(FormText, IgnoresLayoutCaseOfKeywordsAndByteOrderMark) {
    // One tree serves for all the spellings, although P stands on different lines in them, because
    // equality ignores line numbers.
    TFormObject expected{"A", "T", 0, {{"P", TFormValue::Integer(1), 0}}, {}};
    const char* const texts[] = {
        "object A: T\nP = 1\nend",
        "\xEF\xBB\xBFobject A: T\n  P = 1\nend\n",
        "\r\n\r\n   object A : T\r\n\t\tP=1\r\n\r\nend\r\n\r\n",
        "OBJECT A:T\n  P = 1\nEnd",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseFormText(text), expected);
    }
    EXPECT_EQ(ParseFormText("\r\n\r\nobject A: T\r\n  P = 1\r\nend").Properties[0].Line, 4);
}

// The message may be just the start or a part of the real one, so a case need not spell out the
// "found" ending.
struct ErrorCase {
    const char* text;
    const char* message; // expected within the error text, with its line number
};

// The line reported depends on the error. A value missing at the end of a line is reported on that
// line. Unterminated binary data and an odd number of digits are reported where the brace opened,
// but a bad digit on its own line. A missing end is reported where the text stops, for the
// innermost open object.
TEST(FormText, ReportsEachErrorWithItsLine) {
    // Limits are tried just past the edge: code 1114112 is one above the last Unicode character,
    // and 55296 is the first surrogate. $8000000000000000 is refused rather than wrapped to a
    // negative number. A minus sign belongs to the digits it touches, so 1-2 reads as two numbers
    // and "- 1" fails at the sign.
    const ErrorCase cases[] = {
        {"", "Line 1: expected 'object' at the start of the form, found end of text"},
        {"\n\nfoo", "Line 3: expected 'object' at the start of the form, found identifier foo"},
        {"inherited Form1: TForm1\nend", "Line 1: 'inherited' objects are not supported"},
        {"object F: T\n  inline Frame1: TFrame1\n  end\nend",
         "Line 2: 'inline' objects are not supported"},
        {"object : T\nend", "Line 1: expected object name after 'object', found ':'"},
        {"object\nA: T\nend", "Line 1: expected object name after 'object', found end of line"},
        {"object A.B: T\nend", "Line 1: expected object name after 'object'"},
        {"object A T\nend", "Line 1: expected ':' after object name A, found identifier T"},
        {"object A\n: T\nend", "Line 1: expected ':' after object name A, found end of line"},
        {"object A:\nend", "Line 1: expected class name after ':', found end of line"},
        {"object A: 5\nend", "Line 1: expected class name after ':', found number"},
        {"object A: T [0]\nend", "Line 1: unexpected '[' after class name T"},
        {"object A: T\n  Left 16\nend", "Line 2: expected '=' after property name Left"},
        {"object A: T\n  Left\n = 16\nend", "Line 2: expected '=' after property name Left"},
        {"object A: T\n  Left =\nend", "Line 2: expected a value for property Left"},
        {"object A: T\n  Left = =\nend", "Line 2: expected a value for property Left, found '='"},
        {"object A: T\n  Left = 1 Top = 2\nend",
         "Line 2: unexpected identifier Top after the value of property Left"},
        {"object A: T\n  Left = 1 end", "Line 2: unexpected identifier end after the value"},
        {"object A: T\n  5 = 1\nend",
         "Line 2: expected property name, 'object' or 'end' in object A, found number"},
        {"object A: T\n\n  Left = ;\nend", "Line 3: unexpected character ';'"},
        {"object A: T\n  Left = \x01\nend", "Line 2: unexpected character #1"},
        {"object A: T\n  Font. = 1\nend", "Line 2: expected an identifier after '.'"},
        {"object A: T\n  Caption = 'abc\nend", "Line 2: unterminated string"},
        {"object A: T\n  Caption = 'abc", "Line 2: unterminated string"},
        {"object A: T\n  Caption = 'a' +\nend", "Line 3: expected a string after '+'"},
        {"object A: T\n  Caption = #\nend", "Line 2: expected a decimal character code after '#'"},
        {"object A: T\n  Caption = #$41\nend", "Line 2: expected a decimal character code"},
        {"object A: T\n  Caption = #1114112\nend", "Line 2: character code out of range"},
        {"object A: T\n  Caption = #55296\nend", "Line 2: character code out of range"},
        {"object A: T\n  Caption = #99999999999999999999\nend",
         "Line 2: character code out of range"},
        {"object A: T\n  Left = 9223372036854775808\nend", "Line 2: integer out of range"},
        {"object A: T\n  Left = -9223372036854775809\nend", "Line 2: integer out of range"},
        {"object A: T\n  Left = 99999999999999999999999\nend", "Line 2: integer out of range"},
        {"object A: T\n  Left = $8000000000000000\nend", "Line 2: integer out of range"},
        {"object A: T\n  Left = $10000000000000000\nend", "Line 2: integer out of range"},
        {"object A: T\n  Left = $\nend", "Line 2: expected hex digits after '$'"},
        {"object A: T\n  Left = 12abc\nend", "Line 2: invalid number"},
        {"object A: T\n  Left = - 1\nend", "Line 2: unexpected character '-'"},
        {"object A: T\n  Left = 1-2\nend",
         "Line 2: unexpected number after the value of property Left"},
        {"object A: T\n  Left = 1.\nend", "Line 2: invalid number"},
        {"object A: T\n  Left = 1.5.2\nend", "Line 2: invalid number"},
        {"object A: T\n  Left = 1e\nend", "Line 2: invalid number"},
        {"object A: T\n  Left = $FG\nend", "Line 2: invalid number"},
        {"object A: T\n  Ratio = 1e999\nend", "Line 2: number out of range"},
        {"object A: T\n  Ratio = -1e999\nend", "Line 2: number out of range"},
        {"object A: T\n  S = [a b]\nend", "Line 2: expected ',' or ']' in set, found identifier b"},
        {"object A: T\n  S = [a,]\nend", "Line 2: expected an identifier in set, found ']'"},
        {"object A: T\n  S = [1]\nend", "Line 2: expected an identifier in set, found number"},
        {"object A: T\n  S = [a,\nend", "Line 3: expected ',' or ']' in set, found end of text"},
        {"object A: T\n  L = ('a' 1)\nend",
         "Line 2: expected a string or ')' in string list, found number"},
        {"object A: T\n  L = (\n'a'", "Line 3: expected a string or ')' in string list"},
        {"object A: T\n  D = {\n  0A1\n  }\nend",
         "Line 2: odd number of hex digits in binary data"},
        {"object A: T\n  D = {\n  0A\n", "Line 2: unterminated binary data"},
        {"object A: T\n  D = {\n  0A\n  0G}\nend", "Line 4: invalid character 'G' in binary data"},
        {"object A: T\n  Left = 1\n", "Line 3: 'end' missing for object A (begun on line 1)"},
        {"object A: T\n  object Panel1: T\n    Left = 1\n  end\n",
         "Line 5: 'end' missing for object A"},
        {"object A: T\n  object Panel1: T\n", "Line 3: 'end' missing for object Panel1"},
        {"object A: T\nend\nend", "Line 3: unexpected identifier end after the end of the form"},
        {"object A: T\nend\nobject B: T\nend",
         "Line 3: unexpected identifier object after the end of the form"},
        {"object A: T\nend\n\n  'x'", "Line 4: unexpected string after the end of the form"},
        {"object A: T\nend x", "Line 2: unexpected identifier x after the end of the form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // ReadError gives an empty string when the text parses, and none of the messages can be
        // found in that, so input that is wrongly accepted fails here too.
        EXPECT_NE(ReadError(c.text).find(c.message), std::string::npos)
            << "error was: " << ReadError(c.text);
    }
}

// Puts each header on a line of its own, so the object at depth k stands on line k, and then
// closes them all with as many ends.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += Numbered("object O", i) + ": T\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text;
}

TEST(FormText, LimitsNestingDepth) {
    // A chain of exactly the permitted depth has to be accepted by both the reader and the writer.
    TFormObject deepest = ParseFormText(Nested(MaxFormDepth));
    EXPECT_EQ(ParseFormText(WriteFormText(deepest)), deepest);
    EXPECT_EQ(ReadError(Nested(MaxFormDepth + 1)),
              "Line 65: objects nested more than 64 levels deep");
    // Far deeper input is refused at the same point, without recursing further.
    EXPECT_EQ(ReadError(Nested(100000)), "Line 65: objects nested more than 64 levels deep");

    // Each level has exactly one child, so following the first child leads to the innermost
    // object, 64 levels down.
    TFormObject* last = &deepest;
    while (!last->Children.empty())
        last = &last->Children[0];
    // This makes the chain 65 levels deep. The writer has to check depth itself, or it would
    // produce text that the reader refuses.
    last->Children.push_back({"TooDeep", "T", 0, {}, {}});
    EXPECT_THROW(WriteFormText(deepest), Exception);
}

TEST(FormText, EveryPrefixAndMutationOfTheSampleFailsCleanly) {
    const std::string sample = kSample;
    size_t parsed = 0;
    // The upper bound is included, so the lengths run from the empty text to the complete sample.
    for (size_t n = 0; n <= sample.size(); ++n) {
        try {
            // The view is not ended by a zero byte: the rest of the sample follows it in memory. A
            // reader that ignored the length would find the missing text there and accept a cut
            // form.
            ParseFormText(std::string_view(sample).substr(0, n));
            ++parsed;
        } catch (const EReadError& e) {
            // rfind with position 0 can match only at the very start, so the result is 0 exactly
            // when the message begins with "Line ". Any other type of exception is not caught here
            // and fails the test.
            EXPECT_EQ(std::string(e.what()).rfind("Line ", 0), 0u) << e.what();
        }
    }
    // Only the whole text and the text less its final newline are complete.
    EXPECT_EQ(parsed, 2u);

    for (size_t i = 0; i < sample.size(); ++i) {
        // The replacements are mostly characters that open, close or join something, along with a
        // zero byte and a byte that never occurs in UTF-8.
        for (char c : {'\0', '\'', '#', '{', '}', '\n', 'x', '9', '+', '[', '(', '\xFF'}) {
            std::string mutated = sample;
            mutated[i] = c;
            try {
                // A changed text can still be valid: a 9 over the 1 of "Left = 16" gives 96. The
                // resulting tree is then written, read again and compared; a refusal with
                // EReadError is an equally good outcome.
                TFormObject tree = ParseFormText(mutated);
                EXPECT_EQ(ParseFormText(WriteFormText(tree)), tree);
            } catch (const EReadError&) {
            }
        }
    }
}

TEST(FormText, WriterRefusesTreesWithoutATextForm) {
    // The object around the property is valid, so only the property's name can be the cause of a
    // refusal.
    auto withProperty = [](const char* name) {
        return TFormObject{"A", "T", 0, {{name, TFormValue::Integer(1), 0}}, {}};
    };
    // Object and class names have to be single identifiers, while property names may have dots
    // between identifiers. A keyword is refused as a whole property name in any letter case,
    // because a line starting with it would be read as structure. The last tree has its fault in a
    // child, so the check has to reach nested objects.
    const TFormObject trees[] = {
        {"", "T", 0, {}, {}},
        {"A", "", 0, {}, {}},
        {"A b", "T", 0, {}, {}},
        {"A.B", "T", 0, {}, {}},
        {"A", "1T", 0, {}, {}},
        withProperty(""),
        withProperty("end"),
        withProperty("Object"),
        withProperty("INHERITED"),
        withProperty("inline"),
        withProperty("Font."),
        withProperty("a b"),
        {"A", "T", 0, {}, {{"", "T", 0, {}, {}}}},
    };
    for (const auto& tree : trees) {
        SCOPED_TRACE(tree.Name + ":" + tree.ClassName);
        EXPECT_THROW(WriteFormText(tree), Exception);
    }
    // Only the complete name counts as a keyword. With the dot, End.Value is an ordinary property
    // path.
    EXPECT_NO_THROW(WriteFormText(withProperty("End.Value")));
}

TEST(FormValue, FactoriesRefuseValuesWithoutATextForm) {
    // The text form has no spelling for these, and the reader likewise refuses a number such as
    // 1e999 that is too large for a double.
    EXPECT_THROW(TFormValue::Float(std::numeric_limits<double>::quiet_NaN()), Exception);
    EXPECT_THROW(TFormValue::Float(std::numeric_limits<double>::infinity()), Exception);
    // Covers the empty name, a leading digit, a space, a dot at either end, a doubled dot and a
    // letter outside ASCII.
    for (const char* bad : {"", "1a", "a b", "a.", ".a", "a..b", "\xC3\xA9"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TFormValue::Ident(bad), Exception);
        // The valid member comes first, so a check of the first member alone would miss the bad
        // one.
        EXPECT_THROW(TFormValue::Set({"ok", bad}), Exception);
    }
}

TEST(FormValue, AccessorsCheckTheKind) {
    TFormValue i = TFormValue::Integer(2);
    EXPECT_EQ(i.Kind(), TFormValueKind::Integer);
    EXPECT_EQ(i.AsFloat(), 2.0); // an integer is also a number
    EXPECT_THROW(i.AsString(), EReadError);
    EXPECT_THROW(TFormValue::String("x").AsIdent(), EReadError);
    EXPECT_THROW(TFormValue::Ident("x").AsString(), EReadError);
    EXPECT_THROW(TFormValue::Set({}).AsStringList(), EReadError);
    EXPECT_THROW(TFormValue::StringList({}).AsSet(), EReadError);
    // The conversion goes one way only: an Integer can be read as a Float, but a Float is not read
    // as an Integer even when it is whole.
    EXPECT_THROW(TFormValue::Float(1).AsInteger(), EReadError);
    EXPECT_THROW(TFormValue::Binary({}).AsString(), EReadError);
    // Same payload, different kind: not equal.
    EXPECT_NE(TFormValue::String("x"), TFormValue::Ident("x"));
    EXPECT_NE(TFormValue::Set({}), TFormValue::StringList({}));
    EXPECT_NE(TFormValue::Integer(1), TFormValue::Float(1));
    // The message has to name both the kind held and the kind asked for, which helps to find the
    // wrong property type in a form.
    EXPECT_TRUE(ThrowsWithText<EReadError>([&] { (void)i.AsString(); },
                                           "Form value is Integer, not String"));
}

} // namespace
} // namespace vcl
