// SPDX-License-Identifier: MIT
// The skinned form's metric globals and caption fonts.
#include "controls/Gz_form_metrics.h"

#include "framework/Graphics.h"
#include "platform/nonclient_metrics.h"
#include "platform/system_metrics.h"

#include <memory>

int DefaultBorderWidth = 4;
int DefaultCaptionHeight = 18;
int DefaultToolCaptionHeight = 15;
int DefaultButtonWidth = 16;
int DefaultButtonHeight = 14;

namespace {

// RefreshFormMetrics sets this flag, so EnsureFormMetrics reads the platform values only once
// until the next theme change.
bool MetricsRead = false;
std::unique_ptr<TFont> Caption;
std::unique_ptr<TFont> SmCaption;

// An empty face name or a zero height keeps the font's current value. The style is rebuilt from
// scratch, and only weights of FW_BOLD or more become bold, so weight 600 draws regular.
void FontFrom(TFont& Font, const TLogFont& Log)
{
    if (!Log.FaceName.empty()) Font.SetName(Log.FaceName);
    if (Log.Height != 0) Font.SetHeight(Log.Height);
    TFontStyles style;
    if (Log.Weight >= FW_BOLD) style.Include(fsBold);
    if (Log.Italic) style.Include(fsItalic);
    if (Log.Underline) style.Include(fsUnderline);
    if (Log.StrikeOut) style.Include(fsStrikeOut);
    Font.SetStyle(style);
}

// Existing font objects are refilled rather than replaced, so references returned earlier by
// CaptionFont stay valid across a theme change.
void BuildFonts()
{
    const NONCLIENTMETRICS metrics = GetNonClientMetrics();
    if (!Caption) Caption = std::make_unique<TFont>();
    if (!SmCaption) SmCaption = std::make_unique<TFont>();
    FontFrom(*Caption, metrics.lfCaptionFont);
    FontFrom(*SmCaption, metrics.lfSmCaptionFont);
}

}  // namespace

void RefreshFormMetrics()
{
    DefaultBorderWidth = GetSystemMetrics(SM_CXFRAME);
    DefaultCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    DefaultToolCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    DefaultButtonWidth = GetSystemMetrics(SM_CXSIZE);
    DefaultButtonHeight = GetSystemMetrics(SM_CYSIZE);
    BuildFonts();
    MetricsRead = true;
}

void EnsureFormMetrics()
{
    if (!MetricsRead) RefreshFormMetrics();
}

TFont& CaptionFont()
{
    // Asking for a font before any refresh builds both fonts but leaves the size globals at their
    // defaults.
    if (!Caption) BuildFonts();
    return *Caption;
}

TFont& SmCaptionFont()
{
    if (!SmCaption) BuildFonts();
    return *SmCaption;
}

void ReleaseFormFonts()
{
    // References handed out before this call are no longer valid; the next CaptionFont call builds
    // new fonts.
    Caption.reset();
    SmCaption.reset();
}
