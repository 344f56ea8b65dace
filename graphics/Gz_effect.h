// SPDX-License-Identifier: MIT
#pragma once
// Gz_effect: timed transitions that turn a background picture into a new picture over a number
// of frames. An effect is a small registered procedure that paints a low-resolution opacity
// mask (or a table of moved cells) for a percentage; the engine scales it to pixels, tiles it,
// turns it by quarter turns and blends. Up to 201 animations run at once on one 20 ms
// window-message timer of the GUI thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Classes.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_timer.h"

class TBitmap;
class TCanvas;
struct TEnumInfo;

enum TgzRotation { krNone, krRotate90, krRotate180, krRotate270 };
extern const TEnumInfo TgzRotationInfo;

inline constexpr std::string_view gzRandomEffect = "[ RANDOM ] - Random selection";
inline constexpr std::string_view gzBitmapEffect = "[ BITMAP ] - Bitmap Animation";

// The settings of one animation. Setters clamp: Resolution 1..10, TileCount 1..20, Time 50..9000.
class TgzAnimationRec : public TComponent {
    QX5_CLASS(TgzAnimationRec, TComponent)
public:
    explicit TgzAnimationRec(TComponent* AOwner = nullptr);
    ~TgzAnimationRec() override;

    // From another record all seven settings; anything else as the framework does.
    void Assign(const TPersistent* Source) override;

    // The grey-level map of the bitmap animation (bright pixels appear first); setting copies.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(const TBitmap* Value);
    const std::string& Effect() const { return FEffect; }
    void SetEffect(const std::string& Value) { FEffect = Value; }
    // Read by the users of the record, not by the engine.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    // Cell size in 96-dpi pixels: the frames' cells are Resolution at the desktop's scale.
    int32_t Resolution() const { return FResolution; }
    void SetResolution(int32_t Value);
    TgzRotation Rotation() const { return FRotation; }
    void SetRotation(TgzRotation Value) { FRotation = Value; }
    // The effect is repeated TileCount x TileCount times.
    int32_t TileCount() const { return FTileCount; }
    void SetTileCount(int32_t Value);
    // Duration in milliseconds.
    int32_t Time() const { return FTime; }
    void SetTime(int32_t Value);

private:
    std::unique_ptr<TBitmap> FBitmap;
    std::string FEffect{gzRandomEffect};
    bool FEnabled = false;
    int32_t FResolution = 1;
    TgzRotation FRotation = krNone;
    int32_t FTileCount = 1;
    int32_t FTime = 400;
};

// ---- Effect procedures and their list ---------------------------------------------------------

// The contract of an effect procedure. Percent runs from 0 to 100.
enum TgzProcKind { pkFade, pkSlide, pkManual };

// A cell of a slide table: its opacity (low byte of Opacity) and the source cell it shows.
struct TgzSlideEntry {
    uint16_t Opacity;
    uint16_t Column;
    uint16_t Row;
};

// Paints opacities (0..255, the new picture's) into a zeroed GridWidth x GridHeight mask.
using TgzFadeProc = void (*)(uint8_t* Mask, int GridWidth, int GridHeight, int Percent);
// Fills entries of a zeroed GridWidth x GridHeight slide table.
using TgzSlideProc = void (*)(TgzSlideEntry* Table, int GridWidth, int GridHeight, int Percent);
// Draws the frame into Work, which holds the background. Image is the engine's copy of the new
// picture, with key pixels transparent and flagged AlphaBlend.
using TgzManualProc = void (*)(TgzBitmap& Work, const TgzBitmap& Image, const TgzAnimationRec& Rec, int Percent);

class TgzProcItem {
public:
    TgzProcKind Kind = pkFade;
    std::string Name;         // as registered, without the kind's prefix
    std::string DisplayName;  // "[ FADE ] - Fade"
    TgzFadeProc FadeProc = nullptr;
    TgzSlideProc SlideProc = nullptr;
    TgzManualProc ManualProc = nullptr;
    const void* Proc() const;
};

// Owns its items.
class TgzProcList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TgzProcItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
    // The first item whose display name is Name, else the first whose name is (case ignored).
    TgzProcItem* GetProcs(std::string_view Name) const;
    TgzProcItem* Add(std::unique_ptr<TgzProcItem> Item);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TgzProcItem>> FItems;
};

QX5_EXCEPTION(EProcItemError, Exception)

