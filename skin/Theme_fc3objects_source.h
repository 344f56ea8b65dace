// SPDX-License-Identifier: MIT
#pragma once
// The skin source: a skin-file theme's named bitmaps, its top-level skin-object trees and its
// colour, system-colour and font tables, read and written through one of four skin filters
// (a five-byte sign, optional compression, the base or the max payload).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Classes.h"
#include "graphics/Gz_bitmaplink.h"
#include "skin/Theme_fc3objects.h"
#include "theme/Gz_theme_tables.h"

class TFcSkinSource;

// Four characters and a zero byte.
using TGzFilterSign = std::array<char, 5>;

class TFcSkinFilter : public TPersistent {
    QX5_CLASS(TFcSkinFilter, TPersistent)
public:
    TFcSkinFilter();
    // The payload of this filter's layout (no sign, no compression).
    virtual void ReadSkinSource(TStream& Stream);
    virtual void WriteSkinSource(TStream& Stream);
    virtual std::string GetFileExtension() const { return {}; }
    virtual std::string GetFilterName() const { return {}; }
    // The whole container: sign, then the payload (compressed by the compressing filters).
    virtual void ReadSkin(TStream& Stream);
    virtual void WriteSkin(TStream& Stream);
    void SetSkinSource(TFcSkinSource* Value) { FSource = Value; }
    const TGzFilterSign& Sign() const { return FSign; }

protected:
    // Reads five bytes and, unless they are this filter's sign, puts the stream back.
    void SkipOwnSign(TStream& Stream) const;
    TGzFilterSign FSign{'0', '0', '0', '0', '\0'};
    TFcSkinSource* FSource = nullptr;
};

class TFcSkinFilterUncompressed : public TFcSkinFilter {
    QX5_CLASS(TFcSkinFilterUncompressed, TFcSkinFilter)
public:
    TFcSkinFilterUncompressed();
    std::string GetFileExtension() const override { return "uskn"; }
    std::string GetFilterName() const override { return "Uncompressed Skin"; }
};

class TFcSkinFilterCompressed : public TFcSkinFilter {
    QX5_CLASS(TFcSkinFilterCompressed, TFcSkinFilter)
public:
    TFcSkinFilterCompressed();
    std::string GetFileExtension() const override { return "cskn"; }
    std::string GetFilterName() const override { return "Compressed Skin"; }
    void ReadSkin(TStream& Stream) override;
    void WriteSkin(TStream& Stream) override;

protected:
    // zlib level: 1 (fastest) here, the default level in the heirs.
    virtual int CompressionLevel() const { return 1; }
};

class TFcSkinFilterUltraCompressed : public TFcSkinFilterCompressed {
    QX5_CLASS(TFcSkinFilterUltraCompressed, TFcSkinFilterCompressed)
public:
    TFcSkinFilterUltraCompressed();
    std::string GetFileExtension() const override { return "xskn"; }
    std::string GetFilterName() const override { return "Ultra Compressed Skin"; }

protected:
    int CompressionLevel() const override { return 6; }
};

class TFcSkinFilterMaxCompression : public TFcSkinFilterUltraCompressed {
    QX5_CLASS(TFcSkinFilterMaxCompression, TFcSkinFilterUltraCompressed)
public:
    TFcSkinFilterMaxCompression();
    std::string GetFileExtension() const override { return "mskn"; }
    std::string GetFilterName() const override { return "Maximum Compressed"; }
    void ReadSkinSource(TStream& Stream) override;
    void WriteSkinSource(TStream& Stream) override;
};

// ---- filter registry

// The four filters, in their fixed order; repeated calls do nothing.
void RegisterSkinFilters();
void RegisterSkinFilter(TClass Class);
void UnregisterSkinFilter(TClass Class);
const std::vector<TClass>& SkinFilters();
// The filter whose sign the stream starts with, or null; the stream is back where it was.
TClass GetThemeFilterBySign(TStream& Stream);
// The filter whose extension matches the file name's, ignoring case, or null.
TClass GetThemeFilterByFileName(std::string_view FileName);
// "Uncompressed Skin (*.uskn)|*.uskn|..." over the registered filters.
std::string GetDialogFilter3();
// The filter for streams without a known sign and for saving.
extern TClass DefaultFilter;
// The magic after the sign of a compressed container.
constexpr std::string_view OvZSign = "OVLZ";

// ---- the source

