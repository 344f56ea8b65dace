// SPDX-License-Identifier: MIT
// The skin-file theme from arbitrary bytes: a stream is loaded or refused whole, and a loaded
// theme answers its window requests (layout, region, hit tests, caption buttons, drawing) and
// its colour shifts at a few sizes without failing.
#include <cstddef>
#include <cstdint>

#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "platform/region.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects_source.h"

namespace {

// Drives one theme over rectangle R: window region, client and title rects, frame, caption and
// button drawing, a grid of hit tests, then button, check, scroll, progress and memo drawing.
// Everything draws into a 64x48 bitmap whatever R is, and every answer is discarded, so only a
// crash or a sanitizer report counts.
void Exercise(TGzSkinFile& Theme, const TRect& R)
{
    // Two button sets: every plain caption button, then the restore variants.
    const TgzWindowButtons all{kwbSysMenu, kwbClose, kwbHelp, kwbMin, kwbMax, kwbRoll, kwbTray};
    const TgzWindowButtons restored{kwbClose, kwbMinRestore, kwbMaxRestore, kwbRollRestore};
    TgzBitmap target;
    target.SetSize(64, 48);
    TCanvas canvas;
    // The canvas borrows the bitmap's DC and is detached at the end, before target is destroyed.
    canvas.SetHandle(target.DC());
    for (const TgzWindowButtons& buttons : {all, restored}) {
        const TgzWindowInfo info = WindowInfo(R, TgzWindowDrawStates{kwdsActive}, NullRect, buttons, u"Title", false);
        (void)Theme.WindowGetRegion(kwscStandard, R, "default");
        const TRect client = Theme.WindowGetClientRect(kwscStandard, R, "default");
        const TRect title = Theme.WindowGetTitleRect(kwscStandard, info, "default");
        Theme.WindowDraw(kwscStandard, canvas, info, "default");
        Theme.WindowDrawText(kwscStandard, canvas, info, title, "default");
        Theme.WindowDrawClient(kwscStandard, canvas, client, "default");
        // Walks every class from kwbSysMenu through kwbCustom by integer value, including classes
        // absent from the current button set.
        for (int b = kwbSysMenu; b <= kwbCustom; ++b) {
            const auto cls = static_cast<TgzWindowButtonClass>(b);
            const TRect r = Theme.WindowGetButtonRect(kwscStandard, info, cls, "default");
            Theme.WindowDrawButton(kwscStandard, canvas, WindowButtonInfo(r, cls, kwbdsHot, nullptr), "default");
        }
        // Step 7 in both directions: for {0,0,64,48} x runs 0 to 63 and y 0 to 42, giving 10 by 7
        // = 70 points; for {0,0,1,1} only (0,0). Each point is also tested as a tool window with
        // no states and an empty caption.
        for (int y = R.Top; y < R.Bottom; y += 7)
            for (int x = R.Left; x < R.Right; x += 7) {
                (void)Theme.WindowGetHitTest(kwscStandard, info, x, y, "default");
                (void)Theme.WindowGetHitTest(kwscToolWindow, WindowInfo(R, {}, NullRect, buttons, u"", true), x, y,
                                             "default");
            }
    }
    Theme.ButtonDraw(kbscButton, canvas, ButtonInfo(R, kbdsHot), "default");
    Theme.CheckDraw(kcscCheckBox, canvas, CheckInfo(R, kcdsMixedPressed), "default");
    Theme.ScrollDrawButton(ksscScrollBar, canvas, ScrollButtonInfo(R, ksbdsPressed, ksbcVertSlider), "default");
    Theme.ProgressDraw(kpscProgressBar, canvas, ProgressInfo(R, kppChunkHorz, kpdsNormal), "default");
    Theme.MemoDraw(kmscMemo, canvas, MemoInfo(R, kmdsNormal), "default");
    canvas.SetHandle(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream stream;
    if (size) stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    std::unique_ptr<TGzSkinFile> theme = Create<TGzSkinFile>();
    // Any failure to load counts as a refusal.
    if (!theme->LoadFromStream(stream)) {
        // Refused whole: nothing of the stream is left to draw with.
        if (theme->IsWindowDefined(kwscStandard, "default") || theme->StoredSource().GetCount() != 0) __builtin_trap();
        return 0;
    }
    // The full bitmap, a single pixel, and a rectangle offset from the origin.
    for (const TRect& r : {TRect{0, 0, 64, 48}, TRect{0, 0, 1, 1}, TRect{5, 5, 40, 30}}) Exercise(*theme, r);
    // The hue and brightness shifts come after the first passes and are followed by one more
    // full-size pass, so the shifted theme is drawn as well.
    theme->ChangeThemeHue(40);
    theme->ChangeThemeBrightness(-20);
    Exercise(*theme, {0, 0, 64, 48});
    return 0;
}
