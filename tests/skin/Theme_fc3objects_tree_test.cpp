// SPDX-License-Identifier: MIT
// The skin-object tree: layout of a frame tree as it grows and of each alignment, the searches,
// system-button visibility, copies, the objects' blocks, fonts by state and colour shifts.
#include "skin/Theme_fc3objects.h"
#include "tests/skin/skin_test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace SkinTest;

namespace {

template <class T = TFcSkinObject>
T* Child(TFcSkinObject& Parent, const char* Name, TFcAlign Align, TRect Bounds, TFcKind Kind = skNone)
{
    T* c = CreateOwned<T>(Parent);
    c->SetName(Name);
    c->SetAlign(Align);
    c->SetKind(Kind);
    c->SetBoundsRect(Bounds);
    return c;
}

TFcSysButtonSkinObject* Button(TFcSkinObject& Parent, const char* Name, TFcAction Action, TFcAlign Align, TRect R)
{
    auto* b = Child<TFcSysButtonSkinObject>(Parent, Name, Align, R, skSysButton);
    b->Action = Action;
    return b;
}

// A frame tree shaped like a window skin, stored at 300 x 200.
std::unique_ptr<TFcSkinObject> FrameTree()
{
    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    form->SetKind(skForm);
    form->SetBoundsRect({0, 0, 300, 200});
    TFcSkinObject* top = Child(*form, "Top", saTop, {0, 0, 300, 24}, skCaption);
    Child(*form, "Bottom", saBottom, {0, 196, 300, 200}, skBottom);
    Child(*form, "Left", saLeft, {0, 24, 4, 196}, skLeft);
    Child(*form, "Right", saRight, {296, 24, 300, 196}, skRight);
    Child(*form, "Client", saClient, {4, 24, 296, 196}, skClient);
    Child<TFcBitmapSkinObject>(*top, "TopLeft", saLeft, {0, 0, 5, 24}, skTopLeft);
    Child<TFcBitmapSkinObject>(*top, "TopRight", saRight, {294, 0, 300, 24}, skTopRight);
    Child<TFcBitmapSkinObject>(*top, "TopCenter", saClient, {5, 0, 294, 24}, skTitle);
    Button(*top, "Close", sbaClose, saTopRight, {272, 0, 289, 24});
    Button(*top, "Max", sbaMaximize, saTopRight, {255, 0, 272, 24});
    Button(*top, "SkinObject5", sbaRestore, saTopRight, {255, 0, 272, 24});
    Button(*top, "Min", sbaMinimize, saTopRight, {238, 0, 255, 24});
    Button(*top, "SysMenu", sbaSysMenu, saNone, {4, 4, 20, 20});
    return form;
}

TEST(SkinTree, FrameLayoutFollowsTheWidth)
{
    auto form = FrameTree();
    form->SetBoundsRect({0, 0, 400, 300});
    const struct {
        const char* Name;
        TRect Bounds;
    } expected[] = {
        {"Top", {0, 0, 400, 24}},        {"Bottom", {0, 296, 400, 300}}, {"Left", {0, 24, 4, 296}},
        {"Right", {396, 24, 400, 296}},  {"Client", {4, 24, 396, 296}},  {"TopLeft", {0, 0, 5, 24}},
        {"TopRight", {394, 0, 400, 24}}, {"TopCenter", {5, 0, 394, 24}}, {"Close", {372, 0, 389, 24}},
        {"Min", {338, 0, 355, 24}},      {"SysMenu", {4, 4, 20, 20}},
    };
    for (const auto& e : expected) EXPECT_EQ(form->FindObjectByName(e.Name)->GetBoundsRect(), e.Bounds) << e.Name;

    // The same bounds again change nothing; an explicit layout keeps the anchored buttons.
    form->SetBoundsRect({0, 0, 400, 300});
    form->AligningAll();
    EXPECT_EQ(form->FindObjectByName("Close")->GetBoundsRect(), (TRect{372, 0, 389, 24}));
    form->SetBoundsRect({0, 0, 300, 200});
    EXPECT_EQ(form->FindObjectByName("Close")->GetBoundsRect(), (TRect{272, 0, 289, 24}));
}

// Each alignment alone under a parent that moves from (0, 0, 50, 30) to (10, 20, 110, 70): the
// layout takes a pass only for the alignments its children have, so each must still be placed.
TEST(SkinTree, EveryAlignmentIsPlacedAlone)
{
    const TRect start{1, 2, 11, 7};  // 10 x 5
    const struct {
        TFcAlign Align;
        bool Visible;
        TRect Expected;
    } cases[] = {
        {saNone, true, start},
        {saTop, true, {10, 20, 110, 25}},
        {saMostTop, true, {10, 20, 110, 25}},
        {saBottom, true, {10, 65, 110, 70}},
        {saMostBottom, true, {10, 65, 110, 70}},
        {saLeft, true, {10, 20, 20, 70}},
        {saMostLeft, true, {10, 20, 20, 70}},
        {saRight, true, {100, 20, 110, 70}},
        {saMostRight, true, {100, 20, 110, 70}},
        {saClient, true, {10, 20, 110, 70}},
        {saCenter, true, {55, 42, 65, 47}},
        {saText, true, {1, 2, 1, 7}},  // no text: no width
        {saAll, true, {0, 0, 100, 50}},
        {saTopRightAngle, true, {90, 0, 100, 5}},
        // Anchored: moved by the parent's move, and by its growth towards the anchored edges.
        {saTopLeft, true, {11, 22, 21, 27}},
        {saTopRight, true, {61, 22, 71, 27}},
        {saBottomLeft, true, {11, 42, 21, 47}},
        {saBottomRight, true, {61, 42, 71, 47}},
        // Hidden: left where it is by the passes, still moved as an anchored one.
        {saTop, false, start},
        {saClient, false, start},
        {saBottomRight, false, {61, 42, 71, 47}},
    };
    for (const auto& c : cases) {
        auto parent = Create<TFcSkinObject>();
        parent->SetBoundsRect({0, 0, 50, 30});
        TFcSkinObject* child = CreateOwned<TFcSkinObject>(*parent);
        child->SetAlign(c.Align);
        child->Visible = c.Visible;
        child->SetBoundsRect(start);
        parent->SetBoundsRect({10, 20, 110, 70});
        EXPECT_EQ(child->GetBoundsRect(), c.Expected) << int(c.Align) << (c.Visible ? "" : " hidden");
    }
}

TEST(SkinTree, NegativeSizesBecomeZero)
{
    auto o = Create<TFcSkinObject>();
    o->SetBoundsRect({10, 10, 5, 2});
    EXPECT_EQ(o->Width(), 0);
    EXPECT_EQ(o->Height(), 0);
    o->SetBoundsRect({INT32_MIN, 0, INT32_MAX, 1});  // the width does not wrap
    EXPECT_EQ(o->Width(), INT32_MAX);
    o->SetLeft(INT32_MAX - 5);  // the right edge stops at the largest coordinate
    EXPECT_EQ(o->GetBoundsRect().Right, INT32_MAX);
    EXPECT_EQ(o->Width(), 5);
}

TEST(SkinTree, Searches)
{
    auto form = FrameTree();
    EXPECT_EQ(form->FindObjectByName("form"), form.get());
    EXPECT_EQ(form->FindObjectByName("CLOSE")->Name(), "Close");
    EXPECT_EQ(form->FindObjectByName("Top\\Close")->Name(), "Close");
    EXPECT_EQ(form->FindObjectByName("Bottom\\Close"), nullptr);
    EXPECT_EQ(form->FindObjectByKind(skClient)->Name(), "Client");
    EXPECT_EQ(form->FindObjectByAction(sbaRestore)->Name(), "SkinObject5");
    EXPECT_EQ(form->FindObjectByAction(sbaHelp), nullptr);
    EXPECT_EQ(form->FindObjectByPoint({280, 10})->Name(), "Close");
    EXPECT_EQ(form->FindObjectByPoint({150, 150})->Name(), "Client");
    EXPECT_EQ(form->FindObjectByPoint({500, 10}), nullptr);
    form->FindObjectByName("Client")->SetKind(skTranparent);
    EXPECT_EQ(form->FindObjectByPoint({150, 150}), form.get());
    form->FindObjectByName("Close")->Visible = false;
    EXPECT_EQ(form->FindObjectByPoint({280, 10})->Name(), "TopCenter");
    EXPECT_EQ(form->FindObjectByPointAll({280, 10})->Name(), "Close");
}

// A child is taken for a skin object by its class, whatever class was taken for one before: a
// component of another class among them is none.
TEST(SkinTree, ChildOfAnotherClassIsNoSkinObject)
{
    auto parent = std::make_unique<TFcSkinObject>();
    auto* skin = CreateOwned<TFcBitmapObject>(*parent);
    auto* other = CreateOwned<TComponent>(*parent);
    auto* text = CreateOwned<TFcTextObject>(*parent);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(parent->GetObject(0), skin);
        EXPECT_EQ(parent->GetObject(1), nullptr);
        EXPECT_EQ(parent->GetObject(2), text);
        EXPECT_EQ(parent->GetObject(1), nullptr);
    }
    EXPECT_EQ(other->Owner(), parent.get());
}

