// SPDX-License-Identifier: MIT
#include "framework/SysUtils.h"

#include <cstdlib>
#include <cstring>
#include <limits>

void AbstractError() { throw EAbstractError("Abstract error"); }

// Fmt is walked once, and each conversion takes the next argument. Too few arguments throw
// EConvertError; extra arguments are ignored. A trailing lone '%' is copied as it stands. An
// unknown conversion such as "%q" is copied unchanged and takes no argument.
std::string Format(std::string_view Fmt, std::initializer_list<TVarRec> Args)
{
    std::string out;
    const TVarRec* arg = Args.begin();
    auto next = [&]() -> const TVarRec& {
        if (arg == Args.end())
            throw EConvertError("Format '" + std::string(Fmt) + "' invalid or incompatible with argument");
        return *arg++;
    };
    for (size_t i = 0; i < Fmt.size(); ++i) {
        char c = Fmt[i];
        if (c != '%' || i + 1 == Fmt.size()) {
            out += c;
            continue;
        }
        char conversion = Fmt[++i];
        switch (conversion) {
        case '%': out += '%'; break;
        case 's': {
            const TVarRec& a = next();
            // %s also accepts an integer and prints it in decimal.
            if (a.IsInt) out += IntToStr(a.Int);
            else out += a.Str;
            break;
        }
        case 'd':
        case 'u':
        case 'x':
        case 'X': {
            const TVarRec& a = next();
            if (!a.IsInt)
                throw EConvertError("Format '" + std::string(Fmt) + "' invalid or incompatible with argument");
            // %u prints through IntToStr like %d. %x and %X both give upper-case hex of the 64-bit
            // pattern, so -1 prints as FFFFFFFFFFFFFFFF.
            out +=
                (conversion == 'x' || conversion == 'X') ? IntToHex(static_cast<uint64_t>(a.Int), 1) : IntToStr(a.Int);
            break;
        }
        default:
            out += '%';
            out += conversion;
            break;
        }
    }
    return out;
}

namespace {
// The parser skips leading bytes up to ' ', then reads a sign and a '$' or "0x" prefix, and
// requires at least one digit after them. Any other byte, trailing blanks included, fails. So
// "0x", "$" and "-" fail, while "-$10" gives -16.
bool ParseInt(std::string_view S, int64_t Min, int64_t Max, int64_t& Value)
{
    size_t i = 0;
    while (i < S.size() && static_cast<unsigned char>(S[i]) <= ' ') ++i;
    bool neg = false;
    if (i < S.size() && (S[i] == '-' || S[i] == '+')) neg = S[i++] == '-';
    unsigned base = 10;
    if (i < S.size() && S[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < S.size() && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == S.size()) return false;
    // Accumulate the magnitude in unsigned arithmetic so that the most negative value fits.
    uint64_t limit = neg ? static_cast<uint64_t>(-(Min + 1)) + 1 : static_cast<uint64_t>(Max);
    uint64_t mag = 0;
    for (; i < S.size(); ++i) {
        char c = S[i];
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        // This is mag * base + d <= limit, rearranged so that it cannot overflow. For "2147483648"
        // in 32 bits, mag 214748364 exceeds (2147483647 - 8) / 10 = 214748363, so the text fails.
        // With a leading '-', the limit is 2147483648 and the value is accepted.
        if (mag > (limit - d) / base) return false;
        mag = mag * base + d;
    }
    // Negating in unsigned arithmetic and then casting gives the most negative value exactly. For
    // example, a magnitude of 2147483648 becomes -2147483648.
    Value = neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
    return true;
}
}  // namespace

bool TryStrToInt64(std::string_view S, int64_t& Value)
{
    return ParseInt(S, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), Value);
}

