// SPDX-License-Identifier: MIT
#include "tools/flash/flash_events.h"

#include <charconv>
#include <vector>

namespace {

// The order must follow TFlashEventKind, since encoding indexes this table by the kind's value and
// decoding casts the found index back to a kind.
const char* const KindNames[] = {"step", "progress", "line", "box", "note", "done", "handset"};

// Tabs separate fields and a newline ends an event, so both are escaped, along with the backslash
// itself; "a<tab>b" becomes the five characters a, backslash, t, b.
std::string Escape(const std::string& Text)
{
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

// Reverses Escape; a trailing lone backslash or an unknown escape such as backslash-x rejects the
// whole field rather than keeping it literally.
std::optional<std::string> Unescape(const std::string& Text)
{
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != '\\') {
            out += Text[i];
            continue;
        }
        if (++i == Text.size()) return std::nullopt;
        switch (Text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Always yields at least one field: an empty line gives one empty field, and "a" followed by a tab
// gives "a" and "".
std::vector<std::string> SplitTabs(const std::string& Line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = Line.find('\t', start);
        fields.push_back(Line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

template <typename T>
bool ParseNumber(const std::string& Text, T& Value)
{
    // The whole text must be consumed, so "12x" and "" fail; from_chars also rejects a leading '+'
    // or a space, and a value out of T's range fails.
    const char* end = Text.data() + Text.size();
    const auto [last, ec] = std::from_chars(Text.data(), end, Value);
    return ec == std::errc() && last == end;
}

}  // namespace

std::string EncodeFlashEvent(const TFlashEvent& Event)
{
    // The kind's name comes first, then that kind's fields, tab-separated; only text fields are
    // escaped, because numbers cannot hold a tab or newline.
    std::string line = KindNames[static_cast<size_t>(Event.Kind)];
    switch (Event.Kind) {
    case TFlashEventKind::fekStep:
        line += "\t" + Escape(Event.Step) + "\t" + std::to_string(Event.Com) + "\t" + Escape(Event.Device);
        break;
    case TFlashEventKind::fekProgress:
        line += "\t" + std::to_string(Event.Position) + "\t" + std::to_string(Event.Max);
        break;
    case TFlashEventKind::fekLine:
    case TFlashEventKind::fekBox:
    case TFlashEventKind::fekNote: line += "\t" + Escape(Event.Text); break;
    case TFlashEventKind::fekHandset:
        line += "\t" + std::to_string(Event.Com) + "\t" + Escape(Event.Device) + "\t" + Escape(Event.Text);
        break;
    case TFlashEventKind::fekDone:
        line +=
            std::string("\t") + (Event.Ok ? "1" : "0") + "\t" + FlashCauseName(Event.Cause) + "\t" + Escape(Event.Text);
        break;
    }
    return line + "\n";
}

// Line is taken without the newline EncodeFlashEvent appends; one left on would stay in the last
// field and break its number or text.
std::optional<TFlashEvent> DecodeFlashEvent(const std::string& Line)
{
    const std::vector<std::string> fields = SplitTabs(Line);
    TFlashEvent event;
    int kind = 0;
    constexpr int Kinds = sizeof KindNames / sizeof KindNames[0];
    while (kind < Kinds && fields[0] != KindNames[kind]) ++kind;
    if (kind == Kinds) return std::nullopt;
    event.Kind = static_cast<TFlashEventKind>(kind);
    // Field counts include the kind name, in KindNames order: for example, progress with 5 of 10
    // is three fields, and done is four.
    const size_t wanted[] = {4, 3, 2, 2, 2, 4, 4};
    if (fields.size() != wanted[kind]) return std::nullopt;
    // Step and progress return early; the text kinds leave their text here for the shared check
    // below the switch.
    std::optional<std::string> text;
    switch (event.Kind) {
    case TFlashEventKind::fekStep: {
        const auto step = Unescape(fields[1]);
        const auto device = Unescape(fields[3]);
        if (!step || !device || !ParseNumber(fields[2], event.Com)) return std::nullopt;
        event.Step = *step;
        event.Device = *device;
        return event;
    }
    case TFlashEventKind::fekProgress:
        if (!ParseNumber(fields[1], event.Position) || !ParseNumber(fields[2], event.Max)) return std::nullopt;
        return event;
    case TFlashEventKind::fekLine:
    case TFlashEventKind::fekBox:
    case TFlashEventKind::fekNote: text = Unescape(fields[1]); break;
    case TFlashEventKind::fekHandset: {
        const auto device = Unescape(fields[2]);
        text = Unescape(fields[3]);
        if (!device || !ParseNumber(fields[1], event.Com)) return std::nullopt;
        event.Device = *device;
        break;
    }
    case TFlashEventKind::fekDone:
        // Only exactly "0" or "1" is accepted, matching what the encoder writes.
        if (fields[1] != "0" && fields[1] != "1") return std::nullopt;
        event.Ok = fields[1] == "1";
        if (const auto cause = FlashCauseNamed(fields[2])) event.Cause = *cause;
        else return std::nullopt;
        text = Unescape(fields[3]);
        break;
    }
    // A text field that failed to unescape rejects the whole event.
    if (!text) return std::nullopt;
    event.Text = *text;
    return event;
}