class TFcSkinSource : public TComponent {
    QX5_CLASS(TFcSkinSource, TComponent)
public:
    explicit TFcSkinSource(TComponent* AOwner = nullptr);
    ~TFcSkinSource() override;

    std::string SkinName = "Glazier Theme";
    std::string SkinVersion = "6.0";
    std::string Author = "Orvane";
    std::string AuthorEMail = "skins@orvane.example";
    std::string AuthorURL = "http://www.orvane.example";

    TgzBitmapList& Bitmaps() { return FBitmaps; }
    const TgzBitmapList& Bitmaps() const { return FBitmaps; }
    TgzThemeColors& Colors() { return *FColors; }
    TgzThemeSysColors& SysColors() { return *FSysColors; }
    TgzThemeFonts& Fonts() { return *FFonts; }
    const TgzThemeColors& Colors() const { return *FColors; }
    const TgzThemeSysColors& SysColors() const { return *FSysColors; }
    const TgzThemeFonts& Fonts() const { return *FFonts; }

    // Frees the bitmaps and the objects.
    void Clear();
    // Reads with the filter the stream's sign names, else DefaultFilter. A damaged stream leaves
    // the source empty and answers false.
    bool LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream);
    // The filter is chosen by the extension; a missing file or an unknown extension changes
    // nothing and answers false.
    bool LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);
    void Assign(const TPersistent* Source) override;
    // As Assign, but the bitmaps are held jointly with Source instead of copied; the colour
    // shifts below make this source's own copies before they change a pixel.
    void AssignSharingBitmaps(const TFcSkinSource& Source);

    void Add(std::unique_ptr<TFcSkinObject> Object);
    std::unique_ptr<TFcSkinObject> Remove(TFcSkinObject* Object);
    int GetCount() const { return static_cast<int>(FObjects.size()); }
    TFcSkinObject* GetObject(int Index) const;  // null out of range
    // A top-level object by name, ignoring case; "A\B" finds B inside the top-level object A.
    TFcSkinObject* GetObjectByName(std::string_view Name) const;
    TFcSkinObject* GetObjectByKind(TFcKind Kind) const;
    TFcSkinObject* GetForm() const;

    // New takes Old's name and place; every object is bound again, then Old is freed (or left
    // to the other sources that hold it). Answers false (and frees nothing) when Old is not in
    // the list.
    bool ReplaceBitmap(TgzBitmap* Old, std::unique_ptr<TgzBitmap> New);
    void ChangeSkinSourceHue(int Delta);
    void ChangeSkinSourceBrightness(int Delta);
    // Everything drawn at the desktop's scale (DisplayScale): each bitmap redrawn at it for the
    // links that cut it (Theme_fc3objects_scale.h) and every length of the objects, their links
    // and fonts scaled, so that links, nine-part margins and layout meet the scaled pixels;
    // masks are made afresh.
    void ChangeSkinSourceScale();
    // The first client object of every tree takes no part in the window's mask.
    void CheckingObject();
    // The colour and font tables taken from the objects, for skins stored without them.
    void FillColorsAndFonts();
    // The three tables back to their defaults.
    void ResetTables();

    // Used by the payload readers: appends an object, bound to the bitmaps and completed (with
    // Binder, made for Bitmaps(), for all the objects of one read).
    void AddLoaded(std::unique_ptr<TFcSkinObject> Object);
    void AddLoaded(std::unique_ptr<TFcSkinObject> Object, TFcLinkBinder& Binder);

private:
    bool ReadWith(TClass Filter, TStream& Stream);
    // Everything Assign copies but the bitmaps, which this source holds already in Source's order.
    void CopyAllButBitmaps(const TFcSkinSource& Source);
    // Every bitmap held with another source is replaced by a copy of its own, the links following.
    void UnshareBitmaps();

    std::vector<std::unique_ptr<TFcSkinObject>> FObjects;
    TgzBitmapList FBitmaps;
    std::unique_ptr<TgzThemeColors> FColors;
    std::unique_ptr<TgzThemeSysColors> FSysColors;
    std::unique_ptr<TgzThemeFonts> FFonts;
};

// The payloads (no sign, no compression). Readers raise EReadError on damage.
void ReadBasePayload(TStream& Stream, TFcSkinSource& Source);
void WriteBasePayload(TStream& Stream, TFcSkinSource& Source);
void ReadMaxPayload(TStream& Stream, TFcSkinSource& Source);
void WriteMaxPayload(TStream& Stream, TFcSkinSource& Source);
