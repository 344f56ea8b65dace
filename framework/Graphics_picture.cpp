// SPDX-License-Identifier: MIT
// TPicture: one graphic, its kind chosen by what is loaded or assigned.
#include "framework/Classes_filer.h"
#include "framework/Graphics_bitmap.h"
#include "framework/Icons.h"
#include "framework/TypInfo.h"

TClass TPicture::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TPicture>().Build();
    return &Info;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

namespace {
// Makes an empty graphic of the sample's kind, testing for an icon before a bitmap. A class
// derived from either gets that base kind, and any other kind gives null.
std::unique_ptr<TGraphic> NewGraphicLike(const TGraphic& Sample)
{
    if (dynamic_cast<const TIcon*>(&Sample)) return std::make_unique<TIcon>();
    if (dynamic_cast<const TBitmap*>(&Sample)) return std::make_unique<TBitmap>();
    return nullptr;
}

// Builds one of the same two kinds from the class name that the Data property writes. Any other
// name gives null.
std::unique_ptr<TGraphic> NewGraphicNamed(std::string_view Name)
{
    if (Name == "TIcon") return std::make_unique<TIcon>();
    if (Name == "TBitmap") return std::make_unique<TBitmap>();
    return nullptr;
}
}  // namespace

// Takes ownership of the graphic and hooks its OnChange, so edits made to the graphic itself reach
// this picture's OnChange. Changed fires even when the graphic is null, so clearing the picture is
// announced too.
void TPicture::Take(std::unique_ptr<TGraphic> Graphic)
{
    FGraphic = std::move(Graphic);
    if (FGraphic) FGraphic->OnChange = TNotifyEvent([this](TObject*) { Changed(); });
    Changed();
}

void TPicture::Changed() { OnChange(this); }

void TPicture::SetGraphic(const TGraphic* Value)
{
    if (!Value) {
        Take(nullptr);
        return;
    }
    // Value stays the caller's: a fresh graphic of its kind is made and filled by Assign. An
    // unknown kind throws before the current graphic is touched.
    std::unique_ptr<TGraphic> copy = NewGraphicLike(*Value);
    if (!copy) throw EInvalidGraphic("Unknown picture kind");
    copy->Assign(Value);
    Take(std::move(copy));
}

TBitmap* TPicture::Bitmap()
{
    // Any other graphic, an icon included, is dropped and replaced by an empty bitmap, so the
    // caller always gets a bitmap back.
    if (!dynamic_cast<TBitmap*>(FGraphic.get())) Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::Assign(const TPersistent* Source)
{
    if (!Source) {
        Take(nullptr);
        return;
    }
    if (auto* p = dynamic_cast<const TPicture*>(Source)) {
        SetGraphic(p->Graphic());
        return;
    }
    if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(Source);
}

void TPicture::AssignTo(TPersistent* Dest) const
{
    // Copies out only when this picture holds a graphic; otherwise the base class decides.
    if (auto* g = dynamic_cast<TGraphic*>(Dest); g && FGraphic) {
        g->Assign(FGraphic.get());
        return;
    }
    TPersistent::AssignTo(Dest);
}

void TPicture::LoadFromStream(TStream& Stream)
{
    // The first four bytes are peeked and the position restored, so the chosen graphic reads its
    // file from its own start. "BM" picks a bitmap, and 00 00 01 00 picks an icon.
    const int64_t start = Stream.Position();
    uint8_t head[4] = {};
    const int64_t got = Stream.Read(head, 4);
    Stream.SetPosition(start);
    std::unique_ptr<TGraphic> graphic;
    if (got >= 2 && head[0] == 'B' && head[1] == 'M') graphic = std::make_unique<TBitmap>();
    else if (got == 4 && head[0] == 0 && head[1] == 0 && head[2] == 1 && head[3] == 0)
        graphic = std::make_unique<TIcon>();
    else throw EInvalidGraphic("Unknown picture file format");
    graphic->LoadFromStream(Stream);
    // Take runs only after a load that did not throw, so a failed load keeps the current graphic.
    Take(std::move(graphic));
}

void TPicture::LoadFromFile(const std::string& FileName)
{
    TFileStream stream(FileName, fmOpenRead);
    LoadFromStream(stream);
}

void TPicture::SaveToFile(const std::string& FileName) const
{
    // An empty picture writes nothing, not even an empty file.
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

// Stored as the graphic's class name (one length byte, then the name) and the graphic's data.
void TPicture::DefineProperties(TFiler& Filer)
{
    Filer.DefineBinaryProperty(
        "Data",
        [this](TStream& S) {
            // The reader rebuilds the graphic's kind from the stored name, then lets that graphic
            // read its own data.
            uint8_t length = 0;
            S.ReadBuffer(&length, 1);
            std::string name(length, '\0');
            S.ReadBuffer(name.data(), length);
            // Only names that NewGraphicNamed knows can be read back; any other name throws,
            // keeping the current graphic.
            std::unique_ptr<TGraphic> graphic = NewGraphicNamed(name);
            if (!graphic) throw EInvalidGraphic("Unknown picture kind " + name);
            graphic->ReadData(S);
            Take(std::move(graphic));
        },
        [this](TStream& S) {
            const std::string_view name = FGraphic->ClassName();
            const uint8_t length = static_cast<uint8_t>(name.size());
            S.WriteBuffer(&length, 1);
            S.WriteBuffer(name.data(), length);
            FGraphic->WriteData(S);
        },
        FGraphic && !FGraphic->Empty());
}
