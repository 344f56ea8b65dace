// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include "platform/system_metrics.h"
#include "platform/window.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

constexpr size_t kWndTextLimit = 999;
int GCaptureDepth = 0;

}  // namespace

HWND CaptureHandle{};
TPixelFormat CPixelFormat = pfCustom;

namespace {
// Unit start: the screen's format is known before any control chooses its buffer.
const bool GPixelFormatRead = (GetPixelFormat(), true);
}  // namespace

std::string GetWndClassName(HWND Window)
{
    std::string name = GetClassName(Window);
    if (name.size() > kWndTextLimit) name.resize(kWndTextLimit);
    return name;
}

int CaptureDepth() { return GCaptureDepth; }

void CaptureMouse(HWND Window)
{
    if (GCaptureDepth == 0) {
        CaptureHandle = Window;
        SetCapture(Window);
    }
    ++GCaptureDepth;
}

void EndCapture()
{
    --GCaptureDepth;
    if (GCaptureDepth == 0) {
        if (GetCapture() == CaptureHandle) ReleaseCapture();
        CaptureHandle = HWND{};
    }
}

int GetKeyBoardDelayInterval() { return static_cast<int>(GetInputSettings().KeyboardDelayMs); }
int GetKeyBoardSpeedInterval() { return static_cast<int>(GetInputSettings().KeyboardRepeatMs); }

bool HasMMX()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    return ((a >> 8) & 0xF) > 4 && (d & (1u << 23)) != 0;
#else
    return false;
#endif
}

void EMMS()
{
#if defined(__x86_64__) || defined(__i386__)
    __asm__ __volatile__("emms");
#endif
}

TPixelFormat PixelFormatOfDepth(int BitsPerPixel)
{
    switch (BitsPerPixel) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfCustom;
    }
}

// Every window paints into a 32-bit back buffer, whatever the display behind the backend, so
// the screen's format as drawing sees it is 32 bits.
TPixelFormat GetPixelFormat()
{
    CPixelFormat = PixelFormatOfDepth(32);
    return CPixelFormat;
}
