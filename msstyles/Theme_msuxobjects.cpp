// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msuxobjects.h"

#include <algorithm>
#include <charconv>

#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_color.h"
#include "msstyles/Theme_msux_image_book.h"
#include "msstyles/Theme_msuxini.h"

namespace Ux = Theme_msuxtypes;

// Text that StrToIntDef cannot read as an integer gives 0.
int32_t TmsuxObjectProp::GetAsInteger() const { return StrToIntDef(Value, 0); }

void TmsuxObjectProp::SetAsInteger(int32_t N) { Value = IntToStr(N); }

// The trimmed text must parse as a float in full, otherwise the result is 0. For example, "1.5"
// gives 1.5 and "1.5px" gives 0.
float TmsuxObjectProp::GetAsFloat() const
{
    const std::string text = Trim(Value);
    float x = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    return ec == std::errc() && end == text.data() + text.size() ? x : 0.0f;
}

void TmsuxObjectProp::SetAsFloat(float X)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, X);
    // If to_chars fails, Value becomes empty.
    Value.assign(buffer, ec == std::errc() ? end : buffer);
}

TClass TmsuxThemeObject::StaticClass()
{
    // The class info is built once, on the first call, and shared after that.
    static const TClassInfo Info = TClassBuilder<TmsuxThemeObject>().Build();
    return &Info;
}

// Each of the seven links gets its own TgzBitmapLink here. That is why later code such as
// UseImages dereferences them without a null check.
TmsuxThemeObject::TmsuxThemeObject(TComponent* AOwner)
    : TComponent(AOwner),
      Image(std::make_unique<TgzBitmapLink>()),
      Image1(std::make_unique<TgzBitmapLink>()),
      Image2(std::make_unique<TgzBitmapLink>()),
      Image3(std::make_unique<TgzBitmapLink>()),
      GlyphImage(std::make_unique<TgzBitmapLink>()),
      Image5(std::make_unique<TgzBitmapLink>()),
      Image4(std::make_unique<TgzBitmapLink>())
{
}

TmsuxThemeObject::TmsuxThemeObject(const TmsuxIni& Ini, TmsuxImageSource* ATheme, TgzBitmapList* AImages,
                                   std::string_view Section)
    : TmsuxThemeObject(nullptr)
{
    // Theme and Images must be set before LoadFromIni, because BindImage looks bitmaps up through
    // them.
    Theme = ATheme;
    Images = AImages;
    LoadFromIni(Ini, Section);
}

TmsuxThemeObject::~TmsuxThemeObject() = default;

// An object counts as present only when it is non-null and holds at least one property. A section
// absent from the INI sets no properties.
bool uxAssigned(const TmsuxThemeObject* Object) { return Object && Object->PropCount() > 0; }

// Expects a lower-case key. Image4 and Image5 have no key here, so they are never bound from the
// INI by SetValue.
TgzBitmapLink* TmsuxThemeObject::ImageKeyLink(std::string_view Key) const
{
    if (Key == "imagefile") return Image.get();
    if (Key == "imagefile1") return Image1.get();
    if (Key == "imagefile2") return Image2.get();
    if (Key == "imagefile3") return Image3.get();
    if (Key == "glyphimagefile") return GlyphImage.get();
    return nullptr;
}

void TmsuxThemeObject::BindImage(TgzBitmapLink& Link, const std::string& Name)
{
    // The theme's AddImage is tried first and the Images list by name second.
    TgzBitmap* bitmap = Theme ? Theme->AddImage(Name) : nullptr;
    Link.Name = Name;
    // Only this link changes, so only it is bound again (the others are bound already).
    if (!bitmap && Images) bitmap = Images->GetBitmapByName(Name);
    // The rectangle covers the whole bitmap, or is empty when no bitmap was found.
    Link.SetRect(bitmap ? TRect{0, 0, bitmap->Width(), bitmap->Height()} : TRect{});
    if (bitmap) Link.SetBitmap(bitmap);
    // A link whose bitmap the book still reports as pending is marked unsized. UseImages then
    // gives it its real rectangle once the bitmap is decoded.
    SetUnsized(Link, bitmap && Book().IsPending(*bitmap));
}

