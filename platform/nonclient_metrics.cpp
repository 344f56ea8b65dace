// SPDX-License-Identifier: MIT
#include "platform/nonclient_metrics.h"

#include "platform/display_scale.h"
#include "platform/system_metrics.h"

NONCLIENTMETRICS GetNonClientMetrics()
{
    // The captions' font is the one the default frame draws its title with.
    TLogFont plain;
    plain.FaceName = "MS Sans Serif";
    // An 8-point face whose height comes from PointsToHeight, so every font below starts from the
    // same size.
    plain.Height = PointsToHeight(8);
    TLogFont bold = plain;
    // The caption and small-caption fonts take this bold copy; the menu, status and message fonts
    // share the plain one.
    bold.Weight = FW_BOLD;

    NONCLIENTMETRICS m;
    // The border is one unit passed through ScaleLength. Every other size is read from
    // GetSystemMetrics, so the two always agree.
    m.iBorderWidth = ScaleLength(1);
    m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    m.lfCaptionFont = bold;
    m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
    m.lfSmCaptionFont = bold;
    m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    m.lfMenuFont = plain;
    m.lfStatusFont = plain;
    m.lfMessageFont = plain;
    return m;
}
