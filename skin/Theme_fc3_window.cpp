// SPDX-License-Identifier: MIT
// The window family of the skin-file theme: the frame tree draws borders and title bar, one copy
// of it answers the caption buttons' rectangles and hit tests, another draws the buttons, and
// the client is drawn from a copy of the tree's client object.
#include <optional>

#include "framework/Graphics.h"
#include "platform/region.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3_parts.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_paint.h"

using namespace fc3;

namespace {

// The first slot of the frame tree that serves a window subclass.
std::optional<TFcSkinSlot> FrameSlot(TgzWindowSubclass Subclass)
{
    // Border and no-border windows share the form's trees. Every subclass not listed has none, and
    // callers then use the base theme.
    switch (Subclass) {
    case kwscStandard:
    case kwscDialog:
    case kwscBorder:
    case kwscNoBorder: return TFcSkinSlot::fsForm;
    case kwscToolWindow: return TFcSkinSlot::fsToolWindow;
    default: return std::nullopt;
    }
}

// The action of the caption button that stands for a button class; sbaNone for none.
TFcAction ActionOf(TgzWindowButtonClass Class)
{
    // Both restore classes become sbaRestore; HitOfAction tells them apart by the button's state.
    switch (Class) {
    case kwbSysMenu: return sbaSysMenu;
    case kwbClose: return sbaClose;
    case kwbHelp: return sbaHelp;
    case kwbMin: return sbaMinimize;
    case kwbMinRestore: return sbaRestore;
    case kwbMax: return sbaMaximize;
    case kwbMaxRestore: return sbaRestore;
    case kwbRoll: return sbaRollUp;
    case kwbRollRestore: return sbaRollDown;
    case kwbTray: return sbaTray;
    default: return sbaNone;
    }
}

// A restore button answers for the button it stands in for, as its visibility follows the
// maximize-restore class only while maximized: a minimized window's restore is its minimize
// button, which restores rather than maximizes.
std::optional<TgzWindowHitTest> HitOfAction(const TFcSystemButton& Button)
{
    switch (Button.Action) {
    case sbaClose: return kwhtCloseButton;
    case sbaMinimize: return kwhtMinButton;
    case sbaMaximize: return kwhtMaxButton;
    // A restore button in the maximized state reports the maximize button; in any other state it
    // reports the minimize button.
    case sbaRestore: return Button.State() == ssMaximized ? kwhtMaxButton : kwhtMinButton;
    case sbaRollUp:
    case sbaRollDown: return kwhtRollButton;
    case sbaTray: return kwhtTrayButton;
    default: return std::nullopt;
    }
}

// Caption, title and top parts always answer. The side and bottom edges answer only when AllEdges
// is set, which WindowGetHitTest passes from DisabledNCArea.
std::optional<TgzWindowHitTest> HitOfKind(TFcKind Kind, bool AllEdges)
{
    switch (Kind) {
    case skCaption:
    case skTitle: return kwhtCaption;
    case skTop: return kwhtTop;
    default: break;
    }
    if (!AllEdges) return std::nullopt;
    switch (Kind) {
    case skLeft: return kwhtLeft;
    case skRight: return kwhtRight;
    case skBottom: return kwhtBottom;
    case skBottomLeft: return kwhtBottomLeft;
    case skBottomRight: return kwhtBottomRight;
    default: return std::nullopt;
    }
}

// A visibility hidden until the scope ends.
class THiddenScope {
public:
    // The saved visibility is false for a null object, and nothing is hidden or restored then.
    // Copying is deleted so the destructor restores the visibility exactly once.
    explicit THiddenScope(TFcSkinObject* Object) : FObject(Object), FSaved(Object && Object->Visible)
    {
        if (FObject) FObject->Visible = false;
    }
    ~THiddenScope()
    {
        if (FObject) FObject->Visible = FSaved;
    }
    THiddenScope(const THiddenScope&) = delete;
    THiddenScope& operator=(const THiddenScope&) = delete;

private:
    TFcSkinObject* FObject;
    bool FSaved;
};

}  // namespace

// The four detached copies have prebuilt per-action lookups, so no tree search is needed for them.
// The order of copies must match the first index of FCaptionButtons. Any other tree is searched by
// action.
TFcSkinObject* TGzSkinFile::CaptionButton(TFcSkinObject* Tree, TgzWindowButtonClass Class) const
{
    const TFcAction action = ActionOf(Class);
    if (!Tree || action == sbaNone) return nullptr;
    const TFcSkinSlot copies[] = {TFcSkinSlot::fsFormButtons, TFcSkinSlot::fsFormButtonDraw,
                                  TFcSkinSlot::fsToolWindowButtons, TFcSkinSlot::fsToolWindowButtonDraw};
    for (size_t i = 0; i < 4; ++i)
        if (Tree == Object(copies[i])) return FCaptionButtons[i][action];
    return Tree->FindObjectByAction(action);
}

