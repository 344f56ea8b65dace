// SPDX-License-Identifier: MIT
// Windows: the handle table, creation and destruction, the tree, and the window's own data.
#include "platform/display_scale.h"
#include "platform/message_watch.h"
#include "platform/messages.h"
#include "platform/window_manager.h"

#include <algorithm>
#include <utility>

namespace {

// The only window manager; it is null while no window system runs.
std::unique_ptr<TWindowManager> Instance;

bool IsTopmost(const TWindowRecord& w) { return (w.ExStyle & WS_EX_TOPMOST) != 0; }

// Inserts a window at the top of its sibling list (below the topmost ones unless it is one).
void InsertOnTop(TWindowManager& m, TWindowRecord& w)
{
    // The handle is erased first, so re-inserting a window already in the list moves it and never
    // leaves two entries.
    auto& list = m.SiblingList(w);
    std::erase(list, w.Handle);
    auto it = list.begin();
    // Only a non-topmost top-level window skips the leading run of topmost ones. Children and
    // topmost windows go to the very front. Example: [T (topmost), A, B] plus a plain C gives [T,
    // C, A, B].
    if (!w.IsChild() && !IsTopmost(w))
        while (it != list.end() && m.Find(*it) && IsTopmost(*m.Find(*it))) ++it;
    list.insert(it, w.Handle);
}

// The walk is depth-first. WM_DESTROY goes to a window before its children, WM_NCDESTROY after
// them, and the record is released last.
void DestroyTree(TWindowManager& m, HWND hwnd)
{
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return;
    SendTo(*w, WM_DESTROY, 0, 0);
    // A handler may have caused the record to be released, so after each message the handle is
    // looked up again instead of trusting the old pointer.
    if (!(w = m.Find(hwnd))) return;
    // The children are copied because each child's DestroyTree erases it from this Children vector
    // while the loop runs.
    const std::vector<HWND> children = w->Children;
    for (HWND child : children) {
        // Marking each child Destroying before its teardown makes FindLive refuse it during its
        // own messages.
        if (TWindowRecord* c = m.Find(child)) c->Destroying = true;
        DestroyTree(m, child);
    }
    if (!(w = m.Find(hwnd))) return;
    SendTo(*w, WM_NCDESTROY, 0, 0);
    if (!(w = m.Find(hwnd))) return;
    // Input state, the sibling entry and the native window are cleared while w is still valid;
    // Release frees the record last.
    m.RemoveWindowState(hwnd);
    m.ForgetInputState(hwnd);
    std::erase(m.SiblingList(*w), hwnd);
    if (w->Native) m.Backend->DestroyNativeWindow(w->Native);
    m.Release(hwnd);
}

}  // namespace

TWindowManager& TWindowManager::Get()
{
    // The first use starts a system on the default backend.
    if (!Instance) StartWindowSystem(CreateDefaultBackend());
    return *Instance;
}

bool TWindowManager::Running() { return Instance != nullptr; }

bool WindowSystemRunning() { return TWindowManager::Running(); }

void StartWindowSystem(std::unique_ptr<TBackend> backend)
{
    // A running system is stopped first, so its windows are destroyed on the backend they were
    // made on.
    if (Instance) StopWindowSystem();
    Instance = std::make_unique<TWindowManager>();
    Instance->Backend = std::move(backend);
    // The manager receives backend events through the sink, which StopWindowSystem clears before
    // freeing the manager.
    Instance->Backend->SetSink(Instance.get());
    SetDisplayScale(Instance->Backend->Scale());
}

void StopWindowSystem()
{
    if (!Instance) return;
    while (!Instance->TopLevels.empty()) {
        const HWND h = Instance->TopLevels.front();
        // DestroyWindow normally removes the front handle through DestroyTree. When it refuses,
        // the handle is erased by hand so the loop still ends.
        if (!DestroyWindow(h)) std::erase(Instance->TopLevels, h);
    }
    Instance->Backend->SetSink(nullptr);
    Instance.reset();
    SetDisplayScale(1.0);
}

TBackend& GetBackend() { return *WM().Backend; }

TNativeWindow GetNativeWindow(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    // An unknown or stale handle gives 0.
    return w ? w->Native : 0;
}

