// SPDX-License-Identifier: MIT
// Components: ownership and destruction order, notifications, names, two-phase construction,
// creation by class name, Assign.
#include "framework/Classes.h"
#include "framework/TypInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Destructors from every test append to this one log, so each test that reads it clears it first.
std::vector<std::string> GLog;

// Logs its own destruction and every notification it hears, and drops Buddy or Sibling when that
// component is removed.
class TLogged : public TComponent {
    QX5_CLASS(TLogged, TComponent)
public:
    explicit TLogged(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
    ~TLogged() override { GLog.push_back("free " + Name()); }

    // The old buddy is unregistered first, so its later destruction no longer calls back here.
    // Registering with the new one makes its destruction reach Notification.
    void SetBuddy(TLogged* Value)
    {
        if (Buddy) Buddy->RemoveFreeNotification(this);
        Buddy = Value;
        if (Buddy) Buddy->FreeNotification(this);
    }
    TLogged* Buddy = nullptr;       // kept through FreeNotification
    TComponent* Sibling = nullptr;  // a component of the same owner: cleared through the owner
    std::vector<std::string> Heard;

protected:
    // The notification is recorded before the base handling, and on removal any matching reference
    // is cleared so it never points to a freed component.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        Heard.push_back((Operation == opInsert ? "insert " : "remove ") + AComponent->Name());
        if (Operation == opRemove) {
            if (AComponent == Buddy) Buddy = nullptr;
            if (AComponent == Sibling) Sibling = nullptr;
        }
        TComponent::Notification(AComponent, Operation);
    }
};

// The class info is a function-local static built on the first call; every call returns the
// address of that one object.
TClass TLogged::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TLogged>().Build();
    return &Info;
}

TLogged* Child(TComponent& Owner, const std::string& Name)
{
    auto* c = CreateOwned<TLogged>(Owner);
    c->SetName(Name);
    return c;
}

// Worked through: Root's destructor body logs first, and its owned components are freed after it,
// newest first: C, B, A. A then frees its own children the same way: A2, then A1.
TEST(Component, OwnerFreesItsComponentsInReverseOrder)
{
    GLog.clear();
    {
        auto root = Create<TLogged>();
        root->SetName("Root");
        TLogged* a = Child(*root, "A");
        Child(*root, "B");
        Child(*a, "A1");
        Child(*a, "A2");
        Child(*root, "C");
    }
    EXPECT_EQ(GLog, (std::vector<std::string>{"free Root", "free C", "free B", "free A", "free A2", "free A1"}));
}

// Deleting B takes it out of root's list. Sibling A hears opRemove for B through their shared
// owner, which clears a->Sibling.
TEST(Component, DeletingAnOwnedComponentLeavesTheOwnerAndTellsTheSiblings)
{
    auto root = Create<TLogged>();
    TLogged* a = Child(*root, "A");
    TLogged* b = Child(*root, "B");
    a->Sibling = b;
    delete b;
    EXPECT_EQ(root->ComponentCount(), 1);
    EXPECT_EQ(root->FindComponent("B"), nullptr);
    EXPECT_EQ(a->Sibling, nullptr);
    ASSERT_FALSE(a->Heard.empty());
    EXPECT_EQ(a->Heard.back(), "remove B");
}

// Watcher and target have different owners, so only FreeNotification links them. Freeing the
// target's owner clears the watcher's Buddy.
TEST(Component, FreeNotificationClearsAReferenceAcrossOwners)
{
    auto one = Create<TLogged>();
    auto two = Create<TLogged>();
    TLogged* watcher = Child(*one, "Watcher");
    TLogged* target = Child(*two, "Target");
    watcher->SetBuddy(target);
    two.reset();  // the target goes with its owner
    EXPECT_EQ(watcher->Buddy, nullptr);
    // And the other way: the watcher going first leaves nothing dangling in the target.
    auto three = Create<TLogged>();
    TLogged* t2 = Child(*three, "T2");
    {
        auto w2 = Create<TLogged>();
        w2->SetBuddy(t2);
    }
    // Here w2 was freed before t2, so freeing t2 must not call back into w2.
    three.reset();  // would touch the freed watcher if it were still listed
}

