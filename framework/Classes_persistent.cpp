// SPDX-License-Identifier: MIT
#include "framework/Classes.h"
#include "framework/TypInfo.h"

TClass TPersistent::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TPersistent>().Build();
    return &Info;
}

// The source decides through AssignTo; a null source is reported as "nil".
void TPersistent::Assign(const TPersistent* Source)
{
    if (Source) Source->AssignTo(this);
    else AssignError(nullptr);
}

// The base AssignTo refuses, so the error names both the source (this) and the destination class.
void TPersistent::AssignTo(TPersistent* Dest) const { Dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler&) {}

std::string TPersistent::GetNamePath() const { return std::string(ClassName()); }

void TPersistent::AssignError(const TPersistent* Source) const
{
    std::string from = Source ? std::string(Source->ClassName()) : std::string("nil");
    // For example: "Cannot assign a TFont to a TCollection".
    throw EConvertError(Format("Cannot assign a %s to a %s", {from, ClassName()}));
}

std::unique_ptr<TObject> CreateObject(TClass Class)
{
    if (!Class->Construct)
        throw EConvertError(Format("Cannot create an instance of the abstract class %s", {Class->Name}));
    // Component classes are routed to CreateComponent, which adds the component-class check.
    if (Class->InheritsFrom(TComponent::StaticClass())) return CreateComponent(Class);
    // The unique_ptr owns the object from here on.
    return std::unique_ptr<TObject>(CompleteConstruction(Class->Construct(nullptr)));
}

// The new component has no owner; the caller's unique_ptr owns it.
std::unique_ptr<TComponent> CreateComponent(TClass Class)
{
    if (!Class->InheritsFrom(TComponent::StaticClass()))
        throw EConvertError(Format("%s is not a component class", {Class->Name}));
    if (!Class->Construct)
        throw EConvertError(Format("Cannot create an instance of the abstract class %s", {Class->Name}));
    return std::unique_ptr<TComponent>(CompleteConstruction(static_cast<TComponent*>(Class->Construct(nullptr))));
}

TComponent* CreateComponent(TClass Class, TComponent& Owner)
{
    if (!Class->InheritsFrom(TComponent::StaticClass()))
        throw EConvertError(Format("%s is not a component class", {Class->Name}));
    if (!Class->Construct)
        throw EConvertError(Format("Cannot create an instance of the abstract class %s", {Class->Name}));
    // Passing Owner to the constructor inserts the component into Owner's list, so Owner deletes
    // it in DestroyComponents; the returned pointer is not owning.
    return CompleteConstruction(static_cast<TComponent*>(Class->Construct(&Owner)));
}