TWindowRecord* TWindowManager::Find(HWND hwnd) const
{
    // Allocate never issues generation 0, so an empty handle never matches. Comparing the whole
    // handle refuses a stale one: slot 3 released at generation 2 and reused at generation 3 no
    // longer answers {3, 2}.
    if (hwnd.Generation == 0 || hwnd.Slot >= Slots.size()) return nullptr;
    TWindowRecord* w = Slots[hwnd.Slot].get();
    return w && w->Handle == hwnd ? w : nullptr;
}

TWindowRecord* TWindowManager::FindLive(HWND hwnd) const
{
    TWindowRecord* w = Find(hwnd);
    // FindLive also refuses a window whose destruction has begun.
    return w && !w->Destroying ? w : nullptr;
}

HWND TWindowManager::Allocate(std::unique_ptr<TWindowRecord> record)
{
    uint32_t slot;
    // Freed slots are reused last-freed first. A new slot grows Slots and Generations together, so
    // both stay the same length.
    if (!FreeSlots.empty()) {
        slot = FreeSlots.back();
        FreeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(Slots.size());
        Slots.emplace_back();
        Generations.push_back(0);
    }
    uint32_t generation = Generations[slot] + 1;
    // After 0xFFFFFFFF the counter wraps to 0, which is skipped so that 0 keeps meaning no window.
    if (generation == 0) generation = 1;
    Generations[slot] = generation;
    record->Handle = HWND{slot, generation};
    Slots[slot] = std::move(record);
    return HWND{slot, generation};
}

void TWindowManager::Release(HWND hwnd)
{
    if (!Find(hwnd)) return;
    // Moved out first: the record's destructor must not run while the slot still names it.
    std::unique_ptr<TWindowRecord> gone = std::move(Slots[hwnd.Slot]);
    // Generations[slot] is left as it is, so the slot's next Allocate issues a higher generation.
    FreeSlots.push_back(hwnd.Slot);
}

std::vector<HWND>& TWindowManager::SiblingList(TWindowRecord& w)
{
    // Children share their parent's Children list. A top-level window, and a child whose parent is
    // no longer found, use TopLevels.
    if (w.IsChild())
        if (TWindowRecord* p = Find(w.Parent)) return p->Children;
    return TopLevels;
}

std::vector<HWND> TWindowManager::AllWindows() const
{
    std::vector<HWND> all;
    // The handles come in slot order, not z-order.
    for (const auto& s : Slots)
        if (s) all.push_back(s->Handle);
    return all;
}

TPoint TWindowManager::ClientOriginOnScreen(const TWindowRecord& w) const
{
    TPoint base{};
    // The client lefts of the whole parent chain are summed. Example: a parent client at (100, 50)
    // on screen and a child with Client.Left 10 give X 110.
    if (w.IsChild())
        if (const TWindowRecord* p = Find(w.Parent)) base = ClientOriginOnScreen(*p);
    return {base.X + w.Client.Left, base.Y + w.Client.Top};
}

TPoint TWindowManager::WindowOriginOnScreen(const TWindowRecord& w) const
{
    TPoint base{};
    // Window is in the parent's client coordinates, so the base is the parent's client origin, not
    // its window origin.
    if (w.IsChild())
        if (const TWindowRecord* p = Find(w.Parent)) base = ClientOriginOnScreen(*p);
    return {base.X + w.Window.Left, base.Y + w.Window.Top};
}

TWindowRecord* TWindowManager::TopLevelOf(TWindowRecord& w)
{
    TWindowRecord* cur = &w;
    // The walk stops at the first non-child, or at a child whose parent is no longer found, and
    // answers that window.
    while (cur->IsChild()) {
        TWindowRecord* p = Find(cur->Parent);
        if (!p) break;
        cur = p;
    }
    return cur;
}

bool TWindowManager::IsVisibleChain(const TWindowRecord& w) const
{
    const TWindowRecord* cur = &w;
    while (cur) {
        // Any hidden window on the chain answers false, and so does a chain that reaches a parent
        // no longer found.
        if (!(cur->Style & WS_VISIBLE)) return false;
        if (!cur->IsChild()) return true;
        cur = Find(cur->Parent);
    }
    return false;
}