// RemoveComponent hands over ownership in a unique_ptr and leaves Owner null. InsertComponent
// adopts the raw pointer, making c index 0 of b.
TEST(Component, RemoveAndInsertMoveOwnership)
{
    auto a = Create<TLogged>();
    auto b = Create<TLogged>();
    TLogged* c = Child(*a, "C");
    std::unique_ptr<TComponent> taken = a->RemoveComponent(c);
    EXPECT_EQ(taken.get(), c);
    EXPECT_EQ(c->Owner(), nullptr);
    b->InsertComponent(taken.release());
    EXPECT_EQ(c->Owner(), b.get());
    EXPECT_EQ(c->ComponentIndex(), 0);
    EXPECT_EQ(a->ComponentCount(), 0);
}

// Names are compared without regard to case, so "BUTTON1" clashes with "Button1". A refused name
// leaves the old name in place. Leading digits and spaces are refused, while the empty name is
// accepted.
TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner)
{
    auto root = Create<TLogged>();
    TLogged* a = Child(*root, "Button1");
    auto* b = CreateOwned<TLogged>(*root);
    EXPECT_THROW(b->SetName("BUTTON1"), EComponentError);
    EXPECT_EQ(b->Name(), "");
    EXPECT_THROW(a->SetName("1Button"), EComponentError);
    EXPECT_THROW(a->SetName("Button 1"), EComponentError);
    a->SetName("");
    a->SetName("_ok9");
    EXPECT_EQ(root->FindComponent("_OK9"), a);
    // Another component's name, as copies take it: still unique within the owner.
    auto other = Create<TLogged>();
    other->SetName("_OK9");
    // SetNameOf still checks uniqueness within b's owner, and a already holds "_ok9". For a
    // itself, taking "_OK9" only changes its own name's case, so it is allowed.
    EXPECT_THROW(b->SetNameOf(*other), EComponentError);
    EXPECT_EQ(b->Name(), "");
    a->SetNameOf(*other);
    EXPECT_EQ(a->Name(), "_OK9");
    other->SetName("Copied");
    b->SetNameOf(*other);
    EXPECT_EQ(root->FindComponent("copied"), b);
}

// Passing an owner to Create is refused and leaves root without a component; CreateOwned is the
// owned path.
TEST(Component, CreatingAnOwnedComponentAsUnownedIsRefused)
{
    auto root = Create<TLogged>();
    EXPECT_THROW(Create<TLogged>(root.get()), EComponentError);
    EXPECT_EQ(root->ComponentCount(), 0);
}

// A base whose construction work calls a virtual operation, as themes reset themselves.
class TResettable : public TComponent {
    QX5_CLASS(TResettable, TComponent)
public:
    // While this constructor runs, the object is still only a TResettable, so the call reaches the
    // base Reset. AfterConstruction runs on the finished object and reaches the override.
    explicit TResettable(TComponent* AOwner = nullptr) : TComponent(AOwner) { Reset(); }
    void AfterConstruction() override
    {
        TComponent::AfterConstruction();
        Reset();
    }
    virtual void Reset() { ResetBy.push_back("base"); }
    std::vector<std::string> ResetBy;
};

class TDerivedResettable : public TResettable {
    QX5_CLASS(TDerivedResettable, TResettable)
public:
    explicit TDerivedResettable(TComponent* AOwner = nullptr) : TResettable(AOwner) {}
    void Reset() override { ResetBy.push_back("derived"); }
};

TClass TResettable::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TResettable>().Build();
    return &Info;
}

TClass TDerivedResettable::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TDerivedResettable>().Build();
    return &Info;
}

