// SPDX-License-Identifier: MIT
#include "framework/Classes.h"
#include "framework/Classes_filer.h"
#include "framework/SwapScope.h"
#include "framework/TypInfo.h"
#include "framework/UpdateScope.h"

#include <algorithm>

// Implements a string list with an optional object per item, in two layers. TStrings builds
// moving, exchanging, line text, delimited text, name=value access, streaming and update batching
// on a few virtual primitives: Count, Get, Insert, Delete, Clear, GetObject and PutObject. Its own
// GetObject returns nullptr and its PutObject does nothing. TStringList stores items in FList,
// checks index bounds, keeps sorted order through Find, and wraps each change in Changing and
// Changed. Those two fire OnChanging and OnChange only while UpdateCount() is zero, so bulk
// operations open a TUpdateScope.
TClass TStrings::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TStrings>().Build();
    return &Info;
}

TClass TStringList::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TStringList>().Build();
    return &Info;
}

// ---- TStrings

void TStrings::Put(int Index, const std::string& S)
{
    // The base Put is a delete plus an insert, which drops the item's object, so the object is
    // read first and put back at the same index.
    TObject* obj = GetObject(Index);
    Delete(Index);
    Insert(Index, S);
    PutObject(Index, obj);
}

TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, TObject*) {}

int TStrings::Add(const std::string& S)
{
    // Appends at Count(), so the returned index is the new item's position, e.g. 3 for a list of
    // three.
    int index = Count();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject)
{
    int index = Add(S);
    PutObject(index, AObject);
    return index;
}

void TStrings::AddStrings(const TStrings& Strings)
{
    // The update scope makes the whole copy one change, and each source item keeps its object.
    const TUpdateScope update(*this);
    for (int i = 0; i < Strings.Count(); ++i) AddObject(Strings.Get(i), Strings.GetObject(i));
}

int TStrings::IndexOf(const std::string& S) const
{
    // Matches with SameText rather than ==, and returns -1 when nothing matches, an empty list
    // included.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), S)) return i;
    return -1;
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex) return;
    std::string s = Get(CurIndex);
    TObject* obj = GetObject(CurIndex);
    // Only NewIndex is checked here; a bad CurIndex is left to Get and GetObject above.
    if (NewIndex < 0 || NewIndex >= Count()) Error("List index out of bounds (%d)", NewIndex);
    // The copy goes in before the item leaves: an insert the list refuses (a sorted one does)
    // then leaves the list as it was, where after the delete it would have lost the item.
    const TUpdateScope update(*this);
    // Moving down, the copy must land one past NewIndex because the original still fills a slot
    // below it. Moving up, the insert shifts the original up one. For [a,b,c,d], Move(1,3) inserts
    // b at 4 and deletes 1, giving [a,c,d,b]. Move(3,1) inserts d at 1 and deletes 4, giving
    // [a,d,b,c].
    const int at = NewIndex > CurIndex ? NewIndex + 1 : NewIndex;
    Insert(at, s);
    PutObject(at, obj);
    Delete(NewIndex > CurIndex ? CurIndex : CurIndex + 1);
}

void TStrings::Exchange(int Index1, int Index2)
{
    // Both items are read before either slot is overwritten. Put keeps the slot's old object, so
    // PutObject then swaps the objects as well.
    std::string s1 = Get(Index1), s2 = Get(Index2);
    TObject *o1 = GetObject(Index1), *o2 = GetObject(Index2);
    const TUpdateScope update(*this);
    Put(Index1, s2);
    PutObject(Index1, o2);
    Put(Index2, s1);
    PutObject(Index2, o1);
}

std::string TStrings::Text() const
{
    std::string out;
    // Every line, the last included, is followed by LineBreak; an empty list gives an empty
    // string.
    for (int i = 0; i < Count(); ++i) {
        out += Get(i);
        out += LineBreak;
    }
    return out;
}

void TStrings::SetText(std::string_view Value)
{
    const TUpdateScope update(*this);
    Clear();
    size_t i = 0;
    // Each pass takes one line and then skips one CR, one LF, or a CR LF pair, so a, CR LF, b
    // gives two lines and a, LF, LF, b gives a, an empty line and b. A trailing break starts no
    // extra line, and an empty Value just clears the list.
    while (i < Value.size()) {
        size_t start = i;
        while (i < Value.size() && Value[i] != '\r' && Value[i] != '\n') ++i;
        Add(std::string(Value.substr(start, i - start)));
        if (i < Value.size() && Value[i] == '\r') ++i;
        if (i < Value.size() && Value[i] == '\n') ++i;
    }
}

std::string TStrings::DelimitedText() const
{
    // A lone empty item is written as two quote characters, since an empty result would read back
    // as an empty list.
    if (Count() == 1 && Get(0).empty()) return std::string(2, QuoteChar);
    std::string out;
    for (int i = 0; i < Count(); ++i) {
        std::string s = Get(i);
        bool quote = false;
        for (char c : s)
            if (static_cast<unsigned char>(c) <= ' ' || c == QuoteChar || c == Delimiter) quote = true;
        if (i > 0) out += Delimiter;
        if (!quote) {
            out += s;
            continue;
        }
        out += QuoteChar;
        for (char c : s) {
            if (c == QuoteChar) out += QuoteChar;
            out += c;
        }
        out += QuoteChar;
    }
    return out;
}