LRESULT SendTo(TWindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle and the procedure are copied before the call, so the watch still gets h and the
    // call completes even if the procedure replaces itself or the record is released.
    const HWND h = w.Handle;
    const TWindowProc proc = w.Proc;
    const LRESULT result = proc ? proc(h, message, wParam, lParam) : DefWindowProc(h, message, wParam, lParam);
    if (GMessageWatch) GMessageWatch(h, message, wParam, lParam);
    return result;
}

HWND CreateWindowEx(const TCreateWindowParams& p)
{
    TWindowManager& m = WM();
    const bool child = (p.Style & WS_CHILD) != 0;
    TWindowRecord* parent = nullptr;
    // A child needs a live parent or creation fails with an empty handle. For any other window,
    // Parent only names an owner, and ownership passes to that owner's top-level window.
    if (child && !(parent = m.FindLive(p.Parent))) return {};

    auto record = std::make_unique<TWindowRecord>();
    if (child) {
        record->Parent = p.Parent;
    } else if (TWindowRecord* owner = m.FindLive(p.Parent)) {
        record->Owner = m.TopLevelOf(*owner)->Handle;
    }
    // WS_VISIBLE is held back so the creation messages reach a hidden window; ShowWindow applies
    // it at the end.
    record->Style = p.Style & ~WS_VISIBLE;
    record->ExStyle = p.ExStyle;
    record->ClassStyle = p.ClassStyle;
    record->ClassName = p.ClassName;
    record->Text = p.Text;
    record->TextVersion = m.NewTextVersion();
    record->Id = p.Id;
    record->Proc = p.Proc;
    record->Background = p.Background;
    // A negative width or height becomes 0.
    record->Window = Bounds(p.X, p.Y, std::max(0, p.Width), std::max(0, p.Height));
    record->Client = record->Window;
    record->NormalRect = record->Window;
    const HWND h = m.Allocate(std::move(record));
    TWindowRecord* w = m.Find(h);
    // The window joins its sibling list before any message, so handlers already find it in the
    // tree.
    InsertOnTop(m, *w);

    if (!child) {
        MINMAXINFO mm = DefaultMinMaxInfo(*w);
        SendTo(*w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
        if (!(w = m.Find(h))) return {};
        const int32_t cx =
            std::clamp(w->Window.Width(), mm.ptMinTrackSize.X, std::max(mm.ptMinTrackSize.X, mm.ptMaxTrackSize.X));
        const int32_t cy =
            std::clamp(w->Window.Height(), mm.ptMinTrackSize.Y, std::max(mm.ptMinTrackSize.Y, mm.ptMaxTrackSize.Y));
        w->Window = Bounds(w->Window.Left, w->Window.Top, cx, cy);
        w->Client = w->Window;
        w->NormalRect = w->Window;
    }

    CREATESTRUCT cs;
    cs.lpCreateParams = p.CreateParam;
    cs.hwndParent = p.Parent;
    cs.style = p.Style;
    cs.dwExStyle = p.ExStyle;
    cs.x = w->Window.Left;
    cs.y = w->Window.Top;
    cs.cx = w->Window.Width();
    cs.cy = w->Window.Height();
    cs.lpszName = &p.Text;
    cs.lpszClass = &p.ClassName;
    // A 0 answer to WM_NCCREATE destroys the window and fails creation.
    if (!SendTo(*w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(h);
        return {};
    }
    if (!(w = m.Find(h))) return {};
    TRect calc = w->Window;
    // With wParam 0, WM_NCCALCSIZE takes one rectangle: the window rectangle goes in and the
    // client rectangle comes out.
    SendTo(*w, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&calc));
    if (!(w = m.Find(h))) return {};
    w->Client = calc;

    if (!child) {
        // Only top-level windows get a native window and a back buffer; children draw into their
        // top-level window's buffer.
        w->Native = m.Backend->CreateNativeWindow(w->Window, (p.Style & WS_POPUP) != 0);
        m.Backend->SetNativeTitle(w->Native, w->Text);
        TellNativeKind(h);
        m.EnsureBuffer(*w);
    }
    // An answer of -1 to WM_CREATE destroys the window and fails creation.
    if (SendTo(*w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return {};
    }
    if (!(w = m.Find(h))) return {};
    SendTo(*w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->Client.Width(), w->Client.Height()));
    if (!(w = m.Find(h))) return {};
    SendTo(*w, WM_MOVE, 0, MAKELPARAM(w->Client.Left, w->Client.Top));
    if (!(w = m.Find(h))) return {};
    m.InvalidateTree(*w, true, true);
    if (p.Style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    // The ShowWindow handlers may have destroyed the window, so the handle is checked once more.
    return m.Find(h) ? h : HWND{};
}

bool DestroyWindow(HWND hwnd)
{
    TWindowManager& m = WM();
    // FindLive refuses a window already being destroyed, so a nested call for the same window
    // answers false.
    TWindowRecord* w = m.FindLive(hwnd);
    if (!w) return false;
    // The flag is set before owned windows go, so nothing reached during their teardown can act on
    // this window through FindLive.
    w->Destroying = true;
    const bool wasActive = m.Active == hwnd;
    const HWND owner = w->Owner;

    // Owned windows go first, as they cannot outlive their owner.
    for (HWND other : std::vector<HWND>(m.TopLevels)) {
        // The loop walks a copy of TopLevels, because each destroyed owned window leaves that
        // list.
        TWindowRecord* o = m.FindLive(other);
        if (o && o->Owner == hwnd) DestroyWindow(other);
    }
    // The answer is true even when a handler has already removed the record.
    if (!(w = m.Find(hwnd))) return true;
    if (w->Style & WS_VISIBLE)
        SetWindowPos(hwnd, {}, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Capture and focus inside the tree are dropped before any destruction message, so neither
    // names a handle that is about to be freed.
    if (IsChild(hwnd, m.Capture) || m.Capture == hwnd) ReleaseCapture();
    if (IsChild(hwnd, m.Focus) || m.Focus == hwnd) SetFocus({});
    DestroyTree(m, hwnd);
    m.RefreshDCs();

    // If this window is still marked active, activation passes to the owner when it is live and
    // visible, otherwise to the first visible, enabled top-level window in z-order.
    if (wasActive && m.Active == hwnd) {
        m.Active = {};
        HWND next{};
        if (TWindowRecord* o = m.FindLive(owner); o && (o->Style & WS_VISIBLE)) next = owner;
        for (HWND t : m.TopLevels) {
            if (next) break;
            TWindowRecord* c = m.FindLive(t);
            if (c && (c->Style & WS_VISIBLE) && !(c->Style & WS_DISABLED)) next = t;
        }
        if (next) SetActiveWindow(next);
    }
    return true;
}

// When no system runs, Running answers false before WM() is reached.
bool IsWindow(HWND hwnd) { return TWindowManager::Running() && WM().Find(hwnd) != nullptr; }

bool IsWindowVisible(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w && WM().IsVisibleChain(*w);
}

bool IsWindowEnabled(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w && !(w->Style & WS_DISABLED);
}

bool EnableWindow(HWND hwnd, bool enable)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const bool wasDisabled = (w->Style & WS_DISABLED) != 0;
    // No change sends no WM_ENABLE. Example: enabling an enabled window gives wasDisabled false,
    // equal to !enable, so the call answers false at once.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        w->Style &= ~WS_DISABLED;
    } else {
        w->Style |= WS_DISABLED;
        // Disabling drops focus held anywhere in the window's tree, but capture only when the
        // window itself holds it.
        if (m.Focus == hwnd || IsChild(hwnd, m.Focus)) SetFocus({});
        if (m.Capture == hwnd) ReleaseCapture();
    }
    if ((w = m.Find(hwnd))) SendTo(*w, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool IsChild(HWND parent, HWND hwnd)
{
    TWindowManager& m = WM();
    const TWindowRecord* w = m.Find(hwnd);
    // Only the parent chain counts: owners do not, and a window is not its own child.
    while (w && w->IsChild()) {
        if (w->Parent == parent) return true;
        w = m.Find(w->Parent);
    }
    return false;
}

HWND GetParent(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    if (!w) return {};
    return w->IsChild() ? w->Parent : w->Owner;
}

HWND GetWindowOwner(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w && !w->IsChild() ? w->Owner : HWND{};
}

HWND GetAncestorRoot(HWND hwnd)
{
    TWindowRecord* w = WM().Find(hwnd);
    return w ? WM().TopLevelOf(*w)->Handle : HWND{};
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.FindLive(hwnd);
    if (!w) return {};
    // The call refuses a dead new parent, the window itself, and any of its descendants; the last
    // would make a cycle.
    if (newParent && (!m.FindLive(newParent) || newParent == hwnd || IsChild(hwnd, newParent))) return {};
    const HWND old = w->IsChild() ? w->Parent : HWND{};
    if (old == newParent) return old;
    const bool visible = (w->Style & WS_VISIBLE) != 0;
    // The window is hidden during the move and shown again with SW_SHOWNA, so re-parenting does
    // not activate it.
    if (visible) ShowWindow(hwnd, SW_HIDE);
    if (!(w = m.Find(hwnd))) return {};
    // The window leaves its old sibling list before Parent changes, because SiblingList chooses
    // the list from Parent.
    std::erase(m.SiblingList(*w), hwnd);
    const TPoint size{w->Window.Width(), w->Window.Height()};
    // The client's offset inside the window and its size are kept, so the frame stays the same in
    // the new coordinates.
    const TPoint clientOffset{w->Client.Left - w->Window.Left, w->Client.Top - w->Window.Top};
    const TPoint clientSize{w->Client.Width(), w->Client.Height()};
    w->Parent = newParent;
    // A window that becomes a child gives up its native window, alpha and buffer. One that becomes
    // top-level gets a native window here and a buffer after InsertOnTop.
    if (newParent) {
        w->Owner = {};
        w->Style |= WS_CHILD;
        if (w->Native) m.Backend->DestroyNativeWindow(w->Native);
        w->Native = 0;
        w->NativeAlpha = false;
        w->AlphaArea.Clear();
        w->Buffer.reset();
    } else {
        w->Style &= ~WS_CHILD;
        w->Native = m.Backend->CreateNativeWindow(w->Window, (w->Style & WS_POPUP) != 0);
        m.Backend->SetNativeTitle(w->Native, w->Text);
        TellNativeKind(hwnd);
    }
    // The window keeps its numbers, which now count in the new parent's coordinates.
    w->Window = Bounds(w->Window.Left, w->Window.Top, size.X, size.Y);
    // The client rectangle is rebuilt from the saved offset and size around the unchanged window
    // numbers.
    w->Client = Bounds(w->Window.Left + clientOffset.X, w->Window.Top + clientOffset.Y, clientSize.X, clientSize.Y);
    InsertOnTop(m, *w);
    if (!newParent) m.EnsureBuffer(*w);
    m.InvalidateTree(*w, true, true);
    m.RefreshDCs();
    if (visible) ShowWindow(hwnd, SW_SHOWNA);
    return old;
}

HWND GetWindow(HWND hwnd, TGetWindowCmd cmd)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return {};
    if (cmd == GW_OWNER) return w->IsChild() ? HWND{} : w->Owner;
    if (cmd == GW_CHILD) return w->Children.empty() ? HWND{} : w->Children.front();
    // The sibling commands search the window's own list; first and last come straight from the
    // list, and next and previous answer empty at its ends or when the handle is not found.
    const auto& list = m.SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST: return list.empty() ? HWND{} : list.front();
    case GW_HWNDLAST: return list.empty() ? HWND{} : list.back();
    case GW_HWNDNEXT: return it == list.end() || it + 1 == list.end() ? HWND{} : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() || it == list.end() ? HWND{} : *(it - 1);
    default: return {};
    }
}

HWND GetTopWindow(HWND parent)
{
    TWindowManager& m = WM();
    // An empty parent answers the front of TopLevels, which is the top of the z-order.
    if (!parent) return m.TopLevels.empty() ? HWND{} : m.TopLevels.front();
    return GetWindow(parent, GW_CHILD);
}

UINT GetWindowStyle(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->Style : 0;
}

UINT GetWindowExStyle(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->ExStyle : 0;
}

namespace {

UINT ChangeStyle(HWND hwnd, WPARAM which, UINT value)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return 0;
    UINT& field = which == GWL_STYLE ? w->Style : w->ExStyle;
    STYLESTRUCT ss{field, value};
    // The handler of WM_STYLECHANGING may edit ss.styleNew, and the edited value is what gets
    // applied.
    SendTo(*w, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&ss));
    if (!(w = m.Find(hwnd))) return 0;
    // The field is bound again to the re-found record, because the first reference may point into
    // a record that is gone.
    UINT& again = which == GWL_STYLE ? w->Style : w->ExStyle;
    const UINT old = again;
    // Visibility and the child bit belong to ShowWindow and SetParent.
    const UINT kept = which == GWL_STYLE ? (WS_VISIBLE | WS_CHILD) : 0;
    // Example: asking a visible window for a style without WS_VISIBLE still leaves WS_VISIBLE set,
    // and the child bit likewise keeps its old value.
    again = (ss.styleNew & ~kept) | (old & kept);
    // Flipping WS_EX_TOPMOST moves the window: to the front when it becomes topmost, just below
    // the topmost run when it stops.
    if (which == GWL_EXSTYLE && ((old ^ again) & WS_EX_TOPMOST)) InsertOnTop(m, *w);
    ss.styleOld = old;
    ss.styleNew = again;
    SendTo(*w, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&ss));
    // The result is the style before the change, and 0 when there is no window.
    return old;
}

}  // namespace

