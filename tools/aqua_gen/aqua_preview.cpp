// SPDX-License-Identifier: MIT
#include "tools/aqua_gen/aqua_preview.h"

#include <algorithm>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "platform/png.h"
#include "skin/Theme_fc3objects_source.h"

namespace Aqua {
namespace {

// Writes the bitmap's pixels through WritePng, keeping the alpha channel only when Alpha is set,
// and fills Error when the write fails. Single bitmaps are saved with alpha; the sheet and the
// window are saved without it.
bool Save(const TgzBitmap& B, const std::string& Path, bool Alpha, std::string& Error)
{
    return WritePng(Path, B.PixelView(), Alpha, &Error);
}

// Two-tone squares behind the pieces, so that key pixels and soft edges show.
void Checker(TgzBitmap& B, const TRect& R)
{
    // The squares are six pixels wide, counted from the rectangle's corner, and a square is dark
    // when the sum of its column and row index is odd. For example, offset (7, 2) gives 1 + 0,
    // odd, so it is E4 grey; offset (7, 7) gives 2, even, so it is F8.
    for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
            B.SetPixel(x, y, (((x - R.Left) / 6 + (y - R.Top) / 6) % 2) ? 0xFFE4E4E4 : 0xFFF8F8F8);
}

// Every bitmap at twice its size with its name, flowing in rows.
void ContactSheet(TFcSkinSource& S, TgzBitmap& Sheet)
{
    // Each entry is drawn at kScale times its size, below a label kLabel rows tall, and is given
    // at least 90 columns so that short bitmaps still have room for their names.
    constexpr int kWidth = 1000, kScale = 2, kGap = 14, kLabel = 16;
    struct TPlace {
        TgzBitmap* B;
        int X, Y;
    };
    std::vector<TPlace> places;
    // The first pass only places the entries, because the sheet's height is known once the last
    // row is closed.
    int x = kGap, y = kGap, rowH = 0;
    for (int i = 0; i < S.Bitmaps().Count(); ++i) {
        TgzBitmap* b = S.Bitmaps().GetImage(i);
        const int w = std::max(b->Width() * kScale, 90), h = b->Height() * kScale + kLabel;
        // A row wraps when the entry would pass the right margin, and the next row starts below
        // the tallest entry of the row just closed. For example, with x = 900 and w = 90, 990 is
        // more than 986, so the entry moves to x = 14.
        if (x + w > kWidth - kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        places.push_back({b, x, y});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    // The height is the last row's top, plus that row's tallest entry, plus one gap.
    Sheet.SetSize(kWidth, y + rowH + kGap);
    Sheet.Clear(0xFFFFFFFF);
    TCanvas& c = *Sheet.GetCanvas();
    c.Font()->SetName("DejaVu Sans");
    c.Font()->SetSize(7);
    c.Font()->SetColor(0x404040);
    for (const TPlace& p : places) {
        // The picture sits under its label at double size, and Draw scales the bitmap to fill this
        // area.
        const TRect area{p.X, p.Y + kLabel, p.X + p.B->Width() * kScale, p.Y + kLabel + p.B->Height() * kScale};
        Checker(Sheet, area);
        p.B->Draw(Sheet, area);
        c.TextOut(p.X, p.Y, p.B->Name);
    }
}

// Looks up a child by its tree path, as in "Edit\\Frame", and may return null; DrawAt and DrawText
// skip a null object, so a missing piece leaves its spot empty.
TFcSkinObject* Find(TFcSkinSource& S, const char* Path) { return S.GetObjectByName(Path); }

// The state and the bounds are set before Draw because the object draws itself from them.
void DrawAt(TFcSkinObject* O, TCanvas& C, const TRect& R, TFcState State = ssNormal)
{
    if (!O) return;
    O->SetState(State);
    O->SetBoundsRect(R);
    O->Draw(C, TRect{});
}

// The caption and alignment are put on the shared text object only for this one draw and cleared
// afterwards, so the object does not keep a caption.
void DrawText(TFcSkinObject* O, TCanvas& C, const TRect& R, const char16_t* Text, TFcTextAlign Align)
{
    if (!O) return;
    O->Text = Text;
    O->TextAlign = Align;
    DrawAt(O, C, R);
    O->Text.clear();
}

// The updater's window as the trees draw it: frame, buttons, the memo with its scroll bar,
// and a row of other controls under it.
void Window(TFcSkinSource& S, TgzBitmap& W)
{
    W.SetSize(560, 420);
    W.Clear(0xFF5A7FA8);
    TCanvas& c = *W.GetCanvas();
    const TRect frame{20, 16, 540, 404};
    // The form gets its system buttons and the active flag before it draws, so the frame shows an
    // active caption with close, minimise and maximise buttons.
    if (TFcSkinObject* form = S.GetForm()) {
        form->SetSysButtons(TFcSysButtons{kwbClose, kwbMin, kwbMax, kwbSysMenu});
        form->SetState(ssNormal);
        form->SetActive(true);
        DrawAt(form, c, frame);
        // The title is drawn on its own with the caption set, and the caption is then cleared so
        // the tree does not keep it.
        if (TFcSkinObject* title = form->FindObjectByKind(skTitle)) {
            title->Text = u"Novu QX5 軟體更新程式";
            title->Draw(c, TRect{});
            title->Text.clear();
        }
    }
    // The content starts 16 pixels inside the frame's left edge and 40 below its top, below the
    // title bar: l = 36, t = 56.
    const int l = frame.Left + 16, t = frame.Top + 40;
    // The memo: the edit frame, white inside, the vertical scroll bar on its right.
    DrawAt(Find(S, "Edit\\Frame"), c, {l, t, l + 360, t + 220});
    c.Font()->SetName("DejaVu Sans");
    c.Font()->SetSize(8);
    c.Font()->SetColor(clBlack);
    const char* lines[] = {"Port COM34: sync OK", "Build name: QX5-NOVU-TW-Z103", "Erasing flash ... 100%",
                           "Writing block 12 of 1130"};
    for (int i = 0; i < 4; ++i) c.TextOut(l + 6, t + 6 + 16 * i, lines[i]);
    // The scroll bar is a 16-pixel column inset 4 pixels from the memo's right, top and bottom:
    // {376, 60, 392, 272}. The arrows take 16 pixels at each end, the track lies between them, and
    // the slider covers rows 100 to 160.
    const TRect bar{l + 360 - 4 - 16, t + 4, l + 360 - 4, t + 220 - 4};
    DrawAt(Find(S, "ScrollBar\\VertFrame"), c, {bar.Left, bar.Top + 16, bar.Right, bar.Bottom - 16});
    DrawAt(Find(S, "ScrollBar\\TopButton"), c, {bar.Left, bar.Top, bar.Right, bar.Top + 16});
    DrawAt(Find(S, "ScrollBar\\BottomButton"), c, {bar.Left, bar.Bottom - 16, bar.Right, bar.Bottom});
    DrawAt(Find(S, "ScrollBar\\VertSlider"), c, {bar.Left, bar.Top + 40, bar.Right, bar.Top + 100});

    // The two buttons: normal and hot, with their captions; below them pressed and disabled.
    const int bx = l + 376;
    // The states and the captions are matched by index, so button i is drawn in states[i] with
    // captions[i].
    const TFcState states[] = {ssNormal, ssHot, ssPressed, ssDisabled};
    const char16_t* captions[] = {u"更新韌體", u"離開", u"Pressed", u"Disabled"};
    for (int i = 0; i < 4; ++i) {
        // Each button is 103 x 38 on a 48-pixel pitch, starting at bx = 412, so its right edge of
        // 515 stays inside the frame's 540.
        const TRect r{bx, t + 48 * i, bx + 103, t + 48 * i + 38};
        DrawAt(Find(S, "Button\\Face"), c, r, states[i]);
        DrawText(Find(S, "Button\\Text"), c, r, captions[i], TFcTextAlign::taCenter);
    }

    // A progress bar, check boxes, radio buttons, a track bar and tabs.
    const int y2 = t + 236;
    DrawAt(Find(S, "ProgressBar\\Frame"), c, {l, y2, l + 360, y2 + 18});
    DrawAt(Find(S, "ProgressBar\\Bar"), c, {l + 3, y2 + 3, l + 220, y2 + 15});
    const char* checks[] = {"CheckBox\\Unchecked", "CheckBox\\Checked", "CheckBox\\Mixed", "RadioButton\\Unchecked",
                            "RadioButton\\Checked"};
    // Three check boxes and two radio buttons, each 16 x 16, laid out on a 24-pixel pitch.
    for (int i = 0; i < 5; ++i) DrawAt(Find(S, checks[i]), c, {l + 24 * i, y2 + 30, l + 24 * i + 16, y2 + 46});
    DrawAt(Find(S, "TrackBar\\Track"), c, {l + 140, y2 + 36, l + 300, y2 + 41});
    DrawAt(Find(S, "TrackBar\\ThumbHorzBottom"), c, {l + 200, y2 + 30, l + 213, y2 + 46});
    DrawAt(Find(S, "ComboBox\\Frame"), c, {l + 376, y2, l + 480, y2 + 22});
    DrawAt(Find(S, "ComboBox\\Button"), c, {l + 480 - 21, y2 + 1, l + 480 - 1, y2 + 21});
    DrawAt(Find(S, "Tabs\\Frame"), c, {l, y2 + 74, l + 360, y2 + 100});
    // The three tabs end at y2 + 75, one row below the top of the tab frame at y2 + 74, so they
    // overlap it by one pixel. They are drawn pressed, normal and hot.
    DrawAt(Find(S, "Tabs\\Tab"), c, {l + 4, y2 + 56, l + 84, y2 + 75}, ssPressed);
    DrawAt(Find(S, "Tabs\\Tab"), c, {l + 86, y2 + 56, l + 166, y2 + 75}, ssNormal);
    DrawAt(Find(S, "Tabs\\Tab"), c, {l + 168, y2 + 56, l + 248, y2 + 75}, ssHot);
    DrawAt(Find(S, "SpeedButton\\Face"), c, {l + 376, y2 + 40, l + 480, y2 + 62}, ssNormal);
    DrawAt(Find(S, "SpeedButton\\Face"), c, {l + 376, y2 + 68, l + 480, y2 + 90}, ssHot);
}

}  // namespace

// Writes every bitmap as Dir/Name.png, then the sheet, then the window, and stops at the first
// failure. Any files written before the failure stay on disk.
bool WritePreview(TFcSkinSource& Source, const std::string& Dir, std::string& Error)
{
    for (int i = 0; i < Source.Bitmaps().Count(); ++i) {
        const TgzBitmap& b = *Source.Bitmaps().GetImage(i);
        if (!Save(b, Dir + "/" + b.Name + ".png", true, Error)) return false;
    }
    TgzBitmap sheet, window;
    ContactSheet(Source, sheet);
    Window(Source, window);
    // Because && stops at the first false, the window is not written when the sheet fails.
    return Save(sheet, Dir + "/aqua-sheet.png", false, Error) && Save(window, Dir + "/aqua-window.png", false, Error);
}

}  // namespace Aqua