void TmsuxThemeObject::SetValue(std::string_view Name, std::string_view Value)
{
    // Keys are matched in lower case. A recognised key updates its typed field, and every key is
    // then also stored as a raw property.
    const std::string key = LowerCase(Name);
    std::string value(Value);
    if (key == "fillcolor") FillColor = Ux::StringToColor(value);
    else if (key == "bordercolor") BorderColor = Ux::StringToColor(value);
    else if (key == "textcolor") TextColor = Ux::StringToColor(value);
    else if (key == "transparentcolor") TransparentColor = Ux::StringToColor(value);
    else if (key == "textshadowcolor") TextShadowColor = Ux::StringToColor(value);
    else if (key == "fillcolorhint") FillColorHint = Ux::StringToColor(value);
    else if (key == "transparent") AddStep(TStepKind::TransparentKey, Ux::StringToBool(value), nullptr, nullptr);
    else if (key == "glyphtransparent") GlyphTransparent = Ux::StringToBool(value);
    else if (key == "bordersize") BorderSize = StrToInt(value);
    else if (key == "imagecount") ImageCount = StrToInt(value);
    else if (key == "sizingmargins") SizingMargins = Ux::StringToMargin(value);
    else if (key == "contentmargins") ContentMargins = Ux::StringToMargin(value);
    else if (key == "captionmargins") CaptionMargins = Ux::StringToMargin(value);
    else if (key == "sizingtype") SizingType = Ux::StringToTileStyle(value);
    else if (key == "imagelayout") ImageLayout = Ux::StringToImageLayout(value);
    else if (key == "bgtype") BgType = Ux::StringToBgType(value);
    else if (key == "imageselecttype") ImageSelectType = Ux::StringToImageSelectType(value);
    else if (key == "glyphtype") GlyphType = Ux::StringToGlyphType(value);
    else if (key == "contentalignment") ContentAlignment = Ux::StringToAligment(value);
    else if (key == "textshadowtype") TextShadowType = Ux::StringToTextShadow(value);
    else if (key == "textshadowoffset") TextShadowOffset = Ux::StringToPoint(value);
    else if (TgzBitmapLink* link = ImageKeyLink(key)) {
        // The converted image name, not the raw INI text, is what gets bound and stored as the
        // property's value.
        value = Ux::StringToImage(value);
        BindImage(*link, value);
        // Non-glyph image keys switch the background to image and queue an ImageKey check on the
        // bound bitmap. The glyph image leaves BgType alone.
        if (link != GlyphImage.get()) {
            BgType = msbtImage;
            if (TgzBitmap* b = link->Bitmap()) AddStep(TStepKind::ImageKey, false, b, nullptr);
        }
    }
    // A key seen before is overwritten in place, so properties keep the order in which their keys
    // first arrived.
    if (TmsuxObjectProp* known = FindProp(key)) {
        known->Value = std::move(value);
        return;
    }
    auto prop = std::make_unique<TmsuxObjectProp>();
    prop->Name = key;
    prop->Value = std::move(value);
    FProps.push_back(std::move(prop));
}

std::string TmsuxThemeObject::GetValue(std::string_view Name) const
{
    // An absent property and an empty value both give an empty string.
    const TmsuxObjectProp* prop = GetProp(Name);
    return prop ? prop->Value : std::string();
}

TmsuxObjectProp* TmsuxThemeObject::GetProp(std::string_view Name) const { return FindProp(LowerCase(Name)); }

// Compares exactly, so callers must pass a lower-case name. GetProp does the lower-casing for
// them.
TmsuxObjectProp* TmsuxThemeObject::FindProp(std::string_view LowerName) const
{
    // A section holds a few dozen keys at most: a scan costs less than keeping an index.
    for (const auto& prop : FProps)
        if (prop->Name == LowerName) return prop.get();
    return nullptr;
}

