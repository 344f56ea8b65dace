// SPDX-License-Identifier: MIT
#include "platform/text_layout.h"

#include "platform/text_bidi.h"
#include "platform/utf16.h"

#include <algorithm>
#include <array>

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000 || c == '\t'; }

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that may not begin a line, and punctuation that may not end one.
bool NoLineStart(char32_t c)
{
    static const std::u32string_view set = U"!),.:;?]}、。，．：；？！）］｝〉》」』】〕﹞～…";
    return set.find(c) != std::u32string_view::npos;
}

bool NoLineEnd(char32_t c)
{
    static const std::u32string_view set = U"([{（［｛〈《「『【〔﹝";
    return set.find(c) != std::u32string_view::npos;
}

// Whether a line may be broken between a and b (b then starts the next line).
bool BreakBetween(char32_t a, char32_t b)
{
    if (IsSpace(b)) return false;
    if (IsSpace(a)) return true;
    if (!IsCjk(a) && !IsCjk(b)) return false;
    return !NoLineStart(b) && !NoLineEnd(a);
}

struct TLayoutContext {
    const TRealisedFont& Font;
    UINT Format;
    int32_t MaxWidth;
    int32_t TabWidth;

    int32_t Advance(char32_t c, int32_t x) const
    {
        if (c == '\t') {
            if (!(Format & DT_EXPANDTABS) || TabWidth <= 0) return 0;
            return (x / TabWidth + 1) * TabWidth - x;
        }
        return Font.CharWidth(c);
    }

    // Pen positions from the line start; answers the line width.
    int32_t Place(std::vector<TLayoutChar>& chars) const
    {
        int32_t x = 0;
        for (TLayoutChar& ch : chars) {
            ch.X = x;
            ch.Advance = Advance(ch.Char, x);
            x += ch.Advance;
        }
        return x;
    }
};

// Removes "&" prefixes: "&x" underlines x, "&&" is a literal "&", a final "&" is dropped.
std::vector<TLayoutChar> ApplyPrefixes(const std::u32string& text, UINT format)
{
    std::vector<TLayoutChar> out;
    out.reserve(text.size());
    const bool prefixes = !(format & DT_NOPREFIX);
    const bool showUnderline = !(format & DT_HIDEPREFIX);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (prefixes && c == '&') {
            if (i + 1 >= text.size()) break;
            ++i;
            TLayoutChar ch{text[i]};
            ch.Underlined = text[i] != '&' && showUnderline;
            out.push_back(ch);
            continue;
        }
        out.push_back(TLayoutChar{c});
    }
    return out;
}

// Splits at CR LF, LF or CR; a single line keeps line ends out of the text.
std::vector<std::vector<TLayoutChar>> SplitParagraphs(const std::vector<TLayoutChar>& chars, UINT format)
{
    std::vector<std::vector<TLayoutChar>> out(1);
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].Char;
        if (c == '\r' || c == '\n') {
            if (format & DT_SINGLELINE) continue;
            if (c == '\r' && i + 1 < chars.size() && chars[i + 1].Char == '\n') ++i;
            out.emplace_back();
            continue;
        }
        out.back().push_back(chars[i]);
    }
    return out;
}

void WrapParagraph(const TLayoutContext& ctx, const std::vector<TLayoutChar>& para,
                   std::vector<std::vector<TLayoutChar>>& lines)
{
    const size_t n = para.size();
    size_t start = 0;
    do {
        int32_t x = 0;
        size_t i = start;
        size_t breakAt = start;  // start of the next line at the last break opportunity
        size_t end = n;          // end of the visible part of this line
        bool broke = false;
        for (; i < n; ++i) {
            const char32_t c = para[i].Char;
            const int32_t adv = ctx.Advance(c, x);
            if (!IsSpace(c) && i > start && x + adv > ctx.MaxWidth) {
                if (breakAt > start) {
                    i = breakAt;
                } else if (ctx.Format & DT_EDITCONTROL) {
                    breakAt = i;
                } else {
                    // A word wider than the box stays whole; the line ends at its next break.
                    while (i + 1 < n && !BreakBetween(para[i].Char, para[i + 1].Char)) ++i;
                    breakAt = i + 1;
                }
                broke = true;
                break;
            }
            x += adv;
            if (i + 1 < n && BreakBetween(c, para[i + 1].Char)) breakAt = i + 1;
        }
        if (broke) {
            end = breakAt;
            // Spaces at a break hang off the line.
            while (end > start && IsSpace(para[end - 1].Char)) --end;
        } else {
            breakAt = n;
        }
        lines.emplace_back(para.begin() + static_cast<ptrdiff_t>(start), para.begin() + static_cast<ptrdiff_t>(end));
        start = breakAt;
        if (broke)
            while (start < n && IsSpace(para[start].Char)) ++start;
    } while (start < n);
}

