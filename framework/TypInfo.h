// SPDX-License-Identifier: MIT
#pragma once
// Class information: name, parent, factory, published properties and published methods, and
// the registry that finds a class by name. The object-stream reader and writer are driven by
// these tables.
//
// Declaring a class (header):
//     class TFoo : public TComponent {
//         QX5_CLASS(TFoo, TComponent)
//     public:
//         explicit TFoo(TComponent* AOwner = nullptr);
//         ...
//     };
// Defining its information (.cpp; properties are stored in this order, after the parent's):
//     TClass TFoo::StaticClass()
//     {
//         static const TClassInfo Info = TClassBuilder<TFoo>()
//             .Integer("Width", &TFoo::GetWidth, &TFoo::SetWidth, 0)
//             .Enum("Align", &TFoo::FAlign, &TFoo::SetAlign, TFcAlignInfo, saNone)
//             .Object("Font", &TFoo::Font)
//             .Component("Link", &TFoo::FLink, &TFoo::SetLink)
//             .Event("OnClick", &TFoo::FOnClick, &TFoo::FOnClick)
//             .Build();
//         return &Info;
//     }
// Getters and setters may be member functions, data members or lambdas taking (const TFoo*)
// and (TFoo*, value). Register the class with RegisterClass(TFoo::StaticClass()) at start-up
// so that the reader can create it by name.
#include "framework/Events.h"
#include "framework/System.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TComponent;

enum TTypeKind {
    tkInteger,  // integers, also colours and charsets (with an identifier map)
    tkInt64,
    tkEnumeration,  // also Boolean (BooleanInfo)
    tkSet,
    tkString,     // UTF-8 byte string
    tkWString,    // UTF-16 string
    tkClass,      // a nested persistent object the owner keeps: "Font.Height"
    tkComponent,  // a reference to another component, stored by name
    tkMethod,     // an event, stored by the name of a published method of the root
};

// The value names of an enumeration, in ordinal order; also the element names of a set type.
struct TEnumInfo {
    std::string_view TypeName;
    std::vector<std::string_view> Names;
};
extern const TEnumInfo BooleanInfo;  // False, True

// Identifiers that stand for integer values (colour and charset names).
struct TIdentMapEntry {
    int64_t Value;
    std::string_view Name;
};
using TIdentMap = std::vector<TIdentMapEntry>;
bool IdentToInt(const TIdentMap& Map, std::string_view Ident, int64_t& Value);  // ignores case
const TIdentMapEntry* FindIdent(const TIdentMap& Map, std::string_view Ident);  // the first; ignores case
bool IntToIdent(const TIdentMap& Map, int64_t Value, std::string_view& Ident);

// "No default": the property is always stored.
constexpr int64_t NoDefault = std::numeric_limits<int64_t>::min();

struct TMethodInfo;

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = tkInteger;
    const TEnumInfo* Enum = nullptr;    // tkEnumeration values, tkSet elements
    const TIdentMap* Idents = nullptr;  // tkInteger: identifiers read and written for values
    // tkClass, tkComponent: the class of the value. Asked for lazily, so that a class may have
    // a property of its own type.
    TClass (*PropClassOf)() = nullptr;
    TClass PropClass() const { return PropClassOf ? PropClassOf() : nullptr; }
    int64_t Min = 0, Max = 0;                   // ordinal range the setter accepts
    int64_t Default = NoDefault;                // ordinal kinds: not stored when equal
    bool Length = false;                        // tkInteger: pixels on a 96-dpi screen, scaled when a form is read
    const std::type_info* EventType = nullptr;  // tkMethod: the handler's std::function type

    std::function<int64_t(const TObject*)> GetOrd;
    std::function<void(TObject*, int64_t)> SetOrd;
    // SetOrd as a plain function, with the setter it calls kept in SetOrdData, when the setter
    // is a member function or field pointer or a lambda of such (null otherwise): the reader
    // sets every ordinal property it reads through it, for less than std::function's call.
    void (*SetOrdDirect)(const TPropInfo& Prop, TObject* Instance, int64_t Value) = nullptr;
    alignas(8) unsigned char SetOrdData[16] = {};
    std::function<std::string(const TObject*)> GetStr;  // tkString; tkMethod: the method name
    std::function<void(TObject*, const std::string&)> SetStr;
    // tkString stored in a field: the value moved in (the reader's strings are its own).
    std::function<void(TObject*, std::string&&)> TakeStr;
    std::function<std::u16string(const TObject*)> GetWStr;
    std::function<void(TObject*, const std::u16string&)> SetWStr;
    std::function<TObject*(const TObject*)> GetObj;  // tkClass, tkComponent
    std::function<void(TObject*, TObject*)> SetObj;  // tkComponent
    // tkMethod: binds the event to Method of Root, or clears it when Method is null.
    std::function<void(TObject*, const TMethodInfo* Method, TObject* Root)> SetMethod;
    std::function<bool(const TObject*)> Stored;  // empty: stored
};