// A named tree answers for any subclass. Only standard, dialog and tool windows are otherwise
// defined, although border and no-border windows also draw from the form tree.
bool TGzSkinFile::IsWindowDefined(TgzWindowSubclass Subclass, std::string_view ObjectName)
{
    if (Named(ObjectName)) return true;
    if (Subclass == kwscStandard || Subclass == kwscDialog) return Object(TFcSkinSlot::fsForm) != nullptr;
    if (Subclass == kwscToolWindow) return Object(TFcSkinSlot::fsToolWindow) != nullptr;
    return false;
}

// Only a named tree's client is hidden, because the slot trees' client is a separate copy. The
// scope lives to the end of the method, so the client's visibility returns after the frame is
// drawn.
void TGzSkinFile::WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& Info,
                             std::string_view ObjectName)
{
    TFcSkinObject* tree = Named(ObjectName);
    // A named tree keeps its own client: the client is drawn apart, by WindowDrawClient.
    THiddenScope hidden(tree ? tree->FindObjectByKind(skClient) : nullptr);
    if (!tree) {
        const auto first = FrameSlot(Subclass);
        tree = first ? Object(*first) : nullptr;
    }
    if (!tree) {
        TgzTheme::WindowDraw(Subclass, Canvas, Info, ObjectName);
        return;
    }
    tree->SetActive(Info.DrawState.Contains(kwdsActive));
    tree->SetBoundsRect(Info.Rect);
    tree->Draw(Canvas, Info.ClipRect);
}

// A null region, not the base theme's, is returned when no tree serves the request.
std::unique_ptr<TRegion> TGzSkinFile::WindowGetRegion(TgzWindowSubclass Subclass, const TRect& R,
                                                      std::string_view ObjectName)
{
    TFcSkinObject* tree = Named(ObjectName);
    if (!tree) {
        const auto first = FrameSlot(Subclass);
        tree = first ? Object(*first) : nullptr;
    }
    if (!tree) return nullptr;
    tree->SetBoundsRect(R);
    return tree->GetRegion();
}

// A named tree is laid out and its own client read. For a slot tree, the client copy sits in the
// slot one after the frame's, and is read after the frame is given R.
TRect TGzSkinFile::WindowGetClientRect(TgzWindowSubclass Subclass, const TRect& R, std::string_view ObjectName)
{
    if (TFcSkinObject* tree = Named(ObjectName)) {
        if (TFcSkinObject* client = tree->FindObjectByKind(skClient)) {
            tree->SetBoundsRect(R);
            tree->AligningAll();
            return client->GetBoundsRect();
        }
    } else if (const auto first = FrameSlot(Subclass)) {
        TFcSkinObject* frame = Object(*first);
        TFcSkinObject* client = Object(SlotAfter(*first, 1));
        if (frame && client) {
            frame->SetBoundsRect(R);
            return client->GetBoundsRect();
        }
    }
    return TgzTheme::WindowGetClientRect(Subclass, R, ObjectName);
}

// The caption is set only for this layout and cleared before returning, so the tree stores no
// caption between calls.
TRect TGzSkinFile::WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& Info,
                                      std::string_view ObjectName)
{
    TFcSkinObject* tree = Named(ObjectName);
    if (!tree) {
        const auto first = FrameSlot(Subclass);
        tree = first ? Object(*first) : nullptr;
    }
    if (!tree) return TgzTheme::WindowGetTitleRect(Subclass, Info, ObjectName);
    tree->SetActive(Info.DrawState.Contains(kwdsActive));
    tree->SetBoundsRect(Info.Rect);
    tree->AligningAll();
    TFcSkinObject* title = tree->FindObjectByKind(skTitle);
    // A tree without a title answers an empty rectangle rather than the base theme's.
    if (!title) return NullRect;
    title->Text = Info.Caption;
    // Laid out again even when nothing moved: a title sized by its text takes the caption's width.
    if (TFcSkinObject* parent = title->Parent()) parent->Aligning();
    const TRect answer = title->GetBoundsRect();
    title->Text.clear();
    return answer;
}

