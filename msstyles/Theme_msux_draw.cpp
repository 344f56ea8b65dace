// SPDX-License-Identifier: MIT
// The drawing operations of the visual-style theme: each picks its section object and the
// frame of the object's image strip that the control's state stands for.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "msstyles/Theme_msux.h"
#include "platform/display_scale.h"
#include "theme/Gz_theme_tables.h"

// Draws only when the theme has an object for the slot, so a missing section draws nothing and
// callers need no check of their own; the empty second rectangle is passed for every draw made
// here.
void TGzThemeMsStyles::DrawObject(TCanvas& Canvas, TmsuxSlot Slot, const TRect& R, int32_t Frame)
{
    if (TmsuxThemeObject* object = Object(Slot)) object->Draw(Canvas, R, TRect{}, Frame);
}

// ---- Window frame ----------------------------------------------------------------------------

bool TGzThemeMsStyles::IsWindowDefined(TgzWindowSubclass Subclass, std::string_view)
{
    // A tool window needs only the small caption section, while any other window needs both the
    // window and the caption sections.
    if (Subclass == kwscToolWindow) return Object(TmsuxSlot::msoSmallCaption) != nullptr;
    return Object(TmsuxSlot::msoWindow) && Object(TmsuxSlot::msoCaption);
}

TRect TGzThemeMsStyles::WindowGetClientRect(TgzWindowSubclass Subclass, const TRect& R, std::string_view)
{
    // A subclass this theme does not frame keeps the whole rectangle as its client area.
    if (!FramesSubclass(Subclass)) return R;
    const bool tool = Subclass == kwscToolWindow;
    // The client area is inset by the border on the left, right and bottom, and by the caption bar
    // plus one border at the top; with a border of 4 and a caption bar of 22, R {0, 0, 200, 100}
    // gives {4, 26, 196, 96}.
    const int32_t cbh = tool ? SMCaptionBarHeight : CaptionBarHeight, bw = tool ? SMBorderWidth : BorderWidth;
    return {R.Left + bw, R.Top + cbh + bw, R.Right - bw, R.Bottom - bw};
}

TRect TGzThemeMsStyles::WindowGetTitleRect(TgzWindowSubclass Subclass, const TgzWindowInfo& Info,
                                           std::string_view ObjectName)
{
    if (!FramesSubclass(Subclass)) return {};
    const bool tool = Subclass == kwscToolWindow;
    const TRect c = WindowGetClientRect(Subclass, Info.Rect, ObjectName);
    // The title spans the client's width and runs from just below the top border down to the
    // client's top.
    TRect t{c.Left, Info.Rect.Top + (tool ? SMBorderWidth : BorderWidth), c.Right, c.Top};
    if (const TmsuxThemeObject* caption = Object(TmsuxSlot::msoCaption);
        caption && caption->GetProp("captionmargins")) {
        t.Left += caption->CaptionMargins.Left;
        t.Right -= caption->CaptionMargins.Right;
    }
    // The system menu icon takes one caption height at the left, and only on windows that are not
    // tool windows.
    if (!tool && Info.Buttons.Contains(kwbSysMenu)) t.Left += CaptionBarHeight;
    return t;
}