TmsuxObjectProp* TmsuxThemeObject::GetPropByIndex(int32_t I) const
{
    // Indices outside 0..PropCount()-1 give null.
    return I >= 0 && I < PropCount() ? FProps[static_cast<size_t>(I)].get() : nullptr;
}

void TmsuxThemeObject::CheckImageTransparent(TgzBitmapLink& Link, bool MarkObject)
{
    TgzBitmap* b = Link.Bitmap();
    // Only links that are assigned or still waiting for their size, and that have a bitmap, are
    // checked.
    if (!(Link.GetAssigned() || Unsized(Link)) || !b) return;
    const TgzColor key = gzColor(TransparentColor, 255);
    // Keys the bitmap on TransparentColor at full alpha. MarkObject is kept as the step's value,
    // which decides whether SettleTransparency may mark the object.
    AddStep(TStepKind::OtherImage, MarkObject, b, &key);
}

// Uses the theme's shared book when there is a theme. Otherwise a private book is created on first
// use and kept for the object's lifetime.
TmsuxImageBook& TmsuxThemeObject::Book()
{
    if (Theme) return Theme->ImageBook();
    if (!FOwnBook) FOwnBook = std::make_unique<TmsuxImageBook>();
    return *FOwnBook;
}

void TmsuxThemeObject::AddStep(TStepKind Kind, bool Value, TgzBitmap* Bitmap, const TgzColor* Key)
{
    TStep step{Kind, Value, Bitmap, 0};
    // Only steps with a bitmap are booked. The returned handle is what SettleTransparency later
    // asks the book about.
    if (Bitmap) step.Check = Book().Book(*Bitmap, Key);
    if (FSteps.empty()) FSteps.reserve(8);  // a section's image keys and checks, in one allocation
    FSteps.push_back(step);
    // Clearing this makes the next transparency query replay all steps.
    FSettled = false;
}

// Replays the steps in the order they were added. A TransparentKey step sets the flag outright and
// so overrides earlier marks, but leaves the style alone. LoadFromIni queues the MainImage and
// OtherImage steps after all keys, so their marks come last.
void TmsuxThemeObject::SettleTransparency()
{
    if (FSettled) return;
    bool transparent = false;
    TmsuxTransparentStyle style = uxtsFullOpaque;
    const auto mark = [&] {
        transparent = true;
        style = uxtsFullTransparent;
    };
    for (const TStep& step : FSteps) {
        if (step.Kind == TStepKind::TransparentKey) {
            transparent = step.Value;
            continue;
        }
        const TmsuxImageBook::TCheck c = Book().Answer(*step.Bitmap, step.Check);
        switch (step.Kind) {
        case TStepKind::ImageKey:
            // An image key marks the object when the book reports alpha blending or transparency
            // before keying.
            if (c.AlphaBlend || c.TransparentBefore) mark();
            break;
        case TStepKind::MainImage:
            // A main image marks the object only when keying made it transparent. Alpha blending
            // on its own changes only the style.
            if (c.TransparentAfter) mark();
            if (c.AlphaBlend) style = uxtsFullTransparent;
            break;
        case TStepKind::OtherImage:
            // Marks only when the step allows marking and the bitmap became transparent through
            // keying alone. With GlyphTransparent set, LoadFromIni queues these steps without
            // marking, so they never mark.
            if (step.Value && !c.TransparentBefore && c.TransparentAfter) mark();
            break;
        case TStepKind::TransparentKey: break;
        }
    }
    FTransparent = transparent;
    FTransparentStyle = style;
    FSettled = true;
}

bool TmsuxThemeObject::IsTransparent()
{
    // Settled lazily, on the first query after any step was added.
    SettleTransparency();
    return FTransparent;
}

TmsuxTransparentStyle TmsuxThemeObject::GetTransparentStyle()
{
    SettleTransparency();
    return FTransparentStyle;
}