void AddEllipsis(const TLayoutContext& ctx, std::vector<TLayoutChar>& line)
{
    int32_t width = ctx.Place(line);
    if (width <= ctx.MaxWidth) return;
    const int32_t dots = 3 * ctx.Font.CharWidth('.');
    while (!line.empty() && line.back().X + line.back().Advance + dots > ctx.MaxWidth) line.pop_back();
    for (int k = 0; k < 3; ++k) line.push_back(TLayoutChar{'.'});
}

}  // namespace

int32_t MeasureLine(const TRealisedFont& font, std::u32string_view chars)
{
    int32_t w = 0;
    for (char32_t c : chars) w += font.CharWidth(c);
    return w;
}

TTextLayout LayoutText(const TRealisedFont& font, std::u16string_view text, int32_t maxWidth, UINT format)
{
    const TLayoutContext ctx{font, format, maxWidth, 8 * font.Metrics().AveCharWidth};
    TTextLayout layout;
    layout.LineHeight = font.Metrics().Height + ((format & DT_EXTERNALLEADING) ? font.Metrics().ExternalLeading : 0);

    const std::vector<TLayoutChar> chars = ApplyPrefixes(DecodeUtf16(text), format);
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    std::vector<std::vector<TLayoutChar>> lines;
    for (const auto& para : SplitParagraphs(chars, format)) {
        if (wrap) WrapParagraph(ctx, para, lines);
        else lines.push_back(para);
    }
    const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && !(format & DT_CALCRECT);
    for (auto& lineChars : lines) {
        if (ellipsis) AddEllipsis(ctx, lineChars);
        ReorderLine(lineChars, (format & DT_RTLREADING) != 0);
        TLayoutLine& line = layout.Lines.emplace_back();
        line.Chars = std::move(lineChars);
        line.Width = ctx.Place(line.Chars);
        layout.Width = std::max(layout.Width, line.Width);
    }
    return layout;
}

namespace {

// The answers for the latest N texts of some font, width and format, tried in turn before the
// answer is worked out again. Long texts (a memo's lines) are seldom asked for twice alike and
// would only churn it: they are answered uncached. An answer stays valid until the next call.
template <typename TValue, size_t N>
class TRecentTexts {
public:
    template <typename TWorkOut>
    const TValue& Get(const TFontRef& Font, std::u16string_view Text, int32_t MaxWidth, UINT Format, TWorkOut&& WorkOut)
    {
        for (const TEntry& e : Entries)
            if (e.Font == Font && e.MaxWidth == MaxWidth && e.Format == Format && e.Text == Text) return e.Value;
        if (Text.size() > kLongestCached) {
            Uncached = WorkOut();
            return Uncached;
        }
        TEntry& e = Entries[Next];
        Next = (Next + 1) % N;
        e.Value = WorkOut();
        e.Font = Font;
        e.Text.assign(Text);
        e.MaxWidth = MaxWidth;
        e.Format = Format;
        return e.Value;
    }

private:
    static constexpr size_t kLongestCached = 256;
    struct TEntry {
        TFontRef Font;
        std::u16string Text;
        int32_t MaxWidth = 0;
        UINT Format = 0;
        TValue Value{};
    };
    std::array<TEntry, N> Entries;
    size_t Next = 0;
    TValue Uncached{};
};

}  // namespace

const TTextLayout& CachedLayoutText(const TFontRef& font, std::u16string_view text, int32_t maxWidth, UINT format)
{
    static TRecentTexts<TTextLayout, 4> recent;
    return recent.Get(font, text, maxWidth, format, [&] { return LayoutText(*font, text, maxWidth, format); });
}

int32_t CachedTextWidth(const TFontRef& font, std::u16string_view text)
{
    static TRecentTexts<int32_t, 8> recent;
    return recent.Get(font, text, 0, 0, [&] { return MeasureLine(*font, DecodeUtf16(text)); });
}
