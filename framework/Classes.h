// SPDX-License-Identifier: MIT
#pragma once
// The framework's object model: persistent objects, components with owners and notifications,
// collections, string lists, streams, and the entry points of the object-stream reader and
// writer (the filer classes themselves are in framework/Classes_filer.h).
//
// Ownership of components, the one rule: a component with an Owner belongs to that Owner, which
// destroys its components in reverse order of insertion when it is destroyed; a component
// without an Owner belongs to the std::unique_ptr its creator holds. Deleting an owned component
// early is allowed: it leaves its Owner's list first (the Owner and, through it, the Owner's
// other components get Notification(opRemove)). So never keep a std::unique_ptr to a component
// that has an Owner; use CreateOwned for those and Create (or CreateComponent without owner)
// for the rest. RemoveComponent hands a component back to the caller as a std::unique_ptr.
//
// While an Owner destroys its components, they are detached without telling their siblings (the
// siblings go too); a component that keeps a raw pointer to another component that may go first
// registers with FreeNotification and clears the pointer in Notification(opRemove). A subclass
// whose destructor still needs its components alive calls DestroyComponents() itself first.
#include "framework/Encodings.h"
#include "framework/Events.h"
#include "framework/Sets.h"
#include "framework/SysUtils.h"
#include "framework/System.h"
#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TFiler;
class TReader;
class TWriter;
class TStream;
class TComponent;

// ---------------------------------------------------------------------------------------------
// Persistent objects

class TPersistent : public TObject {
    QX5_CLASS(TPersistent, TObject)
public:
    // Copies Source into this object. The default hands the work to Source->AssignTo and, when
    // neither class knows the other, raises EConvertError "Cannot assign a X to a Y".
    virtual void Assign(const TPersistent* Source);
    virtual void AssignTo(TPersistent* Dest) const;
    // Properties stored beyond the published ones (binary data, lists): see TFiler.
    virtual void DefineProperties(TFiler& Filer);
    virtual std::string GetNamePath() const;
    virtual TPersistent* GetOwner() const { return nullptr; }

protected:
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

// ---------------------------------------------------------------------------------------------
// Components

enum TOperation { opInsert, opRemove };
enum TComponentStateFlag {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csInline
};
using TComponentState = TSet<TComponentStateFlag>;
using TGetChildProc = std::function<void(TComponent*)>;

class TComponentLinkBase;

class TComponent : public TPersistent {
    QX5_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const;
    int ComponentIndex() const;  // position in the Owner's list, -1 without owner

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that another component of
    // the same Owner has (names ignore case). The empty name is always allowed.
    virtual void SetName(const std::string& NewName);
    // SetName with the name of another component, which SetName has found an identifier
    // already: only the names of the owner's other components are compared (copies of whole
    // trees take every object's name so).
    void SetNameOf(const TComponent& Other);
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t Value) { FTag = Value; }
    TComponentState ComponentState() const { return FComponentState; }
    void SetDesigning(bool Value, bool IncludeSubComponents = true);

    // Takes ownership of AComponent (leaving its previous Owner) and sends opInsert.
    void InsertComponent(TComponent* AComponent);
    // Takes AComponent out of the list without destroying it; sends opRemove.
    [[nodiscard]] std::unique_ptr<TComponent> RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    TComponent* FindComponent(std::string_view AName) const;

    // Both components are told (Notification with opRemove) when the other is destroyed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Called once the whole stream this component came from has been read and every reference
    // fixed up, in the order the components were read (the root first). Overrides call the
    // base first: it clears csLoading.
    virtual void Loaded();
    // The components written as children of this one in an object stream. The default lists,
    // for the root being written, its owned components that have no parent component.
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    // The reader hands each child the component whose record encloses it.
    virtual void SetParentComponent(TComponent* Value);

