#pragma once
// Components in form descriptions: what a class registry publishes for a class, and forms that
// hold one component, read with the lines of properties a test gives.

#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/FormReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrix::testing {

// The names of the class's property table, in its order (the order the writer follows); none
// when the class is not registered.
inline std::vector<std::string> PublishedNames(const vcl::TClassRegistry& registry,
                                               const char* className) {
    std::vector<std::string> names;
    if (const vcl::TClassInfo* info = registry.Find(className))
        for (const vcl::TPropertyInfo* p : registry.PropertyTable(*info))
            names.push_back(p->Name);
    return names;
}

// A form of class FormClass holding one component, Name of class ClassName.
struct TOneComponentForm {
    std::string FormClass, Name, ClassName;

    // The description with the property lines, one a line: the first is line 3.
    std::string Text(const std::vector<std::string>& properties) const {
        std::string text =
            "object Form: " + FormClass + "\n  object " + Name + ": " + ClassName + "\n";
        for (const std::string& line : properties)
            text += "    " + line + "\n";
        return text + "  end\nend\n";
    }

    // Success when reading the description with the lines `first` and `unknown` into form fails
    // at line 4 on the property that `unknown` sets, as one the class does not have.
    ::testing::AssertionResult RefusesAsUnknown(vcl::TComponent& form, const std::string& first,
                                                const std::string& unknown) const {
        const std::string name = unknown.substr(0, unknown.find(' '));
        return ThrowsWithText<vcl::EReadError>(
            [&] {
                vcl::ReadComponentText(Text({first, unknown}), form);
            },
            "Line 4: unknown property '" + name + "' of " + ClassName);
    }
};

} // namespace ombrix::testing
