// SPDX-License-Identifier: MIT
// The memo's clipboard on the headless backend's in-memory selections: the keys, the middle
// button, the double and triple click, the edit menu, and a paste from an owner that never answers.
#include "framework/EditWindow.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "platform/clipboard.h"
#include "platform/utf16.h"
#include "tests/support/framework_window_test.h"

#include <cstdlib>

namespace {

class EditClipboard : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        // Setting LC_ALL to C makes EditMenuInChinese false whatever LANG holds, as the last
        // test's cases show, so the menu that the right-click test opens does not depend on the
        // machine's locale.
        setenv("LC_ALL", "C", 1);
        Application->CreateForm(Form);
        Form->SetClientSize(400, 300);
        Memo = CreateOwned<TMemo>(*Form);
        Memo->SetParent(Form);
        Memo->SetBounds(10, 10, 300, 200);
        Form->Show();
        // The memo is focused only after the shown form's messages are pumped, and it is pumped
        // again so that key events injected later reach it.
        Pump();
        Memo->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // LC_ALL is removed rather than put back to any earlier value.
        unsetenv("LC_ALL");
        TFrameworkWindowTest::TearDown();
    }
    // Presses and releases one key, where Typed is the character the key produces (0 for none),
    // then pumps so the memo has handled it before the test looks.
    void Key(uint32_t Vk, char16_t Typed = 0)
    {
        Backend->InjectKeyDown(Vk, Typed);
        Backend->InjectKeyUp(Vk);
        Pump();
    }
    // A key pressed while a modifier is held.
    void Chord(uint32_t Modifier, uint32_t Vk, char16_t Typed = 0)
    {
        Backend->InjectKeyDown(Modifier);
        Key(Vk, Typed);
        Backend->InjectKeyUp(Modifier);
        Pump();
    }
    std::u16string Text()
    {
        std::u16string text;
        // On this backend WM_GETTEXT takes a pointer to a std::u16string in LPARAM instead of a
        // buffer and a length.
        SendMessage(Memo->Handle(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&text));
        return text;
    }
    void SetText(const std::u16string& Text)
    {
        SendMessage(Memo->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&Text));
    }
    std::pair<uint32_t, uint32_t> Selection()
    {
        uint32_t start = 0, end = 0;
        // EM_GETSEL fills the two integers that WPARAM and LPARAM point to.
        SendMessage(Memo->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // The memo's client point on the screen.
    TPoint At(int32_t X, int32_t Y)
    {
        TPoint p{X, Y};
        // Converts in place, relative to the memo's handle.
        ClientToScreen(Memo->Handle(), p);
        return p;
    }
    TForm* Form = nullptr;
    TMemo* Memo = nullptr;
};

TEST_F(EditClipboard, SelectAllAndCopyPutTheTextWithDesktopLineEnds)
{
    SetText(u"log 更新\r\nsecond\nthird");
    // The Typed values are the control characters these chords produce: Ctrl+A gives 1, Ctrl+C 3,
    // Ctrl+X 24, Ctrl+V 22 and Ctrl+Z 26.
    Chord(VK_CONTROL, 'A', 1);
    Chord(VK_CONTROL, 'C', 3);
    // On the clipboard, the "\r\n" has become "\n", the lone "\n" stays, and the text is UTF-8.
    EXPECT_EQ(Backend->SelectionText(TSelection::slClipboard), std::optional<std::string>("log 更新\nsecond\nthird"));
    // Selecting with the keys makes the current selection too.
    EXPECT_EQ(Backend->SelectionText(TSelection::slPrimary), std::optional<std::string>("log 更新\nsecond\nthird"));
    EXPECT_EQ(Text(), u"log 更新\r\nsecond\nthird");  // a copy changes nothing
}

// Each way of copying, cutting and pasting, from the clipboard another program filled.
TEST_F(EditClipboard, KeysCopyCutAndPaste)
{
    struct TCase {
        const char* Name;
        uint32_t Modifier, Vk;
        char16_t Typed;
        std::u16string After;  // the memo's text after the key, with "abc def" and "def" selected
        // The clipboard's UTF-8 text after the key.
        std::optional<std::string> Clipboard;
    };
    // Copies leave the text; cuts take "def" out, leaving "abc "; pastes replace "def" and turn
    // the clipboard's "\n" into "\r\n".
    const TCase cases[] = {
        {"Ctrl+C", VK_CONTROL, 'C', 3, u"abc def", "def"},
        {"Ctrl+Insert", VK_CONTROL, VK_INSERT, 0, u"abc def", "def"},
        {"Ctrl+X", VK_CONTROL, 'X', 24, u"abc ", "def"},
        {"Shift+Delete", VK_SHIFT, VK_DELETE, 0, u"abc ", "def"},
        {"Ctrl+V", VK_CONTROL, 'V', 22, u"abc one\r\ntwo", "one\ntwo"},
        {"Shift+Insert", VK_SHIFT, VK_INSERT, 0, u"abc one\r\ntwo", "one\ntwo"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The clipboard is refilled on every pass, because each copy or cut case has just put
        // "def" there.
        Backend->PutForeignSelection(TSelection::slClipboard, "one\ntwo");
        SetText(u"abc def");
        // Positions 4 to 7 are "def".
        SendMessage(Memo->Handle(), EM_SETSEL, 4, 7);
        Chord(c.Modifier, c.Vk, c.Typed);
        EXPECT_EQ(Text(), c.After);
        EXPECT_EQ(Backend->SelectionText(TSelection::slClipboard), c.Clipboard);
    }
}

TEST_F(EditClipboard, ReadOnlyMemoCopiesButNeverChanges)
{
    SetText(u"abc def");
    Memo->SetReadOnly(true);
    SendMessage(Memo->Handle(), EM_SETSEL, 0, 3);
    Backend->PutForeignSelection(TSelection::slClipboard, "other");
    // Each refused edit returns 0.
    for (uint32_t message : {WM_CUT, WM_PASTE, WM_CLEAR}) EXPECT_EQ(SendMessage(Memo->Handle(), message, 0, 0), 0);
    EXPECT_EQ(Text(), u"abc def");
    // The clipboard still holds "other", so the refused cut wrote nothing.
    EXPECT_EQ(Backend->SelectionText(TSelection::slClipboard), std::optional<std::string>("other"));
    EXPECT_NE(SendMessage(Memo->Handle(), WM_COPY, 0, 0), 0);
    // Positions 0 to 3 are "abc".
    EXPECT_EQ(Backend->SelectionText(TSelection::slClipboard), std::optional<std::string>("abc"));
}

TEST_F(EditClipboard, PasteFromASilentOwnerEndsAtItsLimit)
{
    SetText(u"kept");
    // The clipboard now has an owner that never answers a request for its contents.
    Backend->PutSilentSelectionOwner(TSelection::slClipboard);
    const uint64_t before = Backend->NowMs();
    Chord(VK_CONTROL, 'V', 22);
    EXPECT_EQ(Text(), u"kept");
    // The paste waits at least the limit on the backend's clock and gives up within 100 ms after
    // it, leaving the text as it was.
    EXPECT_GE(Backend->NowMs() - before, kClipboardPasteLimitMs);
    EXPECT_LT(Backend->NowMs() - before, kClipboardPasteLimitMs + 100);
}

TEST_F(EditClipboard, ClearAndUndo)
{
    SetText(u"abc def");
    SendMessage(Memo->Handle(), EM_SETSEL, 0, 4);
    // Text that was just set has nothing to undo.
    EXPECT_EQ(SendMessage(Memo->Handle(), EM_CANUNDO, 0, 0), 0);
    // WM_CLEAR deletes "abc " (positions 0 to 4).
    SendMessage(Memo->Handle(), WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(), u"def");
    EXPECT_NE(SendMessage(Memo->Handle(), EM_CANUNDO, 0, 0), 0);
    Chord(VK_CONTROL, 'Z', 26);
    EXPECT_EQ(Text(), u"abc def");
    // The undo also reselects the range it brought back.
    EXPECT_EQ(Selection(), std::make_pair(0u, 4u));
}

TEST_F(EditClipboard, DoubleClickSelectsAWordAndTripleClickTheLine)
{
    SetText(u"first line here\r\nsecond 更新韌體 line\r\nthird");
    const int32_t lineHeight = TRealisedFont::Default()->Metrics().Height;
    const TPoint onSecond = At(60, lineHeight + lineHeight / 2);
    Backend->InjectClick(onSecond);
    Backend->InjectClick(onSecond);
    Pump();
    auto [start, end] = Selection();
    const std::u16string text = Text();
    const std::u16string word = text.substr(start, end - start);
    // The message narrows each char16_t to a char.
    EXPECT_TRUE(word == u"second" || word == u"更新韌體") << std::string(word.begin(), word.end());
    EXPECT_EQ(Backend->SelectionText(TSelection::slPrimary), std::optional<std::string>(EncodeUtf8(word)));
    Backend->InjectClick(onSecond);
    Pump();
    // "first line here\r\n" is 17 units, and "second 更新韌體 line\r\n" is 6+1+4+1+4+2 = 18, so 17 to
    // 35.
    EXPECT_EQ(Selection(), std::make_pair(17u, 35u));  // the line with its break
}

TEST_F(EditClipboard, DragSelectionIsTheCurrentSelectionAndTheMiddleButtonPastesIt)
{
    SetText(u"drag me please");
    // Half the line height is on the first line.
    const int32_t y = TRealisedFont::Default()->Metrics().Height / 2;
    Backend->InjectMouseMove(At(1, y));
    Backend->InjectMouseDown(At(1, y));
    // x = 250 lies past the end of the text, so the drag covers all of it.
    Backend->InjectMouseMove(At(250, y));
    Backend->InjectMouseUp(At(250, y));
    Pump();
    EXPECT_EQ(Backend->SelectionText(TSelection::slPrimary), std::optional<std::string>("drag me please"));
    Backend->PutForeignSelection(TSelection::slPrimary, "X");
    // The middle button pastes the primary selection, not the clipboard, at the click: x = 1 is
    // before the first character.
    Backend->InjectClick(At(1, y), mbMiddle);
    Pump();
    EXPECT_EQ(Text(), u"Xdrag me please");
}

// The menu opens on a right-click; its accelerator keys choose, and what cannot apply does nothing.
TEST_F(EditClipboard, RightClickMenuCopiesAndPastes)
{
    SetText(u"abc def");
    SendMessage(Memo->Handle(), EM_SETSEL, 4, 7);
    // The keys typed into the open menu, one each time its loop waits; Escape closes a menu
    // whose chosen items did nothing.
    std::u16string keys = u"c";
    Backend->OnIdle = [&] {
        if (keys.empty()) return false;
        const char16_t k = keys.front();
        keys.erase(keys.begin());
        // 27 maps to Escape, and any other letter maps to its upper-case virtual key: 'c' - 'a' +
        // 'A' = 'C'.
        const uint32_t vk = k == 27 ? VK_ESCAPE : static_cast<uint32_t>(k - u'a' + 'A');
        Backend->InjectKeyDown(vk, k);
        Backend->InjectKeyUp(vk);
        return true;
    };
    // Pump runs the menu's loop, and that loop calls OnIdle.
    Backend->InjectClick(At(20, 5), mbRight);
    Pump();
    EXPECT_EQ(Backend->SelectionText(TSelection::slClipboard), std::optional<std::string>("def"));
    // An empty queue shows the menu read the key.
    EXPECT_TRUE(keys.empty());
    keys = u"a";  // Select All
    Backend->InjectClick(At(20, 5), mbRight);
    Pump();
    EXPECT_EQ(Selection(), std::make_pair(0u, 7u));
    Backend->PutForeignSelection(TSelection::slClipboard, "pasted");
    keys = u"p";
    Backend->InjectClick(At(20, 5), mbRight);
    Pump();
    EXPECT_EQ(Text(), u"pasted");
    Memo->SetReadOnly(true);
    SendMessage(Memo->Handle(), EM_SETSEL, 0, 3);
    keys = u"td\x1b";  // Cut, then Delete: both disabled
    Backend->InjectClick(At(20, 5), mbRight);
    Pump();
    EXPECT_EQ(Text(), u"pasted");
    EXPECT_TRUE(keys.empty());
}

TEST(EditMenuLanguage, FollowsTheFirstLocaleVariableSet)
{
    struct TCase {
        const char *All, *Messages, *Lang;
        bool Chinese;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG; values that are empty are skipped; zh_TW
    // and zh_HK count as Chinese, but zh_CN does not.
    const TCase cases[] = {
        {nullptr, nullptr, "zh_TW.UTF-8", true},   {nullptr, nullptr, "zh_HK.UTF-8", true},
        {nullptr, nullptr, "zh_CN.UTF-8", false},  {nullptr, nullptr, "en_US.UTF-8", false},
        {"C", nullptr, "zh_TW.UTF-8", false},      {nullptr, "zh_TW.UTF-8", "C", true},
        {"zh_TW.UTF-8", "en_US.UTF-8", "C", true}, {"", "", "zh_HK", true},
        {nullptr, nullptr, nullptr, false},
    };
    for (const TCase& c : cases) {
        // nullptr removes the variable, and any other value sets it, even an empty one.
        auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
        put("LC_ALL", c.All);
        put("LC_MESSAGES", c.Messages);
        put("LANG", c.Lang);
        EXPECT_EQ(EditMenuInChinese(), c.Chinese)
            << (c.All ? c.All : "-") << " " << (c.Messages ? c.Messages : "-") << " " << (c.Lang ? c.Lang : "-");
    }
    // The three variables are removed, not restored.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

}  // namespace