// Layout uses the copy two slots after the frame. Forms and tool windows each cache one layout,
// which is skipped while the button set and rectangle stay the same.
TFcSkinObject* TGzSkinFile::PreparedButtonTree(TgzWindowSubclass Subclass, const TgzWindowInfo& Info)
{
    const auto first = FrameSlot(Subclass);
    TFcSkinObject* tree = first ? Object(SlotAfter(*first, 2)) : nullptr;
    if (!tree) return nullptr;
    TPrepared& prepared = FPrepared[*first == TFcSkinSlot::fsForm ? 0 : 1];
    if (prepared.Valid && prepared.Buttons == Info.Buttons && prepared.Rect == Info.Rect) return tree;
    // The cache stays invalid until the new layout is complete.
    prepared.Valid = false;
    tree->SetState(ssNormal);
    // Later states override earlier ones: a set holding both restore classes leaves the tree
    // minimized, and roll-restore overrides either.
    if (Info.Buttons.Contains(kwbMaxRestore)) tree->SetState(ssMaximized);
    if (Info.Buttons.Contains(kwbMinRestore)) tree->SetState(ssMinimized);
    if (Info.Buttons.Contains(kwbRollRestore)) tree->SetState(ssRollup);
    tree->SetSysButtons(Info.Buttons);
    tree->SetBoundsRect(Info.Rect);
    tree->AligningAll();
    prepared = {true, Info.Buttons, Info.Rect};
    return tree;
}

TRect TGzSkinFile::WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& Info,
                                       TgzWindowButtonClass ButtonClass, std::string_view ObjectName)
{
    // A button class not in the window's set has an empty rectangle, without any layout.
    if (!Info.Buttons.Contains(ButtonClass)) return NullRect;
    TFcSkinObject* tree = PreparedButtonTree(Subclass, Info);
    if (!tree) return TgzTheme::WindowGetButtonRect(Subclass, Info, ButtonClass, ObjectName);
    TFcSkinObject* button = CaptionButton(tree, ButtonClass);
    if (!button) return NullRect;
    if (ButtonClass == kwbSysMenu)
        if (TFcSkinObject* parent = button->Parent()) parent->Aligning();
    return button->GetBoundsRect();
}

// Hit testing uses the prepared layout copy, the one that gives the button rectangles, so hits
// agree with where the buttons are.
TgzWindowHitTest TGzSkinFile::WindowGetHitTest(TgzWindowSubclass Subclass, const TgzWindowInfo& Info, int X, int Y,
                                               std::string_view ObjectName)
{
    TFcSkinObject* tree = PreparedButtonTree(Subclass, Info);
    if (!tree) return TgzTheme::WindowGetHitTest(Subclass, Info, X, Y, ObjectName);
    if (TFcSkinObject* hit = tree->FindObjectByPoint(TPoint{X, Y})) {
        // Frame parts are checked before system buttons; a point on neither falls through to the
        // base theme.
        if (const auto byKind = HitOfKind(hit->Kind(), Info.DisabledNCArea)) return *byKind;
        if (auto* button = dynamic_cast<TFcSystemButton*>(hit))
            if (const auto byAction = HitOfAction(*button)) return *byAction;
    }
    if (!Info.DisabledNCArea) return TgzTheme::WindowGetHitTest(Subclass, Info, X, Y, ObjectName);
    // With a disabled non-client area, the base theme is asked without buttons. Its side-edge
    // answers become client, and corners and other answers stay.
    TgzWindowInfo noButtons = Info;
    noButtons.Buttons = {};
    const TgzWindowHitTest base = TgzTheme::WindowGetHitTest(Subclass, noButtons, X, Y, ObjectName);
    switch (base) {
    case kwhtLeft:
    case kwhtTop:
    case kwhtRight:
    case kwhtBottom: return kwhtClient;
    default: return base;
    }
}

void TGzSkinFile::WindowDrawButton(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowButtonInfo& Info,
                                   std::string_view ObjectName)
{
    // A button with an empty rectangle is not drawn, not even the system-menu glyph.
    if (Info.Rect.IsEmpty()) return;
    TFcSkinObject* tree = Named(ObjectName);
    if (!tree) {
        const auto first = FrameSlot(Subclass);
        // Drawing uses the copy three slots after the frame, apart from the layout copy at two, so
        // drawing a button does not disturb the cached layout.
        tree = first ? Object(SlotAfter(*first, 3)) : nullptr;
    }
    if (!tree) {
        TgzTheme::WindowDrawButton(Subclass, Canvas, Info, ObjectName);
        return;
    }
    if (TFcSkinObject* button = CaptionButton(tree, Info.ButtonClass)) {
        // Pressed draws down and hot draws hover. Every other state, inactive included, draws
        // normal, and an inactive button is also marked not active.
        const TFcButtonState state = Info.State == kwbdsPressed ? sbsDown
                                     : Info.State == kwbdsHot   ? sbsHover
                                                                : sbsNormal;
        button->SetActive(Info.State != kwbdsInactive);
        // By the class chain, not dynamic_cast: a frame draws its buttons on every paint.
        if (button->InheritsFrom(TFcSysButtonSkinObject::StaticClass()))
            static_cast<TFcSysButtonSkinObject*>(button)->ButtonState = state;
        else if (button->InheritsFrom(TFcSystemButton::StaticClass()))
            static_cast<TFcSystemButton*>(button)->ButtonState = state;
        button->SetBoundsRect(Info.Rect);
        button->Draw(Canvas, TRect{});
    }
    // The system-menu button shows the window's own glyph over whatever the skin drew.
    if (Info.ButtonClass == kwbSysMenu) TgzTheme::WindowDrawButton(Subclass, Canvas, Info, ObjectName);
}

