// SPDX-License-Identifier: MIT
// The skin-file theme's family texts on a small skin made here: a check box whose "Text" child
// is red, blue when hot and grey when disabled, right-aligned 3 pixels in from the right; a
// list whose "ItemText" keeps the control's alignment and turns white when selected; families
// with no text child keep the caller's font. Also the families a skin styles inside a related
// tree (a group box in "Container") and the bar family's items.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects_source.h"
#include "tests/skin/skin_test_support.h"
#include "theme/Gz_theme_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// TColor is 0x00BBGGRR, TgzColor 0xAARRGGBB.
constexpr TColor TextRed = 0x0000E0, TextBlue = 0xE00000, TextGrey = 0x909090, TextGreen = 0x00A000,
                 TextBlack = 0x000000;
constexpr TgzColor WhitePixel = 0xFFFFFFFF, NavyPixel = 0xFF000080;

template <class T>
T* Add(TFcSkinObject& Parent, const char* Name)
{
    T* o = CreateOwned<T>(Parent);
    o->SetName(Name);
    return o;
}

void Look(TFont& F, TColor Color)
{
    F.SetName("DejaVu Sans");
    F.SetSize(12);
    F.SetStyle({fsBold});
    F.SetColor(Color);
}

std::unique_ptr<TFcSkinObject> Tree(const char* Name)
{
    auto t = Create<TFcSkinObject>();
    t->SetName(Name);
    t->SetColor(clNone);
    return t;
}

std::unique_ptr<TFcSkinSource> TextSkin(bool TopLevelGroupBox)
{
    auto s = Create<TFcSkinSource>();
    auto check = Tree("CheckBox");
    auto* text = Add<TFcTextObject>(*check, "Text");
    Look(*text->Font(), TextRed);
    Look(*text->FontHot, TextBlue);
    Look(*text->FontPressed, TextRed);
    Look(*text->FontFocused, TextRed);
    Look(*text->FontDisabled, TextGrey);
    text->TextAlign = TFcTextAlign::taRight;
    text->TextMarginRight = 3;
    s->AddLoaded(std::move(check));

    auto list = Tree("ListBox");
    auto* item = Add<TFcColorButtonObject>(*list, "ItemText");
    Look(*item->Font(), TextGreen);
    for (TFcFont* f : {item->HotFont.get(), item->DisabledFont.get()}) Look(*f, TextGreen);
    for (TFcFont* f : {item->PressedFont.get(), item->FocusedFont.get()}) Look(*f, clWhite);
    s->AddLoaded(std::move(list));

    // The bar family's items: a colour per state.
    auto panel = Tree("Panel");
    auto* barItem = Add<TFcColorButtonObject>(*panel, "Item");
    barItem->SetColor(clGreen);
    barItem->HotColor = clRed;
    barItem->PressedColor = clBlue;
    barItem->DisabledColor = clGray;
    s->AddLoaded(std::move(panel));

    auto container = Tree("Container");
    auto* group = Add<TFcSkinObject>(*container, "GroupBox");
    Add<TFcSkinObject>(*group, "Frame")->SetColor(clRed);
    s->AddLoaded(std::move(container));
    if (TopLevelGroupBox) {
        auto own = Tree("GroupBox");
        Add<TFcSkinObject>(*own, "Frame")->SetColor(clBlue);
        s->AddLoaded(std::move(own));
    }
    return s;
}

std::unique_ptr<TGzSkinFile> Load(bool TopLevelGroupBox = false)
{
    std::unique_ptr<TFcSkinSource> skin = TextSkin(TopLevelGroupBox);
    return SkinTest::LoadedSkinFile(*skin);
}

constexpr TRect Area{0, 0, 120, 24};

// Paint on a white (or Background) bitmap with a black canvas font, as a control that chose its
// font from the theme's tables would.
template <class F>
std::unique_ptr<TgzBitmap> RenderText(F&& Paint, TgzColor Background = WhitePixel)
{
    auto target = std::make_unique<TgzBitmap>();
    target->SetSize(Area.Right, Area.Bottom);
    target->Clear(Background);
    TCanvas canvas;
    canvas.SetHandle(target->DC());
    Look(*canvas.Font(), TextBlack);
    Paint(canvas);
    canvas.SetHandle(nullptr);
    return target;
}

// What the text left on the bitmap: its columns and whether a pixel of a colour is there.
struct TInk {
    int Left = -1, Right = -1;  // first and last column touched, -1 for none
    bool Has(TgzColor C) const { return std::find(Colours.begin(), Colours.end(), C) != Colours.end(); }
    std::vector<TgzColor> Colours;  // fully covered pixels, alpha dropped, rounded to 0x20 steps
};

TInk InkOf(const TgzBitmap& B, TgzColor Background)
{
    TInk ink;
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x) {
            const TgzColor c = B.GetPixel(x, y);
            if (c == Background) continue;
            ink.Left = ink.Left < 0 ? x : std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            // Keep the pixels that are one colour (a glyph's stem), with the channels rounded.
            auto round = [](uint32_t v) { return (v + 0x10) / 0x20 * 0x20 > 0xFF ? 0xFF : (v + 0x10) / 0x20 * 0x20; };
            ink.Colours.push_back(round((c >> 16) & 0xFF) << 16 | round((c >> 8) & 0xFF) << 8 | round(c & 0xFF));
        }
    return ink;
}

