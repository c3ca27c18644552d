#pragma once
// TStrings: a list of text lines with a change notification, as memos and string-list
// properties hold them.

#include "vcl/core/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TStrings : public TObject {
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    // Raises "List index out of bounds (%d)" for an index outside 0..Count-1.
    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }
    void Put(int index, const std::string& line);
    // Appends a line and returns its index.
    int Add(const std::string& line);
    // Inserts before index; index Count appends.
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Clear();

    // The lines, each followed by "\r\n".
    std::string Text() const;
    // Replaces the lines by text split at "\r\n", "\n" and "\r"; a break at the very end adds
    // no empty line.
    void SetText(std::string_view text);
    void Assign(const TStrings& other);
    const std::vector<std::string>& Items() const { return FLines; }

    // Changes between BeginUpdate and the matching EndUpdate notify once, at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    // Fires after every change of the lines.
    TNotifyEvent OnChange;

private:
    void CheckIndex(int index, int limit) const;
    void Changed();

    std::vector<std::string> FLines;
    int FUpdateCount = 0;
    bool FPendingChange = false;
};

} // namespace vcl
