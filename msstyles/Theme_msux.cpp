// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msux.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "framework/Encodings.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_color.h"
#include "graphics/Gz_utils.h"
#include "msstyles/Theme_msux_inflate.h"
#include "msstyles/Theme_msux_module.h"
#include "platform/display_scale.h"
#include "platform/resource_module.h"
#include "theme/Gz_compress.h"
#include "theme/Gz_theme_tables.h"

namespace Ux = Theme_msuxtypes;

// Indexed by SlotIndex, so each entry must stay in the place of its TmsuxSlot; LoadObjects builds
// slot i from the INI section named here. "TrackBar.Tics" serves both msoTrackTics1 and
// msoTrackTics2.
const char* const msuxSectionNames[msuxSlotCount] = {
    "Window",
    "Window.Caption",
    "Window.FrameLeft",
    "Window.FrameRight",
    "Window.FrameBottom",
    "Window.CloseButton",
    "Window.HelpButton",
    "Window.MaxButton",
    "Window.MinButton",
    "Window.RestoreButton",
    "Window.SmallCaption",
    "Window.SmallFrameLeft",
    "Window.SmallFrameRight",
    "Window.SmallFrameBottom",
    "Window.SmallCloseButton",
    "Window.SysButton",
    "Window.Caption(Active)",
    "Window.Caption(Inactive)",
    "Window.MDIMinButton",
    "Window.MDICloseButton",
    "Window.MDIRestoreButton",
    "Button.Pushbutton",
    "Button.Pushbutton(Disabled)",
    "Button.Pushbutton(Defaulted)",
    "Spin",
    "Spin.Up",
    "Spin.Down",
    "Spin.Uphorz",
    "Spin.Downhorz",
    "button.checkbox",
    "Button.checkbox(checkeddisabled)",
    "Button.checkbox(unchecked disabled)",
    "Button.checkbox(mixeddisabled)",
    "button.radiobutton",
    "Button.radiobutton(checkeddisabled)",
    "Button.radiobutton(unchecked disabled)",
    "ScrollBar.ArrowBtn",
    "ScrollBar.ThumbBtnHorz",
    "ScrollBar.ThumbBtnVert",
    "ScrollBar.LowerTrackHorz",
    "ScrollBar.UpperTrackHorz",
    "ScrollBar.LowerTrackVert",
    "ScrollBar.UpperTrackVert",
    "ScrollBar.GripperHorz",
    "ScrollBar.GripperVert",
    "Progress",
    "Progress.Bar",
    "Progress.BarVert",
    "Progress.Chunk",
    "Progress.ChunkVert",
    "TrackBar",
    "TrackBar.Thumb",
    "TrackBar.ThumbTop",
    "TrackBar.ThumbBottom",
    "TrackBar.ThumbVert",
    "TrackBar.ThumbLeft",
    "TrackBar.ThumbRight",
    "TrackBar.Track",
    "TrackBar.TrackVert",
    "TrackBar.Tics",
    "TrackBar.Tics",
    "button.groupbox",
    "edit",
    "edit.edittext(disabled)",
    "edit.edittext(readonly)",
    "combobox",
    "combobox(disabled)",
    "combobox(hot)",
    "Combobox.DropDownButton",
    "header",
    "header.headeritem",
    "status",
    "status.pane",
    "status.gripperpane",
    "status.gripper",
    "rebar",
    "rebar.band",
    "rebar.gripper",
    "rebar.grippervert",
    "rebar.chevron",
    "rebar.chevronvert",
    "toolbar",
    "toolbar.button",
    "toolbar.separator",
    "toolbar.dropdownbutton",
    "toolbar.splitbutton",
    "toolbar.splitbuttondropdown",
    "tab",
    "tab.pane",
    "tab.toptabitem",
    "tab.body",
    "tab.toptabitemleftedge",
    "tab.toptabitemrightedge",
    "explorerbar",
    "explorerbar.SpecialGroupBackground",
    "explorerbar.NormalGroupCollapse",
    "explorerbar.NormalGroupExpand",
    "explorerbar.NormalGroupHead",
    "explorerbar.headerclose",
    "listview",
};