    std::string GetNamePath() const override { return FName; }
    void DefineProperties(TFiler& Filer) override;
    // Design position of a component without bounds, stored as "Left" and "Top".
    TPoint DesignInfo() const { return FDesignInfo; }
    void SetDesignInfo(TPoint Value) { FDesignInfo = Value; }

protected:
    // Told when a component is inserted into or removed from the Owner (this or any component
    // of this one), and when a component this one asked for FreeNotification is destroyed.
    // The base forwards the message to this component's own components: call it last.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Marks this component and all it owns csDestroying (destruction calls it).
    void Destroying();

private:
    friend class TReader;
    friend class TComponentLinkBase;
    void Notify(TComponent* AComponent, TOperation Operation) { Notification(AComponent, Operation); }
    void Detach(TComponent* AComponent);
    void DropFreeNotification(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::string FName;
    int32_t FTag = 0;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;    // owned
    std::vector<TComponent*> FFreeNotifies;  // not owned; each also lists this one
    TComponentLinkBase* FLinks = nullptr;    // this one's component links (framework/ComponentLink.h)
    TPoint FDesignInfo;
};

// Makes a T with its constructor and then runs AfterConstruction; the caller owns it. A
// component made this way must not have an owner (use CreateOwned).
template <class T, class... A>
std::unique_ptr<T> Create(A&&... Args);
// Makes a component owned by Owner and runs AfterConstruction.
template <class T, class... A>
T* CreateOwned(TComponent& Owner, A&&... Args);
// The same through class information, for classes known only by name (GetClass/FindClass).
// Raises EConvertError for a class without factory (abstract) or of the wrong kind.
std::unique_ptr<TObject> CreateObject(TClass Class);
std::unique_ptr<TComponent> CreateComponent(TClass Class);
TComponent* CreateComponent(TClass Class, TComponent& Owner);

// ---------------------------------------------------------------------------------------------
// Collections

class TCollection;

class TCollectionItem : public TPersistent {
    QX5_CLASS(TCollectionItem, TPersistent)
public:
    explicit TCollectionItem(TCollection* Collection = nullptr);
    ~TCollectionItem() override;  // leaves its collection
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (which then owns it), or out of any with null:
    // the caller then owns it.
    void SetCollection(TCollection* Value);
    int Index() const;
    void SetIndex(int Value);
    int ID() const { return FID; }
    virtual std::string DisplayName() const;
    std::string GetNamePath() const override;
    TPersistent* GetOwner() const override;

protected:
    // Tells the collection the item changed (Update(this), or Update(nullptr) for AllItems).
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollection : public TPersistent {
    QX5_CLASS(TCollection, TPersistent)
public:
    explicit TCollection(TClass ItemClass);
    ~TCollection() override;  // destroys the items, last first
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TClass ItemClass() const { return FItemClass; }
    // A new item of ItemClass at the end (after its AfterConstruction).
    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int Index) const;  // EListError out of range
    TCollectionItem* FindItemID(int ID) const;
    void Assign(const TPersistent* Source) override;
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    std::string GetNamePath() const override;
    std::string PropName() const { return FPropName; }
    void SetPropName(std::string Value) { FPropName = std::move(Value); }

protected:
    // After a change of Item, or of the whole collection when Item is null; not while updating.
    virtual void Update(TCollectionItem* Item);
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;  // owned
    int FUpdateCount = 0;
    int FNextID = 0;
    std::string FPropName;
};

// A collection that knows the object holding it (for GetNamePath and designers).
class TOwnedCollection : public TCollection {
    QX5_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* Owner, TClass ItemClass) : TCollection(ItemClass), FOwner(Owner) {}
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};

// ---------------------------------------------------------------------------------------------
// String lists

