// SPDX-License-Identifier: MIT
#pragma once
// Theme_msuxobjects: one section of a visual-style INI as an object: every key kept as a
// generic property, the keys it knows parsed into fields, and its drawing of a frame of a
// multi-state image strip as a nine-part grid (or a border-and-fill rectangle) with an optional
// centred glyph.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Classes.h"
#include "framework/Colors.h"
#include "graphics/Gz_bitmaplink.h"
#include "graphics/Gz_color.h"
#include "msstyles/Theme_msuxtypes.h"

class TCanvas;
class TmsuxIni;
class TmsuxImageBook;

// One key of a section, as text.
class TmsuxObjectProp {
public:
    int32_t GetAsInteger() const;  // 0 when Value is no number
    void SetAsInteger(int32_t N);
    float GetAsFloat() const;  // 0 when Value is no number
    void SetAsFloat(float X);
    void SetValue(std::string_view Text) { Value = Text; }

    std::string Value;  // trimmed; image keys hold the image's resource name
    std::string Name;   // lower case
};

// What an object needs of its theme: the bitmap of an image name put into the image list
// (empty when it cannot be loaded), so the object's links can bind to it, and the book that
// decodes the theme's bitmaps on first use.
class TmsuxImageSource {
public:
    // The list's bitmap of that name, put in the list on first use.
    virtual TgzBitmap* AddImage(const std::string& Name) = 0;
    virtual TmsuxImageBook& ImageBook() = 0;

protected:
    ~TmsuxImageSource() = default;
};

class TmsuxThemeObject : public TComponent {
    QX5_CLASS(TmsuxThemeObject, TComponent)
public:
    explicit TmsuxThemeObject(TComponent* AOwner = nullptr);
    // Reads Section of Ini at once (LoadFromIni). A malformed colour, point, "bordersize" or
    // "imagecount" raises EConvertError.
    TmsuxThemeObject(const TmsuxIni& Ini, TmsuxImageSource* Theme, TgzBitmapList* Images, std::string_view Section);
    ~TmsuxThemeObject() override;

    void LoadFromIni(const TmsuxIni& Ini, std::string_view Section);
    // Applies one key and keeps it as a property.
    void SetValue(std::string_view Name, std::string_view Value);
    std::string GetValue(std::string_view Name) const;
    TmsuxObjectProp* GetProp(std::string_view Name) const;
    TmsuxObjectProp* GetPropByIndex(int32_t I) const;
    int32_t PropCount() const { return static_cast<int32_t>(FProps.size()); }

    // Draws frame Index (from 1) into R; an empty ClipRect means no clipping, otherwise a
    // piece is drawn only when ClipRect lies inside it.
    void Draw(TCanvas& Canvas, const TRect& R, const TRect& ClipRect, int32_t Index);
    // Rebinds every link to the image list's bitmap of its name.
    void Loaded() override;

    void SetImage(const TgzBitmapLink& Link) { AssignLink(*Image, Link); }
    void SetImage1(const TgzBitmapLink& Link) { AssignLink(*Image1, Link); }
    void SetImage2(const TgzBitmapLink& Link) { AssignLink(*Image2, Link); }
    void SetImage3(const TgzBitmapLink& Link) { AssignLink(*Image3, Link); }
    void SetImage4(const TgzBitmapLink& Link) { AssignLink(*Image4, Link); }
    void SetImage5(const TgzBitmapLink& Link) { AssignLink(*Image5, Link); }
    void SetGlyphImage(const TgzBitmapLink& Link) { AssignLink(*GlyphImage, Link); }

    // Child objects, owned as components. Add takes Child (leaving it null) unless it is
    // empty, this object or one of its owners, which would own itself; Remove hands a child
    // back, null when it is not one of this object's.
    bool Add(std::unique_ptr<TmsuxThemeObject>& Child);
    std::unique_ptr<TmsuxThemeObject> Remove(TmsuxThemeObject* Child);
    // This object or the first of its descendants whose component name is Name (without
    // regard to case); null when there is none.
    TmsuxThemeObject* FindObjectByName(std::string_view Name);
    // The same from the topmost owner that is a section object.
    TmsuxThemeObject* GlobalFindObjectByName(std::string_view Name);

    // Whether the object is drawn see-through: its "transparent" key, or key-coloured or
    // alpha pixels in its images. Asking decodes the images the answer depends on.
    bool IsTransparent();
    TmsuxTransparentStyle GetTransparentStyle();
    // Decodes the images the object links to, gives the links bound to an image not decoded
    // yet its size, and settles the object's transparency: what a draw needs before it reads
    // their pixels, sizes or rectangles.
    void UseImages();

    // Hue and brightness shifts of the fill, border and text colours (clNone stays clNone).
    void ChangeHue(int Delta);
    void ChangeBrightness(int Delta);