namespace {

// The seven bytes that open a ".theme" stream, with no terminator: WriteStream writes them and
// CheckStream compares them.
constexpr char kSign[7] = {'O', 'V', 'M', 'S', 'S', 'T', 'L'};
// What a ".theme" body may inflate to: far beyond any real theme, short of exhausting memory.
constexpr int64_t kMaxBody = int64_t{1} << 30;

std::string LowerExtension(const std::string& FileName)
{
    // The extension with its dot, lower-cased, so "X.THEME" compares equal to ".theme".
    return LowerCase(std::filesystem::path(FileName).extension().string());
}

// The theme's own name from a visual-style file name: the base name with nine characters
// deleted from its first dot (".msstyles" off "name.msstyles").
std::string StyleNameOf(const std::string& FileName)
{
    std::string name = std::filesystem::path(FileName).filename().string();
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot, 9);
    return name;
}

TColor Shift(TColor C, int Hue, int Brightness)
{
    // Full alpha first, then hue, then brightness, then back to a TColor.
    return gzColorToColor(ChangeBrightness(ChangeHue(gzColor(C, 255), Hue), Brightness));
}

}  // namespace

TClass TGzThemeMsStyles::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzThemeMsStyles>().Build();
    return &Info;
}

TGzThemeMsStyles::TGzThemeMsStyles()
{
    ScratchBitmap.SetSize(1, 1);
    // Name holds the theme kind's name until a load replaces it.
    Name = GetThemeName();
}

TGzThemeMsStyles::~TGzThemeMsStyles() { ClearContent(); }

TgzThemeConfig TGzThemeMsStyles::GetThemeConfig()
{
    TgzThemeConfig c;
    c.IsBuilding = false;
    c.CanSave = true;
    c.CanLoad = true;
    // Both extensions are offered for loading; SaveToFile writes only ".theme".
    c.Filter = GetThemeName() + " (*.msstyles)|*.msstyles|Glazier themes (*.theme)|*.theme";
    c.Extension = "msstyles";
    return c;
}

bool TGzThemeMsStyles::CheckStream(TStream& Stream)
{
    char sign[7];
    // Fewer than seven bytes read counts as no sign; the read moves the position either way.
    return Stream.Read(sign, 7) == 7 && std::equal(sign, sign + 7, kSign);
}

void TGzThemeMsStyles::ClearContent()
{
    // Ini, the scheme indexes and the names are not touched here; only the content built from them
    // and its flags go.
    for (auto& object : SectionObjects) object.reset();
    FImageIndex.clear();
    Images.Clear();
    FImageBook.Clear();
    FLoadedImages.clear();
    FImagesShifted = false;
    FLoaded = false;
}

// Metrics holds caption bar height, small caption bar height, border width and small border width,
// in that order.
struct __attribute__((visibility("hidden"))) TGzThemeMsStyles::TContent {
    TmsuxIni Ini;
    std::vector<std::shared_ptr<TgzBitmap>> Images;
    std::unordered_map<std::string, TgzBitmap*> ImageIndex;
    TmsuxImageBook ImageBook;
    std::array<std::unique_ptr<TmsuxThemeObject>, msuxSlotCount> Objects;
    std::vector<std::unique_ptr<TgzBitmap>> LoadedImages;
    bool ImagesShifted = false, Loaded = false;
    std::string ModuleFileName, FileName, StyleName, Name;
    int32_t Metrics[4] = {};
};

TGzThemeMsStyles::TContent TGzThemeMsStyles::TakeContent()
{
    TContent c;
    c.Ini = std::move(Ini);
    // A moved-from object's state is left to its type, so each source is cleared explicitly after
    // its move.
    Ini.Clear();
    // Each list slot gives up its bitmap, so the bitmaps move into c unchanged and the pointers in
    // ImageIndex and in the section objects still reach them.
    for (int i = 0; i < Images.Count(); ++i) c.Images.push_back(Images.Replace(i, nullptr));
    Images.Clear();
    c.ImageIndex = std::move(FImageIndex);
    FImageIndex.clear();
    c.ImageBook = std::move(FImageBook);
    FImageBook.Clear();
    // Moving the array moves each pointer, leaving every slot of SectionObjects null.
    c.Objects = std::move(SectionObjects);
    c.LoadedImages = std::move(FLoadedImages);
    FLoadedImages.clear();
    c.ImagesShifted = std::exchange(FImagesShifted, false);
    c.Loaded = std::exchange(FLoaded, false);
    // Names and metrics are copied, not moved, so the theme keeps them while the new load is
    // tried.
    c.ModuleFileName = ModuleFileName, c.FileName = FileName, c.StyleName = StyleName, c.Name = Name;
    c.Metrics[0] = CaptionBarHeight, c.Metrics[1] = SMCaptionBarHeight, c.Metrics[2] = BorderWidth,
    c.Metrics[3] = SMBorderWidth;
    return c;
}

