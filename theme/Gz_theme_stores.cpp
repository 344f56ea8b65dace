// SPDX-License-Identifier: MIT
// The object and property stores, and the background painters of transparent controls.
#include <algorithm>
#include <vector>

#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/ScopeExit.h"
#include "framework/StdCtrls.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/messages.h"
#include "theme/Gz_theme_manager.h"

// Keeps two process-wide stores keyed by object address: snapshot copies of persistent objects
// taken with Assign, and named integer values per object with names compared in lower case. A
// caller can save state into them and later put it back. A registry maps a parent class to a
// painter that fills the area under a transparent control. DrawControlBackground picks the most
// derived class that matches and otherwise lets the parent paint its own background.
// ReleaseThemeStores empties both stores and returns the registry to its initial group-box
// painter.
bool CustomBackroundDrawing = false;

namespace {

// Original is only compared by address and is never read through; Copy owns the snapshot.
struct TStoredObject {
    const TPersistent* Original;
    std::unique_ptr<TPersistent> Copy;
};

struct TStoredProp {
    const TObject* Object;
    std::string Name;  // lower case
    int32_t Value;
};

struct TPainterEntry {
    TClass ParentKind;
    TgzBackgroundPainter Painter;
};

// Each store is a function-local static, built on first use, so a call made during another unit's
// static initialisation still finds it ready.
std::vector<TStoredObject>& Objects()
{
    static std::vector<TStoredObject> List;
    return List;
}

std::vector<TStoredProp>& Props()
{
    static std::vector<TStoredProp> List;
    return List;
}

// A group box shows its own colour under its transparent children.
bool PaintGroupBoxBackground(TCanvas& Canvas, const TgzBackground& Background)
{
    FillRect(Canvas, Background.Rect, Background.Parent->Color());
    return true;
}

// The registry's starting content, used again by ReleaseThemeStores to reset it.
std::vector<TPainterEntry> InitialPainters() { return {{TGroupBox::StaticClass(), &PaintGroupBoxBackground}}; }

std::vector<TPainterEntry>& Painters()
{
    static std::vector<TPainterEntry> List = InitialPainters();
    return List;
}

TStoredObject* FindStored(const TPersistent* Object)
{
    for (auto& s : Objects())
        if (s.Original == Object) return &s;
    return nullptr;
}

TStoredProp* FindProp(const TObject* Object, std::string_view Name)
{
    // Lower-casing once per lookup makes "Color" and "color" hit the same entry.
    const std::string lower = LowerCase(Name);
    for (auto& p : Props())
        if (p.Object == Object && p.Name == lower) return &p;
    return nullptr;
}

}  // namespace

void AddObjectToStore(const TPersistent* Object)
{
    if (!Object) return;
    // Storing the same object again refreshes the existing copy in place instead of adding a
    // second entry.
    if (TStoredObject* s = FindStored(Object)) {
        s->Copy->Assign(Object);
        return;
    }
    std::unique_ptr<TPersistent> copy;
    if (dynamic_cast<const TFont*>(Object)) {
        copy = std::make_unique<TFont>();
    } else {
        // Other classes are built from the object's runtime class; if the result is not a
        // TPersistent, `made` destroys it and nothing is stored.
        std::unique_ptr<TObject> made = CreateObject(Object->ClassType());
        copy.reset(dynamic_cast<TPersistent*>(made.get()));
        if (!copy) return;
        (void)made.release();
    }
    copy->Assign(Object);
    Objects().push_back({Object, std::move(copy)});
}

void RemoveObjectFromStore(const TPersistent* Object)
{
    auto& list = Objects();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const TStoredObject& s) { return s.Original == Object; }),
               list.end());
}

void AssignFromStoredObject(TPersistent* Object)
{
    // An object with no stored copy is left unchanged.
    if (TStoredObject* s = FindStored(Object)) Object->Assign(s->Copy.get());
}

void AddPropToStore(const TObject* Object, std::string_view Name, int32_t Value)
{
    if (TStoredProp* p = FindProp(Object, Name)) p->Value = Value;
    else Props().push_back({Object, LowerCase(Name), Value});
}

void RemovePropFromStore(const TObject* Object, std::string_view Name)
{
    const std::string lower = LowerCase(Name);
    auto& list = Props();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const TStoredProp& p) { return p.Object == Object && p.Name == lower; }),
               list.end());
}

int32_t GetPropFromStore(const TObject* Object, std::string_view Name)
{
    const TStoredProp* p = FindProp(Object, Name);
    // An absent property reads as 0, the same as one stored as 0.
    return p ? p->Value : 0;
}

void ReleaseThemeStores()
{
    Objects().clear();
    Props().clear();
    // Painters registered since start-up are dropped here.
    Painters() = InitialPainters();
}

// ---- Background painters --------------------------------------------------------------------

void RegisterDrawControlBackground(TClass ParentKind, TgzBackgroundPainter Painter)
{
    // A null class or painter is ignored.
    if (!ParentKind || !Painter) return;
    // Registering the same painter again (a unit that registers whenever it is used) keeps one.
    for (const TPainterEntry& e : Painters())
        if (e.ParentKind == ParentKind && e.Painter == Painter) return;
    Painters().push_back({ParentKind, Painter});
}

namespace {

// Scans newest first and replaces the choice only with a kind derived from the chosen one, so the
// most derived kind wins whatever the order. Example: with painters for TWinControl and TGroupBox,
// a parent derived from TGroupBox gets the TGroupBox painter.
TgzBackgroundPainter FindPainter(const TObject& Parent)
{
    const TPainterEntry* chosen = nullptr;
    const auto& list = Painters();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!Parent.InheritsFrom(it->ParentKind)) continue;
        if (!chosen || it->ParentKind->InheritsFrom(chosen->ParentKind)) chosen = &*it;
    }
    return chosen ? chosen->Painter : nullptr;
}

}  // namespace

void DrawControlBackground(TControl* Control, TDeviceContext& DC)
{
    if (!Control || !Control->Parent() || Control->Width() <= 0 || Control->Height() <= 0) return;
    // csPaintCopy is set while painting below, so a nested call for this control returns at once
    // instead of recursing.
    if (Control->ControlState.Contains(csPaintCopy)) return;
    TWinControl* parent = Control->Parent();
    const TPoint p{Control->Left(), Control->Top()};
    const TSavedDCScope saved(DC);
    const TPoint origin = DC.WindowOrg();
    // Shifting the origin by the control's position maps the parent's coordinates onto the
    // control. For a control at (10,20), the parent's point (10,20) lands where the control's
    // (0,0) is drawn.
    DC.SetWindowOrg(TPoint{origin.X + p.X, origin.Y + p.Y});
    Control->ControlState.Include(csPaintCopy);
    // Clears the flag even when the painter throws; `saved` likewise restores the context's state.
    const TScopeExit paintCopyEnds([Control] { Control->ControlState.Exclude(csPaintCopy); });
    if (TgzBackgroundPainter painter = FindPainter(*parent)) {
        TCanvas canvas;
        canvas.SetHandle(&DC);
        painter(canvas, TgzBackground{Control->BoundsRect(), Control->BoundsRect(), Control, parent});
    } else {
        // The parent erases and paints its own surface into the context, at its own
        // coordinates; its windowless children (this control among them) are left out.
        parent->PaintBackgroundInto(DC);
    }
}

void DrawControlBackground(TControl* Control, TCanvas& Canvas)
{
    // A canvas without a handle draws nothing.
    if (TDeviceContext* dc = Canvas.Handle()) DrawControlBackground(Control, *dc);
}
