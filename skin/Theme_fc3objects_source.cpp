// SPDX-License-Identifier: MIT
// TFcSkinSource: loading and saving through the filters, copies, lookups, bitmap replacement
// and colour shifts.
#include "skin/Theme_fc3objects_source.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "platform/display_scale.h"
#include "skin/Theme_fc3objects_scale.h"

#include <unistd.h>
#include <filesystem>

TClass TFcSkinSource::StaticClass()
{
    using C = TFcSkinSource;
    static const TClassInfo Info = TClassBuilder<C>()
                                       .String("SkinName", &C::SkinName, &C::SkinName)
                                       .String("SkinVersion", &C::SkinVersion, &C::SkinVersion)
                                       .String("Author", &C::Author, &C::Author)
                                       .String("AuthorEMail", &C::AuthorEMail, &C::AuthorEMail)
                                       .String("AuthorURL", &C::AuthorURL, &C::AuthorURL)
                                       .Build();
    return &Info;
}

TFcSkinSource::TFcSkinSource(TComponent* AOwner)
    : TComponent(AOwner),
      FColors(std::make_unique<TgzThemeColors>()),
      FSysColors(std::make_unique<TgzThemeSysColors>()),
      FFonts(std::make_unique<TgzThemeFonts>())
{
}

void TFcSkinSource::ResetTables()
{
    FColors = std::make_unique<TgzThemeColors>();
    FSysColors = std::make_unique<TgzThemeSysColors>();
    FFonts = std::make_unique<TgzThemeFonts>();
}

// Members are destroyed in reverse order of declaration, which would free FBitmaps before
// FObjects; calling Clear frees the objects first.
TFcSkinSource::~TFcSkinSource() { Clear(); }

// Clears only the bitmaps and objects; the three tables keep their entries until ResetTables.
void TFcSkinSource::Clear()
{
    // Objects first: their links point into the bitmaps.
    FObjects.clear();
    FBitmaps.Clear();
}

// Appends without binding, unlike AddLoaded; a null object is ignored.
void TFcSkinSource::Add(std::unique_ptr<TFcSkinObject> Object)
{
    if (Object) FObjects.push_back(std::move(Object));
}

void TFcSkinSource::AddLoaded(std::unique_ptr<TFcSkinObject> Object)
{
    TFcLinkBinder binder(&FBitmaps);
    AddLoaded(std::move(Object), binder);
}

// Binds the whole tree to this source's bitmaps before appending, with no previous list to map
// from; a null object is ignored.
void TFcSkinSource::AddLoaded(std::unique_ptr<TFcSkinObject> Object, TFcLinkBinder& Binder)
{
    if (!Object) return;
    Object->BindTree(&FBitmaps, nullptr, Binder);
    FObjects.push_back(std::move(Object));
}

// Hands ownership back to the caller; answers null if Object is not a top-level object here.
std::unique_ptr<TFcSkinObject> TFcSkinSource::Remove(TFcSkinObject* Object)
{
    for (auto it = FObjects.begin(); it != FObjects.end(); ++it)
        if (it->get() == Object) {
            std::unique_ptr<TFcSkinObject> o = std::move(*it);
            FObjects.erase(it);
            return o;
        }
    return nullptr;
}

TFcSkinObject* TFcSkinSource::GetObject(int Index) const
{
    return Index >= 0 && Index < GetCount() ? FObjects[static_cast<size_t>(Index)].get() : nullptr;
}

// Only the first backslash splits the name: "button\text\x" looks for "text\x" inside "button".
// Only the first top-level match by name is searched, so a failing search inside it answers null
// even when a later object has the same name.
TFcSkinObject* TFcSkinSource::GetObjectByName(std::string_view Name) const
{
    const size_t slash = Name.find('\\');
    const std::string_view first = Name.substr(0, slash);
    for (const auto& o : FObjects) {
        if (!SameText(o->Name(), first)) continue;
        return slash == std::string_view::npos ? o.get() : o->FindObjectByName(Name.substr(slash + 1));
    }
    return nullptr;
}

// The first top-level object of that kind, in list order.
TFcSkinObject* TFcSkinSource::GetObjectByKind(TFcKind Kind) const
{
    for (const auto& o : FObjects)
        if (o->Kind() == Kind) return o.get();
    return nullptr;
}