UINT SetWindowStyle(HWND hwnd, UINT style) { return ChangeStyle(hwnd, GWL_STYLE, style); }
UINT SetWindowExStyle(HWND hwnd, UINT exStyle) { return ChangeStyle(hwnd, GWL_EXSTYLE, exStyle); }

UINT GetClassStyle(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->ClassStyle : 0;
}

std::string GetClassName(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->ClassName : std::string();
}

UINT_PTR GetDlgCtrlID(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->Id : 0;
}

intptr_t GetWindowUserData(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->UserData : 0;
}

intptr_t SetWindowUserData(HWND hwnd, intptr_t data)
{
    TWindowRecord* w = WM().Find(hwnd);
    if (!w) return 0;
    return std::exchange(w->UserData, data);
}

TWindowProc GetWindowProc(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->Proc : TWindowProc();
}

TWindowProc SetWindowProc(HWND hwnd, TWindowProc proc)
{
    TWindowRecord* w = WM().Find(hwnd);
    if (!w) return {};
    return std::exchange(w->Proc, std::move(proc));
}

bool SetWindowText(HWND hwnd, std::u16string_view text)
{
    if (!IsWindow(hwnd)) return false;
    // WM_SETTEXT carries a pointer to a std::u16string, so the view is copied into one.
    const std::u16string copy(text);
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&copy)) != 0;
}

