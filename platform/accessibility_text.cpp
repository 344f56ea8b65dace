// SPDX-License-Identifier: MIT
#include "platform/accessibility_text.h"
#include "platform/utf16.h"

#include <algorithm>

namespace {

// Words break only at space, tab, LF, CR and the ideographic space U+3000; any other character,
// punctuation included, belongs to a word.
bool IsSpace(char32_t C) { return C == U' ' || C == U'\t' || C == U'\n' || C == U'\r' || C == U'\u3000'; }

int32_t Length(const std::u32string& Text) { return static_cast<int32_t>(Text.size()); }

// The line holding Offset: [start, end) without its LF; Next is past the LF.
struct TLine {
    // End excludes the LF; Next is End + 1 when an LF follows, and equals End on the last line.
    int32_t Start, End, Next;
};

// Walks back to just after the previous LF and forward to the next LF. For "ab\ncd", offset 1
// gives {0, 2, 3}, offset 2 (the LF itself) also gives {0, 2, 3}, and offset 5 gives {3, 5, 5}.
TLine LineAt(const std::u32string& Text, int32_t Offset)
{
    const int32_t n = Length(Text);
    int32_t start = Offset;
    while (start > 0 && Text[static_cast<size_t>(start - 1)] != U'\n') --start;
    int32_t end = Offset;
    while (end < n && Text[static_cast<size_t>(end)] != U'\n') ++end;
    return {start, end, end < n ? end + 1 : end};
}

// The word holding Offset (or the one after the spaces at Offset): [start, end).
TTextPiece WordAt(const std::u32string& Text, int32_t Offset)
{
    const int32_t n = Length(Text);
    // Steps back over word characters to where the word begins; if the character before Offset is
    // a space, start stays at Offset.
    int32_t start = Offset;
    while (start > 0 && !IsSpace(Text[static_cast<size_t>(start - 1)])) --start;
    int32_t end = Offset;
    while (end < n && IsSpace(Text[static_cast<size_t>(end)])) ++end;
    // Offset sat on spaces, so the piece is the next word instead. For "ab  cd", offset 2 gives
    // {4, 6}, while offset 1 gives {0, 2}. For "ab  " at offset 3, no word follows and the piece
    // is empty at {4, 4}.
    if (end > Offset) start = end;
    while (end < n && !IsSpace(Text[static_cast<size_t>(end)])) ++end;
    return {start, end};
}

}  // namespace

TTextPiece TextAtOffset(const std::u32string& Text, int32_t Offset, TTextBoundary Boundary)
{
    const int32_t n = Length(Text);
    // Any Offset outside [0, n] returns an empty piece at the clamped offset, e.g. -3 gives {0,
    // 0}.
    if (Offset < 0 || Offset > n) return {std::clamp(Offset, 0, n), std::clamp(Offset, 0, n)};
    switch (Boundary) {
    // At Offset == n this is the empty piece {n, n}.
    case TTextBoundary::tbChar: return {Offset, std::min(Offset + 1, n)};
    case TTextBoundary::tbWordStart: {
        TTextPiece word = WordAt(Text, Offset);
        while (word.End < n && IsSpace(Text[static_cast<size_t>(word.End)])) ++word.End;
        return word;
    }
    case TTextBoundary::tbWordEnd: {
        TTextPiece word = WordAt(Text, Offset);
        while (word.Start > 0 && IsSpace(Text[static_cast<size_t>(word.Start - 1)])) --word.Start;
        return word;
    }
    case TTextBoundary::tbSentenceStart:
    case TTextBoundary::tbLineStart: {
        const TLine line = LineAt(Text, Offset);
        // The line together with its trailing LF, if it has one.
        return {line.Start, line.Next};
    }
    case TTextBoundary::tbSentenceEnd:
    case TTextBoundary::tbLineEnd: {
        const TLine line = LineAt(Text, Offset);
        // Begins at the previous line's LF and stops before this line's own. "ab\ncd" at offset 4
        // gives {2, 5}; the first line has no earlier LF and gives {0, 2}.
        return {line.Start > 0 ? line.Start - 1 : 0, line.End};
    }
    }
    // Reached only for a Boundary value outside the enumerators.
    return {Offset, Offset};
}

TTextPiece StringAtOffset(const std::u32string& Text, int32_t Offset, TTextGranularity Granularity)
{
    const int32_t n = Length(Text);
    if (Offset < 0 || Offset > n) return {std::clamp(Offset, 0, n), std::clamp(Offset, 0, n)};
    switch (Granularity) {
    case TTextGranularity::tgChar: return {Offset, std::min(Offset + 1, n)};
    // Unlike tbWordStart and tbWordEnd, no surrounding spaces are added.
    case TTextGranularity::tgWord: return WordAt(Text, Offset);
    case TTextGranularity::tgSentence:
    case TTextGranularity::tgLine:
    case TTextGranularity::tgParagraph: {
        const TLine line = LineAt(Text, Offset);
        return {line.Start, line.End};
    }
    }
    return {Offset, Offset};
}

std::u32string TextRange(const std::u32string& Text, int32_t Start, int32_t End)
{
    const int32_t n = Length(Text);
    // A negative End, or one past the text, means up to the end. Start is then clamped into [0,
    // End], so Start > End gives an empty string. On "abcde", (3, -1) gives "de".
    if (End < 0 || End > n) End = n;
    Start = std::clamp(Start, 0, End);
    return Text.substr(static_cast<size_t>(Start), static_cast<size_t>(End - Start));
}

std::string AccessibleUtf8(const std::u32string& Text)
{
    std::string out;
    out.reserve(Text.size());
    for (char32_t c : Text) AppendUtf8(out, c);
    return out;
}

const char* AccessibleStateName(TAccessibleState State)
{
    switch (State) {
    case TAccessibleState::asActive: return "active";
    case TAccessibleState::asChecked: return "checked";
    case TAccessibleState::asEnabled: return "enabled";
    case TAccessibleState::asFocused: return "focused";
    case TAccessibleState::asPressed: return "pressed";
    case TAccessibleState::asSensitive: return "sensitive";
    case TAccessibleState::asShowing: return "showing";
    case TAccessibleState::asVisible: return "visible";
    case TAccessibleState::asEditable: return "editable";
    case TAccessibleState::asReadOnly: return "read-only";
    case TAccessibleState::asModal: return "modal";
    // States without a case here, such as asFocusable or asSelected, return nullptr, and callers
    // must check for it.
    default: return nullptr;
    }
}
