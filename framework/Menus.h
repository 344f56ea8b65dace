// SPDX-License-Identifier: MIT
#pragma once
// Menu items and popup menus. A TPopupMenu opens at a screen point in windows of its own and
// tracks the mouse and the keyboard until an item is chosen, Escape is pressed or the user
// clicks outside; the chosen item's OnClick runs once, after the menu has closed.
//
// Painting goes through three virtual operations of the popup menu (MeasureItem, DrawItem,
// DrawBackground), so a themed menu can take it over whole; the plain ones draw with the
// platform's menu colours and font.
#include "framework/Classes.h"
#include "framework/ComponentLink.h"
#include "framework/Controls.h"
#include "platform/display_scale.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCustomImageList;

// A key with modifiers: the virtual key in the low byte, scShift, scCtrl and scAlt above it.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(uint16_t Key, TShiftState Shift);
// "Ctrl+S", "Alt+F4", "Shift+Del"; empty for 0.
std::string ShortCutToText(TShortCut Value);

enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

class TMenu;

class TMenuItem : public TComponent {
    QX5_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner = nullptr);
    ~TMenuItem() override;

    // "&" marks the accelerator character ("&&" is a plain "&"); "-" makes a separator.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TShortCut ShortCutValue() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }
    // Shown right-aligned: the text set here, else the shortcut's text.
    std::string ShortCutText() const { return FShortCutText.empty() ? ShortCutToText(FShortCut) : FShortCutText; }
    void SetShortCutText(const std::string& Value) { FShortCutText = Value; }
    bool Checked() const { return FChecked; }
    // Checking a radio item unchecks the other radio items of its group among its siblings.
    void SetChecked(bool Value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value) { FRadioItem = Value; }
    uint8_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(uint8_t Value) { FGroupIndex = Value; }
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value) { FAutoCheck = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value) { FImageIndex = Value; }
    bool IsLine() const { return FCaption == "-"; }
    // The accelerator character in lower case, 0 when the caption has none.
    char16_t Accelerator() const;

    // Sub-items, owned by this item.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const;
    TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Delete(int Index);        // frees the item
    void Remove(TMenuItem* Item);  // takes the item out without freeing it
    void Clear();
    int IndexOf(const TMenuItem* Item) const;
    // The menu this item belongs to (through its parents), if any.
    TMenu* GetParentMenu() const;

    // Runs OnClick (after AutoCheck toggled the mark).
    virtual void Click();
    TNotifyEvent OnClick;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    friend class TMenu;
    std::string FCaption;
    TShortCut FShortCut = 0;
    std::string FShortCutText;
    bool FChecked = false;
    bool FRadioItem = false;
    uint8_t FGroupIndex = 0;
    bool FAutoCheck = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    int32_t FImageIndex = -1;
    std::vector<TMenuItem*> FItems;  // owned
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // for the root item
};

class TMenu : public TComponent {
    QX5_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner = nullptr);
    ~TMenu() override;
    TMenuItem* Items() const { return FItems.get(); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value) { FBiDiMode = Value; }
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TMenuItem> FItems;
    TComponentLink<TCustomImageList> FImages{*this};
    TBiDiMode FBiDiMode = bdLeftToRight;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TMenuTracker;

class TPopupMenu : public TMenu {
    QX5_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner = nullptr);
    ~TPopupMenu() override;

    // Opens the menu at a screen point and returns when it has closed; the chosen item, if any,
    // is clicked then. OnPopup runs first. Popping up an open menu does nothing.
    void Popup(int32_t X, int32_t Y);
    // Closes the open menu without choosing (from a handler or a timer while it tracks).
    void CloseMenu();
    bool IsOpen() const { return FTracker != nullptr; }
    // An item of an open level as a click on it: an item with sub-items opens them, any other
    // enabled one closes the menu and is clicked after. False when the item is not shown, is
    // disabled or a separator.
    bool ClickItem(const TMenuItem* Item);
    // Makes a shown item the hot one of its level, as the pointer over it would.
    bool SelectItem(const TMenuItem* Item);
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    TComponent* PopupComponent = nullptr;
    TNotifyEvent OnPopup;
    // The top-level window of each open level, outermost first (for tests and themes).
    std::vector<HWND> OpenWindows() const;
    // The screen rectangle of an item of an open level; empty when it is not shown.
    TRect ItemRect(const TMenuItem* Item) const;
    // The press outside the menu that closed it, the last time it was open, without a choice
    // (message 0 when it closed otherwise): the opener may take it as a second click on itself.
    const MSG& ClosingPress() const { return FClosingPress; }

    // Painting, for a theme to take over. Sizes and rectangles are in pixels of the menu window.
    virtual TSize MeasureItem(TMenuItem& Item, TCanvas& Canvas);
    virtual void DrawItem(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State);
    // The frame and background of one level's window.
    virtual void DrawBackground(TCanvas& Canvas, const TRect& Rect);
    // The space the frame takes on each side.
    virtual int32_t BorderWidth() const { return ScaleLength(3); }

    // Effects of a menu that draws over what lies behind it (a drop shadow, translucency, a show
    // animation). A level's window is LevelShadowSize pixels wider and taller than its frame,
    // for the shadow right of and below it; the frame stays at the window's origin and only the
    // frame takes the mouse. PaintLevel paints a level's frame and items at a device context's
    // origin: LevelOpening gets the window just before it shows, PaintLevelWindow paints it.
    using TLevelPainter = std::function<void(TDeviceContext& DC)>;
    virtual int32_t LevelShadowSize() const { return 0; }
    virtual void LevelOpening(HWND Window, const TLevelPainter& PaintLevel) { (void)Window, (void)PaintLevel; }
    virtual void PaintLevelWindow(HWND Window, TDeviceContext& DC, const TLevelPainter& PaintLevel)
    {
        (void)Window;
        PaintLevel(DC);
    }
    // A level's window closed (its effects' state may go).
    virtual void LevelClosed(HWND Window) { (void)Window; }

protected:
    virtual void DoPopup() { OnPopup(this); }

private:
    friend class TMenuTracker;
    TPopupAlignment FAlignment = paLeft;
    TMenuTracker* FTracker = nullptr;
    MSG FClosingPress{};
};
