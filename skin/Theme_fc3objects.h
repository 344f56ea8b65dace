// SPDX-License-Identifier: MIT
#pragma once
// Skin objects: the trees a skin-file theme is made of. Each object is a rectangle with a kind,
// an alignment inside its parent, margins, a font, a colour and, in most classes, links to
// rectangles of the theme's named bitmaps. Objects are stored as object-stream records (the
// framework's reader and writer) inside a skin source; children travel in the binary property
// "Objects". The skin source and its filters are in skin/Theme_fc3objects_source.h.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/BiDiMode.h"
#include "framework/Classes.h"
#include "framework/Colors.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmaplink.h"
#include "platform/types.h"
#include "theme/Gz_theme_types.h"

class TCanvas;
class TControl;
class TRegion;
class TgzBitmapList;
class TRecentPreparedTexts;
struct TEnumInfo;

enum TFcAlign : uint8_t {
    saNone,
    saLeft,
    saMostLeft,
    saTop,
    saMostTop,
    saRight,
    saMostRight,
    saBottom,
    saMostBottom,
    saClient,
    saTopLeft,
    saTopRight,
    saBottomLeft,
    saBottomRight,
    saCenter,
    saText,
    saTopRightAngle,
    saAll
};
enum TFcKind : uint8_t {
    skNone,
    skForm,
    skCaption,
    skTitle,
    skTop,
    skLeft,
    skRight,
    skBottom,
    skTopLeft,
    skTopRight,
    skBottomLeft,
    skBottomRight,
    skSysButton,
    skClient,
    skMenuBar,
    skMenuBarItem,
    skMenuBarItemText,
    skPopupMenu,
    skPopupMenuItem,
    skPopupMenuItemText,
    skItemText,
    skTranparentOnly,
    skTranparent,
    skRoundMask,
    skNoMask
};
enum TFcState : uint8_t {
    ssNormal,
    ssDesign,
    ssMaximized,
    ssMinimized,
    ssRollup,
    ssHot,
    ssPressed,
    ssFocused,
    ssDisabled
};
// Scoped: the framework's TAlignment already has a taCenter.
enum class TFcTextAlign : uint8_t {
    taTopLeft,
    taTopCenter,
    taTopRight,
    taLeft,
    taCenter,
    taRight,
    taBottomLeft,
    taBottomCenter,
    taBottomRight
};
enum TFcTextEffect : uint8_t { teNone, teShadow };
enum TscTileStyle : uint8_t {
    tsTile,
    tsStretch,
    tsCenter,
    tsVertCenterStretch,
    tsVertCenterTile,
    tsHorzCenterStretch,
    tsHorzCenterTile
};
enum TFcAction : uint8_t {
    sbaNone,
    sbaClose,
    sbaHelp,
    sbaMinimize,
    sbaMaximize,
    sbaRestore,
    sbaRollUp,
    sbaRollDown,
    sbaTray,
    sbaSysMenu,
    sbaRollPanel,
    sbaCustom
};
enum TFcButtonState : uint8_t { sbsNormal, sbsHover, sbsDown };
enum TFcRollKind : uint8_t { rkLeft, rkTop, rkRight, rkBottom };
// The reading order of the control being painted: the framework's mode.
using TFcBiDiMode = TBiDiMode;

extern const TEnumInfo TFcAlignInfo, TFcKindInfo, TFcTextAlignInfo, TFcTextEffectInfo, TscTileStyleInfo, TFcActionInfo,
    TFcRollKindInfo;

// The caption-button classes a window has.
using TFcSysButtons = TgzWindowButtons;

// Visits a link of a skin object with the margins its masks are computed with. It refers to the
// caller's callable, which must outlive the visits (a callable written in the call does): every
// load and copy visits each link of a theme, and a std::function was made and called for that.
class TFcLinkProc {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TFcLinkProc> &&
             std::is_invocable_v<F&, TgzBitmapLink&, const TRect&>) TFcLinkProc(F&& Fn)
        : FTarget(const_cast<void*>(static_cast<const void*>(std::addressof(Fn)))),
          FCall([](void* Target, TgzBitmapLink& Link, const TRect& Margins) {
              (*static_cast<std::remove_reference_t<F>*>(Target))(Link, Margins);
          })
    {
    }
    void operator()(TgzBitmapLink& Link, const TRect& Margins) const { FCall(FTarget, Link, Margins); }

