// SPDX-License-Identifier: MIT
#include "framework/Colors.h"

#include "framework/SysUtils.h"
#include "framework/TypInfo.h"

// One table serves both directions: the plain colours and clNone and clDefault, followed by the
// system colours.
const TIdentMap ColorIdents = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

// Maps character-set numbers to their names, both ways.
const TIdentMap CharsetIdents = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

// On false, Ident is left as it was.
bool ColorToIdent(TColor Color, std::string& Ident)
{
    std::string_view s;
    if (!IntToIdent(ColorIdents, Color, s)) return false;
    Ident = s;
    return true;
}

bool IdentToColor(std::string_view Ident, TColor& Color)
{
    int64_t v;
    if (!IdentToInt(ColorIdents, Ident, v)) return false;
    Color = static_cast<TColor>(v);
    return true;
}

// Named colours come back as their names, e.g. clRed gives "clRed". Any other value is printed as
// its 32-bit pattern; SysColor(25), which has no entry, gives "0x80000019".
std::string ColorToString(TColor Color)
{
    std::string ident;
    if (ColorToIdent(Color, ident)) return ident;
    return "0x" + IntToHex(static_cast<uint32_t>(Color), 8);
}

TColor StringToColor(std::string_view S)
{
    TColor c;
    // A number is not looked for among the names (a skin's tables hold some fifty numbers).
    const bool number = !S.empty() && ((S[0] >= '0' && S[0] <= '9') || S[0] == '-' || S[0] == '+' || S[0] == '$');
    // An ident that matches no name is parsed as a number instead, so an unknown word ends in
    // EConvertError.
    if (!number && IdentToColor(S, c)) return c;
    int64_t v;
    // Colours are 32-bit patterns: hexadecimal above 0x7FFFFFFF wraps to the signed value.
    if (!TryStrToInt64(S, v) || v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX))
        throw EConvertError(Format("'%s' is not a valid integer value", {S}));
    return static_cast<TColor>(static_cast<uint32_t>(v));
}

bool CharsetToIdent(int Charset, std::string& Ident)
{
    std::string_view s;
    if (!IntToIdent(CharsetIdents, Charset, s)) return false;
    Ident = s;
    return true;
}

// The value comes from the table, so it always fits in an int.
bool IdentToCharset(std::string_view Ident, int& Charset)
{
    int64_t v;
    if (!IdentToInt(CharsetIdents, Ident, v)) return false;
    Charset = static_cast<int>(v);
    return true;
}
