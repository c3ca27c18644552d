#include "motion/XSettingsParser.h"

#include <cstring>

namespace ombrix::motion {

namespace {

// The property's layout: a byte order (0 least significant byte first, 1 most), three unused
// bytes, a serial and the number of settings, each 32 bits; then per setting a type (0
// integer, 1 string, 2 colour), an unused byte, the name's length (16 bits), the name padded
// to 4 bytes, the last change's serial (32 bits) and the value: an integer (32 bits), a
// string (its length in 32 bits, then its bytes padded to 4) or a colour (four 16-bit
// channels).
enum : uint8_t { IntegerSetting = 0, StringSetting = 1, ColorSetting = 2 };

class TPropertyCursor {
public:
    TPropertyCursor(std::span<const std::byte> bytes) : FBytes(bytes) {}

    void SetBigEndian(bool bigEndian) { FBigEndian = bigEndian; }
    size_t Left() const { return FBytes.size() - FOffset; }

    bool Skip(uint64_t count) {
        if (count > Left()) return false;
        FOffset += static_cast<size_t>(count);
        return true;
    }
    bool Byte(uint8_t& value) {
        if (Left() < 1) return false;
        value = static_cast<uint8_t>(FBytes[FOffset++]);
        return true;
    }
    bool Card16(uint16_t& value) {
        uint8_t b[2];
        if (!Bytes(b, 2)) return false;
        value = FBigEndian ? uint16_t(b[0] << 8 | b[1]) : uint16_t(b[1] << 8 | b[0]);
        return true;
    }
    bool Card32(uint32_t& value) {
        uint8_t b[4];
        if (!Bytes(b, 4)) return false;
        value = FBigEndian
                    ? uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]
                    : uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
        return true;
    }
    // The next count bytes, in place, if there are that many.
    bool View(uint64_t count, std::string_view& text) {
        if (count > Left()) return false;
        text = std::string_view(reinterpret_cast<const char*>(FBytes.data()) + FOffset,
                                static_cast<size_t>(count));
        FOffset += static_cast<size_t>(count);
        return true;
    }

private:
    bool Bytes(uint8_t* out, size_t count) {
        if (Left() < count) return false;
        std::memcpy(out, FBytes.data() + FOffset, count);
        FOffset += count;
        return true;
    }

    std::span<const std::byte> FBytes;
    size_t FOffset = 0;
    bool FBigEndian = false;
};

uint64_t Padding(uint64_t length) {
    return (4 - length % 4) % 4;
}

} // namespace

std::optional<int32_t> FindXSettingsInteger(std::span<const std::byte> property,
                                            std::string_view name) {
    TPropertyCursor cursor(property);
    uint8_t order = 0;
    uint32_t serial = 0, count = 0;
    if (!cursor.Byte(order) || order > 1) return std::nullopt;
    cursor.SetBigEndian(order == 1);
    if (!cursor.Skip(3) || !cursor.Card32(serial) || !cursor.Card32(count)) return std::nullopt;
    // Each setting takes at least 12 bytes, so a count beyond what the bytes can hold ends
    // with them.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t type = 0, unused = 0;
        uint16_t nameLength = 0;
        std::string_view settingName;
        uint32_t lastChange = 0;
        if (!cursor.Byte(type) || !cursor.Byte(unused) || !cursor.Card16(nameLength) ||
            !cursor.View(nameLength, settingName) || !cursor.Skip(Padding(nameLength)) ||
            !cursor.Card32(lastChange))
            return std::nullopt;
        switch (type) {
        case IntegerSetting: {
            uint32_t value = 0;
            if (!cursor.Card32(value)) return std::nullopt;
            if (settingName == name) return static_cast<int32_t>(value);
            break;
        }
        case StringSetting: {
            uint32_t length = 0;
            if (!cursor.Card32(length) || !cursor.Skip(uint64_t(length) + Padding(length)))
                return std::nullopt;
            if (settingName == name) return std::nullopt;
            break;
        }
        case ColorSetting:
            if (!cursor.Skip(8)) return std::nullopt;
            if (settingName == name) return std::nullopt;
            break;
        default:
            // A type of unknown size: nothing after it can be found.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace ombrix::motion
