// SPDX-License-Identifier: MIT
// The text form of object streams:
//
//   object Form1: TForm1
//     Caption = 'Update '#36575#39636
//     Font.Style = [fsBold]
//     Lines.Strings = (
//       'one'
//       'two')
//     Items = <
//       item
//         Tag = 1
//       end>
//     Data = {
//       0A0B0C}
//     object Label1: TLabel
//     end
//   end
//
// Strings hold printable ASCII between quotes and every other character as #n, n its UTF-16
// code unit in decimal, so the text itself is ASCII.
#include "framework/Classes_filer.h"
#include "platform/utf16.h"

#include <cstring>

namespace {
// Converts object streams between the binary format, read with TReader and written with TWriter,
// and an indented ASCII text form. TBinaryToText walks the binary stream recursively and appends
// text to one buffer. TTextToBinary drives TParser, a scanner with one token of lookahead, and
// writes the binary in the same order: object header, property list, end marker, child objects,
// end marker. Both directions count nested objects and values together against MaxTextDepth, so
// deep input fails with an error instead of exhausting the stack.
constexpr int MaxTextDepth = 128;

// ---- binary to text

class TBinaryToText {
public:
    // CodePage is passed on to the TReader.
    TBinaryToText(TStream& Input, unsigned CodePage) : FReader(Input, CodePage) {}

    std::string Convert()
    {
        // The stream holds a signature and then one root object, and children are reached from it.
        FReader.ReadSignature();
        ConvertObject(0);
        return std::move(FOut);
    }

private:
    // Two spaces per level, so level 3 gives six spaces.
    void Indent(int Level) { FOut.append(static_cast<size_t>(Level) * 2, ' '); }

    void Enter()
    {
        // FDepth rises for each object and each value and falls when it completes, so a list of
        // lists counts every level.
        if (++FDepth > MaxTextDepth) throw EReadError("Object stream nests too deeply");
    }

    void ConvertObject(int Level)
    {
        Enter();
        uint8_t flags;
        int32_t pos;
        FReader.ReadPrefix(flags, pos);
        std::string cls = FReader.ReadStr();
        std::string name = FReader.ReadStr();
        Indent(Level);
        // inherited wins over inline when both flags are set, and neither flag gives object.
        FOut += (flags & ffInherited) ? "inherited " : (flags & ffInline) ? "inline " : "object ";
        // An unnamed object is written as just its class, e.g. object TLabel.
        if (!name.empty()) FOut += name + ": ";
        FOut += cls;
        // The child position appears only when ffChildPos is set, as in object Label1: TLabel [2].
        if (flags & ffChildPos) FOut += " [" + IntToStr(pos) + "]";
        FOut += '\n';
        while (!FReader.EndOfList()) ConvertProperty(Level + 1);
        FReader.ReadListEnd();
        while (!FReader.EndOfList()) ConvertObject(Level + 1);
        FReader.ReadListEnd();
        Indent(Level);
        FOut += "end\n";
        --FDepth;
    }

    void ConvertProperty(int Level)
    {
        Indent(Level);
        // Names are copied as read, so a dotted name such as Font.Style stays one symbol for
        // TParser.
        FOut += FReader.ReadStr();
        FOut += " = ";
        ConvertValue(Level);
        FOut += '\n';
    }

    void AppendString(std::u16string_view S)
    {
        if (S.empty()) {
            // An empty string still needs a token, so it is written as ''.
            FOut += "''";
            return;
        }
        bool quoted = false;
        for (char16_t c : S) {
            // Printable ASCII goes inside quotes and anything else becomes #n, with a quote opened
            // or closed at each switch. The units a, b and code unit 233 give 'ab'#233, and It's
            // gives 'It''s'.
            bool plain = c >= 32 && c < 127;
            if (plain != quoted) {
                FOut += '\'';
                quoted = plain;
            }
            if (!plain) FOut += "#" + IntToStr(c);
            else if (c == u'\'') FOut += "''";
            else FOut += static_cast<char>(c);
        }
        if (quoted) FOut += '\'';
    }

