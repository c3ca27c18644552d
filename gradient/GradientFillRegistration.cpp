#include "gradient/GradientFillRegistration.h"

#include "gradient/GradientFill.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/PropertyHelpers.h"

using ombrix::TGradientFill;

void RegisterGradientFill() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    vcl::TEnumNames directions;
    for (size_t i = 0; i < TGradientFill::FillDirectionNames.size(); ++i)
        directions.push_back(
            {TGradientFill::FillDirectionNames[i].data(), static_cast<int64_t>(i)});
    // In the class's table order; NumberOfColors is read as the byte it is stored in. Besides
    // these it publishes the control's Align, DragCursor, DragMode, Enabled, ParentShowHint,
    // PopupMenu, ShowHint, Visible, OnClick, OnDblClick, OnDragDrop, OnDragOver, OnEndDrag and
    // mouse events, and what every control has (Name, Tag, bounds, Cursor, Hint).
    vcl::Classes()
        .Register<TGradientFill>("TGradientFill", "TGraphicControl")
        .Hide(
            {"Color", "Font", "IsControl", "ParentColor", "ParentFont", "OnResize", "OnStartDrag"})
        .Add(vcl::BoolProperty<TGradientFill>("AutoSize", &TGradientFill::AutoSize,
                                              &TGradientFill::SetAutoSize,
                                              TGradientFill::DefaultAutoSize))
        .Add(vcl::ColorProperty<TGradientFill>("BeginColor", &TGradientFill::BeginColor,
                                               &TGradientFill::SetBeginColor,
                                               TGradientFill::DefaultBeginColor))
        .Add(vcl::ColorProperty<TGradientFill>("EndColor", &TGradientFill::EndColor,
                                               &TGradientFill::SetEndColor,
                                               TGradientFill::DefaultEndColor))
        .Add(vcl::EnumProperty<TGradientFill>("FillDirection", &TGradientFill::FillDirection,
                                              &TGradientFill::SetFillDirection, directions,
                                              TGradientFill::DefaultFillDirection))
        .Add(vcl::IntProperty<TGradientFill>("NumberOfColors", &TGradientFill::NumberOfColors,
                                             &TGradientFill::SetNumberOfColors,
                                             TGradientFill::DefaultNumberOfColors, 0, 255));
}