void TGzThemeMsStyles::PutContent(TContent&& c)
{
    // Frees whatever the failed attempt built, objects before images, before the previous content
    // returns.
    ClearContent();
    Ini = std::move(c.Ini);
    for (auto& bitmap : c.Images) Images.Add(std::move(bitmap));
    FImageIndex = std::move(c.ImageIndex);
    FImageBook = std::move(c.ImageBook);
    SectionObjects = std::move(c.Objects);
    FLoadedImages = std::move(c.LoadedImages);
    FImagesShifted = c.ImagesShifted;
    FLoaded = c.Loaded;
    ModuleFileName = std::move(c.ModuleFileName), FileName = std::move(c.FileName);
    StyleName = std::move(c.StyleName), Name = std::move(c.Name);
    CaptionBarHeight = c.Metrics[0], SMCaptionBarHeight = c.Metrics[1], BorderWidth = c.Metrics[2],
    SMBorderWidth = c.Metrics[3];
}

bool TGzThemeMsStyles::Install(TContent&& Previous)
{
    // Set before ResetTheme, since LoadObjects builds no objects while FLoaded is false.
    FLoaded = true;
    try {
        ResetTheme();
        return true;
    } catch (const Exception&) {
        // Restores the previous content, its Loaded flag included.
        PutContent(std::move(Previous));
        // The colours and fonts may have been half reset when a "SysMetrics" value failed;
        // they are read again from the content that is back (and read without fault before).
        TgzTheme::ResetTheme();
        return false;
    }
}

bool TGzThemeMsStyles::IsThemeEmpty() const
{
    // Empty when the list has no images or the pushbutton object is not assigned; the colour and
    // font resets stop there.
    return Images.Count() == 0 || !uxAssigned(Object(TmsuxSlot::msoPushbutton));
}

TgzBitmap* TGzThemeMsStyles::AddImage(const std::string& ImageName)
{
    // Names are upper-cased, so lookups ignore case; a name already indexed returns its bitmap and
    // adds nothing.
    const std::string name = UpperCase(ImageName);
    if (const auto found = FImageIndex.find(name); found != FImageIndex.end()) return found->second;
    auto bitmap = std::make_unique<TgzBitmap>();
    bitmap->Name = name;
    // While a module loads, the new bitmap is registered with the book as pending.
    if (FLoadingModule) FImageBook.AddPending(*bitmap);
    TgzBitmap* added = bitmap.get();
    AddToImages(std::move(bitmap));
    return added;
}

void TGzThemeMsStyles::AddToImages(std::unique_ptr<TgzBitmap> Bitmap)
{
    // A later bitmap of the same name still enters Images but is never found by name.
    FImageIndex.emplace(Bitmap->Name, Bitmap.get());  // the first of a name is the one found
    Images.Add(std::move(Bitmap));
}

// ---- The stream ------------------------------------------------------------------------------

void TGzThemeMsStyles::WriteBody(TStream& Stream) const
{
    // The body is the name, the INI lines joined by CRLF as one string, a four-byte image count,
    // then each bitmap with its name and two flag bytes; ReadBody reads the same order.
    WriteString(Stream, Name);
    std::string text;
    for (size_t i = 0; i < Ini.LineCount(); ++i) text.append(Ini.Line(i)).append("\r\n");
    WriteString(Stream, text);
    // Images still pending in the book are decoded first, so every bitmap saved has its pixels.
    FImageBook.DecodeAll();
    const uint32_t count = static_cast<uint32_t>(Images.Count());
    Stream.WriteBuffer(&count, 4);
    for (int i = 0; i < Images.Count(); ++i) {
        const TgzBitmap& b = *Images.GetImage(i);
        b.SaveToStream(Stream);
        WriteString(Stream, b.Name);
        // Each flag is written as 0 or 1; ReadBody treats any non-zero byte as true.
        const uint8_t flags[2] = {static_cast<uint8_t>(b.Transparent), static_cast<uint8_t>(b.AlphaBlend)};
        Stream.WriteBuffer(flags, 2);
    }
}

void TGzThemeMsStyles::WriteStream(TStream& Stream) const
{
    // Only the sign is uncompressed; everything after it goes through the compression stream.
    Stream.WriteBuffer(kSign, 7);
    TCompressionStream body(TCompressionLevel::clFastest, Stream);
    WriteBody(body);
    // Finish completes the compressed data in Stream before body is destroyed.
    body.Finish();
}