TEST(Component, AfterConstructionReachesTheMostDerivedOverride)
{
    // The constructor's call can only reach the base; AfterConstruction reaches the override,
    // whichever way the object is made.
    auto direct = Create<TDerivedResettable>();
    EXPECT_EQ(direct->ResetBy, (std::vector<std::string>{"base", "derived"}));
    auto owner = Create<TLogged>();
    auto* owned = CreateOwned<TDerivedResettable>(*owner);
    EXPECT_EQ(owned->ResetBy, (std::vector<std::string>{"base", "derived"}));

    // After registration, FindClass finds the class under a lower-case name. CreateComponent makes
    // the component owned and runs its second phase.
    RegisterClass(TDerivedResettable::StaticClass());
    TComponent* byName = CreateComponent(FindClass("tderivedresettable"), *owner);
    EXPECT_EQ(byName->ClassName(), "TDerivedResettable");
    EXPECT_EQ(byName->Owner(), owner.get());
    EXPECT_EQ(static_cast<TResettable*>(byName)->ResetBy, (std::vector<std::string>{"base", "derived"}));
}

// A component whose second phase fails: every factory must destroy it and take it out of its
// owner, so nothing half-made stays reachable.
class TFailingSecondPhase : public TLogged {
    QX5_CLASS(TFailingSecondPhase, TLogged)
public:
    // The name is set in the constructor, so the destructor's log entry reads "free Failing".
    explicit TFailingSecondPhase(TComponent* AOwner = nullptr) : TLogged(AOwner) { SetName("Failing"); }
    void AfterConstruction() override { throw EComponentError("second phase failed"); }
};

TClass TFailingSecondPhase::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TFailingSecondPhase>().Build();
    return &Info;
}

// Each factory must rethrow the error, run the destructor exactly once (one log entry) and leave
// the owner with no components.
TEST(Component, EveryFactoryDestroysWhatFailsItsSecondPhase)
{
    auto owner = Create<TLogged>();
    const std::vector<std::pair<const char*, std::function<void()>>> factories = {
        {"Create", [] { (void)Create<TFailingSecondPhase>(); }},
        {"CreateOwned", [&] { CreateOwned<TFailingSecondPhase>(*owner); }},
        {"CreateComponent", [] { (void)CreateComponent(TFailingSecondPhase::StaticClass()); }},
        {"CreateComponent with owner", [&] { CreateComponent(TFailingSecondPhase::StaticClass(), *owner); }},
        {"CreateObject", [] { (void)CreateObject(TFailingSecondPhase::StaticClass()); }},
    };
    for (const auto& [name, make] : factories) {
        GLog.clear();
        EXPECT_THROW(make(), EComponentError) << name;
        EXPECT_EQ(GLog, (std::vector<std::string>{"free Failing"})) << name;
        EXPECT_EQ(owner->ComponentCount(), 0) << name;
    }
}

// CompleteConstruction stores the object in *reference before AfterConstruction runs, so
// SeenInPlace is true. If AfterConstruction throws, the reference is reset to null and the object
// leaves its owner, so only the first stays (count 1).
TEST(Component, AReferenceHoldsTheObjectDuringItsSecondPhaseAndIsClearedWhenItFails)
{
    struct TSeesItself : TLogged {
        explicit TSeesItself(TComponent* AOwner, TSeesItself** Where) : TLogged(AOwner), Where(Where) {}
        void AfterConstruction() override
        {
            SeenInPlace = *Where == this;
            if (Fail) throw EComponentError("no");
        }
        TSeesItself** Where;
        bool SeenInPlace = false;
        bool Fail = false;
    };
    auto owner = Create<TLogged>();
    TSeesItself* reference = nullptr;
    TSeesItself* made = CompleteConstruction(new TSeesItself(owner.get(), &reference), &reference);
    EXPECT_EQ(reference, made);
    EXPECT_TRUE(made->SeenInPlace);

    auto* failing = new TSeesItself(owner.get(), &reference);
    failing->Fail = true;
    EXPECT_THROW(CompleteConstruction(failing, &reference), EComponentError);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(owner->ComponentCount(), 1);
}