void TmsuxThemeObject::UseImages()
{
    // Decoding comes first so that the widths and heights read below are those of decoded bitmaps.
    for (TgzBitmapLink* link :
         {Image.get(), Image1.get(), Image2.get(), Image3.get(), Image4.get(), Image5.get(), GlyphImage.get()})
        if (TgzBitmap* b = link->Bitmap()) Book().Decode(*b);
    // Each pending link was recorded only with a bitmap, so its bitmap can be read here. The link
    // is sized to the whole bitmap.
    for (size_t i = 0; i < FUnsizedCount; ++i) {
        auto* link = const_cast<TgzBitmapLink*>(FUnsizedLinks[i]);
        link->SetRect(TRect{0, 0, link->Bitmap()->Width(), link->Bitmap()->Height()});
    }
    FUnsizedCount = 0;
    SettleTransparency();
}

void TmsuxThemeObject::AssignLink(TgzBitmapLink& To, const TgzBitmapLink& From)
{
    To.Assign(&From);
    // The copied link takes its rectangle from From, so it no longer waits for a size.
    SetUnsized(To, false);
}

bool TmsuxThemeObject::Unsized(const TgzBitmapLink& Link) const
{
    // A linear search over only the first FUnsizedCount slots.
    return std::find(FUnsizedLinks.begin(), FUnsizedLinks.begin() + static_cast<std::ptrdiff_t>(FUnsizedCount),
                     &Link) != FUnsizedLinks.begin() + static_cast<std::ptrdiff_t>(FUnsizedCount);
}

void TmsuxThemeObject::SetUnsized(const TgzBitmapLink& Link, bool Value)
{
    const auto end = FUnsizedLinks.begin() + static_cast<std::ptrdiff_t>(FUnsizedCount);
    // Removes any earlier entry for Link, then appends it when Value is set and a slot is free.
    // When every slot is taken, the link is not recorded.
    FUnsizedCount = static_cast<size_t>(std::remove(FUnsizedLinks.begin(), end, &Link) - FUnsizedLinks.begin());
    if (Value && FUnsizedCount < FUnsizedLinks.size()) FUnsizedLinks[FUnsizedCount++] = &Link;
}

void TmsuxThemeObject::LoadFromIni(const TmsuxIni& Ini, std::string_view Section)
{
    // The section name is kept even when the INI has no such section. In that case no keys are
    // set.
    SectionName = Section;
    if (const TmsuxIniSection* s = Ini.Section(Section)) {
        // A key given twice keeps its first value, as reading the section by key name gives.
        for (size_t i = 0; i < s->Keys.size(); ++i) {
            const std::string_view key = s->Keys[i].first;
            bool seen = false;
            // For example, "FillColor=1" followed by "fillcolor=2" keeps 1, because SameText finds
            // the earlier key.
            for (size_t j = 0; j < i && !seen; ++j) seen = SameText(s->Keys[j].first, key);
            if (!seen) SetValue(key, s->Keys[i].second);
        }
    }

    // The main image is checked against TransparentColor only after all keys are applied, so the
    // colour read is the section's own.
    if ((Image->GetAssigned() || Unsized(*Image)) && Image->Bitmap()) {
        const TgzColor key = gzColor(TransparentColor, 255);
        AddStep(TStepKind::MainImage, false, Image->Bitmap(), &key);
    }
    // With GlyphTransparent set, the glyph link is checked too, but no check may mark the object.
    // Without it, the glyph is left out and the other images may mark the object.
    if (GlyphTransparent) {
        for (TgzBitmapLink* link :
             {GlyphImage.get(), Image1.get(), Image2.get(), Image3.get(), Image4.get(), Image5.get()})
            CheckImageTransparent(*link, false);
    } else {
        for (TgzBitmapLink* link : {Image1.get(), Image2.get(), Image3.get(), Image4.get(), Image5.get()})
            CheckImageTransparent(*link, true);
    }
}