bool TGzThemeMsStyles::SaveToStream(TStream& Stream)
{
    try {
        WriteStream(Stream);
        return true;
    } catch (const Exception&) {
        // Any failure reports false; Stream may already hold part of the data.
        return false;
    }
}

bool TGzThemeMsStyles::ReadBody(TStream& Body)
{
    // Everything is read into locals first; the theme changes only after the whole body has read
    // without an exception.
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::unique_ptr<TgzBitmap>> images;
    try {
        name = ReadString(Body);
        lines = IniLinesFromText(Utf8ToUtf16(ReadString(Body)));
        uint32_t count = 0;
        Body.ReadBuffer(&count, 4);
        // The count comes from the data; a bitmap or string that then fails to read throws, and
        // the catch below turns that into false.
        for (uint32_t i = 0; i < count; ++i) {
            auto bitmap = std::make_unique<TgzBitmap>();
            bitmap->LoadFromStream(Body);
            bitmap->Name = ReadString(Body);
            uint8_t flags[2];
            Body.ReadBuffer(flags, 2);
            bitmap->Transparent = flags[0] != 0;
            bitmap->AlphaBlend = flags[1] != 0;
            images.push_back(std::move(bitmap));
        }
    } catch (const Exception&) {
        return false;
    }
    ClearContent();
    for (auto& bitmap : images) AddToImages(std::move(bitmap));
    // The style name and the display name both come from the stored name; file names are set by
    // the caller.
    StyleName = name;
    Name = name;
    Ini.SetStrings(lines);
    return true;
}

bool TGzThemeMsStyles::LoadFromStream(TStream& Stream)
{
    // Read whole before anything changes; then made the theme's, or the old one put back.
    if (!CheckStream(Stream)) return false;
    TMemoryStream body;
    // The inflated body is capped at kMaxBody bytes; a bad sign or a failed inflate returns before
    // the content is taken aside.
    if (!msuxInflateBody(Stream, body, kMaxBody)) return false;
    body.SetPosition(0);
    TContent previous = TakeContent();
    if (!ReadBody(body)) {
        // A body that does not read whole puts the previous content back unchanged.
        PutContent(std::move(previous));
        return false;
    }
    return Install(std::move(previous));
}

// ---- Files -----------------------------------------------------------------------------------

bool TGzThemeMsStyles::LoadFromFile(const std::string& AFileName)
{
    // Any extension but ".theme" is treated as a visual-style module.
    if (LowerExtension(AFileName) == ".theme") {
        TMemoryStream stream;
        try {
            stream.LoadFromFile(AFileName);
        } catch (const Exception&) {
            // An unreadable file returns false before the theme is touched.
            return false;
        }
        stream.SetPosition(0);
        if (!LoadFromStream(stream)) return false;
        // File names change only after a successful load; ModuleFileName names the ".theme" file
        // too.
        ModuleFileName = AFileName;
        FileName = AFileName;
        return true;
    }
    return LoadModule(AFileName);
}

bool TGzThemeMsStyles::LoadModule(const std::string& AFileName)
{
    std::unique_ptr<TResourceModule> module = TResourceModule::FromFile(AFileName);
    if (!module) return false;
    TmsuxStyleModule style;
    // The scheme indexes set earlier choose what is read; any failure up to here leaves the theme
    // unchanged.
    if (!msuxReadStyleModule(*module, FColorSchemeIndex, FFontSchemeIndex, style)) return false;
    TContent previous = TakeContent();
    ModuleFileName = AFileName;
    FileName = AFileName;
    StyleName = StyleNameOf(AFileName);
    Name = StyleName;
    Ini.SetLines(std::move(style.IniLines));
    // The images the section objects name are decoded from the module on first use: the book
    // keeps it until then (a failed install puts the previous book back, and this one goes).
    FImageBook.KeepModule(std::move(module));
    // Set for the whole install, so each AddImage made while the section objects are built
    // registers its bitmap with the book.
    FLoadingModule = true;
    const bool ok = Install(std::move(previous));
    // Cleared whether or not the install succeeded.
    FLoadingModule = false;
    if (!ok) return false;
    FImageBook.ModuleLoaded();
    // The name lists are replaced only after a successful install; a failed one keeps the old
    // lists.
    for (TStringList* list : {&ColorNames, &SizeNames, &FileResNames}) list->Clear();
    for (const std::string& s : style.ColorNames) ColorNames.Add(s);
    for (const std::string& s : style.SizeNames) SizeNames.Add(s);
    for (const std::string& s : style.FileResNames) FileResNames.Add(s);
    return true;
}