class TStrings : public TPersistent {
    QX5_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual std::string Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S);
    virtual TObject* GetObject(int Index) const;
    virtual void PutObject(int Index, TObject* AObject);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual int Add(const std::string& S);
    int AddObject(const std::string& S, TObject* AObject);
    void Append(const std::string& S) { Add(S); }
    void AddStrings(const TStrings& Strings);
    // The first string equal to S, ignoring case (TStringList: as CaseSensitive says); -1.
    virtual int IndexOf(const std::string& S) const;
    void Move(int CurIndex, int NewIndex);
    void Exchange(int Index1, int Index2);

    // Every string followed by LineBreak. Setting splits at CR, LF or CR LF; a final line break
    // adds no empty string.
    std::string Text() const;
    virtual void SetText(std::string_view Value);
    // Strings separated by Delimiter; a string holding blanks, control characters, the
    // delimiter or the quote is quoted with QuoteChar (inner quotes doubled). Setting also
    // splits at blanks outside quotes.
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view Value);
    std::string CommaText() const;
    void SetCommaText(std::string_view Value);
    // "Name=Value" strings.
    std::string Names(int Index) const;
    std::string Values(std::string_view Name) const;
    void SetValues(std::string_view Name, const std::string& Value);
    int IndexOfName(std::string_view Name) const;

    void BeginUpdate();
    void EndUpdate();
    bool Equals(const TStrings& Other) const;
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;  // "Strings", a list of strings
    void LoadFromStream(TStream& Stream);           // the rest of the stream as Text
    void SaveToStream(TStream& Stream) const;

    char Delimiter = ',';
    char QuoteChar = '"';
    std::string LineBreak = "\r\n";

protected:
    virtual void SetUpdateState(bool Updating);
    int UpdateCount() const { return FUpdateCount; }
    [[noreturn]] void Error(std::string_view Msg, int Index) const;

private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
    QX5_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    int Count() const override { return static_cast<int>(FList.size()); }
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;  // EListError on a sorted list
    void Delete(int Index) override;
    void Clear() override;
    int Add(const std::string& S) override;  // keeps a sorted list sorted (see Duplicates)
    int IndexOf(const std::string& S) const override;
    // Binary search of a sorted list: true when found; Index is the match or the insert place.
    bool Find(const std::string& S, int& Index) const;
    void Sort();

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    TDuplicates Duplicates = dupIgnore;
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool Updating) override;
    virtual void Changed();
    virtual void Changing();

private:
    struct TItem {
        std::string S;
        TObject* Object = nullptr;
    };
    int Compare(const std::string& A, const std::string& B) const;
    void CheckIndex(int Index, bool AllowEnd) const;

    std::vector<TItem> FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
};

// ---------------------------------------------------------------------------------------------
// Streams: 64-bit positions; Read and Write may transfer less than asked, ReadBuffer and
// WriteBuffer raise EReadError "Stream read error" / EWriteError "Stream write error" then.

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
    virtual int64_t Read(void* Buffer, int64_t Count) = 0;
    virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize);
    void ReadBuffer(void* Buffer, int64_t Count);
    void WriteBuffer(const void* Buffer, int64_t Count);
    // Copies Count bytes from Source's position on; Count 0 copies all of Source from its start.
    int64_t CopyFrom(TStream& Source, int64_t Count);
    // The stream's bytes, position 0 first, when all Size() of them lie in memory in one piece:
    // readers then read them in place instead of through Read. Null otherwise. The pointer holds
    // until the stream is written or resized.
    virtual const uint8_t* ContiguousBytes() { return nullptr; }
};

class TMemoryStream : public TStream {
public:
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;  // EStreamError before the start
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t NewSize) override;
    uint8_t* Memory() { return FData.data(); }
    const uint8_t* Memory() const { return FData.data(); }
    const uint8_t* ContiguousBytes() override { return FData.data(); }
    void Clear();
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName) const;

private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

