// SPDX-License-Identifier: MIT
// TGzSkinFile: the kind's class operations, loading and saving, resets and the object table.
#include "skin/Theme_fc3.h"

#include <array>
#include <cstring>

#include "framework/TypInfo.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"

namespace {

// The slots filled straight from a top-level object of that name.
struct TNamedSlot {
    TFcSkinSlot Slot;
    const char* Name;
};
constexpr TNamedSlot kNamedSlots[] = {
    {TFcSkinSlot::fsButton, "Button"},
    {TFcSkinSlot::fsCheckbox, "Checkbox"},
    {TFcSkinSlot::fsRadioButton, "RadioButton"},
    {TFcSkinSlot::fsGroupBox, "GroupBox"},
    {TFcSkinSlot::fsScrollBar, "ScrollBar"},
    {TFcSkinSlot::fsProgressBar, "ProgressBar"},
    {TFcSkinSlot::fsEdit, "Edit"},
    {TFcSkinSlot::fsComboBox, "ComboBox"},
    {TFcSkinSlot::fsTrackBar, "TrackBar"},
    {TFcSkinSlot::fsMenuBar, "MenuBar"},
    {TFcSkinSlot::fsPopupMenu, "PopupMenu"},
    {TFcSkinSlot::fsHeader, "Header"},
    {TFcSkinSlot::fsStatusBar, "StatusBar"},
    {TFcSkinSlot::fsTabs, "Tabs"},
    {TFcSkinSlot::fsContainer, "Container"},
    {TFcSkinSlot::fsFrame, "Frame"},
    {TFcSkinSlot::fsScrollBox, "ScrollBox"},
    {TFcSkinSlot::fsSplitter, "Splitter"},
    {TFcSkinSlot::fsSpinButton, "SpinButton"},
    {TFcSkinSlot::fsControlBar, "ControlBar"},
    {TFcSkinSlot::fsGrid, "Grid"},
    {TFcSkinSlot::fsListBox, "ListBox"},
    {TFcSkinSlot::fsHint, "Hint"},
    {TFcSkinSlot::fsSpeedButton, "SpeedButton"},
    {TFcSkinSlot::fsToolBar, "ToolBar"},
    {TFcSkinSlot::fsPanel, "Panel"},
    {TFcSkinSlot::fsBarDock, "ScrollBox"},
};

// The caption buttons the frame itself never draws: they are drawn one by one from a copy.
constexpr TFcAction kCaptionActions[] = {sbaSysMenu, sbaClose,  sbaHelp,     sbaMinimize, sbaMaximize,
                                         sbaRestore, sbaRollUp, sbaRollDown, sbaTray};

bool IsDefaultName(std::string_view Name) { return Name.empty() || Name == "default"; }

using TActionButtons = std::array<TFcSkinObject*, 12>;

// For every action, the object FindObjectByAction would answer, found in one walk of the tree
// (depth first, the object before its children) instead of one walk per action.
// Each object is asked for its one action, if any: asking every object of three trees for each
// of the twelve actions was most of this walk.
void CollectActionButtons(TFcSkinObject& Object, TActionButtons& Buttons)
{
    const TFcAction* action = Object.ButtonAction();
    if (action && *action < Buttons.size() && !Buttons[*action]) Buttons[*action] = &Object;
    for (int i = 0; i < Object.GetCount(); ++i)
        if (TFcSkinObject* c = Object.GetObject(i)) CollectActionButtons(*c, Buttons);
}

}  // namespace

TClass TGzSkinFile::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzSkinFile>().Build();
    return &Info;
}

TGzSkinFile::TGzSkinFile() : FStored(Create<TFcSkinSource>()), FWorking(Create<TFcSkinSource>())
{
    RegisterSkinObjects();
    RegisterSkinFilters();
    Name = GetThemeName();
}

TGzSkinFile::~TGzSkinFile()
{
    // The copies point into the working source's bitmaps: they go first.
    FreeObjects();
    FWorking.reset();
    FStored.reset();
}

