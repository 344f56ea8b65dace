// SPDX-License-Identifier: MIT
// The headless backend's notification area: icons kept in memory with their pictures and tips,
// and clicks on them queued like any other input.
#include "platform/headless_backend.h"
#include "platform/messages.h"

#include <algorithm>

// Linear search by icon id. The pointer points into FTray, so it stays valid only until FTray next
// gains or loses an entry through AddTrayIcon or RemoveTrayIcon.
THeadlessBackend::TTrayEntry* THeadlessBackend::FindTray(uint64_t icon)
{
    const auto i = std::find_if(FTray.begin(), FTray.end(), [&](const TTrayEntry& e) { return e.Icon == icon; });
    return i == FTray.end() ? nullptr : &*i;
}

namespace {
void SetPicture(std::vector<uint32_t>& Pixels, int32_t& Width, int32_t& Height, const TPixelView& Picture)
{
    Width = Picture.Width;
    Height = Picture.Height;
    // A negative width or height gives an empty buffer, and the row loop then runs zero times.
    // Rows are copied one at a time through Picture.Row(y), so a source stride wider than Width is
    // dropped: a 16x16 picture becomes 256 packed pixels.
    Pixels.assign(static_cast<size_t>(std::max(0, Width)) * static_cast<size_t>(std::max(0, Height)), 0);
    for (int32_t y = 0; y < Height; ++y)
        std::copy_n(Picture.Row(y), Width, Pixels.begin() + static_cast<size_t>(y) * Width);
}
}  // namespace

bool THeadlessBackend::AddTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip)
{
    // Adding fails when no tray is available or the id is already present, which keeps ids unique
    // in FTray.
    if (!FTrayAvailable || FindTray(icon)) return false;
    TTrayEntry entry;
    entry.Icon = icon;
    entry.Tip = tip;
    // With an empty picture the entry holds no pixels, and its width and height stay zero.
    if (!picture.IsEmpty()) SetPicture(entry.Pixels, entry.Width, entry.Height, picture);
    FTray.push_back(std::move(entry));
    return true;
}

bool THeadlessBackend::ModifyTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip)
{
    TTrayEntry* entry = FindTray(icon);
    if (!entry) return false;
    entry->Tip = tip;
    // The tip is always replaced, even by an empty string, but the old picture is kept when the
    // new one is empty.
    if (!picture.IsEmpty()) SetPicture(entry->Pixels, entry->Width, entry->Height, picture);
    return true;
}

void THeadlessBackend::RemoveTrayIcon(uint64_t icon)
{
    // Removing an id that is not present does nothing.
    std::erase_if(FTray, [&](const TTrayEntry& e) { return e.Icon == icon; });
}

std::vector<uint64_t> THeadlessBackend::TrayIcons() const
{
    std::vector<uint64_t> out;
    for (const TTrayEntry& e : FTray) out.push_back(e.Icon);
    return out;
}

std::string THeadlessBackend::TrayTip(uint64_t icon) const
{
    // An unknown id answers an empty string, the same as an icon whose tip is empty.
    for (const TTrayEntry& e : FTray)
        if (e.Icon == icon) return e.Tip;
    return {};
}

TPixelView THeadlessBackend::TrayPicture(uint64_t icon)
{
    TTrayEntry* entry = FindTray(icon);
    if (!entry || entry->Pixels.empty()) return {};
    // The view points into the entry's own pixels with stride equal to width, so it goes stale
    // once the entry is modified or removed.
    return {entry->Pixels.data(), entry->Width, entry->Height, entry->Width};
}

void THeadlessBackend::QueueTray(uint64_t icon, uint32_t message)
{
    TEvent e{TEvent::ekTray, {}, {}, 0};
    e.TrayIcon = icon;
    e.TrayMessage = message;
    FEvents.push_back(e);
}

void THeadlessBackend::InjectTrayClick(uint64_t icon, TMouseButton button)
{
    // Any button other than right or middle counts as left. The up message is the down message
    // plus one: 0x0201 gives 0x0202, 0x0204 gives 0x0205, 0x0207 gives 0x0208.
    const uint32_t down = button == mbRight ? WM_RBUTTONDOWN : button == mbMiddle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    QueueTray(icon, down);
    QueueTray(icon, down + 1);
}

void THeadlessBackend::InjectTrayDoubleClick(uint64_t icon)
{
    // The queue then holds left down, left up, double-click, left up, in that order.
    InjectTrayClick(icon);
    QueueTray(icon, WM_LBUTTONDBLCLK);
    QueueTray(icon, WM_LBUTTONUP);
}