// An object named "Form" wins over an earlier object of kind skForm.
TFcSkinObject* TFcSkinSource::GetForm() const
{
    if (TFcSkinObject* f = GetObjectByName("Form")) return f;
    return GetObjectByKind(skForm);
}

void TFcSkinSource::CheckingObject()
{
    for (const auto& o : FObjects)
        if (TFcSkinObject* client = o->FindObjectByKind(skClient)) client->SetMasked(false);
}

// The source is emptied before the read, so the filter appends to nothing. Filter is cast
// unchecked, so it must name a TFcSkinFilter class. Only exceptions derived from Exception are
// caught; on one, everything read so far is dropped again.
bool TFcSkinSource::ReadWith(TClass Filter, TStream& Stream)
{
    std::unique_ptr<TObject> made = CreateObject(Filter);
    auto* filter = static_cast<TFcSkinFilter*>(made.get());
    Clear();
    ResetTables();
    try {
        filter->SetSkinSource(this);
        filter->ReadSkin(Stream);
    } catch (const Exception&) {
        // A damaged skin leaves nothing half-read behind.
        Clear();
        ResetTables();
        return false;
    }
    CheckingObject();
    return true;
}

// When no filter's sign matches, DefaultFilter reads from the unchanged position.
bool TFcSkinSource::LoadFromStream(TStream& Stream)
{
    TClass cls = GetThemeFilterBySign(Stream);
    return ReadWith(cls ? cls : DefaultFilter, Stream);
}

// Always writes in DefaultFilter's layout, whatever layout the skin was read with.
void TFcSkinSource::SaveToStream(TStream& Stream)
{
    std::unique_ptr<TObject> made = CreateObject(DefaultFilter);
    auto* filter = static_cast<TFcSkinFilter*>(made.get());
    filter->SetSkinSource(this);
    filter->WriteSkin(Stream);
}

namespace {
// Linux only: the folder of the running executable, or an empty string when the link cannot be
// read.
std::string ProgramFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

// A name that is missing as given, not drive-lettered and not absolute is tried in the program's
// folder, so "skins/a.uskn" missing in the working folder becomes "<program folder>/skins/a.uskn".
// The file is read whole into memory before ReadWith, so a failed read of the file leaves the
// current skin untouched.
bool TFcSkinSource::LoadFromFile(const std::string& FileName)
{
    std::string name = FileName;
    std::error_code ec;
    if (!std::filesystem::exists(name, ec) && !(name.size() > 1 && name[1] == ':') && !name.empty() && name[0] != '/')
        name = (std::filesystem::path(ProgramFolder()) / name).string();
    TClass cls = GetThemeFilterByFileName(name);
    if (!cls || !std::filesystem::is_regular_file(name, ec)) return false;
    TMemoryStream data;
    try {
        data.LoadFromFile(name);
    } catch (const Exception&) {
        return false;
    }
    return ReadWith(cls, data);
}

// An unknown extension falls back to DefaultFilter. The skin is written to memory first, so an
// exception from the filter leaves the file as it was.
void TFcSkinSource::SaveToFile(const std::string& FileName)
{
    TClass cls = GetThemeFilterByFileName(FileName);
    if (!cls) cls = DefaultFilter;
    std::unique_ptr<TObject> made = CreateObject(cls);
    auto* filter = static_cast<TFcSkinFilter*>(made.get());
    filter->SetSkinSource(this);
    TMemoryStream data;
    filter->WriteSkin(data);
    data.SaveToFile(FileName);
}

namespace {
// A private copy: an empty bitmap copies nothing, yet its name and flags belong to the skin.
std::unique_ptr<TgzBitmap> CopyBitmap(const TgzBitmap& From)
{
    auto b = std::make_unique<TgzBitmap>();
    b->Assign(From);
    b->Name = From.Name;
    b->Transparent = From.Transparent;
    b->AlphaBlend = From.AlphaBlend;
    return b;
}
}  // namespace

// Returning on self-assignment matters because Clear would destroy the very objects about to be
// copied. The bitmaps are copied in Source's order so that links can be mapped by index.
void TFcSkinSource::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TFcSkinSource*>(Source);
    if (!s) {
        TComponent::Assign(Source);
        return;
    }
    if (s == this) return;
    Clear();
    for (int i = 0; i < s->FBitmaps.Count(); ++i) FBitmaps.Add(CopyBitmap(*s->FBitmaps.GetImage(i)));
    CopyAllButBitmaps(*s);
}

