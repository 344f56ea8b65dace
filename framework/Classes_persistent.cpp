#include "framework/Classes.h"
#include "framework/TypInfo.h"

TClass TPersistent::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TPersistent>().Build();
    return &Info;
}

void TPersistent::Assign(const TPersistent* Source)
{
    if (Source) Source->AssignTo(this);
    else AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) const { Dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler&) {}

std::string TPersistent::GetNamePath() const { return std::string(ClassName()); }

void TPersistent::AssignError(const TPersistent* Source) const
{
    std::string from = Source ? std::string(Source->ClassName()) : std::string("nil");
    throw EConvertError(Format("Cannot assign a %s to a %s", {from, ClassName()}));
}

std::unique_ptr<TObject> CreateObject(TClass Class)
{
    if (!Class->Construct) throw EConvertError(Format("Cannot create an instance of the abstract class %s", {Class->Name}));
    if (Class->InheritsFrom(TComponent::StaticClass())) return CreateComponent(Class);
    std::unique_ptr<TObject> p(Class->Construct(nullptr));
    p->AfterConstruction();
    return p;
}

std::unique_ptr<TComponent> CreateComponent(TClass Class)
{
    if (!Class->InheritsFrom(TComponent::StaticClass())) throw EConvertError(Format("%s is not a component class", {Class->Name}));
    if (!Class->Construct) throw EConvertError(Format("Cannot create an instance of the abstract class %s", {Class->Name}));
    std::unique_ptr<TComponent> p(static_cast<TComponent*>(Class->Construct(nullptr)));
    p->AfterConstruction();
    return p;
}

TComponent* CreateComponent(TClass Class, TComponent& Owner)
{
    if (!Class->InheritsFrom(TComponent::StaticClass())) throw EConvertError(Format("%s is not a component class", {Class->Name}));
    if (!Class->Construct) throw EConvertError(Format("Cannot create an instance of the abstract class %s", {Class->Name}));
    auto* p = static_cast<TComponent*>(Class->Construct(&Owner));
    try {
        p->AfterConstruction();
    } catch (...) {
        delete p;
        throw;
    }
    return p;
}
