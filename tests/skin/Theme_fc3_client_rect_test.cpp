// SPDX-License-Identifier: MIT
// The skin-file theme's client rectangles of the framed families: inside the margins of the
// "Frame" (or "Panel") part of the object the family draws, which is the named object when a
// control names one, and the family's own tree otherwise.
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects_source.h"
#include "tests/skin/skin_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A tree holding one part whose margins are all Margin.
std::unique_ptr<TFcSkinObject> FramedTree(const char* Name, const char* PartName, int Margin)
{
    auto tree = Create<TFcSkinObject>();
    tree->SetName(Name);
    TFcSkinObject* part = CreateOwned<TFcSkinObject>(*tree);
    part->SetName(PartName);
    part->MarginLeft = part->MarginTop = part->MarginRight = part->MarginBottom = Margin;
    return tree;
}

std::unique_ptr<TGzSkinFile> FramedSkin()
{
    auto s = Create<TFcSkinSource>();
    for (const char* family : {"MenuBar", "PopupMenu", "ListBox"}) s->AddLoaded(FramedTree(family, "Frame", 1));
    s->AddLoaded(FramedTree("Container", "Panel", 1));
    s->AddLoaded(FramedTree("Fancy", "Frame", 5));
    s->AddLoaded(FramedTree("FancyPanel", "Panel", 5));
    return SkinTest::LoadedSkinFile(*s);
}

TEST(SkinFileClientRects, FollowTheObjectTheFamilyDraws)
{
    const std::unique_ptr<TGzSkinFile> theme = FramedSkin();
    const TRect r{10, 20, 110, 80};
    const TRect byOne{11, 21, 109, 79}, byFive{15, 25, 105, 75};
    struct TCase {
        const char* Family;
        std::function<TRect(std::string_view)> ClientRect;
        const char* Named;
    };
    const TCase cases[] = {
        {"menu bar", [&](std::string_view n) { return theme->MenuGetClientRect(kmscMenuBar, MenuInfo(r), n); },
         "Fancy"},
        {"popup menu", [&](std::string_view n) { return theme->MenuGetClientRect(kmscPopupMenu, MenuInfo(r), n); },
         "Fancy"},
        {"list", [&](std::string_view n) { return theme->ListGetClientRect(klscListBox, ListInfo(r), n); }, "Fancy"},
        {"panel", [&](std::string_view n) { return theme->PanelGetClientRect(kpscPanel, PanelInfo(r), n); },
         "FancyPanel"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.ClientRect(""), byOne) << c.Family;
        EXPECT_EQ(c.ClientRect("default"), byOne) << c.Family;
        EXPECT_EQ(c.ClientRect(c.Named), byFive) << c.Family << " named " << c.Named;
    }
}

}  // namespace