bool TGzThemeMsStyles::SaveToFile(const std::string& AFileName)
{
    if (LowerExtension(AFileName) != ".theme") return false;
    TMemoryStream stream;
    // The theme is serialised in memory first, so a failed serialisation leaves any existing file
    // untouched.
    if (!SaveToStream(stream)) return false;
    {
        // The inner block closes the file before remove runs.
        std::ofstream out(AFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::streamsize>(stream.Size()));
        // flush returns the stream, which tests true only if no write or flush failed.
        if (out.flush()) return true;
    }
    std::error_code ec;
    std::filesystem::remove(AFileName, ec);  // no half-written theme stays behind
    return false;
}

void TGzThemeMsStyles::Assign(const TPersistent* Source)
{
    TgzTheme::Assign(Source);
    const auto* other = dynamic_cast<const TGzThemeMsStyles*>(Source);
    // For another theme kind, or this same theme, only the base state is copied.
    if (!other || other == this) return;
    TMemoryStream stream;
    // The content is copied by a round trip through the ".theme" format, so this theme gets its
    // own INI and images.
    other->WriteStream(stream);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

// ---- Resets ----------------------------------------------------------------------------------

void TGzThemeMsStyles::ResetTheme()
{
    // Objects are rebuilt first, since the colour and font resets read them.
    LoadObjects();
    TgzTheme::ResetTheme();
}

void TGzThemeMsStyles::RestoreLoadedImages()
{
    if (!FImagesShifted) return;
    // In place, so every link stays on its bitmap.
    for (int i = 0; i < Images.Count() && i < static_cast<int>(FLoadedImages.size()); ++i)
        Images.GetImage(i)->Assign(*FLoadedImages[static_cast<size_t>(i)]);
    FImagesShifted = false;
}

void TGzThemeMsStyles::LoadObjects()
{
    for (auto& object : SectionObjects) object.reset();
    FImageBook.ForgetAnswers();
    // All slots stay null then, and the metrics keep their values.
    if (!FLoaded) return;  // nothing loaded, nothing to describe
    // Images go back to as loaded before any object is built, so each object sees the unshifted
    // pixels.
    RestoreLoadedImages();
    for (std::size_t slot = 0; slot < msuxSlotCount; ++slot) {
        // Each object reads its section from Ini and finds its images in Images, with this theme
        // as its image source.
        SectionObjects[slot] = std::make_unique<TmsuxThemeObject>(Ini, this, &Images, msuxSectionNames[slot]);
        // Metrics are read once per rebuild, at this slot; a missing key gives 25, 17, 4 or 3, and
        // a malformed one makes StrToInt throw out of the rebuild, which Install catches.
        if (slot == SlotIndex(TmsuxSlot::msoMDIRestoreButton)) {
            // The style's metrics are 96-dpi lengths: scaled once, here, like its images' margins.
            CaptionBarHeight = ScaleLength(StrToInt(Ini.ReadString("SysMetrics", "CaptionBarHeight", "25")));
            SMCaptionBarHeight = ScaleLength(StrToInt(Ini.ReadString("SysMetrics", "SMCaptionBarHeight", "17")));
            BorderWidth = ScaleLength(StrToInt(Ini.ReadString("SysMetrics", "BorderWidth", "4")));
            SMBorderWidth = ScaleLength(StrToInt(Ini.ReadString("SysMetrics", "SMBorderWidth", "3")));
        }
    }
    // With no shift the images stay as loaded and no copies are kept.
    if (Hue() == 0 && Brightness() == 0) return;
    // The images as loaded are kept aside once, before the first shift alters them; the
    // objects have run their colour-key checks on them by now, as every later reset would.
    FImageBook.DecodeAll();
    // A snapshot is made when none exists or the image count no longer matches it, for example 0
    // copies against 40 images on the first shift.
    if (FLoadedImages.size() != static_cast<size_t>(Images.Count())) {
        FLoadedImages.clear();
        for (int i = 0; i < Images.Count(); ++i) {
            auto copy = std::make_unique<TgzBitmap>();
            copy->Assign(*Images.GetImage(i));
            FLoadedImages.push_back(std::move(copy));
        }
    }
    for (int i = 0; i < Images.Count(); ++i) {
        // Hue first, then brightness, on every image.
        Images.GetImage(i)->ChangeBitmapHue(Hue());
        Images.GetImage(i)->ChangeBitmapBrightness(Brightness());
    }
    FImagesShifted = true;
    // Each assigned object gets the same shift as the images.
    for (auto& object : SectionObjects)
        if (uxAssigned(object.get())) {
            object->ChangeHue(Hue());
            object->ChangeBrightness(Brightness());
        }
}

void TGzThemeMsStyles::ResetThemeColors()
{
    TgzTheme::ResetThemeColors();
    // An empty theme keeps the base colours.
    if (IsThemeEmpty()) return;
    Colors().SetColor(ktcButtonNormal, Object(TmsuxSlot::msoPushbutton)->FillColorHint);
    // The list view's fill colour serves lists, trees, grids and bar docks alike.
    const TColor list = Object(TmsuxSlot::msoListView)->FillColor;
    for (TgzThemeColor c : {ktcList, ktcTree, ktcGrid, ktcBarDock}) Colors().SetColor(c, list);
}

void TGzThemeMsStyles::ResetThemeSysColors()
{
    TgzTheme::ResetThemeSysColors();
    if (IsThemeEmpty()) return;
    // A missing key gives "100 100 100".
    const auto metric = [&](const char* key) {
        return Ux::StringToColor(Ini.ReadString("SysMetrics", key, "100 100 100"));
    };
    // Each reset starts from the INI's colours, so the shift is applied once, never on top of
    // the last one.
    static constexpr std::pair<const char*, TColor> kSlots[] = {{"Window", clWindow},
                                                                {"BtnFace", clBtnFace},
                                                                {"Highlight", clHighlight},
                                                                {"BtnShadow", clBtnShadow},
                                                                {"HighlightText", clHighlightText}};
    for (const auto& [key, slot] : kSlots) SysColors().SetColor(slot, Shift(metric(key), Hue(), Brightness()));
    // The menu colours are kept in fields of their own, shifted like the system colours.
    MenuColor = Shift(metric("Menu"), Hue(), Brightness());
    MenuHilightColor = Shift(metric("MenuHilight"), Hue(), Brightness());
}

void TGzThemeMsStyles::ResetThemeFonts()
{
    TgzTheme::ResetThemeFonts();
    if (IsThemeEmpty()) return;
    // One caption font, name and size, serves active and inactive captions; only their colours
    // differ.
    const std::string caption = Ini.ReadString("SysMetrics", "CaptionFont", "Tahoma,10");
    for (TgzThemeFont f : {ktfCaptionTextNormal, ktfCaptionTextInactive}) {
        Fonts()[f]->SetName(Ux::StringToFontName(caption));
        Fonts()[f]->SetSize(Ux::StringToFontSize(caption));
    }
    Fonts()[ktfCaptionTextNormal]->SetColor(
        Ux::StringToColor(Ini.ReadString("SysMetrics", "CaptionText", "255 255 255")));
    Fonts()[ktfCaptionTextInactive]->SetColor(
        Ux::StringToColor(Ini.ReadString("SysMetrics", "InactiveCaptionText", "255 255 255")));
    const std::string box = Ini.ReadString("SysMetrics", "MsgBoxFont", "Tahoma, 8");
    MsgBoxFont.SetName(Ux::StringToFontName(box));
    MsgBoxFont.SetSize(Ux::StringToFontSize(box));
    MsgBoxFont.SetStyle(Ux::StringToFontStyle(box));
    // The menu item highlight colour is read as stored, without the hue and brightness shift the
    // system colours get.
    const TColor highlightText = Ux::StringToColor(Ini.ReadString("SysMetrics", "HighlightText", "100 100 100"));
    for (TgzThemeFont f :
         {ktfMenuItemTextSelected, ktfMenuItemTextHot, ktfPopupMenuItemTextSelected, ktfPopupMenuItemTextHot})
        Fonts()[f]->SetColor(highlightText);
    // Button text uses the message-box font in the pushbutton's text colour; the disabled state
    // takes the disabled object's colour when that object exists.
    if (const TmsuxThemeObject* button = Object(TmsuxSlot::msoPushbutton)) {
        for (TgzThemeFont f :
             {ktfButtonTextNormal, ktfButtonTextHot, ktfButtonTextPressed, ktfButtonTextFocused, ktfButtonTextDisabled})
            ::SetFont(*Fonts()[f], MsgBoxFont.Name(), MsgBoxFont.Size(), button->TextColor, MsgBoxFont.Style());
        if (const TmsuxThemeObject* disabled = Object(TmsuxSlot::msoPushbuttonDisabled))
            Fonts()[ktfButtonTextDisabled]->SetColor(disabled->TextColor);
    }
}