struct TMethodInfo {
    std::string Name;
    const std::type_info* Signature = nullptr;  // std::function<void(Args...)>
    // Writes into Out (a std::function of the signature) a handler calling the method on Root.
    std::function<void(TObject* Root, void* Out)> Bind;
};

struct TClassInfo {
    std::string_view Name;
    TClass Parent = nullptr;
    // Makes an instance (components get the owner); null for abstract classes. Callers use
    // CreateObject/CreateComponent, which also run AfterConstruction.
    TObject* (*Construct)(TComponent* Owner) = nullptr;
    std::vector<TPropInfo> Props;
    std::vector<TMethodInfo> Methods;
    // The published properties of the whole chain hashed by name, so that a lookup does not
    // scan them all (the object-stream reader looks up every stored property). Build makes it.
    std::vector<uint32_t> PropIndex;

    bool InheritsFrom(TClass Class) const;
};

// The index of Class's property chain for PropIndex.
std::vector<uint32_t> IndexProps(const TClassInfo& Class);

// Property and method lookup along the class chain; names ignore case.
const TPropInfo* GetPropInfo(TClass Class, std::string_view Name);
// Every published property, the root class's first, in declaration order; a property a
// subclass declares again keeps its place and takes the subclass's entry.
std::vector<const TPropInfo*> GetPropList(TClass Class);
const TMethodInfo* FindMethod(TClass Class, std::string_view Name);

std::string_view GetEnumName(const TEnumInfo& Info, int64_t Value);  // "" when out of range
int64_t GetEnumValue(const TEnumInfo& Info, std::string_view Name);  // -1 when unknown; ignores case
std::string SetToString(const TEnumInfo& Info, uint64_t Bits);       // "[a, b]"
uint64_t StringToSet(const TEnumInfo& Info, std::string_view Text);  // EConvertError on a bad name

// Property access by name for code that works on any class (tests, designers); a missing
// property raises EConvertError.
int64_t GetOrdProp(const TObject* Instance, std::string_view Name);
void SetOrdProp(TObject* Instance, std::string_view Name, int64_t Value);
std::string GetStrProp(const TObject* Instance, std::string_view Name);
void SetStrProp(TObject* Instance, std::string_view Name, const std::string& Value);
TObject* GetObjectProp(const TObject* Instance, std::string_view Name);
// Every published length of Instance and of the objects it owns through its properties (a
// font, a bitmap link) taken from 96-dpi pixels to the screen's (ScaleLength), once: for data
// read before it was known where it would be drawn.
void ScalePublishedLengths(TObject& Instance);

// The class registry the reader creates classes from. Registering a class twice is harmless;
// another class under a registered name raises EFilerError. Names ignore case.
void RegisterClass(TClass Class);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass Class);
TClass GetClass(std::string_view Name);   // null when not registered
TClass FindClass(std::string_view Name);  // EClassNotFound "Class %s not found"

