// SPDX-License-Identifier: MIT
#pragma once
// The root of the class tree. Every class with class information (a name, a parent, a factory
// and published properties, see framework/TypInfo.h) derives from TObject and declares itself
// with QX5_CLASS.
#include "platform/types.h"

#include <string_view>

struct TClassInfo;
using TClass = const TClassInfo*;

// A message as objects receive it: the window message's number and parameters, and the answer.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

class TObject {
public:
    virtual ~TObject() = default;
    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    std::string_view ClassName() const;
    bool InheritsFrom(TClass Class) const;
    // Runs after the constructor when the object is made through a factory (CreateObject,
    // CreateComponent, TCollection::Add, the object-stream reader): the place for work that
    // must reach overrides of the most derived class, which a C++ constructor cannot do.
    virtual void AfterConstruction() {}
    // Any object can be sent a message: components, links and hooks that own no window receive
    // theme notifications this way. Dispatch is overridden with a switch over the messages a
    // class handles (calling inherited::Dispatch for the rest); what no class handles reaches
    // DefaultHandler, which leaves the message unanswered.
    virtual void Dispatch(TMessage& Message) { DefaultHandler(Message); }
    virtual void DefaultHandler(TMessage& Message) { (void)Message; }
};

// Declares the class information of a class: put it first in the class body. It leaves the
// body in public access. The matching StaticClass() definition builds the information with
// TClassBuilder (framework/TypInfo.h) in the class's .cpp file. ClassType keeps its answer:
// objects are asked it for every property read and every copy, and a kept answer costs a load
// and a test where StaticClass costs a call and its frame.
#define QX5_CLASS(ThisClass, ParentClass)                           \
public:                                                             \
    using inherited = ParentClass;                                  \
    static constexpr std::string_view StaticClassName = #ThisClass; \
    static TClass StaticClass();                                    \
    TClass ClassType() const override                               \
    {                                                               \
        static const TClass Class = StaticClass();                  \
        return Class;                                               \
    }