TgzThemeConfig TGzSkinFile::GetThemeConfig()
{
    RegisterSkinFilters();
    TgzThemeConfig c;
    c.IsBuilding = false;
    c.CanSave = true;
    c.CanLoad = true;
    c.Filter = GetDialogFilter3();
    c.Extension = "mskn";
    return c;
}

bool TGzSkinFile::CheckStream(TStream& Stream)
{
    RegisterSkinFilters();
    if (GetThemeFilterBySign(Stream)) return true;
    char sign[4];
    return Stream.Read(sign, 4) == 4 && std::memcmp(sign, OvZSign.data(), 4) == 0;
}

// ---- the object table -----------------------------------------------------------------------

void TGzSkinFile::FreeObjects()
{
    FPrepared.fill({});
    FCaptionButtons = {};
    FSlots.fill(nullptr);
    for (auto& owned : FOwned) owned.reset();
}

void TGzSkinFile::FillFrameSlots(const char* TreeName, TFcSkinSlot First)
{
    const auto slot = [First](int Offset) { return SlotIndex(SlotAfter(First, Offset)); };
    TFcSkinObject* tree = FWorking->GetObjectByName(TreeName);
    FSlots[SlotIndex(First)] = tree;
    if (!tree) return;
    TFcSkinObject* client = tree->FindObjectByKind(skClient);
    if (client && client != tree) {
        TFcSkinObject* parent = client->Parent();
        const TFcAlign align = client->Align();
        const TRect bounds = client->GetBoundsRect();
        // The client itself, taken out of the tree: the working trees are fresh copies, which a
        // copy of the client would only repeat.
        FOwned[slot(4)] = parent->Remove(client);
        FSlots[slot(4)] = FOwned[slot(4)].get();
        // A colourless stand-in keeps the client's place in the layout (and in the region). It
        // takes the client's bounds now, so that a tree asked again for its stored bounds, which
        // lays nothing out, still answers the client rectangle.
        auto* placeholder = CreateOwned<TFcSkinObject>(*parent);
        placeholder->SetColor(clNone);
        placeholder->SetAlign(align);
        placeholder->SetKind(skClient);
        placeholder->SetBitmaps(&FWorking->Bitmaps());
        placeholder->SetBoundsRect(bounds);
        FSlots[slot(1)] = placeholder;
    }
    for (int copy : {2, 3}) {
        FOwned[slot(copy)] = tree->CreateCopy();
        FSlots[slot(copy)] = FOwned[slot(copy)].get();
        auto& buttons = FCaptionButtons[(First == TFcSkinSlot::fsForm ? 0 : 2) + copy - 2];
        buttons.fill(nullptr);
        if (FSlots[slot(copy)]) CollectActionButtons(*FSlots[slot(copy)], buttons);
    }
    TActionButtons own{};
    CollectActionButtons(*tree, own);
    for (TFcAction action : kCaptionActions)
        if (TFcSkinObject* button = own[action]) button->Visible = false;
}

void TGzSkinFile::ResetObjects()
{
    FreeObjects();
    if (!FWorking || FWorking->GetCount() == 0) return;
    // A shift of 0 is skipped: the hue round trip is not exact, and would move the stored colours.
    if (Hue() != 0) FWorking->ChangeSkinSourceHue(Hue());
    if (Brightness() != 0) FWorking->ChangeSkinSourceBrightness(Brightness());
    FWorking->ChangeSkinSourceScale();
    FillFrameSlots("Form", TFcSkinSlot::fsForm);
    FillFrameSlots("ToolWindow", TFcSkinSlot::fsToolWindow);
    for (const TNamedSlot& s : kNamedSlots) FSlots[SlotIndex(s.Slot)] = FWorking->GetObjectByName(s.Name);
    FillRelatedSlots();
}

TFcSkinObject* TGzSkinFile::Named(std::string_view ObjectName) const
{
    return IsDefaultName(ObjectName) ? nullptr : FWorking->GetObjectByName(ObjectName);
}

TFcSkinObject* TGzSkinFile::Pick(std::string_view ObjectName, TFcSkinSlot Slot) const
{
    if (TFcSkinObject* named = Named(ObjectName)) return named;
    return FSlots[SlotIndex(Slot)];
}