void TmsuxThemeObject::Loaded()
{
    TComponent::Loaded();
    // Without an image list, nothing is rebound.
    if (!Images) return;
    UseImages();  // the links' rectangles are rebound as they stand
    for (std::unique_ptr<TgzBitmapLink>* slot : {&Image, &Image1, &Image2, &Image3, &Image4, &Image5, &GlyphImage}) {
        // Each link is replaced by a fresh one from Images with the same name and rectangle, when
        // the list has one.
        std::unique_ptr<TgzBitmapLink> fresh = Images->GetBitmapLink((*slot)->Name, (*slot)->Rect());
        if (!fresh) continue;
        // The old link leaves the unsized list before it is destroyed, so no pointer to it stays
        // there.
        SetUnsized(**slot, false);
        // LastImage is pointed at the fresh link so that it does not refer to the destroyed one.
        if (LastImage == slot->get()) LastImage = fresh.get();
        *slot = std::move(fresh);
    }
}

bool TmsuxThemeObject::Add(std::unique_ptr<TmsuxThemeObject>& Child)
{
    if (!Child) return false;
    // Refuses this object or any of its owners as a child. Accepting one would make the ownership
    // chain loop.
    for (const TComponent* c = this; c; c = c->Owner())
        if (c == Child.get()) return false;
    // On success, ownership passes to the component tree and Child is left empty.
    InsertComponent(Child.release());
    return true;
}

std::unique_ptr<TmsuxThemeObject> TmsuxThemeObject::Remove(TmsuxThemeObject* Child)
{
    // Only direct children can be removed. The caller then owns the returned object.
    if (!Child || Child->Owner() != this) return nullptr;
    std::unique_ptr<TComponent> removed = RemoveComponent(Child);
    return std::unique_ptr<TmsuxThemeObject>(static_cast<TmsuxThemeObject*>(removed.release()));
}

TmsuxThemeObject* TmsuxThemeObject::FindObjectByName(std::string_view AName)
{
    // Searches depth first, this object before its children, ignoring case, and returns the first
    // match.
    if (SameText(Name(), AName)) return this;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* child = dynamic_cast<TmsuxThemeObject*>(Components(i)))
            if (TmsuxThemeObject* found = child->FindObjectByName(AName)) return found;
    return nullptr;
}

TmsuxThemeObject* TmsuxThemeObject::GlobalFindObjectByName(std::string_view AName)
{
    TmsuxThemeObject* top = this;
    while (auto* owner = dynamic_cast<TmsuxThemeObject*>(top->Owner())) top = owner;
    return top->FindObjectByName(AName);
}

namespace {

// Colour shifts keep "no colour" as it is.
TColor Shifted(TColor C, TgzColor (*Shift)(TgzColor, int), int Delta)
{
    // Other colours are shifted at full alpha and converted back.
    if (C == clNone) return C;
    return gzColorToColor(Shift(gzColor(C, 255), Delta));
}

}  // namespace

// Only the fill, border and text colours are shifted. The other colour fields keep their values.
void TmsuxThemeObject::ChangeHue(int Delta)
{
    FillColor = Shifted(FillColor, ::ChangeHue, Delta);
    BorderColor = Shifted(BorderColor, ::ChangeHue, Delta);
    TextColor = Shifted(TextColor, ::ChangeHue, Delta);
}

void TmsuxThemeObject::ChangeBrightness(int Delta)
{
    FillColor = Shifted(FillColor, ::ChangeBrightness, Delta);
    BorderColor = Shifted(BorderColor, ::ChangeBrightness, Delta);
    TextColor = Shifted(TextColor, ::ChangeBrightness, Delta);
}

TRect msuxFrameRect(const TgzBitmap& Bitmap, TmsuxImageLayout Layout, int32_t Count, int32_t Index)
{
    // Index is 1-based. A count or index of zero or less gives an empty rectangle, and an index
    // past Count is clamped to the last frame.
    if (Count <= 0 || Index <= 0) return {};
    if (Index > Count) Index = Count;
    if (Layout == msilHorizontal) {
        // For example, a 102-pixel-wide strip of 4 frames gives w = 25, and frame 2 is
        // {25,0,50,h}. The 2 pixels left over by integer division are never used.
        const int32_t w = Bitmap.Width() / Count;
        return {(Index - 1) * w, 0, Index * w, Bitmap.Height()};
    }
    const int32_t h = Bitmap.Height() / Count;
    return {0, (Index - 1) * h, Bitmap.Width(), Index * h};
}
