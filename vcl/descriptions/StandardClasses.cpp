/*
 * Builds the property tables that carry values between form descriptions and the standard
 * components. Each helper names a class and its parent, then chains entries made of a getter, a
 * setter and, where needed, a default, a range or a storing condition. RegisterStandardClasses
 * runs the helpers so that every parent is registered ahead of its descendants. A class repeats a
 * property name when its default or storing rule differs from the inherited entry. A few entries
 * replace Read or Write after they are built, to pass values to the TReadContext or to stay out of
 * written descriptions.
 */
#include "vcl/descriptions/StandardClasses.h"

#include "vcl/app/Timer.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/controls/Panel.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/controls/WinControl.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Picture.h"

namespace vcl {

// Shared by the panel and the label, whose defaults differ: taCenter for the one, taLeftJustify
// for the other.
const TEnumNames& AlignmentNames() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const TEnumNames names = {{"taLeftJustify", taLeftJustify},
                                     {"taRightJustify", taRightJustify},
                                     {"taCenter", taCenter}};
    return names;
}

// Serves both Cursor and DragCursor. The values run without a gap from 0 down to -21; crDefault is
// 0, the value at which Cursor is left out of the description.
const TEnumNames& CursorNames() {
    static const TEnumNames names = {
        {"crDefault", 0},     {"crNone", -1},      {"crArrow", -2},    {"crCross", -3},
        {"crIBeam", -4},      {"crSize", -5},      {"crSizeNESW", -6}, {"crSizeNS", -7},
        {"crSizeNWSE", -8},   {"crSizeWE", -9},    {"crUpArrow", -10}, {"crHourGlass", -11},
        {"crDrag", -12},      {"crNoDrop", -13},   {"crHSplit", -14},  {"crVSplit", -15},
        {"crMultiDrag", -16}, {"crSQLWait", -17},  {"crNo", -18},      {"crAppStart", -19},
        {"crHelp", -20},      {"crHandPoint", -21}};
    return names;
}

namespace {

const TEnumNames AlignNames = {{"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
                               {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};
const TEnumNames FontStyleNames = {{"fsBold", fsBold},
                                   {"fsItalic", fsItalic},
                                   {"fsUnderline", fsUnderline},
                                   {"fsStrikeOut", fsStrikeOut}};
// Forms and panels have separate border tables although bsNone and bsSingle are in both:
// bsSizeable and bsDialog are names for a form only. The memo uses the panel's table.
const TEnumNames FormBorderNames = {
    {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog}};
const TEnumNames PanelBorderNames = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};
const TEnumNames BevelNames = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}};
const TEnumNames PositionNames = {
    {"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poScreenCenter", poScreenCenter}};