void TGzSkinFile::WindowDrawText(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& Info, const TRect& R,
                                 std::string_view ObjectName)
{
    // A named tree shows activity through its title's state. A slot tree's title instead takes the
    // theme's active or inactive caption font.
    TFcSkinObject* tree = Named(ObjectName);
    const bool named = tree != nullptr;
    if (!tree) {
        const auto first = FrameSlot(Subclass);
        tree = first ? Object(*first) : nullptr;
    }
    if (!tree) {
        TgzTheme::WindowDrawText(Subclass, Canvas, Info, R, ObjectName);
        return;
    }
    TFcSkinObject* title = tree->FindObjectByKind(skTitle);
    if (!title) return;
    const bool active = Info.DrawState.Contains(kwdsActive);
    if (named) title->SetState(active ? ssFocused : ssNormal);
    else title->Font()->Assign(Fonts().GetFont(active ? ktfCaptionTextNormal : ktfCaptionTextInactive));

    // Margins are stored properties: they are only lent to this drawing.
    TSwapScope<int32_t> right(title->TextMarginRight, title->TextMarginRight);
    TSwapScope<int32_t> left(title->TextMarginLeft, title->TextMarginLeft);
    if (title->TextMarginRightStretch) {
        // Only the buttons on the caption's right bound the text: the system-menu glyph on its
        // left (inside R) would otherwise leave it no room at all.
        const int32_t middle = (R.Left + R.Right) / 2;
        std::optional<int32_t> nearest;
        for (int c = kwbSysMenu; c <= kwbCustom; ++c) {
            // Classes missing from the window's set return an empty rectangle and are skipped. The
            // rectangles come from the prepared layout copy, whatever the request's name.
            const TRect b = WindowGetButtonRect(Subclass, Info, static_cast<TgzWindowButtonClass>(c), "default");
            if (b.IsEmpty() || b.Left >= R.Right || (b.Left + b.Right) / 2 <= middle) continue;
            if (!nearest || b.Left < *nearest) nearest = b.Left;
        }
        if (nearest) title->TextMarginRight = R.Right - *nearest;
    }
    title->Text = Info.Caption;
    title->SetBoundsRect(R);
    // The 20-pixel shift for the system icon is added on top of the skin's own left margin.
    if (Info.Buttons.Contains(kwbSysMenu) && title->TextShiftSysIton) title->TextMarginLeft += 20;
    title->Draw(Canvas, TRect{});
    // Cleared so the shared title stores no caption after drawing.
    title->Text.clear();
}

// A named tree draws its own client, the one WindowDraw hid. Otherwise the client copy four slots
// after the frame serves standard, dialog and tool windows, and border and no-border windows draw
// no client.
void TGzSkinFile::WindowDrawClient(TgzWindowSubclass Subclass, TCanvas& Canvas, const TRect& R,
                                   std::string_view ObjectName)
{
    TFcSkinObject* client = nullptr;
    if (TFcSkinObject* tree = Named(ObjectName)) {
        client = tree->FindObjectByKind(skClient);
    } else {
        const auto first = FrameSlot(Subclass);
        if (!first || !Object(*first)) {
            TgzTheme::WindowDrawClient(Subclass, Canvas, R, ObjectName);
            return;
        }
        if (Subclass == kwscStandard || Subclass == kwscDialog || Subclass == kwscToolWindow)
            client = Object(SlotAfter(*first, 4));
    }
    if (!client) return;
    client->SetBoundsRect(R);
    client->Draw(Canvas, TRect{});
}

void TGzSkinFile::WindowDrawGripper(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowGripperInfo& Info,
                                    std::string_view ObjectName)
{
    // The gripper sits on the client's background, which is drawn first over the same rectangle.
    // The status bar's Gripper part is drawn over it only if the skin has one.
    WindowDrawClient(Subclass, Canvas, Info.Rect, ObjectName);
    if (TFcSkinObject* gripper = Part(Object(TFcSkinSlot::fsStatusBar), "Gripper")) {
        gripper->SetBoundsRect(Info.Rect);
        gripper->Draw(Canvas, TRect{});
    }
}
