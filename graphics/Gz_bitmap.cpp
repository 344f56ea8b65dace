// SPDX-License-Identifier: MIT
// TgzBitmap: storage, pixel access, flags and whole-bitmap colour changes.
#include "graphics/Gz_bitmap.h"

#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "platform/dc.h"
#include "platform/live_objects.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// 16384 x 16384: far beyond any skin or window, small enough that a hostile size is refused
// before the allocator is asked.
constexpr int64_t kMaxPixels = int64_t{1} << 28;

// The bitmaps that currently own pixel memory, by their pixels: every draw onto a device context
// asks whether one of them is behind it. Created on first use and deliberately never destroyed,
// so that a bitmap with static lifetime can still leave it at exit.
std::unordered_map<const void*, TgzBitmap*>& Registry()
{
    static auto* map = new std::unordered_map<const void*, TgzBitmap*>;
    return *map;
}

// The pixels asked about last that are no bitmap's: every drawing onto a window asks about the
// window's back buffer, a dozen times a frame paint, and a hash lookup that misses costs more
// than some of the pieces drawn. A new registration may be of those very pixels.
const void* gLastUnregistered = nullptr;

void Register(TgzBitmap* b)
{
    gLastUnregistered = nullptr;
    Registry()[b->Bits()] = b;
}

void Unregister(TgzBitmap* b)
{
    auto& map = Registry();
    const auto it = map.find(b->Bits());
    if (it != map.end() && it->second == b) map.erase(it);
}

TRect ClipToBitmap(const TRect& r, int w, int h)
{
    return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, w), std::min(r.Bottom, h)};
}

// Applies Shift to every pixel with a non-zero alpha, keeping that alpha. Flat areas repeat one
// colour, so the last answer is remembered.
template <typename Shift>
void ShiftColours(TgzColor* bits, int64_t count, Shift shift)
{
    TgzColor lastIn = 0, lastOut = 0;
    bool have = false;
    for (int64_t i = 0; i < count; ++i) {
        const TgzColor p = bits[i];
        if ((p >> 24) == 0) continue;
        const TgzColor rgb = p & 0x00FFFFFFu;
        if (!have || rgb != lastIn) {
            lastIn = rgb;
            lastOut = shift(p) & 0x00FFFFFFu;
            have = true;
        }
        bits[i] = (p & 0xFF000000u) | lastOut;
    }
}

}  // namespace

TgzBitmap* gzFindBitmapByBits(const void* bits)
{
    if (!bits || bits == gLastUnregistered) return nullptr;
    const auto& map = Registry();
    const auto it = map.find(bits);
    if (it != map.end()) return it->second;
    gLastUnregistered = bits;
    return nullptr;
}

TClass TgzBitmap::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzBitmap>().Build();
    return &Info;
}

TgzBitmap::TgzBitmap() { NoteBitmapMade(); }

uint64_t TgzBitmap::Version() const
{
    // Numbers are handed out only when asked for, so a run of pixel writes costs nothing more.
    static std::atomic<uint64_t> last{0};
    if (FVersion == 0) FVersion = last.fetch_add(1, std::memory_order_relaxed) + 1;
    return FVersion;
}

TgzBitmap::~TgzBitmap()
{
    ReleasePixels();
    NoteBitmapGone();
}

void TgzBitmap::ReleasePixels()
{
    if (Pixels) Unregister(this);
    FDC.reset();
    Pixels.reset();
    FWidth = 0;
    FHeight = 0;
    Changed();
    BindCanvas();
}

void TgzBitmap::BindCanvas()
{
    if (FCanvas) FCanvas->SetHandle(FDC.get());
}

TCanvas* TgzBitmap::GetCanvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        BindCanvas();
    }
    return FCanvas.get();
}

void TgzBitmap::SetSize(int W, int H) { Resize(W, H, true); }

void TgzBitmap::Resize(int W, int H, bool Zeroed)
{
    const int64_t w = std::llabs(static_cast<int64_t>(W));
    const int64_t h = std::llabs(static_cast<int64_t>(H));
    if (w == 0 || h == 0) return;
    if (Pixels && w == FWidth && h == FHeight) return;
    ReleasePixels();
    if (w > INT32_MAX || h > INT32_MAX || w * h > kMaxPixels) throw EgzBitmapError("Can't allocate the DIB handle");
    const auto count = static_cast<size_t>(w * h);
    TgzColor* memory = Zeroed ? new (std::nothrow) TgzColor[count]() : new (std::nothrow) TgzColor[count];
    if (!memory) throw EgzBitmapError("Can't allocate the DIB handle");
    Pixels.reset(memory);
    try {
        FDC = std::make_unique<TDeviceContext>(
            TPixelView{memory, static_cast<int>(w), static_cast<int>(h), static_cast<int>(w)});
    } catch (const std::bad_alloc&) {
        Pixels.reset();
        throw EgzBitmapError("Can't create compatible DC");
    }
    Register(this);
    FWidth = static_cast<int>(w);
    FHeight = static_cast<int>(h);
    Changed();
    BindCanvas();
}

void TgzBitmap::Clear(TgzColor C)
{
    for (int y = 0; y < FHeight; ++y) FillLongwordFunc(GetScanLine(y), FWidth, C);
    Changed();
}

