// SPDX-License-Identifier: MIT
// qx5-theme with skin files: a skin made here is described, dumped as text, converted between the
// skin filters' extensions and drawn; the stored Aqua theme answers to its built-in name.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "skin/Theme_fc3objects_source.h"
#include "tests/support/temp_dir.h"
#include "tests/support/theme_program.h"

namespace {

// A frame with a red title bar and a blue client, and a button with a green face.
void WriteSkin(const std::string& File)
{
    // Both registrations come before any skin object is created or saved, and the filter loop in
    // ConvertsBetweenTheSkinFiltersExtensions enumerates SkinFilters() only after WriteSkin has
    // run.
    RegisterSkinObjects();
    RegisterSkinFilters();
    auto skin = Create<TFcSkinSource>();
    skin->SkinName = "Tiny";
    auto bitmap = std::make_unique<TgzBitmap>();
    bitmap->SetSize(4, 2);
    // Row 0 is all red and row 1 all green, so a source rect of {0,0,4,1} picks only red and
    // {0,1,4,2} only green.
    for (int x = 0; x < 4; ++x) bitmap->SetPixel(x, 0, 0xFFFF0000), bitmap->SetPixel(x, 1, 0xFF00FF00);
    // Top and Face find this bitmap by this exact name.
    bitmap->Name = "tiny.bmp";
    skin->Bitmaps().Add(std::move(bitmap));

    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    form->SetBoundsRect({0, 0, 100, 60});
    // Top and Client are made with the form as owner, which is why the dump later shows them
    // indented under Form.
    auto* top = CreateOwned<TFcBitmapSkinObject>(*form);
    top->SetName("Top");
    top->SetAlign(saTop);
    top->SetBoundsRect({0, 0, 100, 10});
    top->TileStyle = tsStretch;
    top->Bitmap.Name = "tiny.bmp";
    // Stretching this one red row over the 10-pixel top gives the red title bar that
    // RendersTheWindowFromTheSkin checks at (50, 5).
    top->Bitmap.SetRect({0, 0, 4, 1});
    auto* client = CreateOwned<TFcSkinObject>(*form);
    client->SetName("Client");
    client->SetKind(skClient);
    client->SetAlign(saClient);
    client->SetColor(clBlue);
    // The client fills the rest of the 100x60 form below the 10-pixel top, so pixel (50, 40) falls
    // in it and must be blue.
    client->SetBoundsRect({0, 10, 100, 60});
    skin->AddLoaded(std::move(form));

    auto button = Create<TFcSkinObject>();
    button->SetName("Button");
    auto* face = CreateOwned<TFcBitmapSkinObject>(*button);
    face->SetName("Face");
    face->TileStyle = tsStretch;
    face->Bitmap.Name = "tiny.bmp";
    face->Bitmap.SetRect({0, 1, 4, 2});
    skin->AddLoaded(std::move(button));
    skin->SaveToFile(File);
}

// Returns at most Bytes bytes: gcount trims the string when the file is shorter, so a short file
// fails the signature comparison instead of matching against zero padding.
std::string Head(const std::string& File, size_t Bytes)
{
    std::ifstream in(File, std::ios::binary);
    std::string s(Bytes, '\0');
    in.read(s.data(), static_cast<std::streamsize>(Bytes));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

}  // namespace

TEST(ThemeProgramSkin, InfoListsTheSkinsTablesAndObjects)
{
    TTempDir dir;
    const std::string skin = dir.File("tiny.cskn");
    WriteSkin(skin);
    const TRunResult info = RunTheme(dir, "info " + skin);
    ASSERT_EQ(info.Status, 0) << info.Err;
    EXPECT_NE(info.Out.find("kind TGzSkinFile\nname Tiny\nfile " + skin + "\n"), std::string::npos) << info.Out;
    // The object lines appear in the order the two top-level objects were added with AddLoaded.
    EXPECT_NE(info.Out.find("bitmaps 1\nobjects 2\ncolors 22\nsyscolors 26\nfonts 66\nobject Form\nobject Button\n"),
              std::string::npos)
        << info.Out;
}

TEST(ThemeProgramSkin, DumpNestsTheChildrenInTheTextForm)
{
    TTempDir dir;
    const std::string skin = dir.File("tiny.cskn");
    WriteSkin(skin);
    const TRunResult dump = RunTheme(dir, "dump " + skin);
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    const std::string& t = dump.Out;
    // Two leading spaces mark a child, so these finds tell children from top-level objects; the
    // ordering checks then prove each child follows its own parent.
    const size_t form = t.find("object Form: TFcSkinObject\n"), top = t.find("  object Top: TFcBitmapSkinObject\n"),
                 client = t.find("  object Client: TFcSkinObject\n"), button = t.find("object Button: TFcSkinObject\n"),
                 face = t.find("  object Face: TFcBitmapSkinObject\n");
    ASSERT_NE(form, std::string::npos) << t;
    ASSERT_NE(top, std::string::npos) << t;
    ASSERT_NE(client, std::string::npos) << t;
    ASSERT_NE(button, std::string::npos) << t;
    ASSERT_NE(face, std::string::npos) << t;
    EXPECT_LT(form, top);
    EXPECT_LT(top, client);
    EXPECT_LT(client, button);
    EXPECT_LT(button, face);
    // Children appear as objects, not as the stored binary value.
    EXPECT_EQ(t.find("Objects = {"), std::string::npos) << t;

    // flat is a built-in theme with no skin objects, so dump refuses it as a usage error with
    // status 2.
    const TRunResult notSkin = RunTheme(dir, "dump flat");
    EXPECT_EQ(notSkin.Status, 2);
    EXPECT_NE(notSkin.Err.find("holds no skin objects"), std::string::npos) << notSkin.Err;
}

TEST(ThemeProgramSkin, ConvertsBetweenTheSkinFiltersExtensions)
{
    TTempDir dir;
    const std::string skin = dir.File("tiny.cskn");
    WriteSkin(skin);
    const TRunResult original = RunTheme(dir, "info " + skin);
    ASSERT_EQ(original.Status, 0) << original.Err;
    // The text is compared from kind-name onward because the lines before it name the file, and
    // the file differs for every copy.
    const std::string described = original.Out.substr(original.Out.find("kind-name"));
    // Each extension's own sign at the start, and the same theme read back.
    for (const char* ext : {"uskn", "xskn", "mskn", "cskn"}) {
        const std::string out = dir.File(std::string("copy.") + ext);
        const TRunResult convert = RunTheme(dir, "convert " + skin + " " + out);
        ASSERT_EQ(convert.Status, 0) << ext << ": " << convert.Err;
        std::unique_ptr<TObject> filterObject;
        const std::string head = Head(out, 5);
        bool signed_ = false;
        // Every registered filter is created, but only the one whose extension equals ext sets
        // signed_; if no filter claims ext, signed_ stays false and the check fails.
        for (TClass f : SkinFilters()) {
            filterObject = CreateObject(f);
            const auto* filter = static_cast<TFcSkinFilter*>(filterObject.get());
            // The first five bytes of the written file must equal that filter's five-byte sign.
            if (filter->GetFileExtension() == ext) signed_ = head == std::string(filter->Sign().data(), 5);
        }
        EXPECT_TRUE(signed_) << ext;
        const TRunResult again = RunTheme(dir, "info " + out);
        ASSERT_EQ(again.Status, 0) << again.Err;
        EXPECT_EQ(again.Out.substr(again.Out.find("kind-name")), described) << ext;
    }
    // png is not an extension any skin filter writes, so convert fails with status 1 rather than
    // the usage status 2.
    const TRunResult refused = RunTheme(dir, "convert " + skin + " " + dir.File("copy.png"));
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("cannot be written"), std::string::npos) << refused.Err;
}

