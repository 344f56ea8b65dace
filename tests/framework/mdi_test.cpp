// SPDX-License-Identifier: MIT
// MDI forms: the client window, cascade and tile layouts, activation by a click, the children's
// window states inside the client, closing, and the window menu.
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "framework/StdCtrls.h"
#include "framework/SysUtils.h"
#include "platform/system_metrics.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Exercises MDI forms on the headless backend through a fixture: MakeParent builds an MDI form
// whose client window is exactly 400 x 300, MakeChild adds a shown MDI child, and CaptionActive
// and CaptionPoint read and aim at a child's caption band on the composed screen. Each test makes
// a parent and then its children in order, so the last child made is the active one in front, and
// checks rectangles in the client's coordinates. Injected input only takes effect after Run pumps
// the message queue, so every check on input follows a Run.
class MdiTest : public TFrameworkWindowTest {
protected:
    // The MDI form with a client window of exactly 400 x 300 (inside its sunken edge).
    TForm* MakeParent()
    {
        TForm* form;
        Application->CreateForm(form);
        form->SetFormStyle(fsMDIForm);
        form->SetBounds(20, 20, 500, 400);
        form->Show();
        const int32_t edge = 2 * GetSystemMetrics(SM_CXEDGE);
        // The client window's sunken edge takes SM_CXEDGE on each side, so the form's client is
        // grown by twice that; with an edge of 2 this asks for 404 x 304 to get a 400 x 300 client
        // area.
        form->SetClientSize(400 + edge, 300 + edge);
        EXPECT_EQ(form->MDIClientArea(), Rect(0, 0, 400, 300));
        return form;
    }
    TForm* MakeChild(const std::string& Caption, TRect Bounds = Rect(10, 10, 210, 160))
    {
        TForm* child;
        Application->CreateForm(child);
        child->SetFormStyle(fsMDIChild);
        child->SetCaption(Caption);
        child->SetBoundsRect(Bounds);
        child->Show();
        return child;
    }
    void Run() { Application->ProcessMessages(); }
    // Whether the child's caption shows in the active caption colour.
    bool CaptionActive(TForm& Child)
    {
        // Pending paints must be processed and presented before the screen pixel reflects the
        // current activation.
        Run();
        PresentWindows();
        const TRect r = GetWindowRect(Child.Handle());
        // Samples the caption band at the window's horizontal middle, one pixel below the top
        // frame.
        const uint32_t pixel =
            Backend->ScreenPixel({r.Left + r.Width() / 2, r.Top + GetSystemMetrics(SM_CYFRAME) + 1}) & 0xFFFFFFu;
        if (pixel == (ColorToPixel(GetSysColor(COLOR_ACTIVECAPTION)) & 0xFFFFFFu)) return true;
        // Any other colour fails the test here, so the function never reports inactive for a pixel
        // that is neither caption colour.
        EXPECT_EQ(pixel, ColorToPixel(GetSysColor(COLOR_INACTIVECAPTION)) & 0xFFFFFFu) << "neither caption colour";
        return false;
    }
    static TPoint CaptionPoint(TForm& Child)
    {
        const TRect r = GetWindowRect(Child.Handle());
        // A screen point in the middle of the caption bar, used as a click target.
        return {r.Left + r.Width() / 2, r.Top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    }
};

TEST_F(MdiTest, ChildrenLiveInTheClientWindowBelowTheAlignedControls)
{
    TForm* form;
    Application->CreateForm(form);
    form->SetFormStyle(fsMDIForm);
    auto* bar = new TLabel(form);
    bar->SetParent(form);
    bar->SetHeight(30);
    // A top-aligned control of 30 pixels takes the top of the form's client, and the MDI client
    // window fills what is left.
    bar->SetAlign(alTop);
    form->SetBounds(20, 20, 500, 400);
    form->Show();
    ASSERT_TRUE(form->ClientHandle());
    EXPECT_EQ(GetParent(form->ClientHandle()), form->Handle());
    TRect client = GetWindowRect(form->ClientHandle());
    const TPoint origin = form->ClientOrigin();
    EXPECT_EQ(client.Top - origin.Y, 30) << "the client window starts under the top-aligned control";
    EXPECT_EQ(client.Width(), form->ClientWidth());
    form->SetBounds(20, 20, 600, 450);
    client = GetWindowRect(form->ClientHandle());
    EXPECT_EQ(client.Width(), form->ClientWidth()) << "the client window follows the form's size";
    EXPECT_EQ(client.Height(), form->ClientHeight() - 30);

    TForm* child = MakeChild("one");
    EXPECT_EQ(GetParent(child->Handle()), form->ClientHandle());
    EXPECT_EQ(child->MDIParent(), form);
    EXPECT_EQ(form->MDIChildCount(), 1);
    EXPECT_EQ(form->MDIChildren(0), child);
    EXPECT_EQ(form->ActiveMDIChild(), child);
    // With one child only index 0 is valid.
    EXPECT_THROW(form->MDIChildren(1), EListError);
    EXPECT_THROW(form->SetFormStyle(fsNormal), EComponentError) << "its children would lose their client window";
}

TEST_F(MdiTest, AChildNeedsAnMdiMainForm)
{
    TForm* main;
    Application->CreateForm(main);
    TForm* child;
    Application->CreateForm(child);
    child->SetFormStyle(fsMDIChild);
    // The first form created is an ordinary form, so the child has no MDI form to live in and
    // showing it throws.
    EXPECT_THROW(child->Show(), EComponentError);
}

TEST_F(MdiTest, CascadeAndTileLayouts)
{
    // Children are made 1..n; the last made is active and in front. Rectangles by child, in the
    // 400 x 300 client; the cascade steps by caption + frame (22).
    struct TCase {
        int Count;
        TTileMode Mode;
        std::vector<TRect> Cascade, Tile;
    };
    // With n children each cascaded child is the client less (n - 1) steps of 22; for 3 that is
    // 356 x 256 at offsets 0, 22 and 44. Tiling puts the active (last) child first: three vertical
    // columns are 133 wide with the last one 134 to take the remainder, and four children go in a
    // 2 x 2 grid filled down the columns for tbHorizontal and across the rows for tbVertical.
    const std::vector<TCase> cases = {
        {1, tbHorizontal, {Rect(0, 0, 400, 300)}, {Rect(0, 0, 400, 300)}},
        {2,
         tbHorizontal,
         {Rect(0, 0, 378, 278), Rect(22, 22, 400, 300)},
         {Rect(0, 150, 400, 300), Rect(0, 0, 400, 150)}},
        {2, tbVertical, {Rect(0, 0, 378, 278), Rect(22, 22, 400, 300)}, {Rect(200, 0, 400, 300), Rect(0, 0, 200, 300)}},
        {3,
         tbHorizontal,
         {Rect(0, 0, 356, 256), Rect(22, 22, 378, 278), Rect(44, 44, 400, 300)},
         {Rect(0, 200, 400, 300), Rect(0, 100, 400, 200), Rect(0, 0, 400, 100)}},
        {3,
         tbVertical,
         {Rect(0, 0, 356, 256), Rect(22, 22, 378, 278), Rect(44, 44, 400, 300)},
         {Rect(266, 0, 400, 300), Rect(133, 0, 266, 300), Rect(0, 0, 133, 300)}},
        {4,
         tbHorizontal,
         {Rect(0, 0, 334, 234), Rect(22, 22, 356, 256), Rect(44, 44, 378, 278), Rect(66, 66, 400, 300)},
         {Rect(200, 150, 400, 300), Rect(200, 0, 400, 150), Rect(0, 150, 200, 300), Rect(0, 0, 200, 150)}},
        {4,
         tbVertical,
         {Rect(0, 0, 334, 234), Rect(22, 22, 356, 256), Rect(44, 44, 378, 278), Rect(66, 66, 400, 300)},
         {Rect(200, 150, 400, 300), Rect(0, 150, 200, 300), Rect(200, 0, 400, 150), Rect(0, 0, 200, 150)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Count << " children, tile mode " << c.Mode);
        TForm* form = MakeParent();
        std::vector<TForm*> children;
        for (int i = 0; i < c.Count; ++i) children.push_back(MakeChild("child " + std::to_string(i + 1)));
        form->Cascade();
        for (int i = 0; i < c.Count; ++i)
            EXPECT_EQ(children[static_cast<size_t>(i)]->BoundsRect(), c.Cascade[static_cast<size_t>(i)])
                << "cascade, child " << i + 1;
        form->SetTileMode(c.Mode);
        form->Tile();
        for (int i = 0; i < c.Count; ++i)
            EXPECT_EQ(children[static_cast<size_t>(i)]->BoundsRect(), c.Tile[static_cast<size_t>(i)])
                << "tile, child " << i + 1;
        EXPECT_EQ(form->ActiveMDIChild(), children.back()) << "arranging keeps the active child";
        // Destroying and reinitialising gives each case a fresh parent and no leftover children.
        Application->DestroyComponents();
        Application->Initialize();
    }
}

TEST_F(MdiTest, LayoutsLeaveMinimisedChildrenInTheirRowAndRestoreAMaximisedOne)
{
    TForm* form = MakeParent();
    TForm* a = MakeChild("a");
    TForm* b = MakeChild("b");
    TForm* c = MakeChild("c");
    a->MDIChildMinimize();
    const int32_t iconHeight = GetSystemMetrics(SM_CYMINIMIZED);
    // A minimised child becomes an icon at the client's bottom-left corner.
    EXPECT_EQ(a->BoundsRect(), Rect(0, 300 - iconHeight, GetSystemMetrics(SM_CXMINIMIZED), 300));
    c->MDIChildMaximize();
    form->SetTileMode(tbVertical);
    form->Tile();
    EXPECT_FALSE(c->MDIChildMaximized());
    // Tiling restores the maximised child and keeps out of the icon row, so the tiled height is
    // 300 less the icon height.
    EXPECT_EQ(c->BoundsRect(), Rect(0, 0, 200, 300 - iconHeight));
    EXPECT_EQ(b->BoundsRect(), Rect(200, 0, 400, 300 - iconHeight));
    EXPECT_TRUE(a->MDIChildMinimized());
    a->MDIChildRestore();
    EXPECT_EQ(a->BoundsRect(), Rect(10, 10, 210, 160)) << "back to the bounds it had before";
}

TEST_F(MdiTest, AClickActivatesAChildAndItsFrameShowsIt)
{
    TForm* form = MakeParent();
    TForm* a = MakeChild("a", Rect(0, 0, 200, 150));
    TForm* b = MakeChild("b", Rect(150, 100, 350, 250));
    auto* edit = new TMemo(a);
    edit->SetParent(a);
    edit->SetBounds(10, 10, 100, 60);
    std::vector<std::string> events;
    a->OnActivate = TNotifyEvent([&](TObject*) { events.push_back("a on"); });
    a->OnDeactivate = TNotifyEvent([&](TObject*) { events.push_back("a off"); });
    b->OnActivate = TNotifyEvent([&](TObject*) { events.push_back("b on"); });
    b->OnDeactivate = TNotifyEvent([&](TObject*) { events.push_back("b off"); });
    EXPECT_EQ(form->ActiveMDIChild(), b);
    EXPECT_TRUE(CaptionActive(*b));
    EXPECT_FALSE(CaptionActive(*a));

    // A press on a control inside the inactive child (not the child's own window) activates it.
    Backend->InjectClick(At(*edit, {20, 20}));
    Run();
    EXPECT_EQ(form->ActiveMDIChild(), a);
    EXPECT_EQ(GetTopWindow(form->ClientHandle()), a->Handle()) << "the active child comes to the front";
    EXPECT_TRUE(CaptionActive(*a));
    EXPECT_FALSE(CaptionActive(*b));
    // Focus lands on the clicked control, not only on the child form.
    EXPECT_EQ(GetFocus(), edit->Handle());
    // And a press on the other one's caption brings it back.
    Backend->InjectClick(CaptionPoint(*b));
    Run();
    EXPECT_EQ(form->ActiveMDIChild(), b);
    // Each switch deactivates the old child before activating the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"b off", "a on", "a off", "b on"}));

    // The active child's frame follows its form's activation.
    TForm* other;
    Application->CreateForm(other);
    other->SetBounds(600, 20, 100, 100);
    other->Show();
    // Activating another top-level form makes the MDI form inactive, so even its active child
    // shows the inactive caption.
    EXPECT_FALSE(CaptionActive(*b));
    form->Show();
    EXPECT_TRUE(CaptionActive(*b));
    for (TForm* f : {a, b}) f->OnActivate = f->OnDeactivate = {};  // the forms outlive events
}

TEST_F(MdiTest, NextAndPreviousWalkTheChildren)
{
    TForm* form = MakeParent();
    TForm* a = MakeChild("a");
    TForm* b = MakeChild("b");
    TForm* c = MakeChild("c");
    // Next activates the child behind and sends the active one to the back: order c, b, a becomes
    // b, a, c.
    form->Next();
    EXPECT_EQ(form->ActiveMDIChild(), b);
    form->Next();
    EXPECT_EQ(form->ActiveMDIChild(), a);
    form->Next();
    EXPECT_EQ(form->ActiveMDIChild(), c) << "the ones sent back come round again";
    // Previous brings the backmost child to the front; after three Nexts the order is c, b, a, so
    // a comes forward.
    form->Previous();
    EXPECT_EQ(form->ActiveMDIChild(), a);
}

// The MDI keys, pressed in a control of the active child: Ctrl+F6 and Ctrl+Tab walk forward,
// with Shift backward, Ctrl+F4 closes the active child; without Ctrl the control keeps them, and
// the MDI form's own controls keep theirs.
TEST_F(MdiTest, TheMdiKeysWalkAndCloseTheChildren)
{
    TForm* form = MakeParent();
    auto* parentEdit = new TMemo(form);
    parentEdit->SetParent(form);
    parentEdit->SetAlign(alTop);
    std::map<TCustomForm*, TMemo*> memos;
    for (const char* name : {"a", "b", "c"}) {
        TForm* child = MakeChild(name);
        auto* memo = new TMemo(child);
        memo->SetParent(child);
        memo->SetBounds(5, 5, 100, 60);
        memos[child] = memo;
    }
    // Held modifiers go down before the key and come up after it, as a user would press them.
    auto press = [&](uint32_t key, std::initializer_list<uint32_t> held) {
        for (uint32_t h : held) Backend->InjectKeyDown(h);
        Backend->InjectKeyDown(key);
        Backend->InjectKeyUp(key);
        for (uint32_t h : held) Backend->InjectKeyUp(h);
        Run();
    };
    auto focusActive = [&] {
        // The MDI keys are only handled while focus is in a control of the active child, so each
        // step refocuses that child's memo first.
        memos.at(form->ActiveMDIChild())->SetFocus();
        Run();
    };
    struct Step {
        uint32_t key;
        std::initializer_list<uint32_t> held;
        const char* active;
    };
    // Starting from order c, b, a: Ctrl+F6 gives b, Ctrl+Tab then a, and the Shift variants bring
    // the backmost child forward, b and then c; the last two steps lack Ctrl and change nothing.
    const Step steps[] = {
        {VK_F6, {VK_CONTROL}, "b"},
        {VK_TAB, {VK_CONTROL}, "a"},
        {VK_TAB, {VK_CONTROL, VK_SHIFT}, "b"},
        {VK_F6, {VK_CONTROL, VK_SHIFT}, "c"},
        {VK_F6, {}, "c"},
        {VK_TAB, {VK_SHIFT}, "c"},
    };
    ASSERT_EQ(form->ActiveMDIChild()->Caption(), "c");
    for (const Step& step : steps) {
        focusActive();
        press(step.key, step.held);
        EXPECT_EQ(form->ActiveMDIChild()->Caption(), step.active) << "key " << step.key;
    }
    // Focus in a control of the MDI form itself rather than of a child.
    parentEdit->SetFocus();
    Run();
    press(VK_F6, {VK_CONTROL});
    EXPECT_EQ(form->ActiveMDIChild()->Caption(), "c") << "the MDI form's own controls keep the key";

    focusActive();
    // Ctrl+F4 closes the active child c, leaving two.
    press(VK_F4, {VK_CONTROL});
    EXPECT_EQ(form->MDIChildCount(), 2);
    ASSERT_NE(form->ActiveMDIChild(), nullptr);
    EXPECT_NE(form->ActiveMDIChild()->Caption(), "c");
}

TEST_F(MdiTest, ClosingAChildFreesItAndActivatesTheOneBehind)
{
    TForm* form = MakeParent();
    TForm* a = MakeChild("a");
    TForm* b = MakeChild("b");
    TForm* c = MakeChild("c");
    (void)c;
    b->Show();  // order front to back: b, c, a
    bool destroyed = false;
    b->OnDestroy = TNotifyEvent([&](TObject*) { destroyed = true; });
    b->Close();
    Run();
    EXPECT_TRUE(destroyed) << "a closed child is freed";
    EXPECT_EQ(form->MDIChildCount(), 2);
    EXPECT_EQ(form->ActiveMDIChild(), c);
    EXPECT_TRUE(CaptionActive(*c));
    // Hiding the active child hands activation on too.
    c->Hide();
    EXPECT_EQ(form->ActiveMDIChild(), a);
    // A hidden child still counts among the MDI children.
    EXPECT_EQ(form->MDIChildCount(), 2);
}

TEST_F(MdiTest, AMaximisedChildFillsTheClientAndHandsItsStateOn)
{
    TForm* form = MakeParent();
    TForm* a = MakeChild("a", Rect(5, 5, 150, 100));
    TForm* b = MakeChild("b", Rect(50, 50, 250, 200));
    // The maximise button of the child's own frame.
    const TRect r = GetWindowRect(b->Handle());
    const int32_t frame = GetSystemMetrics(SM_CXFRAME), size = GetSystemMetrics(SM_CXSIZE);
    // From the window's right edge: the frame, a 2-pixel gap, the close button, another gap, then
    // the middle of the maximise button.
    Backend->InjectClick(
        {r.Right - frame - 2 - size - 2 - size / 2, r.Top + frame + GetSystemMetrics(SM_CYCAPTION) / 2});
    Run();
    ASSERT_TRUE(b->MDIChildMaximized());
    EXPECT_TRUE(IsZoomed(b->Handle()));
    EXPECT_EQ(b->BoundsRect(), form->MDIClientArea());
    // With the 2-pixel sunken edge on each side this client gives a 500 x 350 client area.
    form->SetClientSize(504, 354);
    EXPECT_EQ(b->BoundsRect(), Rect(0, 0, 500, 350)) << "it keeps filling a resized client";
    // A maximised child cannot be dragged by its caption.
    const TRect before = b->BoundsRect();
    Backend->InjectMouseDown(CaptionPoint(*b));
    Backend->InjectMouseMove({CaptionPoint(*b).X + 30, CaptionPoint(*b).Y + 30});
    Backend->InjectMouseUp({CaptionPoint(*b).X + 30, CaptionPoint(*b).Y + 30});
    Run();
    EXPECT_EQ(b->BoundsRect(), before);

    // Activating another child passes the maximised state on.
    form->MDIActivate(a);
    EXPECT_TRUE(a->MDIChildMaximized());
    EXPECT_FALSE(b->MDIChildMaximized());
    EXPECT_EQ(b->BoundsRect(), Rect(50, 50, 250, 200));
    // A double click on the caption restores it.
    Backend->InjectClick(CaptionPoint(*a));
    Backend->InjectClick(CaptionPoint(*a));
    Run();
    EXPECT_FALSE(a->MDIChildMaximized());
    EXPECT_EQ(a->BoundsRect(), Rect(5, 5, 150, 100));
    // Closing a maximised active child leaves the next one maximised.
    a->MDIChildMaximize();
    a->Close();
    Run();
    EXPECT_EQ(form->ActiveMDIChild(), b);
    EXPECT_TRUE(b->MDIChildMaximized());
}

TEST_F(MdiTest, TheWindowMenuListsTheChildrenAndActivatesOne)
{
    TForm* form = MakeParent();
    auto* menu = new TPopupMenu(form);
    auto* window = new TMenuItem(nullptr);
    window->SetCaption("&Window");
    menu->Items()->Add(window);
    auto* cascade = new TMenuItem(nullptr);
    cascade->SetCaption("&Cascade");
    window->Add(cascade);
    form->SetWindowMenu(window);
    TForm* a = MakeChild("Report & notes");
    TForm* b = MakeChild("b");
    auto captions = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < window->Count(); ++i)
            out.push_back(window->Items(i)->Caption() + (window->Items(i)->Checked() ? " *" : ""));
        return out;
    };
    // The child entries follow a separator and are numbered in creation order; an ampersand in a
    // caption is doubled so it shows literally, and the active child is checked.
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Cascade", "-", "&1 Report && notes", "&2 b *"}));
    // Item 2 is the entry of the first child, a.
    window->Items(2)->Click();
    EXPECT_EQ(form->ActiveMDIChild(), a);
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Cascade", "-", "&1 Report && notes *", "&2 b"}));
    b->SetCaption("renamed");
    a->Close();
    Run();
    // Closing a renumbers the remaining entries, and the renamed child's entry carries its new
    // caption.
    EXPECT_EQ(captions(), (std::vector<std::string>{"&Cascade", "-", "&1 renamed *"}));
    // The window menu may go before the form; the form forgets it and its items.
    delete menu;
    // A child made after the menu is gone must not touch the freed items, nor must clearing the
    // window menu.
    MakeChild("c");
    form->SetWindowMenu(nullptr);
}

}  // namespace