TgzColor TgzBitmap::GetPixel(int X, int Y) const
{
    if (!Pixels || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0;
    return *GetPixelPtr(X, Y);
}

void TgzBitmap::SetPixel(int X, int Y, TgzColor C)
{
    if (!Pixels || X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
    *GetPixelPtr(X, Y) = C;
    Changed();
}

void TgzBitmap::Assign(const TgzBitmap& Source)
{
    if (&Source == this || Source.Empty()) return;
    // Every pixel is written below: the new memory needs no clearing first.
    Resize(Source.FWidth, Source.FHeight, false);
    // Same width, no padding: the rows are one run.
    MoveLongwordFunc(Source.Bits(), Bits(), FWidth * FHeight);
    Changed();
    Name = Source.Name;
    Transparent = Source.Transparent;
    AlphaBlend = Source.AlphaBlend;
}

void TgzBitmap::Assign(const TPersistent* Source)
{
    if (const auto* bitmap = dynamic_cast<const TgzBitmap*>(Source)) {
        Assign(*bitmap);
        return;
    }
    inherited::Assign(Source);
}

void TgzBitmap::AssignTo(TPersistent* Dest) const
{
    if (auto* bitmap = dynamic_cast<TgzBitmap*>(Dest)) {
        bitmap->Assign(*this);
        return;
    }
    inherited::AssignTo(Dest);
}

void TgzBitmap::TakePixelsFrom(TgzBitmap& Source)
{
    if (&Source == this) return;
    ReleasePixels();
    if (!Source.Pixels) return;
    Unregister(&Source);
    Pixels = std::move(Source.Pixels);
    FDC = std::move(Source.FDC);
    FWidth = std::exchange(Source.FWidth, 0);
    FHeight = std::exchange(Source.FHeight, 0);
    Register(this);
    Changed();
    Source.Changed();
    BindCanvas();
    Source.BindCanvas();
}

void TgzBitmap::CheckingAlphaBlend()
{
    AlphaBlend = false;
    const int64_t count = int64_t{FWidth} * FHeight;
    const TgzColor* bits = Pixels.get();
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t a = bits[i] >> 24;
        if (a != 0 && a != 255) {
            AlphaBlend = true;
            return;
        }
    }
}

void TgzBitmap::CheckingTransparent(TgzColor C)
{
    Transparent = false;
    const int64_t count = int64_t{FWidth} * FHeight;
    TgzColor* bits = Pixels.get();
    const int cr = RedOf(C), cg = GreenOf(C), cb = BlueOf(C);
    for (int64_t i = 0; i < count; ++i) {
        const TgzColor p = bits[i];
        if (std::abs(RedOf(p) - cr) < 6 && std::abs(GreenOf(p) - cg) < 6 && std::abs(BlueOf(p) - cb) < 6) {
            bits[i] = gzTransparentVar;
            Transparent = true;
        }
    }
    if (Transparent) Changed();
}

void TgzBitmap::SetAlpha(uint8_t A)
{
    for (int y = 0; y < FHeight; ++y) FillAlphaFunc(GetScanLine(y), FWidth, A);
    Changed();
}

void TgzBitmap::SetAlpha(uint8_t A, const TRect& R)
{
    if (R.Right == R.Left || R.Bottom == R.Top) return;
    const TRect c = ClipToBitmap(R, FWidth, FHeight);
    for (int y = c.Top; y < c.Bottom; ++y) FillAlphaFunc(GetPixelPtr(c.Left, y), c.Right - c.Left, A);
    Changed();
}

void TgzBitmap::FillRect(const TRect& R, TgzColor C)
{
    const TRect c = ClipToBitmap(R, FWidth, FHeight);
    if (c.Right <= c.Left || c.Bottom <= c.Top) return;
    const int w = c.Right - c.Left;
    Changed();
    if (!AlphaBlend) {
        for (int y = c.Top; y < c.Bottom; ++y) FillLongwordFunc(GetPixelPtr(c.Left, y), w, C);
        return;
    }
    std::vector<TgzColor> row(static_cast<size_t>(w), C);
    for (int y = c.Top; y < c.Bottom; ++y) LineAlphaBlendFunc(row.data(), GetPixelPtr(c.Left, y), w);
}

void TgzBitmap::FlipHorz()
{
    for (int i = 0; i < FHeight / 2; ++i)
        std::swap_ranges(GetScanLine(i), GetScanLine(i) + FWidth, GetScanLine(FHeight - 1 - i));
    Changed();
}

void TgzBitmap::ChangeBitmapBrightness(int Delta)
{
    if (Delta == 0) return;
    ShiftColours(Pixels.get(), int64_t{FWidth} * FHeight, [Delta](TgzColor p) { return ChangeBrightness(p, Delta); });
    Changed();
}

void TgzBitmap::SetBitmapHue(int Level)
{
    ShiftColours(Pixels.get(), int64_t{FWidth} * FHeight, [Level](TgzColor p) { return SetHue(p, Level); });
    Changed();
}

void TgzBitmap::ChangeBitmapSat(int Delta)
{
    if (Delta == 0) return;
    ShiftColours(Pixels.get(), int64_t{FWidth} * FHeight, [Delta](TgzColor p) { return ChangeSat(p, Delta); });
    Changed();
}

void TgzBitmap::ChangeBitmapHue(int Delta)
{
    if (Delta == 0) return;
    ShiftColours(Pixels.get(), int64_t{FWidth} * FHeight, [Delta](TgzColor p) { return ChangeHue(p, Delta); });
    Changed();
}