namespace TypInfoDetail {
template <class C, class G>
using GetterType = std::remove_cvref_t<std::invoke_result_t<G, const C*>>;

template <class C, class S, class V>
void Put(S Setter, C* Obj, V&& Value)
{
    if constexpr (std::is_member_object_pointer_v<S>) Obj->*Setter = std::forward<V>(Value);
    else std::invoke(Setter, Obj, std::forward<V>(Value));
}

template <class T>
struct IsEvent : std::false_type {
};
template <class... A>
struct IsEvent<TEvent<A...>> : std::true_type {
};

template <class T>
T* RawPointer(T* P)
{
    return P;
}
template <class T>
T* RawPointer(const std::unique_ptr<T>& P)
{
    return P.get();
}
}  // namespace TypInfoDetail

template <class C>
class TClassBuilder {
public:
    TClassBuilder()
    {
        FInfo.Name = C::StaticClassName;
        FInfo.Parent = C::inherited::StaticClass();
        FInfo.Construct = MakeConstruct();
    }

    template <class G, class S>
    TClassBuilder& Integer(std::string_view Name, G Get, S Set, int64_t Default = NoDefault)
    {
        using T = TypInfoDetail::GetterType<C, G>;
        static_assert(std::is_integral_v<T>, "Integer properties need an integral getter");
        TPropInfo& p = Ordinal(Name, Get, Set, std::is_same_v<T, int64_t> ? tkInt64 : tkInteger, Default);
        p.Min = std::numeric_limits<T>::min();
        p.Max = std::numeric_limits<T>::max();
        return *this;
    }
    // A TColor: an identifier of the colour table (clRed, clBtnFace) or a number.
    template <class G, class S>
    TClassBuilder& Color(std::string_view Name, G Get, S Set, int64_t Default = NoDefault);
    // A TFontCharset: an identifier of the charset table (DEFAULT_CHARSET) or a number.
    template <class G, class S>
    TClassBuilder& Charset(std::string_view Name, G Get, S Set, int64_t Default = NoDefault);