private:
    void* FTarget;
    void (*FCall)(void*, TgzBitmapLink&, const TRect&);
};

// Binds links to one bitmap list for one pass over trees (a load, a copy): it remembers the
// bitmap a name found last (the links of an object mostly name one bitmap) and the masks of each
// rectangle with its margins (a skin names the same pieces in several objects), which hold only
// while the list, its bitmaps' names and their pixels stay as they are: the pass must not change
// them.
class TFcLinkBinder {
public:
    explicit TFcLinkBinder(const TgzBitmapList* Bitmaps) : FBitmaps(Bitmaps) {}
    const TgzBitmapList* Bitmaps() const { return FBitmaps; }
    // The link bound to the bitmap of its name with its masks computed for Margins; a name that
    // is not in the list leaves it unbound and unmasked.
    void Bind(TgzBitmapLink& Link, const TRect& Margins);
    // The position of Bitmap in From (as From.IndexOf); From must not change during the pass.
    int IndexIn(const TgzBitmapList& From, const TgzBitmap* Bitmap);

private:
    // What one rectangle's masks were; trivial, so that a table of them is not filled first.
    struct TMasks {
        const TgzBitmap* Bitmap;  // null: a free slot
        int32_t Box[8];           // the rectangle, then the margins
        bool Masked, MaskedBorder, MaskedAngles;
    };
    struct TPosition {
        const TgzBitmap* Bitmap = nullptr;  // null: a free slot
        int Index = -1;
    };
    TgzBitmap* Find(std::string_view Name);
    // The position table for From (IndexIn's slow part, once per list).
    void IndexList(const TgzBitmapList& From);

    const TgzBitmapList* FBitmaps;
    TgzBitmap* FLast = nullptr;
    // The list's positions by name, as SameText compares names (made on the first name that is
    // not the last one's): open addressing, a power of two long, -1 a free slot.
    std::vector<int> FNames;
    // A slot per hash, the last rectangle of that hash kept (made on first use).
    std::unique_ptr<TMasks[]> FMasks;
    const TgzBitmapList* FIndexed = nullptr;
    // Open addressing, a power of two long.
    std::vector<TPosition> FPositions;
};

// A font of a skin object: Tahoma, 8 points, and every attribute always stored, so a record
// reads back to the same bytes.
class TFcFont : public TFont {
    QX5_CLASS(TFcFont, TFont)
public:
    TFcFont();
};

// A state font (hot, pressed, ...) held in place: a skin holds a few hundred, read and copied on
// every load, and a heap object each cost as much again. It answers as the owning pointer it
// replaced (->, *, get()), so that callers keep their form; it is never empty.
class TFcStateFont {
public:
    TFcStateFont() = default;
    TFcStateFont(const TFcStateFont&) = delete;
    TFcStateFont& operator=(const TFcStateFont&) = delete;
    // Const as a pointer member is: the font of a const object may still be changed through it.
    TFcFont* get() const { return &FFont; }
    TFcFont* operator->() const { return &FFont; }
    TFcFont& operator*() const { return FFont; }
    explicit operator bool() const { return true; }

private:
    mutable TFcFont FFont;
};

// The library's private repaint request for one skin object (long parameter: the object).
constexpr UINT SNM_REPAINTOBJECT = 2121;

// Marks design-time use: transparent objects are hit and clNone objects are shown in the key
// colour.
extern bool DesignMode;

class TFcSkinObject : public TComponent {
    QX5_CLASS(TFcSkinObject, TComponent)
public:
    explicit TFcSkinObject(TComponent* AOwner = nullptr);
    ~TFcSkinObject() override;
    // Every object of a skin is made and freed with each load and copy of a theme: freed
    // objects are kept for the next ones of their size (Theme_fc3objects_object.cpp).
    static void* operator new(size_t Size);
    static void operator delete(void* Block, size_t Size) noexcept;

    // ---- tree
    void Add(TFcSkinObject* Child);
    [[nodiscard]] std::unique_ptr<TFcSkinObject> Remove(TFcSkinObject* Child);
    int GetCount() const { return ComponentCount(); }
    TFcSkinObject* GetObject(int Index) const;  // null out of range
    TFcSkinObject* Parent() const;
    // Children are stored in "Objects", never as nested component records.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void DefineProperties(TFiler& Filer) override;

