// SPDX-License-Identifier: MIT
// The clipboard over the headless backend's in-memory selections: the open/empty/set sequence
// and its refusals, the line-end conversions both ways, the change notice, and the hand-over
// at exit. The desktop's side is in clipboard_x11_test.cpp.
#include "platform/clipboard.h"
#include "tests/support/headless_window_test.h"

namespace {

class Clipboard : public THeadlessWindowTest {};

TEST_F(Clipboard, TheSequenceIsRefusedOutOfOrder)
{
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(SetClipboardText(u"closed"));
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(Backend->SelectionText(TSelection::slClipboard).has_value());
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_FALSE(OpenClipboard(HWND{}));  // open already
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(SetClipboardText(u"open"));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(Backend->SelectionText(TSelection::slClipboard), std::optional<std::string>("open"));
}

TEST(ClipboardLineEnds, CopyGivesLfAndPasteGivesCrLf)
{
    struct TCase {
        std::u16string Program;
        std::string Desktop;
    };
    // Both ways: what the program copies and what the desktop then holds.
    const TCase copies[] = {
        {u"a\r\nb", "a\nb"},   {u"a\nb", "a\nb"},       {u"a\rb", "a\rb"},
        {u"\r\n\r\n", "\n\n"}, {u"中文\r\n", "中文\n"}, {u"end\r", "end\r"},
    };
    for (const TCase& c : copies) EXPECT_EQ(ClipboardTextToDesktop(c.Program), c.Desktop);
    const TCase pastes[] = {
        {u"a\r\nb", "a\nb"}, {u"a\r\nb", "a\r\nb"},   {u"\r\n\r\n", "\n\n"},
        {u"\r\nx", "\nx"},   {u"中文\r\n", "中文\n"}, {u"a\rb", "a\rb"},
    };
    for (const TCase& c : pastes) EXPECT_EQ(ClipboardTextFromDesktop(c.Desktop), c.Program);
}

TEST_F(Clipboard, ListenersAreToldOfEachChange)
{
    int told = 0;
    const HWND listener = MakeWindow(WS_OVERLAPPED, {0, 0, 10, 10}, {}, [&](HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_CLIPBOARDUPDATE) ++told;
        return DefWindowProc(h, msg, wp, lp);
    });
    EXPECT_TRUE(AddClipboardFormatListener(listener));
    EXPECT_FALSE(AddClipboardFormatListener(listener));
    ASSERT_TRUE(OpenClipboard(listener));
    SetClipboardText(u"one");
    CloseClipboard();
    Pump();
    EXPECT_EQ(told, 1);
    // Another program taking the clipboard is a change too; its primary selection is not.
    Backend->PutForeignSelection(TSelection::slClipboard, "theirs");
    Backend->PutForeignSelection(TSelection::slPrimary, "selected there");
    Pump();
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(RemoveClipboardFormatListener(listener));
    ASSERT_TRUE(OpenClipboard(listener));
    SetClipboardText(u"two");
    CloseClipboard();
    Backend->PutForeignSelection(TSelection::slClipboard, "theirs again");
    Pump();
    EXPECT_EQ(told, 2);
}

TEST_F(Clipboard, OnlyTheProgramsOwnTextIsHandedOver)
{
    Backend->SetClipboardManager(true);
    Backend->PutForeignSelection(TSelection::slClipboard, "another program's");
    EXPECT_FALSE(HandOverClipboard());
    ASSERT_TRUE(OpenClipboard(HWND{}));
    SetClipboardText(u"ours");
    CloseClipboard();
    EXPECT_TRUE(HandOverClipboard());
    Backend->SetClipboardManager(false);
    EXPECT_FALSE(HandOverClipboard());
}

TEST_F(Clipboard, NothingToPasteWithoutAnOwner)
{
    EXPECT_FALSE(GetClipboardText().has_value());
    EXPECT_FALSE(GetPrimarySelectionText().has_value());
    Backend->PutForeignSelection(TSelection::slPrimary, "x\ny");
    EXPECT_EQ(GetPrimarySelectionText(), std::optional<std::u16string>(u"x\r\ny"));
    EXPECT_FALSE(GetClipboardText().has_value());  // the two selections are apart
}

}  // namespace
