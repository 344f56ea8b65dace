// SPDX-License-Identifier: MIT
#include "framework/Encodings.h"

#include "framework/SysUtils.h"
#include "platform/utf16.h"

#include <iconv.h>
#include <cerrno>

namespace {
constexpr char32_t Replacement = 0xFFFD;

// One iconv conversion; an input byte iconv rejects is replaced by Bad (already encoded in the
// target) and skipped, so the conversion always completes.
std::string Iconv(std::string_view S, const char* To, const char* From, std::string_view Bad)
{
    iconv_t cd = iconv_open(To, From);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError(Format("No conversion from %s to %s", {From, To}));
    std::string out;
    std::string buf(256 + S.size() * 4, '\0');
    char* in = const_cast<char*>(S.data());
    size_t inLeft = S.size();
    while (true) {
        char* o = buf.data();
        size_t oLeft = buf.size();
        size_t r = inLeft ? iconv(cd, &in, &inLeft, &o, &oLeft) : iconv(cd, nullptr, nullptr, &o, &oLeft);
        out.append(buf.data(), buf.size() - oLeft);
        if (r != static_cast<size_t>(-1)) {
            if (inLeft == 0) break;
            continue;
        }
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): skip one byte.
        out += Bad;
        ++in;
        --inLeft;
        if (inLeft == 0) {
            o = buf.data();
            oLeft = buf.size();
            iconv(cd, nullptr, nullptr, &o, &oLeft);
            out.append(buf.data(), buf.size() - oLeft);
            break;
        }
    }
    iconv_close(cd);
    return out;
}
}  // namespace

std::u16string Utf8ToUtf16(std::string_view S) { return DecodeUtf8(S); }

std::string Utf16ToUtf8(std::u16string_view S) { return EncodeUtf8(S); }

bool IsValidUtf8(std::string_view S)
{
    for (size_t i = 0; i < S.size();) {
        size_t at = i;
        char32_t cp = DecodeUtf8At(S, i);
        // A real U+FFFD in the input is three bytes; a replacement for a bad byte consumes one.
        if (cp == Replacement && i - at == 1) return false;
    }
    return true;
}

std::string Cp950ToUtf8(std::string_view S) { return Iconv(S, "UTF-8", "CP950", "\xEF\xBF\xBD"); }

std::string Utf8ToCp950(std::string_view S) { return Iconv(S, "CP950//TRANSLIT", "UTF-8", "?"); }

std::string CodePageToUtf8(std::string_view S, unsigned CodePage)
{
    if (CodePage == CP_UTF8) return std::string(S);
    if (CodePage == CP_BIG5) return Cp950ToUtf8(S);
    throw EConvertError(Format("Code page %d is not supported", {CodePage}));
}