TEST(SkinTree, CaptionButtonVisibility)
{
    auto form = FrameTree();
    form->SetState(ssNormal);
    form->SetSysButtons({kwbSysMenu, kwbClose});
    EXPECT_TRUE(form->FindObjectByName("Close")->Visible);
    EXPECT_FALSE(form->FindObjectByName("Max")->Visible);
    EXPECT_FALSE(form->FindObjectByName("SkinObject5")->Visible);

    form->SetState(ssMaximized);
    form->SetSysButtons({kwbClose, kwbMaxRestore});
    EXPECT_TRUE(form->FindObjectByName("SkinObject5")->Visible);
    EXPECT_FALSE(form->FindObjectByName("Max")->Visible);
    EXPECT_FALSE(form->FindObjectByName("SysMenu")->Visible);
}

TEST(SkinTree, CopiesKeepChildrenLinksAndLayout)
{
    TgzBitmap bitmap;
    auto form = FrameTree();
    auto* tl = dynamic_cast<TFcBitmapSkinObject*>(form->FindObjectByName("TopLeft"));
    tl->Bitmap.SetBitmap(&bitmap);
    tl->Bitmap.Name = "topbar.bmp";
    tl->Bitmap.SetRect({0, 0, 5, 24});
    form->SetBoundsRect({0, 0, 400, 300});

    std::unique_ptr<TFcSkinObject> copy = form->CreateCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Owner(), nullptr);
    EXPECT_EQ(copy->FindObjectByName("Close")->GetBoundsRect(), (TRect{372, 0, 389, 24}));
    auto* ctl = dynamic_cast<TFcBitmapSkinObject*>(copy->FindObjectByName("TopLeft"));
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->Bitmap.Bitmap(), &bitmap);
    EXPECT_EQ(ctl->Bitmap.Name, "topbar.bmp");
    // Assigning again replaces the children instead of adding a second set.
    copy->Assign(form.get());
    EXPECT_EQ(copy->GetCount(), form->GetCount());

    TFcSkinObject* owned = form->FindObjectByName("Close")->CreateCopy(*form->FindObjectByName("Bottom"));
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->Parent()->Name(), "Bottom");
    EXPECT_EQ(dynamic_cast<TFcSysButtonSkinObject*>(owned)->Action, sbaClose);
}