TRect TGzThemeMsStyles::WindowGetButtonRect(TgzWindowSubclass Subclass, const TgzWindowInfo& Info,
                                            TgzWindowButtonClass ButtonClass, std::string_view ObjectName)
{
    if (!FramesSubclass(Subclass)) return {};
    const bool tool = Subclass == kwscToolWindow;
    const int32_t bw = tool ? SMBorderWidth : BorderWidth;
    // One unit at the display scale, used for the gaps around each caption button.
    const int32_t one = ScaleLength(1);
    // The side of each square caption button: the small caption height less two units for tool
    // windows, the caption height less the border width otherwise.
    const int32_t s = tool ? SMCaptionBarHeight - 2 * one : CaptionBarHeight - BorderWidth;
    const TRect& w = Info.Rect;
    // The rightmost button slot: its right edge one unit inside the right border, its top one unit
    // below the top border.
    const TRect box{w.Right - bw - s - one, w.Top + bw + one, w.Right - bw - one, w.Top + bw + s + one};
    const TgzWindowButtons& b = Info.Buttons;
    // Shifts the rightmost slot left by whole slots, each being the button side plus two units of
    // gap; with a side of 18 and a unit of 1, every step is 20 pixels.
    const auto moved = [&](int steps) { return OffsetRect(box, -steps * (s + 2 * one), 0); };
    const bool close = b.Contains(kwbClose), max = b.Contains(kwbMax) || b.Contains(kwbMaxRestore),
               min = b.Contains(kwbMin) || b.Contains(kwbMinRestore);
    // A button the window does not have has no place, or hit tests would find it.
    if (!b.Contains(ButtonClass)) return {};
    // A tool window places only a close button.
    if (tool) return ButtonClass == kwbClose ? box : TRect{};
    switch (ButtonClass) {
    case kwbClose: return box;
    case kwbMax:
    // Each bool counts as 0 or 1, so a button moves one slot left for every button present to its
    // right; with close, max and min present, help lands three slots (60 pixels above) left of
    // close.
    case kwbMaxRestore: return moved(close);
    case kwbMin:
    case kwbMinRestore: return moved(close + max);
    case kwbHelp: return moved(close + max + min);
    case kwbSysMenu: {
        const TRect c = WindowGetClientRect(Subclass, w, ObjectName);
        // The system menu button sits at the client's left edge, five scaled units below the
        // window top, as a square of the button side.
        return {c.Left, w.Top + ScaleLength(5), c.Left + s, w.Top + s + ScaleLength(5)};
    }
    default: return {};
    }
}

void TGzThemeMsStyles::WindowDraw(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowInfo& Info,
                                  std::string_view ObjectName)
{
    if (!FramesSubclass(Subclass)) return;
    const bool tool = Subclass == kwscToolWindow;
    // Frame 1 of each frame section is the active look, frame 2 the inactive one.
    const int32_t frame = Info.DrawState.Contains(kwdsActive) ? 1 : 2;
    const TRect& w = Info.Rect;
    const TRect c = WindowGetClientRect(Subclass, w, ObjectName);
    // The caption is painted only when there is no clip rectangle or the clip starts at row 0;
    // otherwise only the sides and bottom are drawn.
    if (IsRectEmpty(Info.ClipRect) || Info.ClipRect.Top == 0)
        DrawObject(Canvas, tool ? TmsuxSlot::msoSmallCaption : TmsuxSlot::msoCaption, {w.Left, w.Top, w.Right, c.Top},
                   frame);
    // The sides span the client's height and the bottom spans the full width, so together with the
    // caption the four pieces cover the non-client area without overlapping.
    DrawObject(Canvas, tool ? TmsuxSlot::msoSmallFrameLeft : TmsuxSlot::msoFrameLeft, {w.Left, c.Top, c.Left, c.Bottom},
               frame);
    DrawObject(Canvas, tool ? TmsuxSlot::msoSmallFrameRight : TmsuxSlot::msoFrameRight,
               {c.Right, c.Top, w.Right, c.Bottom}, frame);
    DrawObject(Canvas, tool ? TmsuxSlot::msoSmallFrameBottom : TmsuxSlot::msoFrameBottom,
               {w.Left, c.Bottom, w.Right, w.Bottom}, frame);
}

void TGzThemeMsStyles::WindowDrawClient(TgzWindowSubclass Subclass, TCanvas& Canvas, const TRect& R, std::string_view)
{
    // The client is filled with the system button-face colour, and only for framed subclasses.
    if (FramesSubclass(Subclass)) FillRect(Canvas, R, SysColors().GetColor(clBtnFace));
}

