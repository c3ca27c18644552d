#pragma once
// What a property entry sees of the description being read: the root it binds to, the line
// for messages, and the work left for the end (component references, tab orders).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TComponent;
class TWinControl;
struct TClassInfo;
struct TPublishedMethod;

class TReadContext {
public:
    TReadContext(TComponent& root, const TClassInfo& rootClass);

    TComponent& Root() const { return FRoot; }
    const TClassInfo& RootClass() const { return FRootClass; }

    // Where the reader is: the line, the class and the property, for messages.
    int Line() const { return FLine; }
    const std::string& ClassName() const { return FClassName; }
    const std::string& PropertyName() const { return FPropertyName; }
    void SetPlace(int line, const std::string& className, const std::string& propertyName);

    // Raises vcl::EReadError "Line N: what".
    [[noreturn]] void Fail(const std::string& what) const;
    // "property Align of TPanel", for messages.
    std::string PropertyText() const;

    // The root class's published method of that name, or nullptr.
    const TPublishedMethod* FindMethod(const std::string& name) const;

    // Work that needs the whole description, run after it has been read with the place it
    // was asked for restored (references to components that come later in the text).
    void AddFixup(std::function<void()> fixup);
    void RunFixups();

    // Tab orders are applied once all siblings exist, lowest first, so that each lands at the
    // stored position whatever the order of the text.
    void RequestTabOrder(TWinControl& control, int order);
    void ApplyTabOrders();

    // Forgets the pending work (after an error, before the components go).
    void Clear();

    // The form's design metrics, when the description stores them.
    std::optional<int> DesignPixelsPerInch;
    std::optional<int> DesignTextHeight;

private:
    struct TPlace {
        int Line = 0;
        std::string ClassName;
        std::string PropertyName;
    };
    struct TFixup {
        TPlace Place;
        std::function<void()> Apply;
    };
    struct TTabOrder {
        TPlace Place;
        TWinControl* Control = nullptr;
        int Order = 0;
    };
    TPlace Place() const { return TPlace{FLine, FClassName, FPropertyName}; }
    void Restore(const TPlace& place);

    TComponent& FRoot;
    const TClassInfo& FRootClass;
    int FLine = 0;
    std::string FClassName;
    std::string FPropertyName;
    std::vector<TFixup> FFixups;
    std::vector<TTabOrder> FTabOrders;
};

} // namespace vcl
