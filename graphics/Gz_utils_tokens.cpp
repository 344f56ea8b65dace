// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include "framework/SysUtils.h"

namespace {

// Indexes by the byte as unsigned, so characters above 127 use entries 128 to 255.
TTokenSeparators SeparatorsOf(std::string_view Chars)
{
    TTokenSeparators set;
    for (char c : Chars) set.set(static_cast<unsigned char>(c));
    return set;
}

const TTokenSeparators& DefaultSeparators()
{
    // Built once, on first call, and shared by every GetToken called without explicit separators.
    static const TTokenSeparators set = SeparatorsOf(" (),:;=");
    return set;
}

}  // namespace

std::string GetToken(std::string& S) { return GetToken(S, DefaultSeparators()); }

std::string GetToken(std::string& S, std::string_view Separators) { return GetToken(S, SeparatorsOf(Separators)); }

// The whole string is scanned, however long: the token syntax has no reason to stop early.
std::string GetToken(std::string& S, const TTokenSeparators& Separators)
{
    size_t end = 0;
    while (end < S.size() && !Separators.test(static_cast<unsigned char>(S[end]))) ++end;
    std::string token = Trim(std::string_view(S).substr(0, end));
    // Drops the token and the one separator that ended it; with no separator, S becomes empty.
    // "10, 20" gives "10" and leaves "20".
    S = Trim(std::string_view(S).substr(end < S.size() ? end + 1 : end));
    return token;
}

TRect StringToRect(std::string_view S)
{
    std::string rest(S);
    int32_t v[4];
    for (int32_t& value : v)
        if (!TryStrToInt(GetToken(rest), value)) return {};
    return {v[0], v[1], v[2], v[3]};
}