// ---- resets ---------------------------------------------------------------------------------

void TGzSkinFile::ResetTheme()
{
    if (FStored && FStored->GetCount() > 0) {
        DefaultFilter = TFcSkinFilterUncompressed::StaticClass();
        FreeObjects();  // before the bitmaps the copies point at are replaced
        // The pixels stay the stored ones until a hue or brightness shift copies them.
        FWorking->AssignSharingBitmaps(*FStored);
        ResetObjects();
        Name = FWorking->SkinName;
    }
    TgzTheme::ResetTheme();
}

void TGzSkinFile::ResetThemeColors()
{
    Colors().Assign(&FWorking->Colors());
    SysColors().Assign(&FWorking->SysColors());
    Colors().ChangeColorsHue(Hue());
    Colors().ChangeColorsBrightness(Brightness());
}

void TGzSkinFile::ResetThemeFonts()
{
    Fonts().Assign(&FWorking->Fonts());
    Fonts().ChangeFontsHue(Hue());
    Fonts().ChangeFontsBrightness(Brightness());
}

void TGzSkinFile::Assign(const TPersistent* Source)
{
    TgzTheme::Assign(Source);
    auto* other = dynamic_cast<const TGzSkinFile*>(Source);
    if (!other || other == this) return;
    FreeObjects();
    FStored->Assign(other->FStored.get());
    ResetTheme();
}

// ---- loading and saving ---------------------------------------------------------------------

bool TGzSkinFile::LoadFromStream(TStream& Stream)
{
    DefaultFilter = TFcSkinFilterCompressed::StaticClass();
    // Read apart first: a refused stream leaves the theme as it was.
    std::unique_ptr<TFcSkinSource> loaded = Create<TFcSkinSource>();
    if (!loaded->LoadFromStream(Stream) || loaded->GetCount() == 0) return false;
    FreeObjects();
    FStored = std::move(loaded);
    ResetTheme();
    return true;
}

bool TGzSkinFile::LoadFromFile(const std::string& FileName)
{
    std::unique_ptr<TFcSkinSource> loaded = Create<TFcSkinSource>();
    if (!loaded->LoadFromFile(FileName) || loaded->GetCount() == 0) return false;
    FreeObjects();
    FStored = std::move(loaded);
    this->FileName = FileName;
    ResetTheme();
    return true;
}

void TGzSkinFile::StoreTables()
{
    FStored->Fonts().Assign(&Fonts());
    FStored->Colors().Assign(&Colors());
}

bool TGzSkinFile::SaveToStream(TStream& Stream)
{
    DefaultFilter = TFcSkinFilterMaxCompression::StaticClass();
    StoreTables();
    try {
        FStored->SaveToStream(Stream);
    } catch (const Exception&) {
        return false;  // a stream that cannot take the bytes is no saved theme
    }
    return true;
}

bool TGzSkinFile::SaveToFile(const std::string& FileName)
{
    StoreTables();
    try {
        FStored->SaveToFile(FileName);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

// ---- bounds and custom colours --------------------------------------------------------------

TRect TGzSkinFile::GetBounds(std::string_view ObjectName)
{
    if (TFcSkinObject* o = Named(ObjectName))
        for (int i = 0; i < o->GetCount(); ++i)
            if (TFcSkinObject* bounds = o->GetObject(i)->FindObjectByName("Bounds")) return bounds->GetBoundsRect();
    return TgzTheme::GetBounds(ObjectName);
}

TColor TGzSkinFile::CustomColor(std::string_view ObjectName)
{
    TFcSkinObject* found = nullptr;
    if (ObjectName.find('\\') != std::string_view::npos) {
        found = FWorking->GetObjectByName(ObjectName);
    } else if (TFcSkinObject* custom = FWorking->GetObjectByName("CustomColors")) {
        for (int i = 0; i < custom->GetCount() && !found; ++i)
            found = custom->GetObject(i)->FindObjectByName(ObjectName);
    } else {
        found = FWorking->GetObjectByName(ObjectName);
    }
    return found ? found->Color() : TgzTheme::CustomColor(ObjectName);
}
