// SPDX-License-Identifier: MIT
// Component links: a reference to a component not owned that empties itself when the component
// goes, the holder's own notification still seeing it, re-pointing and two links to one
// component.
#include "framework/ComponentLink.h"
#include "framework/TypInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TPart : public TComponent {
    QX5_CLASS(TPart, TComponent)
public:
    explicit TPart(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
};

TClass TPart::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TPart>().Build();
    return &Info;
}

// Holds two links and writes down, for each removal it hears, what its first link showed then.
class THolder : public TComponent {
    QX5_CLASS(THolder, TComponent)
public:
    explicit THolder(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

    TComponentLink<TPart> First{*this};
    TComponentLink<TPart> Second{*this};
    std::vector<std::string> Heard;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (Operation == opRemove)
            Heard.push_back(AComponent->Name() + (AComponent == First.Component() ? " (linked)" : ""));
        TComponent::Notification(AComponent, Operation);
    }
};

TClass THolder::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<THolder>().Build();
    return &Info;
}

TPart* Part(TComponent& Owner, const std::string& Name)
{
    auto* p = CreateOwned<TPart>(Owner);
    p->SetName(Name);
    return p;
}

TEST(ComponentLink, EmptiesWhenTheComponentGoesAfterTheHolderHeardIt)
{
    auto holder = Create<THolder>();
    auto elsewhere = Create<TComponent>();
    TPart* part = Part(*elsewhere, "Part");
    holder->First.Set(part);
    EXPECT_EQ(holder->First.Get(), part);
    EXPECT_EQ(holder->First->Name(), "Part");
    delete part;
    EXPECT_EQ(holder->First.Get(), nullptr);
    EXPECT_EQ(holder->First.Component(), nullptr);
    EXPECT_EQ(holder->Heard, (std::vector<std::string>{"Part (linked)"}));
}

TEST(ComponentLink, RepointingLetsTheOldComponentGo)
{
    auto holder = Create<THolder>();
    auto elsewhere = Create<TComponent>();
    TPart* old = Part(*elsewhere, "Old");
    TPart* next = Part(*elsewhere, "Next");
    holder->First.Set(old);
    holder->First.Set(next);
    delete old;
    EXPECT_TRUE(holder->Heard.empty()) << "no longer asked to hear of it";
    EXPECT_EQ(holder->First.Get(), next);
    holder->First.Set(nullptr);
    delete next;
    EXPECT_TRUE(holder->Heard.empty());
}

TEST(ComponentLink, TwoLinksToOneComponentKeepTheNotificationWhileEitherDoes)
{
    auto holder = Create<THolder>();
    auto elsewhere = Create<TComponent>();
    TPart* menu = Part(*elsewhere, "Menu");
    holder->First.Set(menu);
    holder->Second.Set(menu);
    // One role lets go; the other must still hear of the component going.
    holder->First.Set(nullptr);
    delete menu;
    EXPECT_EQ(holder->Second.Get(), nullptr);
}

TEST(ComponentLink, TheHolderGoingFirstLeavesNothingInTheComponent)
{
    auto elsewhere = Create<TComponent>();
    TPart* part = Part(*elsewhere, "Part");
    {
        auto holder = Create<THolder>();
        holder->First.Set(part);
        holder->Second.Set(part);
    }
    // Would reach the freed holder (the sanitizers see it) were it still listed.
    delete part;
}

}  // namespace