// TColor as the rounded pixel InkOf keeps.
TgzColor Pixel(TColor C)
{
    auto round = [](uint32_t v) { return (v + 0x10) / 0x20 * 0x20 > 0xFF ? 0xFF : (v + 0x10) / 0x20 * 0x20; };
    return round(C & 0xFF) << 16 | round((C >> 8) & 0xFF) << 8 | round((C >> 16) & 0xFF);
}

TgzTextInfo Line(const std::u16string& Text, TgzTextAlign Align, bool RightToLeft = false)
{
    TgzTextStyles style{ktxsSingleLine};
    if (RightToLeft) style.Include(ktxsRTLReading);
    return TextInfo(Area, Text, Align, style, ktxoHorizontal);
}

}  // namespace

TEST(SkinFileText, CheckTextTakesTheTextChildsFontPlaceAndStateColour)
{
    auto theme = Load();
    struct TCase {
        TgzCheckDrawState State;
        TColor Colour;
    };
    const TCase cases[] = {{kcdsCheckedNormal, TextRed},
                           {kcdsUncheckedHot, TextBlue},
                           {kcdsMixedDisabled, TextGrey},
                           {kcdsCheckedFocused, TextRed}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.State));
        // The request asks for the left; the child puts the text right, 3 pixels in.
        auto b = RenderText([&](TCanvas& C) {
            theme->CheckDrawText(kcscCheckBox, C, CheckInfo(Area, c.State), Line(u"Go", ktxaMiddleLeft), "default");
        });
        const TInk ink = InkOf(*b, WhitePixel);
        ASSERT_GE(ink.Left, 0);
        EXPECT_TRUE(ink.Has(Pixel(c.Colour)));
        EXPECT_FALSE(ink.Has(Pixel(TextBlack))) << "the caller's font was used";
        EXPECT_LT(ink.Right, Area.Right - 3);
        EXPECT_GE(ink.Right, Area.Right - 3 - 3);
        EXPECT_GT(ink.Left, Area.Right / 2);
    }
}

TEST(SkinFileText, RightToLeftMirrorsTheTextChild)
{
    auto theme = Load();
    // The right-aligned check text goes left, its right margin with it.
    auto check = RenderText([&](TCanvas& C) {
        theme->CheckDrawText(kcscCheckBox, C, CheckInfo(Area, kcdsCheckedNormal), Line(u"Go", ktxaMiddleLeft, true),
                             "default");
    });
    const TInk mirrored = InkOf(*check, WhitePixel);
    ASSERT_GE(mirrored.Left, 0);
    EXPECT_GE(mirrored.Left, 3);
    EXPECT_LE(mirrored.Left, 3 + 3);
    EXPECT_LT(mirrored.Right, Area.Right / 2);
    // An item text keeps the request's alignment, and a right-to-left request reads from the right.
    auto item = RenderText([&](TCanvas& C) {
        theme->ListDrawText(klscListBox, C, ListItemInfo(Area, klidsNormal), Line(u"Go", ktxaMiddleLeft, true),
                            "default");
    });
    const TInk right = InkOf(*item, WhitePixel);
    ASSERT_GE(right.Left, 0);
    EXPECT_GT(right.Left, Area.Right / 2);
    EXPECT_TRUE(right.Has(Pixel(TextGreen)));
}

TEST(SkinFileText, ItemTextInItsStates)
{
    auto theme = Load();
    struct TCase {
        TgzListItemDrawState State;
        TColor Colour;
    };
    // White text shows on a navy ground.
    const TCase cases[] = {{klidsNormal, TextGreen},
                           {klidsHot, TextGreen},
                           {klidsSelected, clWhite},
                           {klidsFocused, clWhite},
                           {klidsDisabled, TextGreen}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.State));
        for (bool tree : {false, true}) {
            auto b = RenderText(
                [&](TCanvas& C) {
                    if (tree)
                        theme->TreeDrawText(ktscTreeList, C,
                                            TreeItemInfo(Area, static_cast<TgzTreeItemDrawState>(c.State)),
                                            Line(u"Item", ktxaMiddleLeft), "default");
                    else
                        theme->ListDrawText(klscListBox, C, ListItemInfo(Area, c.State), Line(u"Item", ktxaMiddleLeft),
                                            "default");
                },
                NavyPixel);
            const TInk ink = InkOf(*b, NavyPixel);
            ASSERT_GE(ink.Left, 0);
            EXPECT_LT(ink.Left, 4) << "the request's left alignment";
            EXPECT_TRUE(ink.Has(Pixel(c.Colour)));
        }
    }
}