// Reads bytes another object owns, in place (a binary value inside an object stream): no copy.
// The bytes must outlive the stream; writing fails.
class TMemoryViewStream : public TStream {
public:
    TMemoryViewStream(const uint8_t* Bytes, int64_t Size) : FBytes(Bytes), FSize(Size) {}
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void*, int64_t) override { return 0; }
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;  // EStreamError before the start
    int64_t Size() override { return FSize; }
    const uint8_t* ContiguousBytes() override { return FBytes; }

private:
    const uint8_t* FBytes;
    int64_t FSize;
    int64_t FPosition = 0;
};

// A memory stream over a byte string: the object streams' text form, tests.
class TStringStream : public TMemoryStream {
public:
    explicit TStringStream(std::string_view Data = {});
    std::string DataString() const;
};

constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;

// A file. fmCreate creates or truncates it for reading and writing; the open modes need an
// existing file. Failures raise EFCreateError / EFOpenError naming the file and the reason.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& FileName, uint16_t Mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;
    int64_t Read(void* Buffer, int64_t Count) override;
    int64_t Write(const void* Buffer, int64_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t NewSize) override;
    const std::string& FileName() const { return FFileName; }

private:
    std::string FFileName;
    int FHandle = -1;
};

// ---------------------------------------------------------------------------------------------
// Object streams (framework/Classes_reader.cpp, Classes_writer.cpp, Classes_text.cpp)

// Reads a component tree written by WriteComponent: the root is created from its stored class
// name (which must be registered), its children from theirs. References between components
// are set once the whole stream is read, then every component's Loaded runs, in reading order.
// Strings stored as single-byte text are taken in CodePage (CP_UTF8 or CP_BIG5). A damaged
// stream raises EFilerError (mostly EReadError) and leaves nothing behind.
std::unique_ptr<TComponent> ReadComponent(TStream& Stream, unsigned CodePage = CP_UTF8);
// The same into an existing root (a form reading its resource, a skin object its record). On
// failure every component the read created is destroyed; Root itself stays, with whatever
// properties were already set.
void ReadComponent(TStream& Stream, TComponent& Root, unsigned CodePage = CP_UTF8);
// Writes "TPF0" and the component record of Root with its children (GetChildren).
void WriteComponent(TStream& Stream, TComponent& Root);

// Converts between the binary form and the text form ("object Name: TClass ... end"). The
// conversion is lossless for what the reader distinguishes: values keep their meaning, though
// a string may change between the single-byte, UTF-8 and UTF-16 encodings.
void ObjectBinaryToText(TStream& Input, TStream& Output, unsigned CodePage = CP_UTF8);
void ObjectTextToBinary(TStream& Input, TStream& Output);

// ---------------------------------------------------------------------------------------------

// The second phase of every factory: AfterConstruction runs on the new object; when it throws,
// the object is destroyed (an owned one leaves its owner) and the exception goes on. Reference,
// when given, holds the object during the second phase (handlers run by it may look it up
// there) and is cleared if the object is destroyed.
template <class T>
T* CompleteConstruction(T* Object, T** Reference = nullptr)
{
    struct TUndo {
        std::unique_ptr<T> Made;
        T** Reference;
        ~TUndo()
        {
            if (Made && Reference) *Reference = nullptr;
        }
    } undo{std::unique_ptr<T>(Object), Reference};
    if (Reference) *Reference = Object;
    Object->AfterConstruction();
    return undo.Made.release();
}

template <class T, class... A>
std::unique_ptr<T> Create(A&&... Args)
{
    std::unique_ptr<T> p(new T(std::forward<A>(Args)...));
    if constexpr (std::is_base_of_v<TComponent, T>) {
        if (p->Owner()) {
            // Owned twice would mean freed twice: refuse (the owner lets go as p is destroyed).
            throw EComponentError("A component with an owner is made with CreateOwned");
        }
    }
    return std::unique_ptr<T>(CompleteConstruction(p.release()));
}

template <class T, class... A>
T* CreateOwned(TComponent& Owner, A&&... Args)
{
    return CompleteConstruction(new T(&Owner, std::forward<A>(Args)...));
}
