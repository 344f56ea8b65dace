// SPDX-License-Identifier: MIT
// The registered effects: their list, registration and the choosable names.
#include <memory>

#include "framework/TypInfo.h"
#include "graphics/Gz_effect.h"
#include "graphics/Gz_effect_procs.h"

namespace {

// The prefix joins the plain name to form the display name. Kinds other than slide and manual get
// the fade prefix.
std::string_view PrefixOf(TgzProcKind Kind)
{
    switch (Kind) {
    case pkSlide: return "[ SLIDE ] - ";
    case pkManual: return "[ MANUAL ] - ";
    default: return "[ FADE ] - ";
    }
}

// Stays null until GetEffectList first builds the names.
std::unique_ptr<TStringList>& EffectListStore()
{
    static std::unique_ptr<TStringList> list;
    return list;
}

// Throws on a null procedure. It also throws when the same procedure address, or the same name
// compared by SameText, is already registered.
template <class P>
void Register(std::string_view Name, TgzProcKind Kind, P Proc, P TgzProcItem::*Slot)
{
    // An item without procedure would be called all the same when its effect is chosen.
    if (!Proc) throw EProcItemError(Format("Effect procedure for %s is missing", {Name}));
    TgzProcList& list = ProcList();
    for (int i = 0; i < list.Count(); ++i) {
        const TgzProcItem* item = list.Items(i);
        if (item->Proc() == reinterpret_cast<const void*>(Proc) || SameText(item->Name, Name))
            throw EProcItemError(Format("Effect procedute %s already exists in list", {Name}));
    }
    auto item = std::make_unique<TgzProcItem>();
    item->Kind = Kind;
    item->Name = std::string(Name);
    (*item).*Slot = Proc;
    const TgzProcItem* added = list.Add(std::move(item));
    // Adds the name only once the list has been built; otherwise GetEffectList picks it up when it
    // builds.
    if (auto& names = EffectListStore()) names->Add(added->DisplayName);
}

}  // namespace

const void* TgzProcItem::Proc() const
{
    // Returns the first procedure set, in fade, slide, manual order.
    if (FadeProc) return reinterpret_cast<const void*>(FadeProc);
    if (SlideProc) return reinterpret_cast<const void*>(SlideProc);
    return reinterpret_cast<const void*>(ManualProc);
}

TgzProcItem* TgzProcList::GetProcs(std::string_view Name) const
{
    // Display names take precedence, so a prefixed name always finds its own kind.
    for (const auto& item : FItems)
        if (SameText(item->DisplayName, Name)) return item.get();
    for (const auto& item : FItems)
        if (SameText(item->Name, Name)) return item.get();
    return nullptr;
}

TgzProcItem* TgzProcList::Add(std::unique_ptr<TgzProcItem> Item)
{
    // Every item gets its display name here, including the built-ins that bypass Register.
    Item->DisplayName = std::string(PrefixOf(Item->Kind)) + Item->Name;
    FItems.push_back(std::move(Item));
    return FItems.back().get();
}

TgzProcList& ProcList()
{
    // Built once on first use, with the built-in effects registered before any caller can add its
    // own.
    static TgzProcList* list = [] {
        static TgzProcList instance;
        RegisterClass(TgzAnimationRec::StaticClass());
        GzFx::RegisterBuiltinEffects(instance);
        return &instance;
    }();
    return *list;
}

void RegisterProc(std::string_view Name, TgzFadeProc Proc) { Register(Name, pkFade, Proc, &TgzProcItem::FadeProc); }
void RegisterProc(std::string_view Name, TgzSlideProc Proc) { Register(Name, pkSlide, Proc, &TgzProcItem::SlideProc); }
void RegisterProc(std::string_view Name, TgzManualProc Proc)
{
    Register(Name, pkManual, Proc, &TgzProcItem::ManualProc);
}

const TStringList& GetEffectList()
{
    auto& names = EffectListStore();
    if (!names) {
        const TgzProcList& list = ProcList();
        auto built = std::make_unique<TStringList>();
        // The random and bitmap choices come first, followed by each effect's display name in list
        // order.
        built->Add(std::string(gzRandomEffect));
        built->Add(std::string(gzBitmapEffect));
        for (int i = 0; i < list.Count(); ++i) built->Add(list.Items(i)->DisplayName);
        names = std::move(built);
    }
    return *names;
}

std::string GetEffectListComma() { return GetEffectList().CommaText(); }