    void ConvertValue(int Level)
    {
        Enter();
        switch (FReader.NextValue()) {
        case vaList:
            FReader.ReadValue();
            FOut += "(";
            while (!FReader.EndOfList()) {
                // Each list element goes on its own line one level deeper, and ')' follows the
                // last element directly.
                FOut += '\n';
                Indent(Level + 1);
                ConvertValue(Level + 1);
            }
            FReader.ReadListEnd();
            FOut += ")";
            break;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        // Every integer width is read as 64-bit, so the text keeps the value but not the stored
        // width.
        case vaInt64: FOut += IntToStr(FReader.ReadInt64()); break;
        case vaString:
        case vaLString:
        case vaUTF8String:
        // All string kinds are read as UTF-16 and escaped by AppendString, which keeps the output
        // ASCII.
        case vaWString: AppendString(FReader.ReadWideString()); break;
        case vaIdent:
        case vaFalse:
        case vaTrue:
        case vaNil:
        // Identifiers and the boolean, nil and null values are all written by name through
        // ReadIdent.
        case vaNull: FOut += FReader.ReadIdent(); break;
        case vaBinary: {
            std::vector<uint8_t> data = FReader.ReadBinary();
            FOut += "{";
            static const char hex[] = "0123456789ABCDEF";
            for (size_t i = 0; i < data.size(); ++i) {
                // Bytes are written as uppercase hex, 32 bytes or 64 digits to a line, each line
                // starting on a new line one level deeper. Three bytes give '{', a break, the
                // indent, six digits and then '}'.
                if (i % 32 == 0) {
                    FOut += '\n';
                    Indent(Level + 1);
                }
                FOut += hex[data[i] >> 4];
                FOut += hex[data[i] & 15];
            }
            FOut += "}";
            break;
        }
        case vaSet: {
            FReader.ReadValue();
            FOut += "[";
            bool first = true;
            while (true) {
                std::string name = FReader.ReadStr();
                // Set element names run until an empty name, which ends the set.
                if (name.empty()) break;
                if (!first) FOut += ", ";
                FOut += name;
                first = false;
            }
            FOut += "]";
            break;
        }
        case vaCollection:
            FReader.ReadValue();
            FOut += "<";
            while (!FReader.EndOfList()) {
                FOut += '\n';
                Indent(Level + 1);
                FOut += "item";
                // An item that is not followed directly by a list carries an integer index first,
                // written as item [n].
                if (FReader.NextValue() != vaList) FOut += " [" + IntToStr(FReader.ReadInt64()) + "]";
                FOut += '\n';
                FReader.ReadListBegin();
                while (!FReader.EndOfList()) ConvertProperty(Level + 2);
                FReader.ReadListEnd();
                Indent(Level + 1);
                FOut += "end";
            }
            FReader.ReadListEnd();
            FOut += ">";
            break;
        default:
            // NextValue still reports the unread type, so the number names the value that could
            // not be converted.
            throw EReadError(
                Format("Unsupported value type %d in object stream", {static_cast<int32_t>(FReader.NextValue())}));
        }
        --FDepth;
    }

    // FReader consumes the input in order, and FOut collects the whole text until Convert moves it
    // out.
    TReader FReader;
    std::string FOut;
    int FDepth = 0;
};

// ---- text to binary

enum class TToken { toEOF, toSymbol, toString, toInteger, toChar };

// Splits the text into tokens one at a time: the constructor scans the first token, Token and the
// accessors describe the current one, and Next moves on. A symbol is letters, digits, '_' and dots
// followed by a letter. A string is a run of quoted parts and #n codes, and an integer is decimal
// or '$' hex with no sign. Any other character is a char token. FLine counts the line feeds
// passed, for error messages.
class TParser {
public:
    explicit TParser(std::string_view Text) : FText(Text) { Next(); }

    TToken Token() const { return FToken; }
    char Char() const { return FChar; }
    const std::string& Symbol() const { return FSymbol; }
    const std::u16string& String() const { return FString; }
    int64_t Integer() const { return FInteger; }
    // Symbols compare with SameText, so END matches end.
    bool IsSymbol(std::string_view S) const { return FToken == TToken::toSymbol && SameText(FSymbol, S); }
    bool IsChar(char C) const { return FToken == TToken::toChar && FChar == C; }

    [[noreturn]] void Error(std::string_view What) const { throw EParserError(Format("Line %d: %s", {FLine, What})); }
    void Expect(char C)
    {
        if (!IsChar(C)) Error(Format("'%s' expected", {std::string(1, C)}));
        Next();
    }
    std::string TakeSymbol()
    {
        if (FToken != TToken::toSymbol) Error("Identifier expected");
        // FSymbol is copied before Next overwrites it.
        std::string s = FSymbol;
        Next();
        return s;
    }

