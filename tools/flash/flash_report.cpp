// SPDX-License-Identifier: MIT
#include "tools/flash/flash_report.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "tools/flash/flash_json.h"

namespace {

// Caps redraws driven by progress events and by Tick at ten a second.
constexpr auto RedrawEvery = std::chrono::milliseconds(100);
constexpr int BarWidth = 20;
constexpr size_t StepWidth = 10;  // "build name"

// Splits at each line feed. A trailing feed leaves an empty last row ("a\nb\n" gives "a", "b",
// ""), and empty text gives one empty row.
std::vector<std::string> Rows(const std::string& Text)
{
    std::vector<std::string> rows;
    size_t start = 0;
    for (;;) {
        const size_t feed = Text.find('\n', start);
        rows.push_back(Text.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
        if (feed == std::string::npos) return rows;
        start = feed + 1;
    }
}

std::string Padded(std::string Text, size_t Width)
{
    if (Text.size() < Width) Text.append(Width - Text.size(), ' ');
    return Text;
}

// Falls back to 80 columns and 24 rows when the stream is not a terminal or reports a zero size.
winsize TerminalSize(std::FILE* Stream)
{
    winsize size{};
    if (::ioctl(::fileno(Stream), TIOCGWINSZ, &size) != 0) size = {};
    if (size.ws_col == 0) size.ws_col = 80;
    if (size.ws_row == 0) size.ws_row = 24;
    return size;
}

// The steps in the order a run goes through them, for the count of hidden ports.
const char* const StepOrder[] = {"starting", "searching", "build name", "erasing",
                                 "writing",  "checking",  "done",       "failed"};

// Integer per cent clamped to 0..100, and 0 when Max is not positive. For example, 512 of 2048
// gives 25, and 3000 of 2048 gives 100.
int Percent(int64_t Position, int64_t Max)
{
    return Max > 0 ? static_cast<int>(std::clamp<int64_t>(Position * 100 / Max, 0, 100)) : 0;
}

double SecondsSince(TFlashClock::time_point Since, TFlashClock::time_point Now)
{
    return std::chrono::duration<double>(Now - Since).count();
}

}  // namespace

// Each port starts at "starting". LabelWidth becomes the longest label, so LiveLine can align the
// columns of every port.
TFlashReport::TFlashReport(TFlashOutput Mode, const std::vector<std::string>& Labels, std::FILE* Out, std::FILE* Err)
    : Mode(Mode), Out(Out), Err(Err)
{
    for (const auto& label : Labels) {
        TFlashPortView view;
        view.Label = label;
        view.Step = "starting";
        Ports.push_back(view);
        LabelWidth = std::max(LabelWidth, label.size());
    }
}

std::string TFlashReport::ByteCount(int64_t Bytes, int64_t Total)
{
    // The total alone picks the unit for both numbers. 2,210,000 of 4,410,000 gives "2.21/4.41
    // MB", while 500 of 900,000 gives "0.50/900.00 KB".
    const bool mega = Total >= 1000000;
    const double unit = mega ? 1e6 : 1e3;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f/%.2f %s", Bytes / unit, Total / unit, mega ? "MB" : "KB");
    return text;
}

std::string TFlashReport::Rate(double BytesPerSecond)
{
    char text[32];
    if (BytesPerSecond >= 1e6) std::snprintf(text, sizeof text, "%.2f MB/s", BytesPerSecond / 1e6);
    else std::snprintf(text, sizeof text, "%.1f KB/s", BytesPerSecond / 1e3);
    return text;
}

std::string TFlashReport::TotalLine(const std::vector<TFlashPortView>& Slots)
{
    int updated = 0, failed = 0;
    for (const auto& slot : Slots) {
        updated += slot.Updated;
        failed += slot.Failed;
    }
    return "total: " + std::to_string(updated) + " updated, " + std::to_string(failed) + " failed";
}

// Marks the ports that exist now; Rearm carries the flag over to each slot's fresh view.
void TFlashReport::SetStation()
{
    Station = true;
    for (auto& view : Ports) view.Station = true;
}

void TFlashReport::Image(const TFlashImageFacts& Facts)
{
    if (Mode == TFlashOutput::foJson) {
        TJsonObject object;
        object.Add("event", "image").Add("file", Facts.File).Add("length", static_cast<int64_t>(Facts.Length));
        object.Add("sha256", Facts.Sha256);
        std::fprintf(Out, "%s\n", object.Text().c_str());
    } else {
        std::fprintf(Out, "qx5-flash: image %s, %llu bytes, SHA-256 %s\n", Facts.File.c_str(),
                     static_cast<unsigned long long>(Facts.Length), Facts.Sha256.c_str());
    }
    std::fflush(Out);
}

// Keeps only the label, the station flag and the counts. Clearing Done is what lets Event accept
// the next handset's events again.
void TFlashReport::Rearm(size_t Port, TFlashClock::time_point Now)
{
    if (Port >= Ports.size()) return;
    TFlashPortView& view = Ports[Port];
    TFlashPortView fresh;
    fresh.Label = view.Label;
    fresh.Step = "starting";
    fresh.Station = view.Station;
    fresh.Updated = view.Updated;
    fresh.Failed = view.Failed;
    view = fresh;
    if (Mode == TFlashOutput::foLive) Redraw(Now);
}

// In JSON, gives one "stopped" object per slot. On a terminal, the live block already holds the
// counts and is only redrawn. Otherwise, one total line is printed.
void TFlashReport::Stopped(TFlashClock::time_point Now)
{
    if (Mode == TFlashOutput::foJson) {
        for (const auto& view : Ports) {
            TJsonObject object;
            object.Add("port", view.Label).Add("event", "stopped").Add("updated", view.Updated);
            object.Add("failed", view.Failed);
            std::fprintf(Out, "%s\n", object.Text().c_str());
        }
        std::fflush(Out);
        return;
    }
    if (Mode == TFlashOutput::foLive) return Redraw(Now);
    std::fprintf(Out, "qx5-flash: station stopped, %s\n", TotalLine(Ports).c_str());
    std::fflush(Out);
}

std::string TFlashReport::FailureText(const TFlashPortView& View)
{
    return "failed: " + View.Reason + (View.FlashTouched ? std::string("; ") + FlashRetryHint : std::string());
}

// The device replaces the label once known, padded to LabelWidth. A station slot's finished result
// keeps the removal prompt in place of the retry hint, and a station slot still searching shows
// that it is waiting.
std::string TFlashReport::LiveLine(const TFlashPortView& View, size_t LabelWidth, TFlashClock::time_point Now,
                                   int Columns)
{
    std::string line = Padded(View.Device.empty() ? View.Label : View.Device, LabelWidth) + "  ";
    line += Padded(View.Com ? "COM" + std::to_string(View.Com) : "COM?", 6) + " ";
    if (View.Station)
        line += Padded(std::to_string(View.Updated) + " updated " + std::to_string(View.Failed) + " failed", 20) + " ";
    if (View.Done && View.Station) {
        line += (View.Ok ? std::string("done") : "failed: " + View.Reason) + "; remove the handset";
    } else if (View.Done) {
        line += View.Ok ? "done" : FailureText(View);
    } else if (View.Station && (View.Step == "searching" || View.Step == "starting")) {
        line += "waiting for a handset";
    } else if (View.Step == "writing" && View.Max > 0) {
        const int percent = Percent(View.Position, View.Max);
        // The bar is filled in proportion and clamped, since Position may pass Max. For example,
        // 1,000 of 4,000 bytes gives 5 '#', 15 '-' and " 25%".
        const int filled = static_cast<int>(View.Position * BarWidth / View.Max);
        char head[32];
        std::snprintf(head, sizeof head, "] %3d%%  ", percent);
        // The rate counts bytes over the time since the writing step began; no elapsed time gives
        // a rate of 0.
        const double seconds = SecondsSince(View.WritingSince, Now);
        line += Padded(View.Step, StepWidth) + " [" + std::string(std::clamp(filled, 0, BarWidth), '#') +
                std::string(BarWidth - std::clamp(filled, 0, BarWidth), '-') + head +
                ByteCount(View.Position, View.Max) + "  " + Rate(seconds > 0 ? View.Position / seconds : 0);
    } else if (View.Step == "erasing" && View.Max > 0) {
        char percent[16];
        std::snprintf(percent, sizeof percent, "%3d%%", Percent(View.Position, View.Max));
        line += Padded(View.Step, StepWidth) + " " + percent;
    } else {
        line += View.Step;
    }
    // A line wider than the terminal would wrap, and the redraw would climb too few rows.
    if (Columns > 1 && line.size() >= static_cast<size_t>(Columns)) line.resize(static_cast<size_t>(Columns) - 1);
    return line;
}

// Counts the hidden ports by step in StepOrder and leaves out steps with no ports. A step missing
// from StepOrder still counts in the leading number but gets no entry, so ten hidden ports, of
// which 7 are writing and 3 done, give "10 more: 7 writing, 3 done".
std::string TFlashReport::MoreLine(const std::vector<TFlashPortView>& Hidden)
{
    std::string line = std::to_string(Hidden.size()) + " more:";
    const char* separator = " ";
    for (const char* step : StepOrder) {
        const auto count = std::count_if(Hidden.begin(), Hidden.end(),
                                         [step](const TFlashPortView& View) { return View.Step == step; });
        if (count == 0) continue;
        line += separator + std::to_string(count) + " " + step;
        separator = ", ";
    }
    return line;
}

// A single port's texts go unprefixed.
std::string TFlashReport::Prefix(size_t Port) const { return Ports.size() > 1 ? Ports[Port].Label + ": " : ""; }

// Adds the device only when it differs from the label, and the COM number once known.
std::string TFlashReport::Name(const TFlashPortView& View) const
{
    std::string name = View.Label;
    if (!View.Device.empty() && View.Device != View.Label) name += " " + View.Device;
    if (View.Com) name += " (COM" + std::to_string(View.Com) + ")";
    return name;
}

// A new step clears the progress. COM and device change only when the event carries them, and
// FlashTouched stays set once any erase, write or check step was seen. Counts rise only on a
// station slot, one per result.
void TFlashReport::Apply(TFlashPortView& View, const TFlashEvent& Event, TFlashClock::time_point Now)
{
    switch (Event.Kind) {
    case TFlashEventKind::fekStep:
        View.Step = Event.Step;
        View.Position = View.Max = 0;
        if (Event.Com) View.Com = Event.Com;
        if (!Event.Device.empty()) View.Device = Event.Device;
        if (Event.Step == "writing") View.WritingSince = Now;
        if (Event.Step == "erasing" || Event.Step == "writing" || Event.Step == "checking") View.FlashTouched = true;
        break;
    case TFlashEventKind::fekProgress:
        View.Position = Event.Position;
        View.Max = Event.Max;
        break;
    case TFlashEventKind::fekDone:
        View.Done = true;
        View.Ok = Event.Ok;
        if (View.Station) ++(Event.Ok ? View.Updated : View.Failed);
        View.Reason = Event.Text;
        View.Step = Event.Ok ? "done" : "failed";
        break;
    default: break;
    }
}

// The view is updated before output, so Json and Text see the new step, position and counts. Live
// redraws on progress wait for RedrawEvery; every other event redraws at once.
void TFlashReport::Event(size_t Port, const TFlashEvent& Event, TFlashClock::time_point Now)
{
    if (Port >= Ports.size()) return;
    if (Ports[Port].Done) return;  // a port ends with one result
    Apply(Ports[Port], Event, Now);
    if (Mode == TFlashOutput::foJson) Json(Port, Event, Now);
    else Text(Port, Event);
    if (Mode == TFlashOutput::foLive && (Event.Kind != TFlashEventKind::fekProgress || Now - LastDraw >= RedrawEvery))
        Redraw(Now);
}

void TFlashReport::Json(size_t Port, const TFlashEvent& Event, TFlashClock::time_point Now)
{
    TFlashPortView& view = Ports[Port];
    TJsonObject object;
    object.Add("port", view.Label);
    switch (Event.Kind) {
    case TFlashEventKind::fekStep:
        // A new step forgets the last per cent, so its first progress event is always printed.
        view.JsonPercent = -1;
        object.Add("event", "step").Add("step", Event.Step);
        if (view.Com) object.Add("com", static_cast<int>(view.Com));
        else object.AddNull("com");
        if (!view.Device.empty()) object.Add("device", view.Device);
        else object.AddNull("device");
        break;
    case TFlashEventKind::fekProgress: {
        // Progress of other steps, or with no known total, gives no JSON line.
        if ((view.Step != "writing" && view.Step != "erasing") || view.Max <= 0) return;
        // One event per per cent: a large image would otherwise give a line per block.
        const int percent = Percent(view.Position, view.Max);
        if (percent == view.JsonPercent) return;
        view.JsonPercent = percent;
        object.Add("event", "progress").Add("step", view.Step).Add("percent", percent);
        if (view.Step == "writing") {
            const double seconds = SecondsSince(view.WritingSince, Now);
            object.Add("bytes", view.Position).Add("total", view.Max);
            object.Add("rate", static_cast<int64_t>(seconds > 0 ? view.Position / seconds : 0));
        }
        break;
    }
    case TFlashEventKind::fekLine: object.Add("event", "line").Add("text", Event.Text); break;
    case TFlashEventKind::fekBox: object.Add("event", "box").Add("text", Event.Text); break;
    // Notes go to Err as text, even in JSON mode.
    case TFlashEventKind::fekNote:
        std::fprintf(Err, "qx5-flash: %s\n", Event.Text.c_str());
        std::fflush(Err);
        return;
    case TFlashEventKind::fekDone:
        object.Add("event", "done").Add("ok", Event.Ok);
        if (!Event.Ok) object.Add("cause", FlashCauseName(Event.Cause)).Add("reason", Event.Text);
        // A station slot's result gives two lines: the "done" object here and a "station" object
        // with the slot's and the summed counts, printed below.
        if (Station) {
            std::fprintf(Out, "%s\n", object.Text().c_str());
            object = TJsonObject();
            object.Add("port", view.Label).Add("event", "station").Add("updated", view.Updated);
            object.Add("failed", view.Failed);
            int updated = 0, failed = 0;
            for (const auto& slot : Ports) {
                updated += slot.Updated;
                failed += slot.Failed;
            }
            object.Add("total_updated", updated).Add("total_failed", failed);
        }
        break;
    // Handset events print nothing.
    case TFlashEventKind::fekHandset: return;
    }
    std::fprintf(Out, "%s\n", object.Text().c_str());
    std::fflush(Out);
}

// Memo lines and box texts are split into rows, each with the port prefix. Steps get a line only
// in plain mode, and results get one outside live mode.
void TFlashReport::Text(size_t Port, const TFlashEvent& Event)
{
    const TFlashPortView& view = Ports[Port];
    const std::string prefix = Prefix(Port);
    std::vector<std::string> rows;
    switch (Event.Kind) {
    case TFlashEventKind::fekLine:
    case TFlashEventKind::fekBox:
        rows = Rows(Event.Kind == TFlashEventKind::fekBox ? "[message box] " + Event.Text : Event.Text);
        for (auto& row : rows) row = prefix + row;
        break;
    case TFlashEventKind::fekNote: PrintRows(Err, {"qx5-flash: " + Event.Text}, TFlashClock::now()); return;
    case TFlashEventKind::fekStep:
        if (Mode == TFlashOutput::foPlain) rows.push_back("qx5-flash: " + Name(view) + ": " + Event.Step);
        break;
    case TFlashEventKind::fekDone:
        // On a terminal the live line keeps the result.
        if (Mode != TFlashOutput::foLive)
            rows.push_back("qx5-flash: " + Name(view) + ": " + (Event.Ok ? "done" : FailureText(view)));
        break;
    case TFlashEventKind::fekProgress:
    case TFlashEventKind::fekHandset: break;
    }
    if (!rows.empty()) PrintRows(Out, rows, TFlashClock::now());
}

// In live mode, the cursor climbs to the top of the live block, the rows overwrite it line by line
// and the block is drawn again under them. DrawnRows is set to 0 so that Redraw does not climb a
// second time.
void TFlashReport::PrintRows(std::FILE* Stream, const std::vector<std::string>& Rows, TFlashClock::time_point Now)
{
    const bool live = Mode == TFlashOutput::foLive;
    if (live && DrawnRows > 0) {
        // Up over the live lines; the rows take their place and the lines are drawn again under
        // them. Each row clears its own line: a clear from the top of a full screen would push
        // the whole screen into the scroll-back on some terminals (tmux).
        std::fprintf(Out, "\x1b[%zuA\r", DrawnRows);
        DrawnRows = 0;
    }
    for (const auto& row : Rows) {
        if (live) {
            std::fputs("\x1b[2K", Out);
            // The clear goes through Out while the row may go to Err; flushing first keeps the
            // clear ahead of the row on the terminal.
            std::fflush(Out);
        }
        std::fprintf(Stream, "%s\n", row.c_str());
        std::fflush(Stream);
    }
    if (Mode == TFlashOutput::foLive) Redraw(Now);
}

void TFlashReport::Redraw(TFlashClock::time_point Now)
{
    if (Mode != TFlashOutput::foLive) return;
    const winsize size = TerminalSize(Out);
    const int columns = size.ws_col;
    // The block stays below the top row (the climb back cannot reach above the screen) and
    // leaves the cursor's row free: a block that scrolled would leave a copy of itself behind.
    // A station keeps a row for its total.
    const size_t fit = Station ? std::max<size_t>(size.ws_row, 4) - 2 : std::max<size_t>(size.ws_row, 3) - 1;
    // When not every port fits, one of the fitting rows goes to the "more" line.
    const size_t shown = Ports.size() <= fit ? Ports.size() : fit - 1;
    std::string screen;
    // Climbs back over the block drawn last, so the new block overwrites it in place.
    if (DrawnRows > 0) screen += "\x1b[" + std::to_string(DrawnRows) + "A\r";
    for (size_t i = 0; i < shown; ++i) screen += "\x1b[2K" + LiveLine(Ports[i], LabelWidth, Now, columns) + "\n";
    if (shown < Ports.size()) {
        std::string more = MoreLine({Ports.begin() + static_cast<std::ptrdiff_t>(shown), Ports.end()});
        if (columns > 1 && more.size() >= static_cast<size_t>(columns)) more.resize(static_cast<size_t>(columns) - 1);
        screen += "\x1b[2K" + more + "\n";
    }
    if (Station) {
        std::string total = TotalLine(Ports);
        if (columns > 1 && total.size() >= static_cast<size_t>(columns)) total.resize(static_cast<size_t>(columns) - 1);
        screen += "\x1b[2K" + total + "\n";
    }
    // A block that shrank (the terminal grew shorter) leaves no old rows under it.
    screen += "\x1b[J";
    std::fputs(screen.c_str(), Out);
    std::fflush(Out);
    // Records exactly the rows written, so the next climb lands on the block's first row.
    DrawnRows = (shown < Ports.size() ? shown + 1 : shown) + (Station ? 1 : 0);
    LastDraw = Now;
}

// Only live mode redraws here, and no sooner than RedrawEvery after the last draw.
void TFlashReport::Tick(TFlashClock::time_point Now)
{
    if (Mode == TFlashOutput::foLive && Now - LastDraw >= RedrawEvery) Redraw(Now);
}

// After the last redraw, and only when some ports had no row, every port's line is written once
// over the block (letting the terminal scroll) with the total for a station. DrawnRows goes to 0,
// so nothing climbs afterwards.
void TFlashReport::Finish(TFlashClock::time_point Now)
{
    if (Mode != TFlashOutput::foLive) return;
    Redraw(Now);
    // The block drawn fills at least one row per port, so each port's line already shows.
    if (DrawnRows >= Ports.size()) return;
    // Some results had no row: every port's result once, scrolling now that nothing is redrawn.
    const int columns = TerminalSize(Out).ws_col;
    std::string screen = "\x1b[" + std::to_string(DrawnRows) + "A\r";
    for (const auto& view : Ports) screen += "\x1b[2K" + LiveLine(view, LabelWidth, Now, columns) + "\n";
    if (Station) screen += "\x1b[2K" + TotalLine(Ports) + "\n";
    std::fputs(screen.c_str(), Out);
    std::fflush(Out);
    DrawnRows = 0;
}