    // ---- stored properties
    TFcAlign Align() const { return FAlign; }
    void SetAlign(TFcAlign Value) { FAlign = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    bool DrawIfOwner() const { return FDrawIfOwner; }
    void SetDrawIfOwner(bool Value) { FDrawIfOwner = Value; }
    TFcFont* Font() const { return &FFont; }
    void SetFont(const TFont* Value) { FFont.Assign(Value); }
    TFcKind Kind() const { return FKind; }
    void SetKind(TFcKind Value) { FKind = Value; }
    bool Masked() const { return FMasked; }
    void SetMasked(bool Value) { FMasked = Value; }
    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetLeft(int32_t Value);
    void SetTop(int32_t Value);
    void SetWidth(int32_t Value);
    void SetHeight(int32_t Value);
    int32_t MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;
    TFcTextAlign TextAlign = TFcTextAlign::taLeft;
    TFcTextEffect TextEffect = teNone;
    int32_t TextMarginLeft = 0, TextMarginRight = 0, TextMarginTop = 0;
    bool TextShiftSysIton = false;
    bool TextMarginRightStretch = false;

    // ---- bounds and layout
    // Inline: reading an object's four coordinates asks it a dozen times.
    TRect GetBoundsRect() const { return {FLeft, FTop, EdgeAt(FLeft, FWidth), EdgeAt(FTop, FHeight)}; }
    // Nothing for unchanged bounds; otherwise the new bounds (width and height at least 0) and
    // the children laid out in them.
    void SetBoundsRect(const TRect& R);
    TRect MarginsRect() const { return {MarginLeft, MarginTop, MarginRight, MarginBottom}; }
    // The margins this object's drawing cuts each of its links by into nine pieces (none for a
    // class that draws its links whole).
    virtual TRect NinePartMargins() const { return {}; }
    // Lays out the direct children in the bounds (each placed child lays out its own).
    void Aligning();
    void AligningAll();

    // ---- run-time state (not stored)
    bool Visible = true;
    bool Enabled = true;
    bool Active() const { return FActive; }
    TFcState State() const { return FState; }
    TFcSysButtons SysButtons() const { return FSysButtons; }
    // The control the tree paints for and its reading order belong to the whole tree: every
    // object reads its root's, so that handing a tree its control costs one store, not a walk.
    TControl* ParentControl() const { return Root().FParentControl; }
    TFcBiDiMode BiDiMode() const { return Root().FBiDiMode; }
    const TFcSkinObject& Root() const;
    TFcSkinObject& Root() { return const_cast<TFcSkinObject&>(std::as_const(*this).Root()); }
    TgzBitmapList* Bitmaps() const { return FBitmaps; }
    std::u16string Text;

    // Set on the tree's root, whichever object is asked.
    void SetParentControl(TControl* Value);
    void SetBiDiMode(TFcBiDiMode Value);
    // Recursive setters: this object, then every child.
    void SetBitmaps(TgzBitmapList* Value);
    void SetActive(bool Value);
    virtual void SetState(TFcState Value);
    virtual void SetSysButtons(TFcSysButtons Value);
    virtual void SetCharset(TFontCharset Value);
    virtual void ChangeHue(int Delta);
    virtual void ChangeBrightness(int Delta);

    virtual TFont* GetFont() const { return &FFont; }
    // Asks the control being painted to repaint this object.
    void Invalidate();

    // ---- copies and loading
    // Copies the stored properties, then copies of the children, then the bounds. A source of
    // another class is handed to the framework.
    void Assign(const TPersistent* Source) override;
    // A copy of the same registered class owned by Owner (null when the class is not
    // registered), or a detached one the caller owns.
    TFcSkinObject* CreateCopy(TFcSkinObject& Owner) const;
    std::unique_ptr<TFcSkinObject> CreateCopy() const;
    // The children first, then this object's links bound to the bitmaps of Bitmaps() with their
    // masks computed.
    void AfterLoad();
    // Every length of the tree (bounds, margins, links, fonts) from 96-dpi pixels to the
    // screen's; the bounds as stored, not laid out again, so that anchored children keep
    // their places. The links are bound again by the caller.
    void ChangeScale();
    // AfterLoad within a pass of Binder (which binds only trees on its own list).
    void AfterLoad(TFcLinkBinder& Binder);
    // AfterLoad for a tree copied from one bound to From, whose copies Bitmaps() holds in the
    // same order: a link bound into From takes the copy of its bitmap and keeps the masks it
    // was copied with (the pixels are the same); any other link is bound as AfterLoad does.
    void AfterCopy(const TgzBitmapList& From);
    void AfterCopy(const TgzBitmapList& From, TFcLinkBinder& Binder);
    // SetBitmaps(Bitmaps), then AfterCopy(*From, Binder) or, for a null From, AfterLoad(Binder),
    // in one walk of the tree.
    void BindTree(TgzBitmapList* Bitmaps, const TgzBitmapList* From, TFcLinkBinder& Binder);
    // This object's own links (not its children's), each with the margins of its masks.
    virtual void ForEachLink(const TFcLinkProc& Proc);

    // ---- search (depth first, this object first)
    // A name "A\B" finds B inside the first object named A.
    TFcSkinObject* FindObjectByName(std::string_view Name);
    TFcSkinObject* FindObjectByKind(TFcKind Kind);
    TFcSkinObject* FindObjectByAction(TFcAction Action);
    // The action of a caption button (of either button class); null for other objects.
    virtual const TFcAction* ButtonAction() const { return nullptr; }
    bool HasAction(TFcAction Value) const
    {
        const TFcAction* action = ButtonAction();
        return action && *action == Value;
    }
    TFcSkinObject* FindObjectByPoint(TPoint P);
    TFcSkinObject* FindObjectByPointAll(TPoint P);

    // ---- drawing (Theme_fc3objects_draw.cpp and the class files)
    // Paints the object and its subtree; an empty clip rectangle means no clipping.
    virtual void Draw(TCanvas& Canvas, const TRect& Clip);
    void DrawChild(TCanvas& Canvas, const TRect& Clip);
    void DrawObjectText(TCanvas& Canvas);
    // The region of the object and its subtree in canvas coordinates, or null.
    std::unique_ptr<TRegion> GetRegion();
    virtual std::unique_ptr<TRegion> CreateRegion();

    virtual void MouseHover() {}
    virtual void MouseLeave() {}
    virtual void MouseDown(TPoint) {}
    virtual void MouseMove(TPoint) {}
    virtual void MouseUp(TPoint) {}
    virtual void MouseDouble(TPoint) {}

protected:
    // Binds a stored link to the bitmap of its name in Bitmaps() and computes its masks with
    // the given margins; a name that is not there leaves the link unbound.
    void BindLink(TgzBitmapLink& Link, const TRect& Margins, TFcLinkBinder& Binder) const;
    // Fills the bounds with Color (clNone: nothing, or the key colour in design mode).
    void FillBackground(TCanvas& Canvas);
    // Base drawing: background and text of a leaf (or DrawIfOwner), then the children.
    void DrawBase(TCanvas& Canvas, const TRect& Clip);
    // The object drawn into a key-coloured bitmap of its size, made a region; shared by the
    // bitmap classes.
    std::unique_ptr<TRegion> RegionFromPixels();
    // True when the object would paint nothing (invisible, no size, outside the clip).
    bool SkipDraw(const TRect& Clip) const;

protected:
    // Skin objects own only skin objects, and none of them listens for insertions: an insertion
    // is not told to the whole subtree of the owner (reading and copying a tree insert each of
    // its objects).
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Start + Extent, clamped to the 32-bit range.
    static int32_t EdgeAt(int32_t Start, int32_t Extent)
    {
        const int64_t edge = int64_t{Start} + Extent;
        return static_cast<int32_t>(
            std::clamp<int64_t>(edge, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    void SetBoundsDirect(const TRect& R);
    // SetBoundsRect(R) for an object whose bounds are Bounds.
    void ChangeBounds(const TRect& Bounds, const TRect& R);
    // This object's links bound as AfterCopy (From) or AfterLoad (null From) binds them.
    void BindOwnLinks(const TgzBitmapList* From, TFcLinkBinder& Binder);
    void SetActiveDirect(bool Value) { FActive = Value; }
    friend class TFcSystemButton;

    TFcAlign FAlign = saNone;
    TColor FColor = clWhite;
    bool FDrawIfOwner = false;
    // In place: every object of a skin, read or copied, has one.
    mutable TFcFont FFont;
    TFcKind FKind = skNone;
    bool FMasked = true;
    int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TRect FPrevBounds{};

    bool FActive = false;
    TFcState FState = ssNormal;
    TFcSysButtons FSysButtons{};
    TControl* FParentControl = nullptr;  // read at the root only
    TFcBiDiMode FBiDiMode = bdLeftToRight;
    TgzBitmapList* FBitmaps = nullptr;
    // The object's text as last drawn, its glyphs gathered: made on the first drawing of a text.
    std::unique_ptr<TRecentPreparedTexts> FTextRuns;
};

// ---- the sixteen classes

class TFcActiveObject : public TFcSkinObject {
    QX5_CLASS(TFcActiveObject, TFcSkinObject)
public:
    explicit TFcActiveObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    void ChangeHue(int Delta) override;
    void ChangeBrightness(int Delta) override;
    void SetCharset(TFontCharset Value) override;
    TColor ActiveColor = clBlack;
    TFcStateFont ActiveFont;
    TFcStateFont DisabledFont;
};

class TFcBitmapObject : public TFcSkinObject {
    QX5_CLASS(TFcBitmapObject, TFcSkinObject)
public:
    explicit TFcBitmapObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    std::unique_ptr<TRegion> CreateRegion() override;
    TRect NinePartMargins() const override { return MarginsRect(); }
    TgzBitmapLink Bitmap;
    TscTileStyle BorderTileStyle = tsTile;
    bool MaskedBorder = true;
    bool MaskedAngles = true;
    TscTileStyle TileStyle = tsTile;

protected:
    // The drawing of this class with Link in place of Bitmap.
    void DrawWithLink(TCanvas& Canvas, const TRect& Clip, const TgzBitmapLink& Link);
};

class TFcActiveBitmap : public TFcBitmapObject {
    QX5_CLASS(TFcActiveBitmap, TFcBitmapObject)
public:
    explicit TFcActiveBitmap(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    void SetCharset(TFontCharset Value) override;
    TgzBitmapLink ActiveBitmap;
    TFcStateFont ActiveFont;
};

class TFcSystemButton : public TFcActiveBitmap {
    QX5_CLASS(TFcSystemButton, TFcActiveBitmap)
public:
    explicit TFcSystemButton(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    void SetState(TFcState Value) override;
    void SetSysButtons(TFcSysButtons Value) override;
    const TFcAction* ButtonAction() const override { return &Action; }
    TFcAction Action = sbaNone;
    TgzBitmapLink BitmapHot;
    TgzBitmapLink BitmapPressed;
    TFcButtonState ButtonState = sbsNormal;
};

class TFcButtonObject : public TFcBitmapObject {
    QX5_CLASS(TFcButtonObject, TFcBitmapObject)
public:
    explicit TFcButtonObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    TgzBitmapLink BitmapHot, BitmapFocused, BitmapPressed, BitmapDisabled;
};

class TFcTextObject : public TFcSkinObject {
    QX5_CLASS(TFcTextObject, TFcSkinObject)
public:
    explicit TFcTextObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    void ChangeHue(int Delta) override;
    void ChangeBrightness(int Delta) override;
    void SetCharset(TFontCharset Value) override;
    TFcStateFont FontHot, FontFocused, FontPressed, FontDisabled;
};

class TFcLinkSkinObject : public TFcSkinObject {
    QX5_CLASS(TFcLinkSkinObject, TFcSkinObject)
public:
    explicit TFcLinkSkinObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    std::string LinkControl;
};

class TFcBitmapSkinObject : public TFcSkinObject {
    QX5_CLASS(TFcBitmapSkinObject, TFcSkinObject)
public:
    explicit TFcBitmapSkinObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    std::unique_ptr<TRegion> CreateRegion() override;
    TgzBitmapLink Bitmap;
    TscTileStyle TileStyle = tsTile;

protected:
    void DrawWithLink(TCanvas& Canvas, const TgzBitmapLink& Link);
};

class TFcFormBitmapSkinObject : public TFcBitmapSkinObject {
    QX5_CLASS(TFcFormBitmapSkinObject, TFcBitmapSkinObject)
public:
    explicit TFcFormBitmapSkinObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    TgzBitmapLink InactiveBitmap;
};

class TFcSysButtonSkinObject : public TFcBitmapSkinObject {
    QX5_CLASS(TFcSysButtonSkinObject, TFcBitmapSkinObject)
public:
    explicit TFcSysButtonSkinObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    void SetState(TFcState Value) override;
    void SetSysButtons(TFcSysButtons Value) override;
    const TFcAction* ButtonAction() const override { return &Action; }
    TFcAction Action = sbaNone;
    TgzBitmapLink BitmapHover;
    TgzBitmapLink BitmapDown;
    std::string RollPanel;
    TFcButtonState ButtonState = sbsNormal;
};

class TFcActiveSkinObject : public TFcSkinObject {
    QX5_CLASS(TFcActiveSkinObject, TFcSkinObject)
public:
    explicit TFcActiveSkinObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    void ChangeHue(int Delta) override;
    void ChangeBrightness(int Delta) override;
    TColor ActiveColor = clBlack;
    TFcStateFont ActiveFont;
};

class TFcColorButtonObject : public TFcSkinObject {
    QX5_CLASS(TFcColorButtonObject, TFcSkinObject)
public:
    explicit TFcColorButtonObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    TColor HotColor = clBlack, PressedColor = clBlack, FocusedColor = clBlack, DisabledColor = clBlack;
    TFcStateFont HotFont, PressedFont, FocusedFont, DisabledFont;
};

class TFcBitmapBoxObject : public TFcBitmapSkinObject {
    QX5_CLASS(TFcBitmapBoxObject, TFcBitmapSkinObject)
public:
    explicit TFcBitmapBoxObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    TRect NinePartMargins() const override { return MarginsRect(); }
    TscTileStyle BorderTileStyle = tsTile;

protected:
    void DrawBoxWithLink(TCanvas& Canvas, const TgzBitmapLink& Link);
};

class TFcActiveBitmapBoxObject : public TFcBitmapBoxObject {
    QX5_CLASS(TFcActiveBitmapBoxObject, TFcBitmapBoxObject)
public:
    explicit TFcActiveBitmapBoxObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    TgzBitmapLink FocusedBitmap;
};

class TFcButtonBitmapBoxObject : public TFcBitmapBoxObject {
    QX5_CLASS(TFcButtonBitmapBoxObject, TFcBitmapBoxObject)
public:
    explicit TFcButtonBitmapBoxObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ForEachLink(const TFcLinkProc& Proc) override;
    void Draw(TCanvas& Canvas, const TRect& Clip) override;
    TgzBitmapLink HotBitmap, FocusedBitmap, PressedBitmap, DisabledBitmap;
};

class TFcRollPanelObject : public TFcSkinObject {
    QX5_CLASS(TFcRollPanelObject, TFcSkinObject)
public:
    explicit TFcRollPanelObject(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    TFcRollKind RollKind = rkLeft;
    int32_t RollValue = 0;
};

// ---- class registry

// Registers the sixteen classes and the base, in their fixed order; repeated calls do nothing.
void RegisterSkinObjects();
void RegisterSkinObject(TClass Class);
// The first registered class of exactly that name (case-sensitive), or null.
TClass GetSkinObjectClass(std::string_view Name);

// Source as a T when it is one. The class chain answers what dynamic_cast would, for a fraction
// of its cost: a copy of a theme's trees asks it once per class of every object's chain.
template <class T>
const T* SourceAs(const TPersistent* Source)
{
    return Source && Source->InheritsFrom(T::StaticClass()) ? static_cast<const T*>(Source) : nullptr;
}
// SourceAs in an Assign of T's class: the source of a copy is of the copy's own class, which
// answers without the chain walked.
template <class T>
const T* SourceAs(const TPersistent* Source, const T& Self)
{
    return Source && Source->ClassType() == Self.ClassType() ? static_cast<const T*>(Source) : SourceAs<T>(Source);
}
const std::vector<TClass>& RegObjects();

// Copies the object's font for State into Font: the plain font, or the state font of the
// classes that have one.
void FillFont(TFont& Font, const TFcSkinObject& Object, TFcState State);

// ---- records
// Binary record: a 32-bit class-name length, the name, a 32-bit object-stream length, the
// object stream. Text record: the class name the same way, then the object's text form as a
// 32-bit length and its bytes. Loading raises EReadError on damage (nothing is left behind);
// a record of a class that is not registered is skipped whole and answers null.
void SaveSkinObjectBinary(TStream& Stream, TFcSkinObject& Object);
TFcSkinObject* LoadSkinObjectBinary(TStream& Stream, TFcSkinObject& Owner);
std::unique_ptr<TFcSkinObject> LoadSkinObjectBinary(TStream& Stream);
void SaveSkinObject(TStream& Stream, TFcSkinObject& Object);
TFcSkinObject* LoadSkinObject(TStream& Stream, TFcSkinObject& Owner);
std::unique_ptr<TFcSkinObject> LoadSkinObject(TStream& Stream);