// Freed objects' blocks are kept for the next objects of their size, on whichever thread frees
// them: objects of every class made on a thread that has ended, freed here, and made again here
// and there must each hold their own values.
TEST(SkinTree, ObjectsFreedOnAnotherThreadLeaveUsableBlocks)
{
    RegisterSkinObjects();
    const std::vector<TClass>& classes = RegObjects();
    auto makeAll = [&classes](std::vector<std::unique_ptr<TComponent>>& Made) {
        for (int round = 0; round < 4; ++round)
            for (TClass c : classes) Made.push_back(CreateComponent(c));
    };
    std::vector<std::unique_ptr<TComponent>> made;
    std::thread([&] { makeAll(made); }).join();
    made.clear();
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::unique_ptr<TComponent>> again;
        if (pass == 0) makeAll(again);
        else std::thread([&] { makeAll(again); }).join();
        for (size_t i = 0; i < again.size(); ++i) {
            auto* o = static_cast<TFcSkinObject*>(again[i].get());
            o->SetName("Object" + std::to_string(i));
            o->SetBoundsRect({int(i), 1, int(i) + 7, 9});
            o->Font()->SetColor(TColor(i));
        }
        for (size_t i = 0; i < again.size(); ++i) {
            auto* o = static_cast<TFcSkinObject*>(again[i].get());
            ASSERT_EQ(o->ClassType(), classes[i % classes.size()]);
            EXPECT_EQ(o->Name(), "Object" + std::to_string(i));
            EXPECT_EQ(o->GetBoundsRect(), (TRect{int(i), 1, int(i) + 7, 9}));
            EXPECT_EQ(o->Font()->Color(), TColor(i));
            std::unique_ptr<TFcSkinObject> copy = o->CreateCopy();
            ASSERT_TRUE(copy);
            copy->Font()->SetColor(clRed);
            EXPECT_EQ(o->Font()->Color(), TColor(i));
        }
    }
}

