// SPDX-License-Identifier: MIT
#pragma once
// The framework's exceptions and its small string and number helpers. Messages are UTF-8.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

// Base of every exception the framework and the system raise.
class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    const std::string& Message() const { return FMessage; }
    void SetMessage(std::string Message) { FMessage = std::move(Message); }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

#define QX5_EXCEPTION(Name, Base)                            \
    class Name : public Base {                               \
    public:                                                  \
        explicit Name(std::string M) : Base(std::move(M)) {} \
    };

QX5_EXCEPTION(EConvertError, Exception)   // text that is not a number, assignment between wrong classes
QX5_EXCEPTION(EAbstractError, Exception)  // a call of an operation the class leaves abstract
QX5_EXCEPTION(EStreamError, Exception)    // streams: bad position, files that cannot be opened
QX5_EXCEPTION(EFCreateError, EStreamError)
QX5_EXCEPTION(EFOpenError, EStreamError)
QX5_EXCEPTION(EFilerError, EStreamError)  // object streams: every damaged or unreadable stream
QX5_EXCEPTION(EReadError, EFilerError)    // short reads and invalid values
QX5_EXCEPTION(EWriteError, EFilerError)
QX5_EXCEPTION(EClassNotFound, EFilerError)
QX5_EXCEPTION(EParserError, EFilerError)   // the text form of an object stream
QX5_EXCEPTION(EComponentError, Exception)  // component names
QX5_EXCEPTION(EListError, Exception)       // list indices

// Raises EAbstractError "Abstract error": the body of an operation a class leaves to its heirs.
[[noreturn]] void AbstractError();

// One argument of Format: a string or an integer.
struct TVarRec {
    TVarRec(std::string_view S) : Str(S), IsInt(false) {}
    TVarRec(const std::string& S) : Str(S), IsInt(false) {}
    TVarRec(const char* S) : Str(S), IsInt(false) {}
    TVarRec(int64_t I) : Int(I) {}
    TVarRec(int32_t I) : Int(I) {}
    TVarRec(uint32_t I) : Int(I) {}
    std::string_view Str;
    int64_t Int = 0;
    bool IsInt = true;
};

// printf-like formatting with %s, %d, %u, %x (upper-case %X) and %%; arguments are taken in
// order. A missing argument or a type mismatch raises EConvertError.
std::string Format(std::string_view Fmt, std::initializer_list<TVarRec> Args);

// Conversions. StrToInt accepts optional blanks, a sign, decimal digits or '$'/"0x" hexadecimal,
// and raises EConvertError "'%s' is not a valid integer value" for anything else or a value out
// of the 32-bit range (StrToInt64: 64-bit range).
int32_t StrToInt(std::string_view S);
int64_t StrToInt64(std::string_view S);
int32_t StrToIntDef(std::string_view S, int32_t Default);
bool TryStrToInt(std::string_view S, int32_t& Value);
bool TryStrToInt64(std::string_view S, int64_t& Value);
std::string IntToStr(int64_t Value);
std::string IntToHex(uint64_t Value, int Digits);  // upper case, at least Digits digits

// ASCII case rules: the system's identifiers and keys are ASCII; other bytes compare as they are.
std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);
int CompareText(std::string_view A, std::string_view B);  // <0, 0, >0
// The N bytes at P (0 < N < 8) as a little-endian word, in at most three loads and no call.
uint64_t LoadShortBytes(const char* P, size_t N);
// Whether the N bytes at A and B are equal but for the case of ASCII letters.
bool SameTextOfLength(const char* A, const char* B, size_t N);
// Inline: most names compared are told apart by their length, without a call.
inline bool SameText(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && SameTextOfLength(A.data(), B.data(), A.size());
}
std::string Trim(std::string_view S);  // removes bytes <= ' ' at both ends

// A Pascal identifier: a letter or '_' followed by letters, digits or '_'.
bool IsValidIdent(std::string_view Ident);

// File names: UTF-8 paths with '/' between their parts. The path keeps its trailing '/'; the
// extension starts at the name's last '.', which a name's first character is not ("" when none).
bool FileExists(std::string_view FileName);  // a regular file
bool DirectoryExists(std::string_view Name);
std::string ExtractFilePath(std::string_view FileName);
std::string ExtractFileName(std::string_view FileName);
std::string ExtractFileExt(std::string_view FileName);
std::string ChangeFileExt(std::string_view FileName, std::string_view Extension);
std::string IncludeTrailingPathDelimiter(std::string_view Path);
// The running program's file, and its directory with a trailing '/'.
std::string ProgramFileName();
std::string ProgramDirectory();

// The desktop's language of messages, as the C library reads it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, else "C".
std::string MessagesLocale();