// Plain numbers, because the DragMode entry keeps nothing: its getter returns 0 and its setter
// drops the value. The table only lets the two names be recognised.
const TEnumNames DragModeNames = {{"dmManual", 0}, {"dmAutomatic", 1}};
const TEnumNames ScrollBarKindNames = {{"sbHorizontal", sbHorizontal}, {"sbVertical", sbVertical}};
const TEnumNames BitBtnKindNames = {{"bkCustom", bkCustom}, {"bkOK", bkOK}};
const TEnumNames ModalResultNames = {{"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}};
const TEnumNames ScrollStyleNames = {{"ssNone", ssNone}, {"ssVertical", ssVertical}};

// The usual limit for bounded integers here. Font heights and sizes use it with both signs, so
// they run from -32767 to 32767 and -32768 falls outside.
constexpr int64_t MaxInt16 = 32767;

// Storing condition for the inherited font entries: a control that follows its parent's font
// writes none of them. The cast needs a TControl, so this may be attached only to entries of
// TControl and its descendants.
bool OwnFont(TComponent& c) {
    return !static_cast<TControl&>(c).ParentFont();
}

// Font.Color, Font.Height, Font.Name, Font.Style: all four written whenever the font is.
std::vector<TPropertyInfo> FontProperties(std::function<bool(TComponent&)> stored) {
    // Returns the control's own font by reference, so the setters below change it in place. The
    // entries outlive this call, which is why each of them captures this lambda by value and not
    // by reference.
    auto font = [](TControl& c) -> TFont& { return c.Font(); };
    std::vector<TPropertyInfo> list;
    list.push_back(ColorProperty<TControl>(
        "Font.Color", [font](TControl& c) { return font(c).Color(); },
        [font](TControl& c, TColor v) { font(c).SetColor(v); }));
    // The height may have either sign, hence the symmetric range. The nullopt is the missing
    // default: without one, the height is written whenever the storing condition allows it,
    // whatever its value.
    list.push_back(IntProperty<TControl>(
        "Font.Height", [font](TControl& c) { return font(c).Height(); },
        [font](TControl& c, int v) { font(c).SetHeight(v); }, std::nullopt, -MaxInt16, MaxInt16));
    list.push_back(StringProperty<TControl>(
        "Font.Name", [font](TControl& c) { return font(c).Name(); },
        [font](TControl& c, const std::string& v) { font(c).SetName(v); }, std::nullopt));
    // The set of styles travels as one integer and is cast back to TFontStyles for the setter.
    list.push_back(SetProperty<TControl>(
        "Font.Style", [font](TControl& c) { return font(c).Style(); },
        [font](TControl& c, int64_t v) { font(c).SetStyle(static_cast<TFontStyles>(v)); },
        FontStyleNames));
    // Must run before the entries below are added, since they are only read and need no condition.
    // When the caller passes nullptr, as the form does, Stored stays empty and the four entries
    // are written without any condition.
    for (auto& p : list)
        p.Stored = stored;
    // Read for descriptions of other origins: the size in points, the character set.
    list.push_back(IntProperty<TControl>(
                       "Font.Size", [font](TControl& c) { return font(c).Size(); },
                       [font](TControl& c, int v) { font(c).SetSize(v); }, std::nullopt, -MaxInt16,
                       MaxInt16)
                       .NotStored());
    list.push_back(
        IgnoredProperty("Font.Charset", {TFormValueKind::Ident, TFormValueKind::Integer}));
    list.push_back(IgnoredProperty("Font.Pitch", {TFormValueKind::Ident}));
    return list;
}

// The root of the hierarchy, marked by the empty parent name. Tag has a default of 0, so a
// description mentions it only when it holds something else. Name is accepted from a description
// but never written as a property.
void RegisterComponent(TClassRegistry& r) {
    r.Register<TComponent>("TComponent", "")
        .NoFactory()
        .Add(
            StringProperty<TComponent>("Name", &TComponent::Name, &TComponent::SetName).NotStored())
        .Add(IntProperty<TComponent>("Tag", &TComponent::Tag, &TComponent::SetTag, 0));
}

// Left, Top, Width and Height have no default and so are written even when they are 0. Colour
// depends on two entries: while ParentColor is True, neither Color nor ParentColor is written;
// once the control has its own colour, both are, ParentColor as False. The fonts work the same way
// through ParentFont and OwnFont. DragCursor and DragMode have setters that do nothing:
// descriptions containing them can be read, but the values are lost when the form is written
// again.
void RegisterControl(TClassRegistry& r) {
    r.Register<TControl>("TControl", "TComponent")
        .NoFactory()
        .Add(IntProperty<TControl>("Left", &TControl::Left, &TControl::SetLeft))
        .Add(IntProperty<TControl>("Top", &TControl::Top, &TControl::SetTop))
        .Add(IntProperty<TControl>("Width", &TControl::Width, &TControl::SetWidth))
        .Add(IntProperty<TControl>("Height", &TControl::Height, &TControl::SetHeight))
        .Add(EnumProperty<TControl>("Align", &TControl::Align, &TControl::SetAlign, AlignNames,
                                    alNone))
        .Add(
            ColorProperty<TControl>("Color", &TControl::Color, &TControl::SetColor)
                .StoredWhen([](TComponent& c) { return !static_cast<TControl&>(c).ParentColor(); }))
        .Add(NamedIntProperty<TControl>("Cursor", &TControl::Cursor, &TControl::SetCursor,
                                        CursorNames(), 0))
        .Add(
            NamedIntProperty<TControl>(
                "DragCursor", [](TControl&) { return 0; }, [](TControl&, int64_t) {}, CursorNames())
                .NotStored())
        .Add(EnumProperty<TControl>(
                 "DragMode", [](TControl&) { return 0; }, [](TControl&, int) {}, DragModeNames)
                 .NotStored())
        .Add(BoolProperty<TControl>("Enabled", &TControl::Enabled, &TControl::SetEnabled, true))
        .Add(FontProperties(OwnFont))
        .Add(StringProperty<TControl>("Hint", &TControl::Hint, &TControl::SetHint))
        .Add(BoolProperty<TControl>("IsControl", &TControl::IsControl, &TControl::SetIsControl,
                                    false))
        .Add(BoolProperty<TControl>("ParentColor", &TControl::ParentColor,
                                    &TControl::SetParentColor, true))
        .Add(BoolProperty<TControl>("ParentFont", &TControl::ParentFont, &TControl::SetParentFont,
                                    true))
        .Add(BoolProperty<TControl>("ParentShowHint", &TControl::ParentShowHint,
                                    &TControl::SetParentShowHint, true))
        .Add(IgnoredProperty("PopupMenu", {TFormValueKind::Ident}))
        .Add(BoolProperty<TControl>("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false))
        .Add(BoolProperty<TControl>("Visible", &TControl::Visible, &TControl::SetVisible, true))
        .Add(EventProperty<TControl>("OnClick", &TControl::OnClick))
        .Add(EventProperty<TControl>("OnDblClick", &TControl::OnDblClick))
        .Add(IgnoredEventProperty("OnDragDrop"))
        .Add(IgnoredEventProperty("OnDragOver"))
        .Add(IgnoredEventProperty("OnEndDrag"))
        .Add(IgnoredEventProperty("OnStartDrag"))
        .Add(EventProperty<TControl>("OnMouseDown", &TControl::OnMouseDown))
        .Add(EventProperty<TControl>("OnMouseMove", &TControl::OnMouseMove))
        .Add(EventProperty<TControl>("OnMouseUp", &TControl::OnMouseUp))
        .Add(EventProperty<TControl>("OnResize", &TControl::OnResize));
}

// The TabOrder entry takes its name, accepted kinds and Write from IntProperty. The setter passed
// there is empty because Read is replaced before the entry is registered. TabStop defaults to
// False here; the scroll bar, the button and the memo publish it again with True.
void RegisterWinControl(TClassRegistry& r) {
    TPropertyInfo tabOrder = IntProperty<TWinControl>(
        "TabOrder", [](TWinControl& w) { return w.TabOrder(); }, [](TWinControl&, int64_t) {},
        std::nullopt, -1, MaxInt16);
    // Applied once the siblings exist, lowest first (see TReadContext::RequestTabOrder).
    tabOrder.Read = [](TComponent& c, const TFormValue& v, TReadContext& context) {
        // -1 is within the accepted range but asks for nothing, so the control keeps the order it
        // already has.
        const int64_t order = properties::ReadInteger(v, context, -1, MaxInt16);
        // With TabOrder = 2 the control is only noted in the context here; its order changes when
        // ApplyTabOrders runs. Setting it at once would count against the siblings read so far,
        // and later ones could shift it.
        if (order >= 0)
            context.RequestTabOrder(static_cast<TWinControl&>(c), static_cast<int>(order));
    };
    // A tab order has meaning only among siblings. A form inherits this entry, and the condition
    // keeps TabOrder out of the description of a form that has no parent.
    tabOrder.Stored = [](TComponent& c) { return static_cast<TControl&>(c).Parent() != nullptr; };
    r.Register<TWinControl>("TWinControl", "TControl")
        .NoFactory()
        .Add(std::move(tabOrder))
        .Add(BoolProperty<TWinControl>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                       false));
}

// TGraphicControl adds no entries of its own. It gives the paint box, the image and the label
// everything TControl publishes, without the TabOrder and TabStop that come with TWinControl.
void RegisterGraphicControls(TClassRegistry& r) {
    r.Register<TGraphicControl>("TGraphicControl", "TControl").NoFactory();
    // The paint box has no resize event, no start and end of dragging, and IsControl is a
    // form's.
    r.Register<TPaintBox>("TPaintBox", "TGraphicControl")
        .Hide({"IsControl", "OnEndDrag", "OnResize", "OnStartDrag"})
        .Add(EventProperty<TPaintBox>("OnPaint", &TPaintBox::OnPaint));
    // On reading, ownership of the new graphic moves into the picture; on writing, the getter only
    // lends the pointer the picture holds. AutoSize defaults to False here, unlike the label's.
    r.Register<TImage>("TImage", "TGraphicControl")
        .Add(BoolProperty<TImage>("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false))
        .Add(BoolProperty<TImage>("Center", &TImage::Center, &TImage::SetCenter, false))
        .Add(GraphicDataProperty<TImage>(
            "Picture.Data", [](TImage& i) { return i.Picture().Graphic(); },
            [](TImage& i, std::unique_ptr<TGraphic> g) { i.Picture().SetGraphic(std::move(g)); },
            true))
        .Add(BoolProperty<TImage>("Stretch", &TImage::Stretch, &TImage::SetStretch, false));
}

// Three entries are built ahead of the chain because their handlers are changed before they are
// moved into it. The class is registered under the name TForm, although the C++ type is
// TCustomForm.
void RegisterForm(TClassRegistry& r) {
    TPropertyInfo ppi = IntProperty<TCustomForm>("PixelsPerInch", &TCustomForm::PixelsPerInch,
                                                 &TCustomForm::SetPixelsPerInch);
    // The value goes to two places: the form keeps it so that it can be written back, and the
    // context keeps it as a design metric. A description without this line leaves the context's
    // optional empty, which differs from any number it could hold.
    ppi.Read = [](TComponent& c, const TFormValue& v, TReadContext& context) {
        // The lower limit is 1, so a resolution of 0 is not accepted; TextHeight below does allow
        // 0.
        const int value = static_cast<int>(properties::ReadInteger(v, context, 1, MaxInt16));
        static_cast<TCustomForm&>(c).SetPixelsPerInch(value);
        context.DesignPixelsPerInch = value;
    };
    TPropertyInfo textHeight = IntProperty<TCustomForm>(
        "TextHeight", &TCustomForm::DesignTextHeight, &TCustomForm::SetDesignTextHeight);
    // Follows the same two paths as PixelsPerInch. TextHeight = 0 still sets the context's
    // optional, so a stored 0 can be told from a missing line.
    textHeight.Read = [](TComponent& c, const TFormValue& v, TReadContext& context) {
        const int value = static_cast<int>(properties::ReadInteger(v, context, 0, MaxInt16));
        static_cast<TCustomForm&>(c).SetDesignTextHeight(value);
        context.DesignTextHeight = value;
    };
    // The form's icon is handed to its window; it is not kept for writing.
    TPropertyInfo icon = GraphicDataProperty<TCustomForm>(
        "Icon.Data", [](TCustomForm&) { return static_cast<TGraphic*>(nullptr); },
        [](TCustomForm& f, std::unique_ptr<TGraphic> g) { f.SetIcon(g.get()); }, true);
    // Without Write the entry is only ever read; the getter above, which returns nullptr, is there
    // just to complete the call. The setter lends the graphic to SetIcon and still owns it, so it
    // is freed when the setter's call ends.
    icon.Write = nullptr;

    // Several inherited entries are published again because a form starts from other values.
    // Visible defaults to False, so a visible form has the line Visible = True, while for other
    // controls that is the unwritten case. Color loses its ParentColor condition and is written
    // whenever it differs from clBtnFace. Width and Height can still be read, but only ClientWidth
    // and ClientHeight are written, within 0 to 32767. ActiveControl names another component,
    // which may come later in the text than the form's own properties.
    r.Register<TCustomForm>("TForm", "TWinControl")
        // A form has no parent: its font is always its own, and always written.
        .Add(FontProperties(nullptr))
        .Add(BoolProperty<TControl>("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
                 .NotStored())
        .Add(ColorProperty<TControl>("Color", &TControl::Color, &TControl::SetColor, clBtnFace))
        .Add(BoolProperty<TControl>("ParentColor", &TControl::ParentColor,
                                    &TControl::SetParentColor, false))
        .Add(BoolProperty<TControl>("Visible", &TControl::Visible, &TControl::SetVisible, false))
        .Add(IntProperty<TCustomForm>("ClientWidth", &TControl::ClientWidth,
                                      &TCustomForm::SetClientWidth, std::nullopt, 0, MaxInt16))
        .Add(IntProperty<TCustomForm>("ClientHeight", &TControl::ClientHeight,
                                      &TCustomForm::SetClientHeight, std::nullopt, 0, MaxInt16))
        .Add(ComponentRefProperty<TCustomForm>("ActiveControl", &TCustomForm::ActiveControl,
                                               &TCustomForm::SetActiveControl))
        .Add(EnumProperty<TCustomForm>("BorderStyle", &TCustomForm::BorderStyle,
                                       &TCustomForm::SetBorderStyle, FormBorderNames, bsSizeable))
        .Add(StringProperty<TCustomForm>("Caption", &TControl::Caption, &TControl::SetCaption))
        // The client size is written instead of the outer size: it is what a later
        // BorderStyle keeps, whichever order the lines come in.
        .Add(IntProperty<TControl>("Width", &TControl::Width, &TControl::SetWidth).NotStored())
        .Add(IntProperty<TControl>("Height", &TControl::Height, &TControl::SetHeight).NotStored())
        .Add(std::move(icon))
        .Add(std::move(ppi))
        .Add(EnumProperty<TCustomForm>("Position", &TCustomForm::Position,
                                       &TCustomForm::SetPosition, PositionNames, poDesigned))
        .Add(std::move(textHeight))
        .Add(EventProperty<TCustomForm>("OnHide", &TCustomForm::OnHide))
        .Add(EventProperty<TCustomForm>("OnShow", &TCustomForm::OnShow));
}

// Color has no storing condition here, only the default clBtnFace. A panel with that colour and
// ParentColor False writes neither line; one that follows a parent of another colour writes both.
// BevelWidth must be at least 1, while BorderWidth may be 0, which is also its default.
void RegisterPanel(TClassRegistry& r) {
    r.Register<TPanel>("TPanel", "TWinControl")
        .Add(ColorProperty<TControl>("Color", &TControl::Color, &TControl::SetColor, clBtnFace))
        .Add(BoolProperty<TControl>("ParentColor", &TControl::ParentColor,
                                    &TControl::SetParentColor, false))
        .Add(EnumProperty<TPanel>("Alignment", &TPanel::Alignment, &TPanel::SetAlignment,
                                  AlignmentNames(), taCenter))
        .Add(EnumProperty<TPanel>("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner,
                                  BevelNames, bvNone))
        .Add(EnumProperty<TPanel>("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter,
                                  BevelNames, bvRaised))
        .Add(IntProperty<TPanel>("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1, 1,
                                 MaxInt16))
        .Add(EnumProperty<TPanel>("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle,
                                  PanelBorderNames, bsNone))
        .Add(IntProperty<TPanel>("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0, 0,
                                 MaxInt16))
        .Add(StringProperty<TPanel>("Caption", &TControl::Caption, &TControl::SetCaption));
}

// The parent is TComponent, so a timer has no position, size or other control entries, and Enabled
// has to be published here. Interval runs from 0 to 65535 and is left out at 1000. OnTimer is the
// one event here given a separate setter, so a handler read from a description goes through
// SetOnTimer.
void RegisterTimer(TClassRegistry& r) {
    r.Register<TTimer>("TTimer", "TComponent")
        .Add(BoolProperty<TTimer>("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true))
        .Add(IntProperty<TTimer>("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000, 0,
                                 65535))
        .Add(EventProperty<TTimer>("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer));
}

// TControl has the caption accessors but does not publish Caption; each class that shows one adds
// the entry itself, as the form, the panel and the button also do. FocusControl refers to another
// component by name, and that one may be described after the label.
void RegisterLabel(TClassRegistry& r) {
    r.Register<TLabel>("TLabel", "TGraphicControl")
        .Add(EnumProperty<TLabel>("Alignment", &TLabel::Alignment, &TLabel::SetAlignment,
                                  AlignmentNames(), taLeftJustify))
        .Add(BoolProperty<TLabel>("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true))
        .Add(StringProperty<TLabel>("Caption", &TControl::Caption, &TControl::SetCaption))
        .Add(ComponentRefProperty<TLabel>("FocusControl", &TLabel::FocusControl,
                                          &TLabel::SetFocusControl))
        .Add(BoolProperty<TLabel>("ShowAccelChar", &TLabel::ShowAccelChar,
                                  &TLabel::SetShowAccelChar, true))
        .Add(BoolProperty<TLabel>("Transparent", &TLabel::Transparent, &TLabel::SetTransparent,
                                  false))
        .Add(BoolProperty<TLabel>("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false));
}

// Suppose Max = 500 and Position = 300 are stored. With Position first, 300 would meet the default
// Max of 100; with Max first, it is within bounds when it is set. Keep this order when adding
// entries. None of the integers has limits of its own in the table.
void RegisterScrollBar(TClassRegistry& r) {
    // Max and Min come before Position, which they bound.
    r.Register<TScrollBar>("TScrollBar", "TWinControl")
        .Add(BoolProperty<TWinControl>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                       true))
        .Add(EnumProperty<TScrollBar>("Kind", &TScrollBar::Kind, &TScrollBar::SetKind,
                                      ScrollBarKindNames, sbHorizontal))
        .Add(IntProperty<TScrollBar>("LargeChange", &TScrollBar::LargeChange,
                                     &TScrollBar::SetLargeChange, 1))
        .Add(IntProperty<TScrollBar>("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100))
        .Add(IntProperty<TScrollBar>("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0))
        .Add(
            IntProperty<TScrollBar>("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0))
        .Add(IntProperty<TScrollBar>("SmallChange", &TScrollBar::SmallChange,
                                     &TScrollBar::SetSmallChange, 1))
        .Add(EventProperty<TScrollBar>("OnChange", &TScrollBar::OnChange));
}

// For Kind = bkOK the Kind line is written, since it differs from the default bkCustom, and the
// conditional entries are left out even if they were changed. For a custom button it is the
// reverse: Kind is omitted and the others are written where they differ from their defaults.
// NumGlyphs follows the same condition because it describes the glyph. Cancel, Margin and Spacing
// do not depend on the kind.
void RegisterBitBtn(TClassRegistry& r) {
    // A stock kind brings its own caption, glyph, default role and modal result: those are
    // written only for a custom button.
    auto custom = [](TComponent& c) { return static_cast<TBitBtn&>(c).Kind() == bkCustom; };
    r.Register<TBitBtn>("TBitBtn", "TWinControl")
        .Add(BoolProperty<TWinControl>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                       true))
        .Add(BoolProperty<TBitBtn>("Cancel", &TBitBtn::Cancel, &TBitBtn::SetCancel, false))
        .Add(StringProperty<TBitBtn>("Caption", &TControl::Caption, &TControl::SetCaption)
                 .StoredWhen(custom))
        .Add(BoolProperty<TBitBtn>("Default", &TBitBtn::Default, &TBitBtn::SetDefault, false)
                 .StoredWhen(custom))
        .Add(GraphicDataProperty<TBitBtn>(
                 "Glyph.Data", [](TBitBtn& b) { return &b.Glyph(); },
                 [](TBitBtn& b, std::unique_ptr<TGraphic> g) {
                     // The cast gives nullptr both for a missing graphic and for one that is not a
                     // bitmap, and either empties the glyph to 0 by 0. A bitmap is copied with
                     // Assign because the button owns its glyph object; the graphic that was read
                     // is freed afterwards.
                     if (auto* bitmap = dynamic_cast<TBitmap*>(g.get()))
                         b.Glyph().Assign(*bitmap);
                     else
                         b.Glyph().SetSize(0, 0);
                 })
                 .StoredWhen(custom))
        .Add(EnumProperty<TBitBtn>("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, BitBtnKindNames,
                                   bkCustom))
        .Add(
            IntProperty<TBitBtn>("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1, -1, MaxInt16))
        .Add(NamedIntProperty<TBitBtn>("ModalResult", &TBitBtn::ModalResult,
                                       &TBitBtn::SetModalResult, ModalResultNames, mrNone)
                 .StoredWhen(custom))
        .Add(IntProperty<TBitBtn>("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1, 1, 4)
                 .StoredWhen(custom))
        .Add(IntProperty<TBitBtn>("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4, -1,
                                  MaxInt16));
}

// Differs from the panel in its defaults: the colour is clWindow and the border bsSingle, though
// both use the same border names. Lines.Strings is given only the Lines accessor, with no setter,
// so reading works on the list the memo already has. The text is carried there, and no Caption is
// published.
void RegisterMemo(TClassRegistry& r) {
    r.Register<TMemo>("TMemo", "TWinControl")
        .Add(ColorProperty<TControl>("Color", &TControl::Color, &TControl::SetColor, clWindow))
        .Add(BoolProperty<TControl>("ParentColor", &TControl::ParentColor,
                                    &TControl::SetParentColor, false))
        .Add(BoolProperty<TWinControl>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop,
                                       true))
        .Add(EnumProperty<TMemo>("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle,
                                 PanelBorderNames, bsSingle))
        .Add(StringsProperty<TMemo>("Lines.Strings", &TMemo::Lines))
        .Add(BoolProperty<TMemo>("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false))
        .Add(EnumProperty<TMemo>("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars,
                                 ScrollStyleNames, ssNone))
        .Add(BoolProperty<TMemo>("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true))
        .Add(BoolProperty<TMemo>("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, false));
}

} // namespace

// Parents come first: TComponent, then TControl, then TWinControl and TGraphicControl, then the
// classes that name them. Add a new class after the one it names as its parent.
void RegisterStandardClasses(TClassRegistry& registry) {
    RegisterComponent(registry);
    RegisterControl(registry);
    RegisterWinControl(registry);
    RegisterGraphicControls(registry);
    RegisterForm(registry);
    RegisterPanel(registry);
    RegisterTimer(registry);
    RegisterLabel(registry);
    RegisterScrollBar(registry);
    RegisterBitBtn(registry);
    RegisterMemo(registry);
}

// Called for its effect alone: the registry that Classes() returns is dropped. This overload does
// not fill a registry itself, unlike the one above.
void RegisterStandardClasses() {
    Classes();
}

} // namespace vcl