// Registering twice does not throw. GetClass returns null for an unknown name, while FindClass
// throws EClassNotFound. InheritsFrom goes from derived to base only, and Parent is the direct
// base.
TEST(Component, ClassRegistry)
{
    RegisterClass(TLogged::StaticClass());
    RegisterClass(TLogged::StaticClass());  // again: harmless
    EXPECT_EQ(GetClass("TLogged"), TLogged::StaticClass());
    EXPECT_EQ(GetClass("TNothing"), nullptr);
    EXPECT_THROW(FindClass("TNothing"), EClassNotFound);
    EXPECT_TRUE(TDerivedResettable::StaticClass()->InheritsFrom(TComponent::StaticClass()));
    EXPECT_FALSE(TComponent::StaticClass()->InheritsFrom(TDerivedResettable::StaticClass()));
    EXPECT_EQ(TDerivedResettable::StaticClass()->Parent, TResettable::StaticClass());
    // Abstract classes and classes without the owner constructor have no factory.
    EXPECT_EQ(TStrings::StaticClass()->Construct, nullptr);
    EXPECT_EQ(TCollection::StaticClass()->Construct, nullptr);
    // CreateObject on a class without a factory throws EConvertError, while a class with one
    // yields an instance of that class.
    EXPECT_THROW(CreateObject(TStrings::StaticClass()), EConvertError);
    EXPECT_NE(dynamic_cast<TStringList*>(CreateObject(TStringList::StaticClass()).get()), nullptr);
    UnRegisterClass(TLogged::StaticClass());
    EXPECT_EQ(GetClass("TLogged"), nullptr);
}

// The error message names both classes, and a null source is named "nil".
TEST(Component, DefaultAssignNamesBothClasses)
{
    auto a = Create<TLogged>();
    TStringList list;
    try {
        list.Assign(a.get());
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TLogged to a TStringList");
    }
    try {
        a->Assign(nullptr);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TLogged");
    }
}

TEST(Component, ComponentStateDuringDestruction)
{
    // A component's owned components see csDestroying on their owner while they go.
    struct TProbe : TComponent {
        // The owner is kept from construction, and the destructor records whether that owner was
        // flagged csDestroying at the moment the probe went.
        explicit TProbe(TComponent* AOwner, bool* Seen) : TComponent(AOwner), FFirstOwner(AOwner), FSeen(Seen) {}
        ~TProbe() override { *FSeen = FFirstOwner->ComponentState().Contains(csDestroying); }
        TComponent* FFirstOwner;
        bool* FSeen;
    };
    bool seen = false;
    {
        auto root = Create<TLogged>();
        CreateOwned<TProbe>(*root, &seen);
        // Setting designing on the root also sets csDesigning on the components it owns.
        root->SetDesigning(true);
        EXPECT_TRUE(root->Components(0)->ComponentState().Contains(csDesigning));
    }
    EXPECT_TRUE(seen);
}

}  // namespace

namespace {

// A component with no window that handles one message and leaves the rest to its base.
class TListener : public TComponent {
public:
    using TComponent::TComponent;
    // Message 2048 is answered here with Result 1 and its WParam recorded. Every other message
    // goes to TComponent::Dispatch.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg == 2048) {
            Seen.push_back(Message.WParam);
            Message.Result = 1;
            return;
        }
        TComponent::Dispatch(Message);
    }
    std::vector<WPARAM> Seen;
};

}  // namespace

// Dispatch is called through a TObject reference, so the virtual override is reached. The
// unhandled message comes back with the Result of 42 it was built with, and nothing is recorded
// for it.
TEST(ComponentDispatch, HandledMessageIsAnsweredAndOthersReachTheDefaultHandlerUnanswered)
{
    TListener listener;
    TObject& asObject = listener;
    TMessage theme{2048, 5, 0, 0};
    asObject.Dispatch(theme);
    EXPECT_EQ(theme.Result, 1);
    EXPECT_EQ(listener.Seen, std::vector<WPARAM>{5});

    TMessage other{0x000F, 0, 0, 42};
    asObject.Dispatch(other);
    EXPECT_EQ(other.Result, 42);
    EXPECT_EQ(listener.Seen.size(), 1u);
}
