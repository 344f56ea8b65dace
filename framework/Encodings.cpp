#include "framework/Encodings.h"

#include "framework/SysUtils.h"
#include "platform/utf16.h"

#include <iconv.h>
#include <cerrno>

namespace {
constexpr char32_t Replacement = 0xFFFD;

// Decodes one code point at S[i], advancing i; malformed, overlong and surrogate encodings
// give U+FFFD and consume one byte.
char32_t DecodeUtf8(std::string_view S, size_t& i)
{
    unsigned char b0 = static_cast<unsigned char>(S[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len;
    char32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (i + static_cast<size_t>(len) > S.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < len; ++k) {
        unsigned char b = static_cast<unsigned char>(S[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += static_cast<size_t>(len);
    return cp;
}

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

std::u16string Utf8ToUtf16(std::string_view S)
{
    std::u16string out;
    out.reserve(S.size());
    for (size_t i = 0; i < S.size();) {
        char32_t cp = DecodeUtf8(S, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view S) { return EncodeUtf8(S); }

bool IsValidUtf8(std::string_view S)
{
    for (size_t i = 0; i < S.size();) {
        size_t at = i;
        char32_t cp = DecodeUtf8(S, i);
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