// The registered effects, the 58 built-in ones first (registered on first use).
TgzProcList& ProcList();
// Raises EProcItemError "Effect procedute %s already exists in list" when Proc, or the name
// (case ignored), is already registered, and "Effect procedure for %s is missing" for none.
void RegisterProc(std::string_view Name, TgzFadeProc Proc);
void RegisterProc(std::string_view Name, TgzSlideProc Proc);
void RegisterProc(std::string_view Name, TgzManualProc Proc);
// The choosable names: gzRandomEffect, gzBitmapEffect, then every registered effect's display name.
const TStringList& GetEffectList();
std::string GetEffectListComma();

// ---- Frames -----------------------------------------------------------------------------------

// One animation's frames apart from any timer or canvas: what the engine plays, and what tools
// and tests render one at a time. The pictures are copied, so the caller's stay untouched.
class TgzEffectFrames {
public:
    TgzEffectFrames();
    ~TgzEffectFrames();
    TgzEffectFrames(const TgzEffectFrames&) = delete;
    TgzEffectFrames& operator=(const TgzEffectFrames&) = delete;

    // Takes the effect the record names (a random one for gzRandomEffect); false, and no frames,
    // when it names none or either picture is empty. The work image has the background's size.
    bool Prepare(const TgzBitmap& Background, const TgzBitmap& Image, const TgzAnimationRec& Rec);
    bool Prepared() const { return FPrepared; }
    // The work image becomes the frame at Percent (clamped to 0..100). At 0 it is the
    // background; at 100 the whole new picture over it, whatever the procedure paints.
    void Compose(int Percent);
    const TgzBitmap& Work() const { return FWork; }
    // The effect played; null for the bitmap animation.
    const TgzProcItem* Effect() const { return FEffect; }
    int GridWidth() const { return FCW; }
    int GridHeight() const { return FCH; }

private:
    void ComposeMask(const uint8_t* Mask);
    void ComposeSlide(bool Whole);
    void PaintMask(int Percent);
    void BuildStretchMaps();

    bool FPrepared = false;
    const TgzProcItem* FEffect = nullptr;
    TgzBitmap FBackground, FImage, FWork;
    std::unique_ptr<TgzAnimationRec> FRec;
    int FCW = 0, FCH = 0;
    int FCell = 1;  // a cell's side in screen pixels
    std::vector<uint8_t> FMask, FTurn, FMap;
    std::vector<TgzSlideEntry> FSlide;
    std::vector<int32_t> FColumnMap, FRowMap;  // pixel -> mask column / row, -1 outside the tiles
    bool FIdentityColumns = false;             // column x reads mask column x
    std::vector<TgzColor> FRow;
};

// ---- The animation engine ---------------------------------------------------------------------

constexpr int gzAnimationSlotCount = 201;

// The lowest slot neither active nor reserved, now reserved; -1 when all are taken.
int ReserveIndex();
void ReleaseReserved(int Index);
// Starts an animation in slot Index (stopping what runs there), or with -1 in the lowest free
// slot; answers the slot, -1 when none is free. Nothing starts (the slot is still answered)
// when a picture is empty or the effect is unknown. The pictures and the record are copied;
// Canvas must stay alive while the animation runs. An animation whose canvas loses its
// device (its window was destroyed) stops.
int StartMultiAnimation(TCanvas* Canvas, int X, int Y, const TgzBitmap* Background, const TgzBitmap* Image,
                        const TgzAnimationRec& Rec, int Index);
// Ends the animation; with DrawFinal the whole new picture is drawn. Nothing for a slot that is
// not running.
void StopMultiAnimation(int Index, bool DrawFinal);
bool IsAnimating(int Index);
// Starts an animation and dispatches messages until it ends; answers false.
bool ExecuteAnimation(TCanvas* Canvas, int X, int Y, const TgzBitmap* Background, const TgzBitmap* Image,
                      const TgzAnimationRec& Rec);

// Writes Mask, a byte grid SrcW wide holding at least (SrcY + SrcH) rows, stretched from the
// source rectangle onto the destination rectangle as the alpha bytes of Width x Height pixels;
// red, green and blue stay. Nothing when a rectangle is empty, misses the image, or the mask is
// too short for what would be read.
void StretchAlphaRect(TgzColor* Bits, int Width, int Height, int DstX, int DstY, int DstW, int DstH, int SrcX, int SrcY,
                      int SrcW, int SrcH, const uint8_t* Mask, size_t MaskSize);

// The stopwatch (TgzTimer, StartTimer, StopTimer) is in graphics/Gz_timer.h.
