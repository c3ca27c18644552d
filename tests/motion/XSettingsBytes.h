/*
 * Appends the fields of an XSettings property one after another through chained calls, so that a
 * test reads like the layout it builds. The byte order is fixed at construction and governs every
 * multi-byte number, while whole settings are put together from the smaller calls. Nothing checks
 * the parts against each other: the count in the header is whatever the caller passed, which is
 * how malformed properties are made.
 */
#pragma once
// Builds the bytes of an XSettings manager's property, well formed or not, for tests.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ombrix::testing {

class TXSettingsBytes {
public:
    explicit TXSettingsBytes(bool bigEndian = false, uint32_t count = 0) : FBigEndian(bigEndian) {
        Byte(bigEndian ? 1 : 0).Byte(0).Byte(0).Byte(0).Card32(7).Card32(count);
    }
    TXSettingsBytes& Byte(uint8_t value) {
        FBytes.push_back(std::byte{value});
        return *this;
    }
    TXSettingsBytes& Card16(uint16_t value) {
        return FBigEndian ? Byte(value >> 8).Byte(value & 0xFF)
                          : Byte(value & 0xFF).Byte(value >> 8);
    }
    TXSettingsBytes& Card32(uint32_t value) {
        // Card32(7) gives 00 00 00 07 with bigEndian and 07 00 00 00 without.
        return FBigEndian ? Card16(value >> 16).Card16(value & 0xFFFF)
                          : Card16(value & 0xFFFF).Card16(value >> 16);
    }
    TXSettingsBytes& Text(const std::string& text) {
        for (char c : text)
            Byte(static_cast<uint8_t>(c));
        // Pads the whole buffer, not the text, to a multiple of 4, which comes to the same while
        // texts start on such a boundary: "S" gets three zero bytes, a name of 20 characters none.
        while (FBytes.size() % 4)
            Byte(0);
        return *this;
    }
    // A setting's head: its type, name and last change's serial.
    TXSettingsBytes& Head(uint8_t type, const std::string& name) {
        return Byte(type).Byte(0).Card16(static_cast<uint16_t>(name.size())).Text(name).Card32(1);
    }
    TXSettingsBytes& Integer(const std::string& name, int32_t value) {
        return Head(0, name).Card32(static_cast<uint32_t>(value));
    }
    TXSettingsBytes& String(const std::string& name, const std::string& value) {
        return Head(1, name).Card32(static_cast<uint32_t>(value.size())).Text(value);
    }
    TXSettingsBytes& Color(const std::string& name) {
        return Head(2, name).Card16(1).Card16(2).Card16(3).Card16(4);
    }
    TXSettingsBytes& Replace(size_t index, uint8_t value) {
        FBytes.at(index) = std::byte{value};
        return *this;
    }
    const std::vector<std::byte>& Bytes() const { return FBytes; }

private:
    bool FBigEndian;
    std::vector<std::byte> FBytes;
};

} // namespace ombrix::testing