TEST(SkinTree, AfterLoadBindsLinksByNameWithoutCase)
{
    TgzBitmapList list;
    auto bmp = std::make_unique<TgzBitmap>();
    bmp->SetSize(12, 12);
    bmp->Clear(0xFF102030);
    bmp->SetPixel(0, 0, gzTransparentVar);
    bmp->Name = "border.bmp";
    TgzBitmap* raw = bmp.get();
    list.Add(std::move(bmp));

    auto root = Create<TFcSkinObject>();
    auto* framed = CreateOwned<TFcBitmapObject>(*root);
    framed->Bitmap.Name = "BORDER.BMP";
    framed->Bitmap.SetRect({0, 0, 12, 12});
    framed->MarginLeft = framed->MarginTop = framed->MarginRight = framed->MarginBottom = 3;
    auto* missing = CreateOwned<TFcBitmapSkinObject>(*root);
    missing->Bitmap.Name = "nothere.bmp";
    missing->Bitmap.SetRect({0, 0, 12, 12});
    missing->Bitmap.SetBitmap(raw);  // a stale binding goes away

    root->SetBitmaps(&list);
    root->AfterLoad();
    EXPECT_EQ(framed->Bitmap.Bitmap(), raw);
    EXPECT_TRUE(framed->Bitmap.MaskedAngles);
    EXPECT_FALSE(framed->Bitmap.MaskedBorder);
    EXPECT_FALSE(framed->Bitmap.Masked);
    EXPECT_EQ(missing->Bitmap.Bitmap(), nullptr);
    EXPECT_FALSE(missing->Bitmap.GetAssigned());
}

