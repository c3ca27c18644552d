#pragma once
// ombrix-record layout: shows the main window at each of the given sizes in turn and prints
// the main form's description after each.

#include "demo/recorder/RecordMode.h"

#include <utility>
#include <vector>

class TLayoutMode : public TRecordMode {
public:
    TLayoutMode();
    int Run(std::ostream& out, std::ostream& err) override;

protected:
    bool Check(std::string& error) const override;

private:
    std::vector<std::pair<int, int>> FSizes;
};
