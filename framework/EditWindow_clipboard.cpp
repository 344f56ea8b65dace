// SPDX-License-Identifier: MIT
// The edit window's clipboard: copy, cut, paste, clear and undo, the desktop's current
// selection, and the word and line selections of the double and triple click.
#include "framework/EditWindow_state.h"
#include "platform/clipboard.h"
#include "platform/input_method.h"
#include "platform/messages.h"

#include <cwctype>

namespace {

// Letters, digits and ideographs make words; spaces and punctuation part them.
bool IsWordUnit(char16_t c)
{
    return c == u'_' || (c >= 0x80 ? !std::iswspace(c) && !std::iswpunct(c) : std::iswalnum(c));
}

}  // namespace

bool TEditState::ReadOnly() const { return (GetWindowStyle(FWindow) & ES_READONLY) != 0; }

bool TEditState::Copy()
{
    if (FCaret == FAnchor || !OpenClipboard(FWindow)) return false;
    EmptyClipboard();
    SetClipboardText(std::u16string_view(FText).substr(SelStart(), SelEnd() - SelStart()));
    CloseClipboard();
    return true;
}

bool TEditState::Cut()
{
    if (ReadOnly() || !Copy()) return false;
    ReplaceSelection({});
    return true;
}

bool TEditState::Clear()
{
    if (ReadOnly() || FCaret == FAnchor) return false;
    ReplaceSelection({});
    return true;
}

bool TEditState::Paste()
{
    if (ReadOnly()) return false;
    std::optional<std::u16string> text = GetClipboardText();
    // The paste waits for the other program with messages flowing: the window may be gone.
    if (!text || !IsWindow(FWindow)) return false;
    PasteText(std::move(*text));
    return true;
}

void TEditState::PasteText(std::u16string text)
{
    // A one-line edit takes the first line.
    if (!(GetWindowStyle(FWindow) & ES_MULTILINE)) text = text.substr(0, text.find_first_of(u"\r\n"));
    ReplaceSelection(text);
}

bool TEditState::Undo()
{
    if (!FCanUndo || ReadOnly()) return false;
    // Undoing again redoes: the text before the undo becomes the one to go back to.
    std::swap(FText, FUndoText);
    const size_t caret = FCaret, anchor = FAnchor;
    FCaret = FUndoCaret;
    FAnchor = FUndoAnchor;
    FUndoCaret = caret;
    FUndoAnchor = anchor;
    Layout();
    Changed();
    return true;
}

void TEditState::OfferSelection()
{
    if (FCaret != FAnchor)
        SetPrimarySelectionText(std::u16string_view(FText).substr(SelStart(), SelEnd() - SelStart()));
}

void TEditState::TellCaret()
{
    if (!FFocused) return;
    const int line = LineOf(FCaret);
    SetCompositionPoint(FWindow, {XOf(line, FCaret), (line - FTop) * LineHeight()}, LineHeight());
}

void TEditState::SelectWordAt(size_t pos)
{
    const int line = LineOf(pos);
    const size_t begin = LineStart(line), end = LineEnd(line);
    pos = std::clamp(pos, begin, end);
    // On a word the word; between words the run of what is not.
    const bool word = pos < end ? IsWordUnit(FText[pos]) : pos > begin && IsWordUnit(FText[pos - 1]);
    size_t from = pos, to = pos;
    while (from > begin && IsWordUnit(FText[from - 1]) == word) --from;
    while (to < end && IsWordUnit(FText[to]) == word) ++to;
    FAnchor = from;
    MoveCaret(to, true);
    OfferSelection();
}

void TEditState::SelectLineAt(size_t pos)
{
    const int line = LineOf(pos);
    FAnchor = LineStart(line);
    // The line with its break, so that a copy takes it whole.
    MoveCaret(line + 1 < LineCount() ? LineStart(line + 1) : FText.size(), true);
    OfferSelection();
}