    template <class G, class S>
    TClassBuilder& Enum(std::string_view Name, G Get, S Set, const TEnumInfo& Info, int64_t Default = NoDefault)
    {
        TPropInfo& p = Ordinal(Name, Get, Set, tkEnumeration, Default);
        p.Enum = &Info;
        p.Max = static_cast<int64_t>(Info.Names.size()) - 1;
        return *this;
    }
    template <class G, class S>
    TClassBuilder& Bool(std::string_view Name, G Get, S Set, int64_t Default = NoDefault)
    {
        return Enum(Name, Get, Set, BooleanInfo, Default);
    }
    // The getter answers a TSet<E> (or an integral bit mask); Elements names E's values.
    template <class G, class S>
    TClassBuilder& Set(std::string_view Name, G Get, S Set, const TEnumInfo& Elements, int64_t Default = 0)
    {
        using T = TypInfoDetail::GetterType<C, G>;
        TPropInfo p;
        p.Name = Name;
        p.Kind = tkSet;
        p.Enum = &Elements;
        p.Default = Default;
        p.Max = static_cast<int64_t>(Elements.Names.size()) - 1;
        p.GetOrd = [Get](const TObject* o) -> int64_t {
            decltype(auto) v = std::invoke(Get, static_cast<const C*>(o));
            if constexpr (std::is_integral_v<T>) return static_cast<int64_t>(v);
            else return static_cast<int64_t>(v.Bits());
        };
        PutSetOrd(p, [Set](TObject* o, int64_t v) {
            if constexpr (std::is_integral_v<T>) TypInfoDetail::Put(Set, static_cast<C*>(o), static_cast<T>(v));
            else TypInfoDetail::Put(Set, static_cast<C*>(o), T::FromBits(static_cast<uint64_t>(v)));
        });
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    template <class G, class S>
    TClassBuilder& String(std::string_view Name, G Get, S Set)
    {
        TPropInfo p;
        p.Name = Name;
        p.Kind = tkString;
        p.GetStr = [Get](const TObject* o) { return std::string(std::invoke(Get, static_cast<const C*>(o))); };
        p.SetStr = [Set](TObject* o, const std::string& v) { TypInfoDetail::Put(Set, static_cast<C*>(o), v); };
        if constexpr (std::is_member_object_pointer_v<S>)
            p.TakeStr = [Set](TObject* o, std::string&& v) { static_cast<C*>(o)->*Set = std::move(v); };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    template <class G, class S>
    TClassBuilder& WideString(std::string_view Name, G Get, S Set)
    {
        TPropInfo p;
        p.Name = Name;
        p.Kind = tkWString;
        p.GetWStr = [Get](const TObject* o) { return std::u16string(std::invoke(Get, static_cast<const C*>(o))); };
        p.SetWStr = [Set](TObject* o, const std::u16string& v) { TypInfoDetail::Put(Set, static_cast<C*>(o), v); };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    // A persistent object the instance owns (a font, a collection, a string list), read and
    // written through its own properties ("Font.Height") or, for collections and string lists,
    // as a whole. The getter answers a pointer or a std::unique_ptr.
    template <class G>
    TClassBuilder& Object(std::string_view Name, G Get)
    {
        using P = decltype(TypInfoDetail::RawPointer(std::invoke(Get, std::declval<const C*>())));
        using T = std::remove_cv_t<std::remove_pointer_t<P>>;
        TPropInfo p;
        p.Name = Name;
        p.Kind = tkClass;
        p.PropClassOf = &T::StaticClass;
        p.GetObj = [Get](const TObject* o) -> TObject* {
            return const_cast<T*>(TypInfoDetail::RawPointer(std::invoke(Get, static_cast<const C*>(o))));
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    // A reference to another component; the setter is given null or an instance of T.
    template <class G, class S>
    TClassBuilder& Component(std::string_view Name, G Get, S Set)
    {
        using P = TypInfoDetail::GetterType<C, G>;
        using T = std::remove_cv_t<std::remove_pointer_t<P>>;
        static_assert(std::is_pointer_v<P>, "Component properties need a pointer getter");
        TPropInfo p;
        p.Name = Name;
        p.Kind = tkComponent;
        p.PropClassOf = &T::StaticClass;
        p.GetObj = [Get](const TObject* o) -> TObject* {
            return const_cast<T*>(std::invoke(Get, static_cast<const C*>(o)));
        };
        p.SetObj = [Set](TObject* o, TObject* v) { TypInfoDetail::Put(Set, static_cast<C*>(o), dynamic_cast<T*>(v)); };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    template <class G, class S>
    TClassBuilder& Event(std::string_view Name, G Get, S Set)
    {
        using E = TypInfoDetail::GetterType<C, G>;
        static_assert(TypInfoDetail::IsEvent<E>::value, "Event properties need a TEvent getter");
        TPropInfo p;
        p.Name = Name;
        p.Kind = tkMethod;
        p.EventType = &typeid(decltype(E::Handler));
        p.GetStr = [Get](const TObject* o) {
            const E& e = std::invoke(Get, static_cast<const C*>(o));
            return e.Handler ? e.MethodName : std::string();
        };
        p.SetMethod = [Set](TObject* o, const TMethodInfo* m, TObject* Root) {
            E e;
            if (m) {
                e.MethodName = m->Name;
                m->Bind(Root, &e.Handler);
            }
            TypInfoDetail::Put(Set, static_cast<C*>(o), std::move(e));
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    // A published method that event properties of the components this class reads can name.
    template <class... A>
    TClassBuilder& Method(std::string_view Name, void (C::*M)(A...))
    {
        TMethodInfo m;
        m.Name = Name;
        m.Signature = &typeid(std::function<void(A...)>);
        m.Bind = [M](TObject* Root, void* Out) {
            C* self = static_cast<C*>(Root);
            *static_cast<std::function<void(A...)>*>(Out) = [self, M](A... Args) { (self->*M)(Args...); };
        };
        FInfo.Methods.push_back(std::move(m));
        return *this;
    }

    // Modifiers of the property added last.
    template <class P>
    TClassBuilder& Stored(P Pred)
    {
        FInfo.Props.back().Stored = [Pred](const TObject* o) {
            return static_cast<bool>(std::invoke(Pred, static_cast<const C*>(o)));
        };
        return *this;
    }
    // A length in 96-dpi pixels (a place, a size, a font height): a form resource's value is
    // scaled to the screen as it is read.
    TClassBuilder& Length()
    {
        FInfo.Props.back().Length = true;
        return *this;
    }
    TClassBuilder& NotStored()
    {
        FInfo.Props.back().Stored = [](const TObject*) { return false; };
        return *this;
    }

    TClassInfo Build()
    {
        FInfo.PropIndex = IndexProps(FInfo);
        return std::move(FInfo);
    }

private:
    static TObject* ConstructInstance([[maybe_unused]] TComponent* Owner)
    {
        if constexpr (std::is_base_of_v<TComponent, C>) return new C(Owner);
        else return new C();
    }
    static constexpr TObject* (*MakeConstruct())(TComponent*)
    {
        if constexpr (std::is_abstract_v<C>) return nullptr;
        else if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*>)
            return &ConstructInstance;
        else if constexpr (!std::is_base_of_v<TComponent, C> && std::is_default_constructible_v<C>)
            return &ConstructInstance;
        else return nullptr;
    }

    template <class G, class S>
    TPropInfo& Ordinal(std::string_view Name, G Get, S Set, TTypeKind Kind, int64_t Default)
    {
        using T = TypInfoDetail::GetterType<C, G>;
        TPropInfo p;
        p.Name = Name;
        p.Kind = Kind;
        p.Default = Default;
        p.GetOrd = [Get](const TObject* o) { return static_cast<int64_t>(std::invoke(Get, static_cast<const C*>(o))); };
        PutSetOrd(p, [Set](TObject* o, int64_t v) { TypInfoDetail::Put(Set, static_cast<C*>(o), static_cast<T>(v)); });
        FInfo.Props.push_back(std::move(p));
        return FInfo.Props.back();
    }

    template <class L>
    static void PutSetOrd(TPropInfo& p, L Setter)
    {
        if constexpr (std::is_trivially_copyable_v<L> && sizeof(L) <= sizeof p.SetOrdData &&
                      alignof(L) <= 8) {  // SetOrdData's alignment
            ::new (static_cast<void*>(p.SetOrdData)) L(Setter);
            p.SetOrdDirect = [](const TPropInfo& Prop, TObject* Instance, int64_t Value) {
                (*std::launder(reinterpret_cast<const L*>(Prop.SetOrdData)))(Instance, Value);
            };
        }
        p.SetOrd = std::move(Setter);
    }

    TClassInfo FInfo;
};

extern const TIdentMap ColorIdents;  // framework/Colors.cpp
extern const TIdentMap CharsetIdents;

template <class C>
template <class G, class S>
TClassBuilder<C>& TClassBuilder<C>::Color(std::string_view Name, G Get, S Set, int64_t Default)
{
    TPropInfo& p = Ordinal(Name, Get, Set, tkInteger, Default);
    p.Idents = &ColorIdents;
    p.Min = std::numeric_limits<int32_t>::min();
    p.Max = std::numeric_limits<uint32_t>::max();
    return *this;
}

template <class C>
template <class G, class S>
TClassBuilder<C>& TClassBuilder<C>::Charset(std::string_view Name, G Get, S Set, int64_t Default)
{
    TPropInfo& p = Ordinal(Name, Get, Set, tkInteger, Default);
    p.Idents = &CharsetIdents;
    p.Min = 0;
    p.Max = 255;
    return *this;
}