    void Next()
    {
        SkipBlanks();
        if (FPos >= FText.size()) {
            FToken = TToken::toEOF;
            return;
        }
        char c = FText[FPos];
        if (IsAlpha(c)) {
            size_t start = FPos;
            // A dot joins only when a letter follows, so Font.Style is one symbol, while in
            // "Font." the dot becomes a separate char token.
            while (FPos < FText.size() && (IsAlpha(FText[FPos]) || IsDigit(FText[FPos]) ||
                                           (FText[FPos] == '.' && FPos + 1 < FText.size() && IsAlpha(FText[FPos + 1]))))
                ++FPos;
            FSymbol.assign(FText.substr(start, FPos - start));
            FToken = TToken::toSymbol;
        } else if (c == '\'' || c == '#') {
            ScanString();
        } else if (IsDigit(c) || c == '$') {
            ScanInteger();
        } else {
            FChar = c;
            ++FPos;
            FToken = TToken::toChar;
        }
    }

    // The hexadecimal digits of a binary value up to its closing brace.
    std::vector<uint8_t> ScanBinary()
    {
        std::vector<uint8_t> data;
        int half = -1;
        // Called while '{' is the current token, so FPos is already past it. Reading raw
        // characters keeps a pair such as 0A from being scanned as the integer 0 and the symbol A.
        // Blanks and line breaks between digits are skipped, each pair forms one byte with the
        // high digit first (0A0B0C gives three bytes), and an odd digit count is an error.
        while (true) {
            SkipBlanks();
            if (FPos >= FText.size()) Error("'}' expected");
            char c = FText[FPos++];
            if (c == '}') break;
            int v = HexValue(c);
            if (v < 0) Error("Invalid binary value");
            if (half < 0) half = v;
            else {
                data.push_back(static_cast<uint8_t>(half << 4 | v));
                half = -1;
            }
        }
        if (half >= 0) Error("Invalid binary value");
        // Loads the token after '}' so the caller continues as usual.
        Next();
        return data;
    }

private:
    static bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static int HexValue(char c)
    {
        if (IsDigit(c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void SkipBlanks()
    {
        // Every byte up to and including space counts as blank, control characters too, and line
        // feeds are counted for error messages.
        while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ') {
            if (FText[FPos] == '\n') ++FLine;
            ++FPos;
        }
    }

    int64_t ScanNumber(int64_t Limit)
    {
        bool hex = FPos < FText.size() && FText[FPos] == '$';
        if (hex) ++FPos;
        size_t start = FPos;
        int64_t v = 0;
        int base = hex ? 16 : 10;
        while (FPos < FText.size() && (hex ? HexValue(FText[FPos]) >= 0 : IsDigit(FText[FPos]))) {
            // HexValue serves decimal digits too, since 0 to 9 map to the same values.
            int d = HexValue(FText[FPos]);
            // Checking v > (Limit - d) / base is the same as checking v * base + d > Limit,
            // without overflowing. With Limit 65535, 6553 followed by 5 gives 65535, while 6553
            // followed by 6 fails because 6553 > 6552.
            if (v > (Limit - d) / base) Error("Number too large");
            v = v * base + d;
            ++FPos;
        }
        // A '$' or '#' with no digits after it is an error, not zero.
        if (FPos == start) Error("Number expected");
        return v;
    }

    void ScanInteger()
    {
        FInteger = ScanNumber(INT64_MAX);
        // This applies only right after a decimal number; in hex, E is consumed as a digit.
        if (FPos < FText.size() && (FText[FPos] == '.' || FText[FPos] == 'e' || FText[FPos] == 'E'))
            Error("Floating-point values are not supported");
        FToken = TToken::toInteger;
    }

    void ScanString()
    {
        FString.clear();
        while (FPos < FText.size()) {
            // Quoted parts and #n codes join only when nothing separates them, so 'ab'#13#10'cd'
            // is one string, while a blank or '+' ends the token.
            char c = FText[FPos];
            if (c == '#') {
                ++FPos;
                // A #n code becomes one UTF-16 unit, so n is limited to 65535.
                FString += static_cast<char16_t>(ScanNumber(0xFFFF));
            } else if (c == '\'') {
                ++FPos;
                while (true) {
                    // A quoted part may not run past the end of its line.
                    if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                        Error("Unterminated string");
                    char s = FText[FPos++];
                    if (s == '\'') {
                        if (FPos < FText.size() && FText[FPos] == '\'') {
                            FString += u'\'';
                            ++FPos;
                            continue;
                        }
                        break;
                    }
                    // Raw non-ASCII bytes are refused, so such characters must be written as #n.
                    if (static_cast<unsigned char>(s) >= 0x80) Error("Non-ASCII character in string");
                    FString += static_cast<char16_t>(s);
                }
            } else {
                break;
            }
        }
        FToken = TToken::toString;
    }

    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
    TToken FToken = TToken::toEOF;
    char FChar = 0;
    std::string FSymbol;
    std::u16string FString;
    int64_t FInteger = 0;
};

// Parses the text with TParser and writes the binary form with TWriter, in the order TBinaryToText
// reads it.
class TTextToBinary {
public:
    TTextToBinary(std::string_view Text, TStream& Output) : FParser(Text), FWriter(Output) {}

    void Convert()
    {
        FWriter.WriteSignature();
        ConvertObject();
        // Only one root object is allowed, so anything after its final end is an error.
        if (FParser.Token() != TToken::toEOF) FParser.Error("Text after the last 'end'");
    }

private:
    void Enter()
    {
        // Same limit as the binary reader, reported with the current line.
        if (++FDepth > MaxTextDepth) FParser.Error("Objects nest too deeply");
    }

    bool AtObject() const
    {
        return FParser.IsSymbol("object") || FParser.IsSymbol("inherited") || FParser.IsSymbol("inline");
    }

    void ConvertObject()
    {
        Enter();
        if (!AtObject()) FParser.Error("'object' expected");
        uint8_t flags = FParser.IsSymbol("inherited") ? ffInherited : FParser.IsSymbol("inline") ? ffInline : 0;
        FParser.Next();
        // The first symbol is taken as the class, and if ':' follows it was really the name.
        // object Form1: TForm1 gives name Form1 and class TForm1, while object TLabel leaves the
        // name empty.
        std::string name, cls = FParser.TakeSymbol();
        if (FParser.IsChar(':')) {
            FParser.Next();
            name = cls;
            cls = FParser.TakeSymbol();
        }
        int32_t pos = 0;
        if (FParser.IsChar('[')) {
            FParser.Next();
            pos = static_cast<int32_t>(TakeInteger(INT32_MIN, INT32_MAX));
            // A bracketed position marks the object with ffChildPos, the flag TBinaryToText checks
            // before printing it.
            flags |= ffChildPos;
            FParser.Expect(']');
        }
        FWriter.WritePrefix(flags, pos);
        FWriter.WriteStr(cls);
        FWriter.WriteStr(name);
        while (!FParser.IsSymbol("end") && !AtObject()) ConvertProperty();
        FWriter.WriteListEnd();
        while (!FParser.IsSymbol("end")) ConvertObject();
        FWriter.WriteListEnd();
        // Consumes this object's end.
        FParser.Next();
        --FDepth;
    }

    void ConvertProperty()
    {
        if (FParser.Token() != TToken::toSymbol) FParser.Error("Property name expected");
        // The name may be dotted, as in Font.Style, since the scanner joins dotted parts.
        FWriter.WriteStr(FParser.TakeSymbol());
        FParser.Expect('=');
        ConvertValue();
    }

    int64_t TakeInteger(int64_t Min, int64_t Max)
    {
        // The sign arrives as a separate '-' token, so -5 is '-' then 5, giving -5 before the
        // range check. The scanned magnitude is at most INT64_MAX, so INT64_MIN cannot be
        // produced.
        bool neg = FParser.IsChar('-');
        if (neg) FParser.Next();
        if (FParser.Token() != TToken::toInteger) FParser.Error("Integer expected");
        int64_t v = neg ? -FParser.Integer() : FParser.Integer();
        if (v < Min || v > Max) FParser.Error("Integer out of range");
        FParser.Next();
        return v;
    }

    void WriteText(const std::u16string& S)
    {
        // Picks the narrowest form that keeps every unit. A decoded 0xFFFD that was not literally
        // 0xFFFD in the text marks a lone surrogate.
        bool ascii = true, lone = false;
        for (size_t i = 0; i < S.size();) {
            const TUtf16Char c = DecodeUtf16At(S, i);
            if (c.Code >= 0x80) ascii = false;
            if (c.Code == 0xFFFD && S[i] != 0xFFFD) lone = true;  // a surrogate without its partner
            i += c.Units;
        }
        // UTF-8 cannot carry a lone surrogate: only then keep the UTF-16 form.
        if (lone) FWriter.WriteWideString(S);
        else if (ascii) FWriter.WriteString(std::string(S.begin(), S.end()));
        else FWriter.WriteString(Utf16ToUtf8(S));
    }

    void ConvertValue()
    {
        Enter();
        // Dispatches on the value's first token: a sign or number, a string, an identifier, or one
        // of [ ( { < opening a set, list, binary value or collection.
        if (FParser.IsChar('-') || FParser.Token() == TToken::toInteger) {
            // The lower bound is INT64_MIN + 1 because TakeInteger can only negate a magnitude up
            // to INT64_MAX.
            FWriter.WriteInteger(TakeInteger(INT64_MIN + 1, INT64_MAX));
        } else if (FParser.Token() == TToken::toString) {
            std::u16string s = FParser.String();
            FParser.Next();
            // '+' joins string parts across blanks and lines, so 'ab' + 'cd' is written as the
            // single string abcd.
            while (FParser.IsChar('+')) {
                FParser.Next();
                if (FParser.Token() != TToken::toString) FParser.Error("String expected");
                s += FParser.String();
                FParser.Next();
            }
            WriteText(s);
        } else if (FParser.Token() == TToken::toSymbol) {
            FWriter.WriteIdent(FParser.TakeSymbol());
        } else if (FParser.IsChar('[')) {
            FParser.Next();
            FWriter.WriteValue(vaSet);
            // [] writes an empty set. Elements are names separated by commas, and the empty name
            // written after them is the end mark TBinaryToText looks for.
            if (!FParser.IsChar(']')) {
                while (true) {
                    FWriter.WriteStr(FParser.TakeSymbol());
                    if (FParser.IsChar(']')) break;
                    FParser.Expect(',');
                }
            }
            FParser.Next();
            FWriter.WriteStr("");
        } else if (FParser.IsChar('(')) {
            FParser.Next();
            FWriter.WriteListBegin();
            while (!FParser.IsChar(')')) {
                // Gives an unclosed list its own message instead of the 'Property value expected'
                // error ConvertValue would raise.
                if (FParser.Token() == TToken::toEOF) FParser.Error("')' expected");
                ConvertValue();
            }
            FParser.Next();
            FWriter.WriteListEnd();
        } else if (FParser.IsChar('{')) {
            // ScanBinary reads the hex digits raw from just after '{' and then loads the next
            // token.
            std::vector<uint8_t> data = FParser.ScanBinary();
            FWriter.WriteBinary(data.data(), static_cast<int64_t>(data.size()));
        } else if (FParser.IsChar('<')) {
            FParser.Next();
            FWriter.WriteValue(vaCollection);
            while (!FParser.IsChar('>')) {
                if (!FParser.IsSymbol("item")) FParser.Error("'item' expected");
                FParser.Next();
                // An optional [n] index is written as an integer before the item's property list,
                // where TBinaryToText expects it.
                if (FParser.IsChar('[')) {
                    FParser.Next();
                    FWriter.WriteInteger(TakeInteger(INT32_MIN, INT32_MAX));
                    FParser.Expect(']');
                }
                FWriter.WriteListBegin();
                while (!FParser.IsSymbol("end")) ConvertProperty();
                FParser.Next();
                FWriter.WriteListEnd();
            }
            FParser.Next();
            FWriter.WriteListEnd();
        } else {
            FParser.Error("Property value expected");
        }
        --FDepth;
    }

    TParser FParser;
    TWriter FWriter;
    int FDepth = 0;
};
}  // namespace

void ObjectBinaryToText(TStream& Input, TStream& Output, unsigned CodePage)
{
    std::string text;
    {
        // The text is built in full before Output is touched, so a read error leaves Output
        // unchanged. The inner scope ends the converter and its TReader before writing.
        TBinaryToText converter(Input, CodePage);
        text = converter.Convert();
    }
    Output.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void ObjectTextToBinary(TStream& Input, TStream& Output)
{
    // Reads from the current position to the end; a position at or past the end reads nothing.
    int64_t left = Input.Size() - Input.Position();
    std::string text(static_cast<size_t>(left > 0 ? left : 0), '\0');
    Input.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
    // Build the whole result first, so a parse error writes nothing.
    TMemoryStream binary;
    TTextToBinary converter(text, binary);
    converter.Convert();
    // Copies the finished binary from memory into Output in one write.
    Output.WriteBuffer(binary.Memory(), binary.Size());
}