void TFcSkinSource::AssignSharingBitmaps(const TFcSkinSource& Source)
{
    if (&Source == this) return;
    Clear();
    FBitmaps.Share(Source.FBitmaps);
    CopyAllButBitmaps(Source);
}

// The previous list passed to BindTree is the source's own bitmaps, which lets each copied link
// find its bitmap at the same index here. Objects whose copy comes back null are skipped. The
// tables are assigned into the existing tables instead of being replaced.
void TFcSkinSource::CopyAllButBitmaps(const TFcSkinSource& s)
{
    SkinName = s.SkinName;
    SkinVersion = s.SkinVersion;
    Author = s.Author;
    AuthorEMail = s.AuthorEMail;
    AuthorURL = s.AuthorURL;
    TFcLinkBinder binder(&FBitmaps);
    for (const auto& o : s.FObjects)
        if (std::unique_ptr<TFcSkinObject> copy = o->CreateCopy()) {
            // The bitmaps are held in the source's order: the links follow them, masks and all.
            copy->BindTree(&FBitmaps, &s.FBitmaps, binder);
            FObjects.push_back(std::move(copy));
        }
    FColors->Assign(s.FColors.get());
    FSysColors->Assign(s.FSysColors.get());
    FFonts->Assign(s.FFonts.get());
}

// previous holds the old bitmaps jointly, so each replaced shared bitmap stays alive while
// AfterCopy moves the links from it to the copy. Those bitmaps are released only when previous
// goes out of scope.
void TFcSkinSource::UnshareBitmaps()
{
    std::vector<int> shared;
    for (int i = 0; i < FBitmaps.Count(); ++i)
        if (FBitmaps.IsShared(i)) shared.push_back(i);
    if (shared.empty()) return;
    TgzBitmapList previous;
    previous.Share(FBitmaps);
    for (int i : shared) FBitmaps.Replace(i, CopyBitmap(*previous.GetImage(i)));
    TFcLinkBinder binder(&FBitmaps);
    for (const auto& o : FObjects) o->AfterCopy(previous, binder);
}

// Also answers false when the source has no objects.
bool TFcSkinSource::ReplaceBitmap(TgzBitmap* Old, std::unique_ptr<TgzBitmap> New)
{
    if (!Old || !New || FBitmaps.Count() == 0 || FObjects.empty()) return false;
    const int index = FBitmaps.IndexOf(Old);
    if (index < 0) return false;
    New->Name = Old->Name;
    // The old bitmap lives until every link was bound again, so none is left pointing at it.
    std::shared_ptr<TgzBitmap> old = FBitmaps.Replace(index, std::move(New));
    TFcLinkBinder binder(&FBitmaps);
    for (const auto& o : FObjects) o->AfterLoad(binder);
    return true;
}

// Unsharing comes first so that a source sharing these bitmaps keeps its colours.
void TFcSkinSource::ChangeSkinSourceHue(int Delta)
{
    UnshareBitmaps();
    for (int i = 0; i < FBitmaps.Count(); ++i) FBitmaps.GetImage(i)->ChangeBitmapHue(Delta);
    for (const auto& o : FObjects) o->ChangeHue(Delta);
}

// Collect must see the unscaled link rectangles and margins, so it runs before ChangeScale, and
// Replace runs after it. A scale of exactly 1.0 changes nothing. No unsharing is needed because
// Replace swaps in new bitmaps instead of changing the old ones. AfterLoad then binds every link
// to them.
void TFcSkinSource::ChangeSkinSourceScale()
{
    const double scale = DisplayScale();
    if (scale == 1.0) return;
    TFcSkinScaler scaler(FBitmaps, scale);
    for (const auto& o : FObjects) scaler.Collect(*o);
    for (const auto& o : FObjects) o->ChangeScale();
    ScalePublishedLengths(*FFonts);
    scaler.Replace(FBitmaps);
    TFcLinkBinder binder(&FBitmaps);
    for (const auto& o : FObjects) o->AfterLoad(binder);
}

// Unsharing comes first, as for the hue.
void TFcSkinSource::ChangeSkinSourceBrightness(int Delta)
{
    UnshareBitmaps();
    for (int i = 0; i < FBitmaps.Count(); ++i) FBitmaps.GetImage(i)->ChangeBitmapBrightness(Delta);
    for (const auto& o : FObjects) o->ChangeBrightness(Delta);
}