void TStrings::SetDelimitedText(std::string_view Value)
{
    // Bytes 1 to 32 count as blanks.
    auto blank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
    const TUpdateScope update(*this);
    Clear();
    size_t i = 0, n = Value.size();
    while (i < n && blank(Value[i])) ++i;
    while (i < n) {
        std::string s;
        // A quoted item runs to the next single quote character, and a doubled one stands for one
        // quote; an unclosed quote takes the rest of Value.
        if (Value[i] == QuoteChar) {
            ++i;
            while (i < n) {
                if (Value[i] == QuoteChar) {
                    if (i + 1 < n && Value[i + 1] == QuoteChar) {
                        s += QuoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += Value[i++];
            }
        } else {
            // An unquoted item ends at a blank or at the delimiter, so blanks separate items too:
            // a b,c gives a, b and c.
            size_t start = i;
            while (i<n&& static_cast<unsigned char>(Value[i])> ' ' && Value[i] != Delimiter) ++i;
            s.assign(Value.substr(start, i - start));
        }
        Add(s);
        while (i < n && blank(Value[i])) ++i;
        if (i < n && Value[i] == Delimiter) {
            // A delimiter at the very end adds an empty last item, which matches DelimitedText
            // writing a and an empty item as a,. Two delimiters in a row also give an empty item,
            // because the next unquoted scan stops at once.
            if (i + 1 == n) Add("");
            ++i;
            while (i < n && blank(Value[i])) ++i;
        }
    }
}

std::string TStrings::CommaText() const
{
    // Works on a copy so that the const list's own Delimiter and QuoteChar stay as they are.
    TStringList copy;
    copy.Assign(this);
    copy.Delimiter = ',';
    copy.QuoteChar = '"';
    return copy.DelimitedText();
}

void TStrings::SetCommaText(std::string_view Value)
{
    // TSwapScope objects put ',' and '"' into Delimiter and QuoteChar for the SetDelimitedText
    // call.
    const TSwapScope delimiter(Delimiter, ',');
    const TSwapScope quote(QuoteChar, '"');
    SetDelimitedText(Value);
}

std::string TStrings::Names(int Index) const
{
    std::string s = Get(Index);
    // The name is the text before the first '='. An item without '=' has an empty name, and a=b=c
    // gives a.
    size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

int TStrings::IndexOfName(std::string_view Name) const
{
    for (int i = 0; i < Count(); ++i) {
        std::string s = Get(i);
        size_t eq = s.find('=');
        // Items with no '=' never match, even when Name is empty.
        if (eq != std::string::npos && SameText(std::string_view(s).substr(0, eq), Name)) return i;
    }
    return -1;
}

std::string TStrings::Values(std::string_view Name) const
{
    int i = IndexOfName(Name);
    if (i < 0) return {};
    std::string s = Get(i);
    // IndexOfName returns only items that contain '=', so this find cannot miss; for a=b=c the
    // value is b=c.
    return s.substr(s.find('=') + 1);
}

void TStrings::SetValues(std::string_view Name, const std::string& Value)
{
    int i = IndexOfName(Name);
    // An empty Value removes the entry instead of storing Name=, and removing a missing name does
    // nothing.
    if (Value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(Name) + "=" + Value;
    // Otherwise the first matching line is replaced in place, or a new Name=Value line is
    // appended.
    if (i < 0) Add(line);
    else Put(i, line);
}

void TStrings::BeginUpdate()
{
    // Nested calls only count. SetUpdateState is called only for the first BeginUpdate and for the
    // EndUpdate that brings the count back to zero. An EndUpdate made when the count is already
    // zero is ignored.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

bool TStrings::Equals(const TStrings& Other) const
{
    // Compares item text only, case-sensitively and in order; objects are not compared.
    if (Count() != Other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Other.Get(i)) return false;
    return true;
}

void TStrings::Assign(const TPersistent* Source)
{
    // Any source that is not a TStrings goes to TPersistent::Assign.
    auto* src = dynamic_cast<const TStrings*>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    // Self-assignment must stop here, since Clear would empty the source before AddStrings reads
    // it.
    if (src == this) return;
    const TUpdateScope update(*this);
    Clear();
    AddStrings(*src);
}

void TStrings::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    // The list is stored as a Strings property holding a list of plain strings, and objects are
    // not written. The last argument passes whether the list has any items.
    Filer.DefineProperty(
        "Strings",
        [this](TReader& R) {
            R.ReadListBegin();
            {
                const TUpdateScope update(*this);
                // Reading replaces the whole list inside one update.
                Clear();
                while (!R.EndOfList()) Add(R.ReadString());
            }
            R.ReadListEnd();
        },
        [this](TWriter& W) {
            W.WriteListBegin();
            for (int i = 0; i < Count(); ++i) W.WriteString(Get(i));
            W.WriteListEnd();
        },
        Count() > 0);
}

void TStrings::LoadFromStream(TStream& Stream)
{
    // Reads from the current position to the end as text; a position at or past the end reads
    // nothing and clears the list through SetText.
    int64_t left = Stream.Size() - Stream.Position();
    std::string text(static_cast<size_t>(left > 0 ? left : 0), '\0');
    Stream.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
    SetText(text);
}

void TStrings::SaveToStream(TStream& Stream) const
{
    std::string text = Text();
    Stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

// Format fills the %d in Msg with Index, and every bounds and sorted-list error raises EListError
// this way.
void TStrings::Error(std::string_view Msg, int Index) const { throw EListError(Format(Msg, {Index})); }

// ---- TStringList

void TStringList::CheckIndex(int Index, bool AllowEnd) const
{
    // Valid indices run from 0 to Count()-1, plus Count() when AllowEnd allows inserting at the
    // end. On three items, index 3 passes only with AllowEnd.
    if (Index < 0 || Index > Count() || (!AllowEnd && Index == Count())) Error("List index out of bounds (%d)", Index);
}

int TStringList::Compare(const std::string& A, const std::string& B) const
{
    // FCaseSensitive picks std::string::compare, which is byte order, over CompareText. Find,
    // IndexOf and Sort all order by this result.
    return FCaseSensitive ? A.compare(B) : CompareText(A, B);
}

std::string TStringList::Get(int Index) const
{
    CheckIndex(Index, false);
    return FList[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const std::string& S)
{
    // Changing text in place could break sorted order, so a sorted list refuses it. PutObject
    // stays allowed because objects do not affect order.
    if (FSorted) Error("Operation not allowed on sorted list (%d)", Index);
    CheckIndex(Index, false);
    Changing();
    FList[static_cast<size_t>(Index)].S = S;
    Changed();
}

TObject* TStringList::GetObject(int Index) const
{
    CheckIndex(Index, false);
    return FList[static_cast<size_t>(Index)].Object;
}

void TStringList::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index, false);
    Changing();
    FList[static_cast<size_t>(Index)].Object = AObject;
    Changed();
}

void TStringList::Insert(int Index, const std::string& S)
{
    // A sorted list refuses placement at a chosen index, and Add finds the position instead. A new
    // item starts with no object.
    if (FSorted) Error("Operation not allowed on sorted list (%d)", Index);
    CheckIndex(Index, true);
    Changing();
    FList.insert(FList.begin() + Index, TItem{S, nullptr});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index, false);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list fires no change events.
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

int TStringList::Add(const std::string& S)
{
    if (!FSorted) {
        int index = Count();
        Insert(index, S);
        return index;
    }
    int index;
    // Find gives either the existing match or the insert position. dupIgnore returns the existing
    // index without adding, dupError throws, and any other setting inserts the duplicate at the
    // index Find returned.
    if (Find(S, index)) {
        if (Duplicates == dupIgnore) return index;
        if (Duplicates == dupError) throw EListError("String list does not allow duplicates");
    }
    Changing();
    FList.insert(FList.begin() + index, TItem{S, nullptr});
    Changed();
    return index;
}

int TStringList::IndexOf(const std::string& S) const
{
    if (FSorted) {
        int index;
        // A sorted list uses the binary search; otherwise a linear scan with Compare runs, which,
        // unlike TStrings::IndexOf, honours FCaseSensitive.
        return Find(S, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(FList[static_cast<size_t>(i)].S, S) == 0) return i;
    return -1;
}

// Binary search over a list kept in Compare order. Index receives lo, the first position whose
// item is not less than S, which is the insert point when S is absent: in [a,c], b gives 1. With
// dupAccept the search goes on to the first of several equal items, so in [a,b,b,b,c] b gives 1.
// Any other setting stops at the match it meets by setting lo to it, giving 2 there.
bool TStringList::Find(const std::string& S, int& Index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = Compare(FList[static_cast<size_t>(mid)].S, S);
        if (c < 0) lo = mid + 1;
        else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != dupAccept) lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

void TStringList::Sort()
{
    Changing();
    // stable_sort keeps items that compare equal in their current order.
    std::stable_sort(FList.begin(), FList.end(),
                     [this](const TItem& a, const TItem& b) { return Compare(a.S, b.S) < 0; });
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (Value == FSorted) return;
    // The list is sorted before FSorted is set, and turning Sorted off leaves the order as it is.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (Value == FCaseSensitive) return;
    FCaseSensitive = Value;
    // A new comparison can change the order, so a sorted list is sorted again.
    if (FSorted) Sort();
}

void TStringList::SetUpdateState(bool Updating)
{
    // Passes the update-state change on to Changing or Changed. Both fire their events only while
    // UpdateCount() is zero, so edits made during an update fire none.
    if (Updating) Changing();
    else Changed();
}

void TStringList::Changed()
{
    if (UpdateCount() == 0) OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0) OnChanging(this);
}