bool TryStrToInt(std::string_view S, int32_t& Value)
{
    int64_t v;
    if (!ParseInt(S, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) return false;
    // ParseInt has already enforced the 32-bit range, so this narrowing is exact.
    Value = static_cast<int32_t>(v);
    return true;
}

int32_t StrToInt(std::string_view S)
{
    int32_t v;
    if (!TryStrToInt(S, v)) throw EConvertError(Format("'%s' is not a valid integer value", {S}));
    return v;
}

int64_t StrToInt64(std::string_view S)
{
    int64_t v;
    if (!TryStrToInt64(S, v)) throw EConvertError(Format("'%s' is not a valid integer value", {S}));
    return v;
}

int32_t StrToIntDef(std::string_view S, int32_t Default)
{
    int32_t v;
    return TryStrToInt(S, v) ? v : Default;
}

std::string IntToStr(int64_t Value) { return std::to_string(Value); }

// The do-while makes 0 give "0". Shorter results are padded on the left with zeros and longer ones
// are never cut. For example, 255 with Digits 4 gives "00FF".
std::string IntToHex(uint64_t Value, int Digits)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), hex[Value & 15]);
        Value >>= 4;
    } while (Value != 0);
    if (static_cast<int>(out.size()) < Digits) out.insert(0, static_cast<size_t>(Digits) - out.size(), '0');
    return out;
}

std::string UpperCase(std::string_view S)
{
    // Only ASCII letters change, so bytes of 0x80 and above, such as those in UTF-8 sequences, are
    // kept.
    std::string out(S);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::string LowerCase(std::string_view S)
{
    std::string out(S);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// Bytes are compared unsigned after lower-case letters are raised to upper case, and on a shared
// prefix the shorter string is less. For example, "abc" against "ABD" gives -1. Because of the
// raising, "a_" sorts after "aZ": '_' is 0x5F and 'Z' is 0x5A.
int CompareText(std::string_view A, std::string_view B)
{
    size_t n = A.size() < B.size() ? A.size() : B.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char a = static_cast<unsigned char>(A[i]);
        unsigned char b = static_cast<unsigned char>(B[i]);
        if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
        if (a != b) return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

uint64_t LoadShortBytes(const char* P, size_t N)
{
    // Two four-byte loads cover bytes 0 to 3 and bytes N-4 to N-1. The second is shifted so its
    // bytes land at their own positions, and OR-ing the overlap is exact.
    if (N >= 4) {
        uint32_t lo, hi;
        std::memcpy(&lo, P, 4);
        std::memcpy(&hi, P + N - 4, 4);  // overlaps lo: the same bytes land in the same places
        return lo | (uint64_t{hi} << (8 * (N - 4)));
    }
    auto byte = [P](size_t I) { return uint64_t{static_cast<uint8_t>(P[I])} << (8 * I); };
    // For N below 4, bytes 0, N/2 and N-1 together cover every byte: {0} for N = 1, {0, 1} for 2
    // and {0, 1, 2} for 3. N must not be 0.
    return byte(0) | byte(N / 2) | byte(N - 1);
}

// Names of one length are mostly equal byte for byte: compared a word at a time before any
// folding.
bool SameTextOfLength(const char* A, const char* B, size_t N)
{
    bool exact;
    // Whole words are compared first. The tail load re-reads up to seven bytes, which is harmless
    // because equal bytes stay equal. Only when this exact test fails does the byte-wise loop with
    // case folding run.
    if (N >= 8) {
        exact = true;
        uint64_t x, y;
        for (size_t i = 0; exact && i + 8 <= N; i += 8) {
            std::memcpy(&x, A + i, 8);
            std::memcpy(&y, B + i, 8);
            exact = x == y;
        }
        // The last eight bytes, overlapping what the loop compared.
        std::memcpy(&x, A + N - 8, 8);
        std::memcpy(&y, B + N - 8, 8);
        exact = exact && x == y;
    } else {
        // N == 0 is handled here because LoadShortBytes would read before the start for it.
        exact = N == 0 || LoadShortBytes(A, N) == LoadShortBytes(B, N);
    }
    if (exact) return true;
    auto fold = [](char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C; };
    for (size_t i = 0; i < N; ++i)
        if (A[i] != B[i] && fold(A[i]) != fold(B[i])) return false;
    return true;
}

std::string Trim(std::string_view S)
{
    size_t b = 0, e = S.size();
    while (b < e && static_cast<unsigned char>(S[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ') --e;
    return std::string(S.substr(b, e - b));
}

bool IsValidIdent(std::string_view Ident)
{
    if (Ident.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(Ident[0])) return false;
    // The first character is checked again by this loop, which is harmless. The check above is
    // what keeps a digit out of first place.
    for (char c : Ident)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

std::string MessagesLocale()
{
    // A variable that is set but empty is skipped, so the next one on the list is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}