void TGzThemeMsStyles::WindowDrawButton(TgzWindowSubclass Subclass, TCanvas& Canvas, const TgzWindowButtonInfo& Info,
                                        std::string_view ObjectName)
{
    if (!FramesSubclass(Subclass)) return;
    // Normal, hot, pressed, inactive.
    static constexpr int32_t kFrames[] = {1, 2, 3, 4};
    // uxFrameOf maps the button state onto the table above, so a hot button draws frame 2.
    const int32_t frame = uxFrameOf(kFrames, Info.State);
    // A tool window draws its close button from the small section; it draws no other class.
    if (Subclass == kwscToolWindow) {
        if (Info.ButtonClass == kwbClose) DrawObject(Canvas, TmsuxSlot::msoSmallCloseButton, Info.Rect, frame);
        return;
    }
    switch (Info.ButtonClass) {
    case kwbClose: DrawObject(Canvas, TmsuxSlot::msoCloseButton, Info.Rect, frame); break;
    case kwbHelp: DrawObject(Canvas, TmsuxSlot::msoHelpButton, Info.Rect, frame); break;
    case kwbMin: DrawObject(Canvas, TmsuxSlot::msoMinButton, Info.Rect, frame); break;
    case kwbMax: DrawObject(Canvas, TmsuxSlot::msoMaxButton, Info.Rect, frame); break;
    case kwbMinRestore:
    case kwbMaxRestore:
    // Both restore kinds and the roll restore share the restore section.
    case kwbRollRestore: DrawObject(Canvas, TmsuxSlot::msoRestoreButton, Info.Rect, frame); break;
    // The system menu button is left to the base theme's drawing.
    case kwbSysMenu: TgzTheme::WindowDrawButton(Subclass, Canvas, Info, ObjectName); break;
    default: break;
    }
}

// ---- Buttons and check boxes -----------------------------------------------------------------

namespace {

// By TgzButtonSubclass: the spin buttons have sections of their own, the others are push buttons.
constexpr TmsuxSlot kButtonSlots[] = {TmsuxSlot::msoPushbutton,   TmsuxSlot::msoPushbutton, TmsuxSlot::msoPushbutton,
                                      TmsuxSlot::msoPushbutton,   TmsuxSlot::msoSpinUp,     TmsuxSlot::msoSpinDown,
                                      TmsuxSlot::msoSpinDownhorz, TmsuxSlot::msoSpinUphorz};

// The subclass indexes the table, and TableRow is given the push button as its fallback.
TmsuxSlot ButtonSlot(TgzButtonSubclass S) { return TableRow(kButtonSlots, S, TmsuxSlot::msoPushbutton); }

// A thumb shorter than its image is drawn whole into a bitmap of the image's length and scaled
// down into R, where a nine-grid would lay its corners over each other. The scratch draw only
// tells which frame (and so which length) the state has.
void DrawThumb(TmsuxThemeObject& Thumb, TCanvas& Canvas, TCanvas& Scratch, const TRect& R, int32_t Frame, bool Horz)
{
    // This draw goes to the scratch canvas only to learn which image the state's frame uses.
    Thumb.Draw(Scratch, R, TRect{}, Frame);
    const TgzBitmapLink* image = Thumb.LastImage;
    // The image's length along the thumb's axis: its width for a horizontal thumb, its height for
    // a vertical one.
    const int32_t length = !image ? 0 : Horz ? image->Rect().Width() : image->Rect().Height();
    // With no image, or with R at least as long as the image, the thumb is drawn straight into R.
    if (!image || (Horz ? R.Width() : R.Height()) >= length) {
        Thumb.Draw(Canvas, R, TRect{}, Frame);
        return;
    }
    TgzBitmap whole;
    // Only the axis length grows to the image's; e.g. a vertical thumb 10 tall whose image is 17
    // tall is drawn into a bitmap R.Width() by 17 and then fitted into R.
    whole.SetSize(Horz ? length : R.Width(), Horz ? R.Height() : length);
    // Transparent, so whatever the thumb leaves undrawn (cut corners) stays see-through.
    whole.Clear(0);
    Thumb.Draw(*whole.GetCanvas(), TRect{0, 0, whole.Width(), whole.Height()}, TRect{}, Frame);
    // Alpha blending lets the cleared pixels show through when the bitmap is drawn onto the
    // canvas.
    whole.AlphaBlend = true;
    whole.Draw(Canvas, R);
}

// By TgzButtonDrawState: normal, hot, pressed, disabled, focused, focused hot, default, default
// hot, checked, checked disabled, checked hot, checked focused.
constexpr int32_t kButtonFrames[] = {1, 2, 3, 4, 5, 2, 5, 2, 3, 4, 3, 3};

// The strip holds unchecked 1-4, checked 5-8, mixed 9-12 (normal, hot, pressed, disabled); by
// TgzCheckDrawState (normal, hot, pressed, disabled, focused of checked, unchecked, mixed),
// focused as normal.
constexpr int32_t kCheckFrames[] = {5, 6, 7, 8, 5, 1, 2, 3, 4, 1, 9, 10, 11, 12, 9};

// Scroll buttons: normal, pressed, hot, disabled.
constexpr int32_t kScrollButtonFrames[] = {1, 3, 2, 4};
// The arrow strip holds four frames a direction; by TgzScrollButtonClass up, down, page up, page
// down, left, right (the others show the up arrow).
constexpr int32_t kScrollArrowOffsets[] = {0, 4, 0, 0, 8, 12};

// By TgzProgressPart: vertical and horizontal bar, chunk and solid fill.
constexpr TmsuxSlot kProgressSlots[] = {TmsuxSlot::msoProgressBarVert,   TmsuxSlot::msoProgressBar,
                                        TmsuxSlot::msoProgressChunkVert, TmsuxSlot::msoProgressChunk,
                                        TmsuxSlot::msoProgressChunkVert, TmsuxSlot::msoProgressChunk};

}  // namespace