std::u16string GetWindowText(HWND hwnd)
{
    std::u16string text;
    // The text stays empty when the window is gone.
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&text));
    return text;
}

uint64_t GetWindowTextVersion(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w ? w->TextVersion : 0;
}

int GetWindowTextLength(HWND hwnd)
{
    return IsWindow(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

bool SetWindowRgn(HWND hwnd, const TRegion* region, bool redraw)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    // The old rectangle lets a child invalidate the part of its parent that the old shape covered.
    const TRect before = w->Window;
    w->HasRegion = region != nullptr;
    // A null region removes the shape and resets the stored region to empty.
    w->Region = region ? *region : TRegion();
    if (w->Native) m.Backend->SetNativeShape(w->Native, region);
    if (w->IsChild()) m.InvalidateParentArea(*w, before);
    if (redraw) m.InvalidateTree(*w, true, true);
    m.RefreshDCs();
    return true;
}

int GetWindowRgn(HWND hwnd, TRegion& region)
{
    const TWindowRecord* w = WM().Find(hwnd);
    if (!w || !w->HasRegion) {
        region.Clear();
        // Both cases clear region: no window answers RGN_ERROR, and a window without a region
        // answers NULLREGION.
        return w ? NULLREGION : RGN_ERROR;
    }
    region = w->Region;
    return region.Kind();
}

bool SetLayeredWindowAlpha(HWND hwnd, uint8_t alpha)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    // Only a window with a native window, that is a top-level one, takes an opacity; any other
    // answers false.
    if (!w || !w->Native) return false;
    w->Alpha = alpha;
    m.Backend->SetNativeOpacity(w->Native, alpha);
    return true;
}
