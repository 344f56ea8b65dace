// SPDX-License-Identifier: MIT
// A skinned form on a real X server (run under Xvfb): the window carries no window-manager
// decoration and the server shapes it by the frame's region.
#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "framework/Forms.h"
#include "platform/region.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tests/support/x11_find_window.h"
#include "tests/support/x11_window_system.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

// The base look with the window element defined and its top corners cut off by 6 pixels.
class TCutCornerTheme : public TgzTheme {
public:
    bool IsWindowDefined(TgzWindowSubclass, std::string_view) override { return true; }
    std::unique_ptr<TRegion> WindowGetRegion(TgzWindowSubclass, const TRect& R, std::string_view) override
    {
        auto region = std::make_unique<TRegion>(R);
        region->Subtract(TRect{R.Left, R.Top, R.Left + 6, R.Top + 6});
        region->Subtract(TRect{R.Right - 6, R.Top, R.Right, R.Top + 6});
        return region;
    }
};

TEST(FormFrameX11, ASkinnedWindowIsUndecoratedAndShapedByItsRegion)
{
    TX11Backend* x = StartX11WindowSystem();
    ASSERT_NE(x, nullptr) << "no X display (this test runs under xvfb-run)";
    auto theme = std::make_unique<TCutCornerTheme>();
    theme->AfterConstruction();
    ChangeTheme(std::move(theme));
    Application->Initialize();
    {
        auto* form = new TForm(Application);
        form->SetBounds(60, 50, 240, 160);
        auto* skin = new TGzForm(form);
        skin->Loaded();
        form->Show();
        MSG msg;
        while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
        x->Sync();

        Display* d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr);
        const Window w = FindWindow(d, GetWindowRect(form->WindowHandle()));
        ASSERT_NE(w, 0u);
        // No decoration asked of the window manager.
        const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        ASSERT_EQ(XGetWindowProperty(d, w, motif, 0, 5, False, AnyPropertyType, &type, &format, &items, &after, &data),
                  Success);
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(items, 5u);
        const long* hints = reinterpret_cast<const long*>(data);
        EXPECT_TRUE(hints[0] & 2);  // decorations given
        EXPECT_EQ(hints[2], 0);     // and none
        XFree(data);
        // The bounding shape is the frame's region: the cut corners are outside it.
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(d, w, ShapeBounding, &count, &ordering);
        TRegion shape;
        for (int i = 0; i < count; ++i)
            shape.Union(TRect{rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height});
        if (rects) XFree(rects);
        EXPECT_FALSE(shape.ContainsPoint({2, 2}));
        EXPECT_FALSE(shape.ContainsPoint({237, 2}));
        EXPECT_TRUE(shape.ContainsPoint({10, 2}));
        EXPECT_TRUE(shape.ContainsPoint({2, 150}));
        XCloseDisplay(d);
    }
    Application->DestroyComponents();
    FinalizeThemeManager();
    StopWindowSystem();
}

}  // namespace
