// SPDX-License-Identifier: MIT
#pragma once
// The non-client metrics of the classic scheme: frame and caption sizes and the fonts of
// captions, small captions, menus, status bars and message boxes.
#include "platform/font.h"

struct NONCLIENTMETRICS {
    int32_t iBorderWidth = 0;
    int32_t iScrollWidth = 0;
    int32_t iScrollHeight = 0;
    int32_t iCaptionWidth = 0;
    int32_t iCaptionHeight = 0;
    TLogFont lfCaptionFont;
    int32_t iSmCaptionWidth = 0;
    int32_t iSmCaptionHeight = 0;
    TLogFont lfSmCaptionFont;
    int32_t iMenuWidth = 0;
    int32_t iMenuHeight = 0;
    TLogFont lfMenuFont;
    TLogFont lfStatusFont;
    TLogFont lfMessageFont;
};

NONCLIENTMETRICS GetNonClientMetrics();