// One binder carries what it learnt from link to link: every link must still come out as one
// bound alone (the first bitmap of its name, its own masks), whatever was bound before it and
// however many rectangles share a slot of its table.
TEST(SkinTree, LinkBinderBindsAsEachLinkAlone)
{
    TgzBitmapList list;
    auto add = [&list](const char* Name, TgzColor Fill) {
        auto b = std::make_shared<TgzBitmap>();
        b->SetSize(16, 16);
        b->Clear(Fill);
        b->SetPixel(1, 1, gzTransparentVar);  // masked only in the top left corner
        b->Name = Name;
        list.Add(b);
        return b.get();
    };
    add("a.bmp", Red);
    add("b.bmp", Blue);
    add("A.BMP", Green);  // never found: "a.bmp" comes first
    // Longer names, told apart or not by letters' case alone, and by the bytes next to the
    // letters ('@', '[', '`', '{') and non-ASCII ones, which compare as they are.
    add("Frame_Top@Left.bmp", Red);
    add("frame_top`left.bmp", Blue);
    add("FRAME_TOP{LEFT.BMP", Green);
    add("Caption\xc3\x84.bmp", Red);
    const char* names[] = {"a.bmp",
                           "B.bmp",
                           "A.BMP",
                           "missing.bmp",
                           "",
                           "frame_top@left.BMP",
                           "FRAME_TOP`LEFT.bmp",
                           "Frame_Top{Left.bmp",
                           "Frame_Top[Left.bmp",
                           "caption\xc3\x84.BMP",
                           "Caption\xc3\xa4.bmp"};
    const TRect margins[] = {{}, {2, 2, 2, 2}, {0, 3, 0, 0}};
    // Over 256 rectangles, met again as they were, with other margins, on another bitmap.
    struct TCase {
        TgzBitmapLink Link;
        TRect Margins;
    };
    std::vector<TCase> cases;
    for (int pass : {0, 0, 1, 2})
        for (int i = 0; i < 300; ++i) {
            TCase c;
            c.Link.Name = names[(i + (pass == 2 ? 1 : 0)) % std::size(names)];
            c.Link.SetRect({i % 4, i % 3, 6 + i % 11, 5 + i % 7});
            c.Margins = margins[(i + (pass == 1 ? 1 : 0)) % 3];
            cases.push_back(c);
        }
    TFcLinkBinder binder(&list);
    for (size_t i = 0; i < cases.size(); ++i) {
        TgzBitmapLink& link = cases[i].Link;
        const TRect& m = cases[i].Margins;
        binder.Bind(link, m);
        TgzBitmapLink alone;
        alone.SetRect(link.Rect());
        alone.SetBitmap(link.Name.empty() ? nullptr : list.GetBitmapByName(link.Name));
        if (alone.Bitmap()) alone.CheckingMasked(m);
        SCOPED_TRACE(testing::Message() << "link " << i << " " << link.Name);
        ASSERT_EQ(link.Bitmap(), alone.Bitmap());
        EXPECT_EQ(link.Masked, alone.Masked);
        EXPECT_EQ(link.MaskedBorder, alone.MaskedBorder);
        EXPECT_EQ(link.MaskedAngles, alone.MaskedAngles);
    }

    // Positions as IndexOf answers them: the first of a bitmap held twice, none for others.
    TgzBitmapList from, other;
    auto a = std::make_shared<TgzBitmap>(), b = std::make_shared<TgzBitmap>(), c = std::make_shared<TgzBitmap>();
    for (const auto& x : {a, b, a, c}) from.Add(x);
    for (const auto& x : {c, b}) other.Add(x);
    TgzBitmap* absent = list.GetImage(0);
    for (const TgzBitmapList* l : {&from, &other, &from})
        for (TgzBitmap* x : {a.get(), b.get(), c.get(), absent}) EXPECT_EQ(binder.IndexIn(*l, x), l->IndexOf(x));
}

TEST(SkinTree, FillFontByState)
{
    auto text = Create<TFcTextObject>();
    text->Font()->SetColor(clBlack);
    text->FontHot->SetColor(clRed);
    text->FontPressed->SetColor(clBlue);
    text->FontFocused->SetColor(clGreen);
    text->FontDisabled->SetColor(clGray);
    auto active = Create<TFcActiveObject>();
    active->Font()->SetColor(clBlack);
    active->ActiveFont->SetColor(clYellow);
    active->DisabledFont->SetColor(clSilver);
    const struct {
        TFcSkinObject* Object;
        TFcState State;
        TColor Colour;
    } cases[] = {
        {text.get(), ssNormal, clBlack},     {text.get(), ssHot, clRed},         {text.get(), ssPressed, clBlue},
        {text.get(), ssFocused, clGreen},    {text.get(), ssDisabled, clGray},   {active.get(), ssHot, clYellow},
        {active.get(), ssFocused, clYellow}, {active.get(), ssPressed, clBlack}, {active.get(), ssDisabled, clSilver},
    };
    for (const auto& c : cases) {
        TFont f;
        FillFont(f, *c.Object, c.State);
        EXPECT_EQ(f.Color(), c.Colour) << c.Object->ClassName() << " " << int(c.State);
        EXPECT_EQ(f.Name(), "Tahoma");
    }
}

TEST(SkinTree, ColourShiftsLeaveAbsentColoursAlone)
{
    auto o = Create<TFcActiveSkinObject>();
    o->SetColor(clNone);
    o->ActiveColor = clNone;
    o->Font()->SetColor(clRed);
    auto* c = CreateOwned<TFcSkinObject>(*o);
    c->SetColor(clRed);
    o->ChangeHue(120);
    EXPECT_EQ(o->Color(), clNone);
    EXPECT_EQ(o->ActiveColor, clNone);
    EXPECT_NE(o->Font()->Color(), clRed);
    EXPECT_NE(c->Color(), clRed);
    o->ChangeBrightness(50);
    EXPECT_EQ(o->Color(), clNone);
}

}  // namespace