TEST(SkinFileText, FamiliesWithoutATextChildKeepTheCallersFont)
{
    auto theme = Load();
    auto b = RenderText([&](TCanvas& C) {
        theme->TabDrawText(ktscTab, C, TabItemInfo(Area, ktisTopMiddle, ktidsNormal), Line(u"Tab", ktxaMiddleLeft),
                           "default");
        theme->MenuDrawItemText(kmscPopupMenu, C, MenuItemInfo(Area, kmicNormal, kmidsHot),
                                Line(u"Menu", ktxaMiddleRight), "default");
    });
    const TInk ink = InkOf(*b, WhitePixel);
    ASSERT_GE(ink.Left, 0);
    EXPECT_TRUE(ink.Has(Pixel(TextBlack)));
    EXPECT_LT(ink.Left, 4);
    EXPECT_GT(ink.Right, Area.Right - 4);
}

TEST(SkinFileRelatedTrees, AFamilyWithoutATreeIsStyledInsideARelatedOne)
{
    auto frameColour = [](TGzSkinFile& Theme) {
        auto b = RenderText(
            [&](TCanvas& C) { Theme.GroupDraw(kgscGroupBox, C, GroupInfo(Area, NullRect, kgdsNormal), "default"); });
        return b->GetPixel(10, 10);
    };
    auto related = Load();
    EXPECT_TRUE(related->IsGroupDefined(kgscGroupBox, "default"));
    EXPECT_EQ(frameColour(*related), 0xFFFF0000u);  // "Container\GroupBox\Frame"
    auto own = Load(true);
    EXPECT_EQ(frameColour(*own), 0xFF0000FFu);  // a tree of its own comes first
    // Nothing related for these in this skin: the base answers.
    EXPECT_FALSE(related->IsHintDefined(khscHintWindow, "default"));
    EXPECT_FALSE(related->IsSplitterDefined(ksscSplitter, "default"));
    EXPECT_FALSE(related->IsBarDockDefined(kbdscBarDock, "default"));
}

// Each named child the kind serves, alone in its related tree: its family is defined, and
// drawn from the child; a top-level tree of the family's name is the one drawn when both exist.
TEST(SkinFileRelatedTrees, EveryNamedChildDefinesItsFamilyAndATopLevelTreeWins)
{
    struct TCase {
        const char* Tree;
        const char* Child;
        const char* TopLevel;
        bool (*Defined)(TGzSkinFile&);
        TFcSkinSlot Slot;
    };
    const TCase cases[] = {
        {"Container", "GroupBox", "GroupBox", [](TGzSkinFile& T) { return T.IsGroupDefined(kgscGroupBox, "default"); },
         TFcSkinSlot::fsGroupBox},
        {"Container", "Splitter", "Splitter",
         [](TGzSkinFile& T) { return T.IsSplitterDefined(ksscSplitter, "default"); }, TFcSkinSlot::fsSplitter},
        {"PopupMenu", "Hint", "Hint", [](TGzSkinFile& T) { return T.IsHintDefined(khscHintWindow, "default"); },
         TFcSkinSlot::fsHint},
        {"ControlBar", "ScrollBox", "ScrollBox",
         [](TGzSkinFile& T) { return T.IsBarDockDefined(kbdscBarDock, "default"); }, TFcSkinSlot::fsBarDock},
    };
    const auto load = [](const TCase& C, bool Child, bool TopLevel) {
        auto s = Create<TFcSkinSource>();
        auto related = Tree(C.Tree);
        if (Child) Add<TFcSkinObject>(*related, C.Child)->SetColor(clRed);
        s->AddLoaded(std::move(related));
        if (TopLevel) s->AddLoaded(Tree(C.TopLevel));
        return SkinTest::LoadedSkinFile(*s);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Child);
        auto none = load(c, false, false);
        EXPECT_FALSE(c.Defined(*none));
        auto child = load(c, true, false);
        EXPECT_TRUE(c.Defined(*child));
        ASSERT_NE(child->Object(c.Slot), nullptr);
        EXPECT_EQ(child->Object(c.Slot)->Color(), clRed);
        EXPECT_EQ(child->Object(c.Slot)->Owner(), child->WorkingSource().GetObjectByName(c.Tree));
        auto both = load(c, true, true);
        ASSERT_NE(both->Object(c.Slot), nullptr);
        EXPECT_EQ(both->Object(c.Slot), both->WorkingSource().GetObjectByName(c.TopLevel));
    }
}

TEST(SkinFileBars, ItemsAreDrawnFromTheBarsItemInTheirState)
{
    auto theme = Load();
    struct TCase {
        TgzBarItemDrawState State;
        TgzColor Pixel;
    };
    const TCase cases[] = {
        {kbidsNormal, 0xFF008000}, {kbidsHot, 0xFFFF0000}, {kbidsPressed, 0xFF0000FF}, {kbidsDisabled, 0xFF808080}};
    for (const TCase& c : cases) {
        auto b = RenderText([&](TCanvas& C) {
            theme->BarDrawItem(kbscOutlookBar, C, BarItemInfo(Area, kbicNormal, c.State), "default");
        });
        EXPECT_EQ(b->GetPixel(5, 5), c.Pixel) << int(c.State);
    }
}
