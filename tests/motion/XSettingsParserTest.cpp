#include "motion/XSettingsParser.h"
#include "XSettingsBytes.h"

#include <gtest/gtest.h>

namespace {

using ombrix::motion::FindXSettingsInteger;
using ombrix::testing::TXSettingsBytes;

constexpr const char* Key = "Gtk/EnableAnimations";

std::optional<int32_t> Find(const TXSettingsBytes& bytes) {
    return FindXSettingsInteger(bytes.Bytes(), Key);
}

TEST(XSettingsParser, FindsTheIntegerAmongOtherSettingsInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "most significant byte first" : "least significant first");
        const auto bytes = TXSettingsBytes(bigEndian, 4)
                               .String("Net/ThemeName", "Adwaita")
                               .Color("Gtk/Colour")
                               .Integer("Gtk/EnableAnimation", 5) // a near miss of the name
                               .Integer(Key, 0);
        EXPECT_EQ(Find(bytes), 0);
        EXPECT_EQ(Find(TXSettingsBytes(bigEndian, 1).Integer(Key, -2)), -2);
        EXPECT_EQ(Find(TXSettingsBytes(bigEndian, 1).Integer(Key, 1)), 1);
    }
}

TEST(XSettingsParser, NoAnswerWithoutTheIntegerSetting) {
    EXPECT_EQ(Find(TXSettingsBytes(false, 0)), std::nullopt);
    EXPECT_EQ(Find(TXSettingsBytes(false, 1).Integer("Net/DoubleClickTime", 400)), std::nullopt);
    // The name, but as a string or a colour.
    EXPECT_EQ(Find(TXSettingsBytes(false, 1).String(Key, "0")), std::nullopt);
    EXPECT_EQ(Find(TXSettingsBytes(false, 1).Color(Key)), std::nullopt);
    // Fewer settings counted than there are: the rest is not read.
    EXPECT_EQ(Find(TXSettingsBytes(false, 1).Integer("A", 1).Integer(Key, 0)), std::nullopt);
}

// A hostile or broken manager: every such property ends without an answer and within its
// bytes (the sanitizer pass runs these as well).
TEST(XSettingsParser, MalformedPropertiesGiveNoAnswer) {
    struct TCase {
        const char* What;
        TXSettingsBytes Bytes;
    };
    const TCase cases[] = {
        {"a byte order other than 0 or 1", TXSettingsBytes(false, 1).Integer(Key, 0).Replace(0, 2)},
        {"a name longer than the property",
         TXSettingsBytes(false, 1).Byte(0).Byte(0).Card16(0xFFFF).Text("Gtk/")},
        {"a string longer than the property",
         TXSettingsBytes(false, 2).Head(1, "S").Card32(0xFFFFFFFF).Text("x").Integer(Key, 0)},
        {"a string whose padding is past the end",
         TXSettingsBytes(false, 2).Head(1, "S").Card32(0xFFFFFFFD).Integer(Key, 0)},
        {"a count far beyond the settings", TXSettingsBytes(false, 0xFFFFFFFF).Integer("A", 1)},
        {"a setting of an unknown type before the key",
         TXSettingsBytes(false, 2).Head(9, "X").Card32(0).Integer(Key, 0)},
        {"a colour cut short", TXSettingsBytes(false, 1).Head(2, "C").Card16(1)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Find(c.Bytes), std::nullopt);
    }
}

TEST(XSettingsParser, EveryTruncationEndsWithinTheBytes) {
    const auto whole = TXSettingsBytes(false, 3)
                           .String("Net/ThemeName", "Adwaita")
                           .Color("Gtk/Colour")
                           .Integer(Key, 0)
                           .Bytes();
    for (size_t length = 0; length < whole.size(); ++length) {
        // A copy of exactly that length, so that a read past it is a sanitizer's fault.
        const std::vector<std::byte> cut(whole.begin(), whole.begin() + length);
        EXPECT_EQ(FindXSettingsInteger(cut, Key), std::nullopt) << length << " bytes";
    }
    EXPECT_EQ(FindXSettingsInteger(whole, Key), 0);
}

} // namespace
