// SPDX-License-Identifier: MIT
#pragma once
// JSON read strictly, as a script's parser would read qx5-flash's output and record file: a
// line that is not exactly one well-formed value fails, and so does a key given twice.
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <string>

// A JSON value, parsed strictly; objects keep their members, other values their text.
struct TJson {
    enum TKind { jNull, jBool, jNumber, jString, jArray, jObject } Kind = jNull;
    std::string Text;
    std::map<std::string, TJson> Members;
};

class TJsonParser {
public:
    // Keeps a reference: Text must outlive the parser.
    explicit TJsonParser(const std::string& Text) : Text(Text) {}
    // One value followed only by whitespace; "1 2" fails because At stops before the 2.
    bool Parse(TJson& Out) { return Value(Out) && (Space(), At == Text.size()); }

private:
    void Space()
    {
        while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t' || Text[At] == '\n' || Text[At] == '\r')) ++At;
    }
    // Consumes nothing on a mismatch, so the next Literal tries from the same place; a cut-off
    // "tru" fails.
    bool Literal(const char* Word)
    {
        const std::string word(Word);
        if (Text.compare(At, word.size(), word) != 0) return false;
        At += word.size();
        return true;
    }
    bool String(std::string& Out)
    {
        // Raw control characters below 0x20 inside a string are rejected, as JSON requires.
        if (At >= Text.size() || Text[At++] != '"') return false;
        while (At < Text.size() && Text[At] != '"') {
            const unsigned char c = static_cast<unsigned char>(Text[At++]);
            if (c < 0x20) return false;
            if (c != '\\') {
                Out += static_cast<char>(c);
                continue;
            }
            if (At >= Text.size()) return false;
            const char e = Text[At++];
            if (e == 'u') {
                if (At + 4 > Text.size() || !std::all_of(Text.begin() + At, Text.begin() + At + 4, ::isxdigit))
                    return false;
                // Four hex digits are required, but the escape is kept as its six characters, not
                // decoded.
                Out += "\\u" + Text.substr(At, 4);
                At += 4;
            } else if (std::string("\"\\/bfnrt").find(e) != std::string::npos) {
                Out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
            } else {
                // Any escape letter outside the set above fails the parse.
                return false;
            }
        }
        // True only when the loop stopped on a closing quote, which is consumed; an unterminated
        // string fails.
        return At++ < Text.size();
    }
    bool Value(TJson& Out)
    {
        Space();
        if (At >= Text.size()) return false;
        const char c = Text[At];
        if (c == '{') {
            Out.Kind = TJson::jObject;
            ++At;
            Space();
            if (At < Text.size() && Text[At] == '}') return ++At, true;
            for (;;) {
                std::string key;
                TJson member;
                Space();
                if (!String(key) || (Space(), At >= Text.size() || Text[At++] != ':') || !Value(member)) return false;
                // emplace keeps the first, so {"a":1,"a":1} fails even with equal values.
                if (!Out.Members.emplace(key, member).second) return false;  // a key twice
                Space();
                if (At < Text.size() && Text[At] == ',') {
                    ++At;
                    continue;
                }
                // After a member only ',' or '}' may follow; a trailing comma fails because the
                // next round requires a key string.
                return At < Text.size() && Text[At++] == '}';
            }
        }
        if (c == '[') {
            Out.Kind = TJson::jArray;
            ++At;
            Space();
            if (At < Text.size() && Text[At] == ']') return ++At, true;
            for (;;) {
                TJson item;
                if (!Value(item)) return false;
                Space();
                if (At < Text.size() && Text[At] == ',') {
                    ++At;
                    continue;
                }
                // A trailing comma fails here too: Value finds ']' where a value must start.
                return At < Text.size() && Text[At++] == ']';
            }
        }
        if (c == '"') {
            Out.Kind = TJson::jString;
            return String(Out.Text);
        }
        if (Literal("true") || Literal("false")) {
            Out.Kind = TJson::jBool;
            // At is past the literal, so a trailing "ue" means "true" was matched.
            Out.Text = Text[At - 1] == 'e' && Text[At - 2] == 'u' ? "true" : "false";
            return true;
        }
        // Kind is left as it is: a fresh TJson is already jNull.
        if (Literal("null")) return true;
        // Anchored at At by match_continuous; in "[01]" only "0" matches, and the leftover '1'
        // then fails the array.
        static const std::regex number("-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?");
        std::smatch match;
        const std::string rest = Text.substr(At);
        if (!std::regex_search(rest, match, number, std::regex_constants::match_continuous)) return false;
        Out.Kind = TJson::jNumber;
        Out.Text = match.str();
        At += Out.Text.size();
        return true;
    }

    const std::string& Text;
    size_t At = 0;
};
