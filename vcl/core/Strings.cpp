/*
 * Edits a list of lines and reports the changes through one gate, Changed. Put, Clear, SetText and
 * Assign stay silent when the content would remain the same, while adding, inserting and deleting
 * always report. Inside an update the gate only notes that something changed, and the outermost
 * EndUpdate passes on a single notification.
 */
#include "vcl/core/Strings.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"

namespace vcl {

void TStrings::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw Exception(FormatMessage("List index out of bounds (%d)", IntToStr(index)));
}

const std::string& TStrings::Strings(int index) const {
    CheckIndex(index, Count());
    return FLines[index];
}

void TStrings::Put(int index, const std::string& line) {
    CheckIndex(index, Count());
    if (FLines[index] == line) return;
    FLines[index] = line;
    Changed();
}

int TStrings::Add(const std::string& line) {
    FLines.push_back(line);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& line) {
    // The limit is one higher than elsewhere so that index Count is valid and appends.
    CheckIndex(index, Count() + 1);
    FLines.insert(FLines.begin() + index, line);
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index, Count());
    FLines.erase(FLines.begin() + index);
    Changed();
}

void TStrings::Clear() {
    if (FLines.empty()) return;
    FLines.clear();
    Changed();
}

std::string TStrings::Text() const {
    size_t size = 0;
    for (const std::string& line : FLines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : FLines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// "a\r\nb\n" gives "a" and "b": the pair counts as one break, and after the last break start
// equals the size. "a\n\nb" keeps its empty middle line.
void TStrings::SetText(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    if (lines == FLines) return;
    FLines = std::move(lines);
    Changed();
}

void TStrings::Assign(const TStrings& other) {
    if (&other == this || other.FLines == FLines) return;
    FLines = other.FLines;
    Changed();
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, and an inner one of a nested pair
    // only lowers the count.
    if (FUpdateCount == 0 || --FUpdateCount > 0) return;
    if (FPendingChange) {
        FPendingChange = false;
        Changed();
    }
}

void TStrings::Changed() {
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    if (OnChange) OnChange(this);
}

} // namespace vcl