bool TGzThemeMsStyles::IsButtonDefined(TgzButtonSubclass Subclass, std::string_view)
{
    // Each subclass is defined by its own section, so spin buttons depend on the spin sections,
    // not on the push button.
    return Object(ButtonSlot(Subclass)) != nullptr;
}

bool TGzThemeMsStyles::IsButtonTransparent(TgzButtonSubclass, std::string_view)
{
    // Every subclass takes its transparency from the push button section, the spin buttons too.
    TmsuxThemeObject* o = Object(TmsuxSlot::msoPushbutton);
    return o && o->IsTransparent();
}

void TGzThemeMsStyles::ButtonDraw(TgzButtonSubclass Subclass, TCanvas& Canvas, const TgzButtonInfo& Info,
                                  std::string_view)
{
    DrawObject(Canvas, ButtonSlot(Subclass), Info.Rect, uxFrameOf(kButtonFrames, Info.State));
}

bool TGzThemeMsStyles::IsCheckDefined(TgzCheckSubclass, std::string_view)
{
    // Radio buttons are also reported as defined by the check box section alone.
    return Object(TmsuxSlot::msoCheckBox) != nullptr;
}

// Check boxes and radio buttons always report that they are transparent.
bool TGzThemeMsStyles::IsCheckTransparent(TgzCheckSubclass, std::string_view) { return true; }

void TGzThemeMsStyles::CheckDraw(TgzCheckSubclass Subclass, TCanvas& Canvas, const TgzCheckInfo& Info, std::string_view)
{
    // A radio button uses its own section but the same frame table as the check box.
    DrawObject(Canvas, Subclass == kcscRadioButton ? TmsuxSlot::msoRadioButton : TmsuxSlot::msoCheckBox, Info.Rect,
               uxFrameOf(kCheckFrames, Info.State));
}

// ---- Scroll bars and progress bars -----------------------------------------------------------

bool TGzThemeMsStyles::IsScrollDefined(TgzScrollSubclass, std::string_view)
{
    // Every scroll subclass is defined by the arrow button section.
    return Object(TmsuxSlot::msoArrowBtn) != nullptr;
}

bool TGzThemeMsStyles::IsScrollTransparent(TgzScrollSubclass, std::string_view) { return false; }

// The scroll bar draws nothing of its own here.
void TGzThemeMsStyles::ScrollDraw(TgzScrollSubclass, TCanvas&, const TgzScrollInfo&, std::string_view) {}

void TGzThemeMsStyles::ScrollDrawArea(TgzScrollSubclass, TCanvas& Canvas, const TgzScrollAreaInfo& Info,
                                      std::string_view)
{
    // Whatever the state, each orientation draws its upper track section at frame 1.
    DrawObject(Canvas, Info.AreaClass == ksacVertical ? TmsuxSlot::msoUpperTrackVert : TmsuxSlot::msoUpperTrackHorz,
               Info.Rect, 1);
}

