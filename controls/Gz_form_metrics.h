// SPDX-License-Identifier: MIT
#pragma once
// The platform's frame metrics and caption fonts as the skinned form's classic frame uses them.
// They hold 4, 18, 15, 16, 14 until first read, and are read again on WM_THEMECHANGED.
class TFont;

extern int DefaultBorderWidth;        // SM_CXFRAME
extern int DefaultCaptionHeight;      // SM_CYCAPTION
extern int DefaultToolCaptionHeight;  // SM_CYSMCAPTION
extern int DefaultButtonWidth;        // SM_CXSIZE
extern int DefaultButtonHeight;       // SM_CYSIZE

// Reads the metrics and rebuilds the caption fonts from the platform's non-client metrics.
void RefreshFormMetrics();
// Reads them once, the first time a form needs them.
void EnsureFormMetrics();
// The caption and small-caption fonts (made on first use).
TFont& CaptionFont();
TFont& SmCaptionFont();
// Frees the fonts (the end of the process, or tests that start afresh).
void ReleaseFormFonts();