    std::string SectionName;
    TColor FillColor = clNone;
    std::unique_ptr<TgzBitmapLink> Image, Image1, Image2, Image3;
    TRect SizingMargins{};
    TmsuxTileStyle SizingType = uxtlsStretchAll;
    TmsuxImageSource* Theme = nullptr;
    TgzBitmapList* Images = nullptr;
    TmsuxImageLayout ImageLayout = msilHorizontal;
    int32_t ImageCount = 1;
    TmsuxBgType BgType = msbtFill;
    TColor BorderColor = 0;
    int32_t BorderSize = 0;
    TRect ContentMargins{};
    TColor TextColor = 0;
    TColor TransparentColor = 0x00FF00FF;
    TmsuxImageSelectType ImageSelectType = msisNone;
    std::unique_ptr<TgzBitmapLink> GlyphImage;
    bool GlyphTransparent = false;
    TmsuxGlyphType GlyphType = msgtNone;
    TRect CaptionMargins{};
    TmsuxAlignment ContentAlignment = msaLeft;
    std::unique_ptr<TgzBitmapLink> Image5, Image4;
    TmsuxTextShadow TextShadowType = uxtsNone;
    TColor TextShadowColor = 0x00282828;
    TPoint TextShadowOffset{};
    TColor FillColorHint = 0;
    TgzBitmapLink* LastImage = nullptr;

private:
    // The owned link a key names, or null.
    TgzBitmapLink* ImageKeyLink(std::string_view Key) const;
    void BindImage(TgzBitmapLink& Link, const std::string& Name);
    // Marks the object transparent when Link's bitmap holds key-coloured pixels.
    void CheckImageTransparent(TgzBitmapLink& Link, bool MarkObject);
    // The link of DPI-chosen images: Image1, replaced by each later one narrower than Width.
    TgzBitmapLink* SelectBySize(int32_t Width) const;
    void DrawImage(TCanvas& Canvas, const TRect& R, const TRect& ClipRect, TgzBitmapLink& L);
    void DrawCentredFrame(TCanvas& Canvas, const TRect& R, TgzBitmapLink& L, int32_t Index);
    // The image redrawn at the desktop's scale (Gz_bitmap_scale.h), made on first use and again
    // whenever the image has changed since (its version); the image itself at scale 1.
    // Rectangles in it go through ScaleLength edge by edge, so neighbouring frames of a strip
    // still meet.
    TgzBitmap& AtScale(TgzBitmap& Image);
    struct TScaledImage {
        uint64_t Version = 0;  // of the image it was made from
        std::unique_ptr<TgzBitmap> Copy;
    };
    std::map<const TgzBitmap*, TScaledImage> FScaledImages;
    double FScaledAt = 1.0;

    // A step of the load that depends on an image's pixels, booked to be answered when the
    // object's transparency is first needed; the steps are replayed in order, as the load made
    // them, each time a new one is added.
    enum class TStepKind : uint8_t {
        TransparentKey,  // the "transparent" key: Value
        ImageKey,        // an image key: see-through when its bitmap is keyed or alpha already
        MainImage,       // "imagefile" after the keys: keyed, or alpha
        OtherImage,      // another image checked after the keys; marks the object when Value
    };
    struct TStep {
        TStepKind Kind;
        bool Value = false;
        TgzBitmap* Bitmap = nullptr;
        uint32_t Check = 0;  // in the book
    };
    TmsuxImageBook& Book();
    void AssignLink(TgzBitmapLink& To, const TgzBitmapLink& From);
    // The links bound to an image not decoded yet: their rectangle, the image's size, is set
    // by UseImages. Until then a link counts as assigned when it is one of these.
    bool Unsized(const TgzBitmapLink& Link) const;
    void SetUnsized(const TgzBitmapLink& Link, bool Value);
    void AddStep(TStepKind Kind, bool Value, TgzBitmap* Bitmap, const TgzColor* Key);
    void SettleTransparency();

    bool FTransparent = false;
    TmsuxTransparentStyle FTransparentStyle = uxtsFullOpaque;
    std::vector<TStep> FSteps;
    // At most the object's seven links, so kept without an allocation.
    std::array<const TgzBitmapLink*, 7> FUnsizedLinks{};
    size_t FUnsizedCount = 0;
    bool FSettled = true;
    // The book of an object made without a theme: its bitmaps are decoded already.
    std::unique_ptr<TmsuxImageBook> FOwnBook;
    TmsuxObjectProp* FindProp(std::string_view LowerName) const;

    std::vector<std::unique_ptr<TmsuxObjectProp>> FProps;
};

// The object exists and its section had at least one key.
bool uxAssigned(const TmsuxThemeObject* Object);
// Frame Index (from 1, lowered to Count) of a Count-frame strip of Bitmap laid out by Layout.
TRect msuxFrameRect(const TgzBitmap& Bitmap, TmsuxImageLayout Layout, int32_t Count, int32_t Index);