void TGzThemeMsStyles::ScrollDrawButton(TgzScrollSubclass, TCanvas& Canvas, const TgzScrollButtonInfo& Info,
                                        std::string_view)
{
    // This table's order differs from the window buttons': pressed is frame 3 and hot is frame 2.
    const int32_t frame = uxFrameOf(kScrollButtonFrames, Info.State);
    if (Info.ButtonClass == ksbcHorzSlider || Info.ButtonClass == ksbcVertSlider) {
        const bool horz = Info.ButtonClass == ksbcHorzSlider;
        // A missing thumb section skips the thumb, but the gripper may still be drawn.
        if (TmsuxThemeObject* thumb = Object(horz ? TmsuxSlot::msoThumbBtnHorz : TmsuxSlot::msoThumbBtnVert))
            DrawThumb(*thumb, Canvas, *ScratchBitmap.GetCanvas(), Info.Rect, frame, horz);
        // The gripper only where it fits inside the thumb.
        TmsuxThemeObject* gripper = Object(horz ? TmsuxSlot::msoGripperHorz : TmsuxSlot::msoGripperVert);
        if (!gripper) return;
        gripper->UseImages();
        if (!gripper->Image->GetAssigned()) return;
        const TgzBitmap& b = *gripper->Image->Bitmap();
        // An image count of zero or less is treated as a single frame.
        const int32_t count = gripper->ImageCount > 0 ? gripper->ImageCount : 1;
        // The size of one frame is found by dividing the strip along its layout; a horizontal
        // strip 40 wide holding 4 images gives frames 10 wide.
        const int32_t w = gripper->ImageLayout == msilHorizontal ? b.Width() / count : b.Width();
        const int32_t h = gripper->ImageLayout == msilVertical ? b.Height() / count : b.Height();
        // The gripper is drawn only when one frame is strictly smaller than the thumb in both
        // directions.
        if (w < Info.Rect.Width() && h < Info.Rect.Height())
            DrawObject(Canvas, horz ? TmsuxSlot::msoGripperHorz : TmsuxSlot::msoGripperVert, Info.Rect, frame);
        return;
    }
    // Sliders have returned above; e.g. a hot left arrow draws frame 2 + 8 = 10.
    const int32_t offset = TableRow(kScrollArrowOffsets, Info.ButtonClass, 0);
    DrawObject(Canvas, TmsuxSlot::msoArrowBtn, Info.Rect, frame + offset);
}

bool TGzThemeMsStyles::IsProgressDefined(TgzProgressSubclass, std::string_view)
{
    // Every progress subclass is defined by the progress section.
    return Object(TmsuxSlot::msoProgress) != nullptr;
}

bool TGzThemeMsStyles::IsProgressTransparent(TgzProgressSubclass, std::string_view) { return false; }

void TGzThemeMsStyles::ProgressDraw(TgzProgressSubclass, TCanvas& Canvas, const TgzProgressInfo& Info, std::string_view)
{
    // The part indexes the slot table, with the horizontal chunk as the fallback; every part draws
    // at frame 1.
    DrawObject(Canvas, TableRow(kProgressSlots, Info.Part, TmsuxSlot::msoProgressChunk), Info.Rect, 1);
}

// ---- Edits, memos and boxes ------------------------------------------------------------------

namespace {

// Draws Object at frame 1 with another object's fill colour for this draw only.
void DrawWithFill(TmsuxThemeObject& Object, const TmsuxThemeObject* FillFrom, TCanvas& Canvas, const TRect& R)
{
    // The object's own fill is saved and restored after the draw; with no FillFrom the object
    // draws with that own fill.
    const TColor fill = Object.FillColor;
    if (FillFrom) Object.FillColor = FillFrom->FillColor;
    Object.Draw(Canvas, R, TRect{}, 1);
    Object.FillColor = fill;
}

}  // namespace

bool TGzThemeMsStyles::IsEditDefined(TgzEditSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoEdit));
}