TEST(ThemeProgramSkin, RendersTheWindowFromTheSkin)
{
    TTempDir dir;
    const std::string skin = dir.File("tiny.cskn");
    WriteSkin(skin);
    const std::string png = dir.File("window.png");
    // The requested 100x60 matches the form's own bounds, so the sampled pixels line up with the
    // layout set in WriteSkin.
    const TRunResult render = RunTheme(dir, "render " + skin + " window --size 100x60 -o " + png);
    ASSERT_EQ(render.Status, 0) << render.Err;
    const TPng p = ReadPng(png);
    ASSERT_EQ(p.Width, 100);
    ASSERT_EQ(p.Height, 60);
    EXPECT_EQ(p.At(50, 5), 0xFF0000u);   // the stretched title bar
    EXPECT_EQ(p.At(50, 40), 0x0000FFu);  // the client, drawn from its copy
}

TEST(ThemeProgramSkin, StoredAquaByName)
{
    TTempDir dir;
    // aqua is a built-in name, not a file in dir, so info reads the stored Aqua skin.
    const TRunResult info = RunTheme(dir, "info aqua");
    ASSERT_EQ(info.Status, 0) << info.Err;
    EXPECT_NE(info.Out.find("kind TGzSkinFile\n"), std::string::npos) << info.Out;
    EXPECT_NE(info.Out.find("\nbitmaps 43\nobjects 23\n"), std::string::npos) << info.Out;
    EXPECT_NE(info.Out.find("\nobject Form\n"), std::string::npos) << info.Out;

    const TRunResult dump = RunTheme(dir, "dump aqua");
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    EXPECT_NE(dump.Out.find("object Close: TFcSystemButton"), std::string::npos);

    const std::string out = dir.File("aqua.uskn");
    // Converting to uskn and reading it back must keep the same 43 bitmaps and 23 objects as the
    // stored skin.
    ASSERT_EQ(RunTheme(dir, "convert aqua " + out).Status, 0);
    const TRunResult again = RunTheme(dir, "info " + out);
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_NE(again.Out.find("\nbitmaps 43\nobjects 23\n"), std::string::npos) << again.Out;
}