TRect TGzThemeMsStyles::EditGetClientRect(TgzEditSubclass, TCanvas&, const TgzEditInfo& Info, std::string_view)
{
    return RectOffset(Info.Rect, -4);
}

void TGzThemeMsStyles::EditDraw(TgzEditSubclass Subclass, TCanvas& Canvas, const TgzEditInfo& Info, std::string_view)
{
    const bool combo = Subclass == kescComboBox || Subclass == kescComboBoxLeft || Subclass == kescComboBoxRight;
    // A missing section draws nothing, in every state.
    TmsuxThemeObject* object = Object(combo ? TmsuxSlot::msoComboBox : TmsuxSlot::msoEdit);
    if (!object) return;
    switch (Info.State) {
    case kedsNormal:
    case kedsHot:
    case kedsFocused:
    // These four states all draw the same frame 1.
    case kedsFocusedHot: object->Draw(Canvas, Info.Rect, TRect{}, 1); break;
    case kedsDisabled:
        DrawWithFill(*object, Object(combo ? TmsuxSlot::msoComboBoxDisabled : TmsuxSlot::msoEditDisabled), Canvas,
                     Info.Rect);
        break;
    case kedsReadOnly:
        // A read-only combo box draws nothing.
        if (!combo) DrawWithFill(*object, Object(TmsuxSlot::msoEditReadOnly), Canvas, Info.Rect);
        break;
    case kedsSelection:
        // The selection is filled with the system highlight colour without drawing the section;
        // for a combo box it draws nothing.
        if (!combo) FillRect(Canvas, Info.Rect, SysColors().GetColor(clHighlight));
        break;
    }
}

bool TGzThemeMsStyles::IsMemoDefined(TgzMemoSubclass, std::string_view)
{
    return uxAssigned(Object(TmsuxSlot::msoEdit));
}

bool TGzThemeMsStyles::IsMemoTransparent(TgzMemoSubclass, std::string_view) { return false; }

TRect TGzThemeMsStyles::MemoGetClientRect(TgzMemoSubclass, TCanvas&, const TgzMemoInfo& Info, std::string_view)
{
    return RectOffset(Info.Rect, -2);
}

void TGzThemeMsStyles::MemoDraw(TgzMemoSubclass, TCanvas& Canvas, const TgzMemoInfo& Info, std::string_view)
{
    TmsuxThemeObject* edit = Object(TmsuxSlot::msoEdit);
    if (!edit) return;
    switch (Info.State) {
    case kmdsDisabled: DrawWithFill(*edit, Object(TmsuxSlot::msoEditDisabled), Canvas, Info.Rect); break;
    case kmdsReadOnly: DrawWithFill(*edit, Object(TmsuxSlot::msoEditReadOnly), Canvas, Info.Rect); break;
    case kmdsSelection: FillRect(Canvas, Info.Rect, SysColors().GetColor(clHighlight)); break;
    // Every other state draws the edit section at frame 1.
    default: edit->Draw(Canvas, Info.Rect, TRect{}, 1); break;
    }
}

// Boxes count as defined once the theme is loaded, whatever sections it has.
bool TGzThemeMsStyles::IsBoxDefined(TgzBoxSubclass, std::string_view) { return FLoaded; }

bool TGzThemeMsStyles::IsBoxTransparent(TgzBoxSubclass, std::string_view) { return false; }

TRect TGzThemeMsStyles::BoxGetClientRect(TgzBoxSubclass, TCanvas&, const TgzBoxInfo& Info, std::string_view)
{
    return RectOffset(Info.Rect, -2);
}

void TGzThemeMsStyles::BoxDraw(TgzBoxSubclass, TCanvas& Canvas, const TgzBoxInfo& Info, std::string_view)
{
    // The box is filled with button face and outlined in the edit section's border colour when
    // that section exists.
    FillRect(Canvas, Info.Rect, SysColors().GetColor(clBtnFace));
    if (const TmsuxThemeObject* edit = Object(TmsuxSlot::msoEdit)) DrawRect(Canvas, Info.Rect, edit->BorderColor);
}
