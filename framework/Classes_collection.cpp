// SPDX-License-Identifier: MIT
#include "framework/Classes.h"
#include "framework/TypInfo.h"
#include "framework/UpdateScope.h"

#include <algorithm>

// Built on the first call as a function-local static, so every call returns the same class-info
// pointer, valid for the rest of the program.
TClass TCollectionItem::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TCollectionItem>().Build();
    return &Info;
}

TClass TCollection::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TCollection>().Build();
    return &Info;
}

TClass TOwnedCollection::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TOwnedCollection>().Build();
    return &Info;
}

// Joining goes through SetCollection, so InsertItem appends the item, gives it an ID and notifies;
// a null Collection leaves the item unattached.
TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

// Leaving the collection through RemoveItem takes this pointer out of FItems, which is why
// deleting FItems.back() in a loop shrinks the list each time.
TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* Value)
{
    // Setting the same collection again does nothing, so the item keeps its position and ID.
    if (Value == FCollection) return;
    // A move removes the item from the old list first (cnExtracting, then Changed there), then
    // appends it to the new one with a new ID.
    if (FCollection) FCollection->RemoveItem(this);
    if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (!FCollection) return -1;
    auto& items = FCollection->FItems;
    // InsertItem and RemoveItem keep FCollection and the list in step, so an attached item is
    // found and the result is below the size.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    int cur = Index();
    // An unattached item or a negative target leaves the order as it is.
    if (cur < 0 || Value < 0 || cur == Value) return;
    auto& items = FCollection->FItems;
    // A target past the end becomes the last slot: with 3 items and this one at 0, SetIndex(7)
    // gives 2; after the erase 2 remain, and inserting at 2 appends.
    if (Value >= static_cast<int>(items.size())) Value = static_cast<int>(items.size()) - 1;
    items.erase(items.begin() + cur);
    items.insert(items.begin() + Value, this);
    // A move changes the positions of other items too, so Update receives null (the whole
    // collection) rather than this item.
    Changed(true);
}

std::string TCollectionItem::DisplayName() const { return std::string(ClassName()); }

std::string TCollectionItem::GetNamePath() const
{
    if (!FCollection) return std::string(ClassName());
    // The item's position follows its collection's path, e.g. "Columns[2]".
    return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

void TCollectionItem::Changed(bool AllItems)
{
    // Nothing is reported while the collection's update count is above zero; EndUpdate reports
    // afterwards through TCollection::Changed.
    if (FCollection && FCollection->UpdateCount() == 0) FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(TClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection()
{
    ++FUpdateCount;  // no Update calls into a half-destroyed heir
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Add()
{
    // The class must be constructible and derive from TCollectionItem, checked before anything is
    // allocated.
    if (!FItemClass->Construct || !FItemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw EConvertError(Format("Cannot create an item of class %s", {FItemClass->Name}));
    // The unique_ptr deletes the item if SetCollection throws (for instance from an overridden
    // Notify or Update); its destructor then detaches it.
    std::unique_ptr<TCollectionItem> item(static_cast<TCollectionItem*>(FItemClass->Construct(nullptr)));
    item->SetCollection(this);
    return CompleteConstruction(item.release());
}

TCollectionItem* TCollection::Insert(int Index)
{
    // The item is appended first and then moved; an Index past the end leaves it last, and a
    // negative one leaves it at the end.
    TCollectionItem* item = Add();
    item->SetIndex(Index);
    return item;
}

// Items throws EListError for a bad index; the item's destructor takes it out of the list.
void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear()
{
    // An empty collection returns before the update scope, so no Update call is made.
    if (FItems.empty()) return;
    const TUpdateScope<TCollection> update(*this);
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    return FItems[static_cast<size_t>(Index)];
}

TCollectionItem* TCollection::FindItemID(int ID) const
{
    // IDs come from FNextID, which only increases here, so a deleted item's ID is not handed out
    // again; an unknown ID gives nullptr.
    for (TCollectionItem* item : FItems)
        if (item->FID == ID) return item;
    return nullptr;
}

void TCollection::Assign(const TPersistent* Source)
{
    // A non-collection source, or null, falls back to TPersistent::Assign: null raises "Cannot
    // assign a nil to a ...".
    auto* src = dynamic_cast<const TCollection*>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning to itself would clear the very list the loop below walks.
    if (src == this) return;
    const TUpdateScope update(*this);
    Clear();
    // The copies follow the source's order, and each gets a fresh ID from this collection.
    for (TCollectionItem* item : src->FItems) Add()->Assign(item);
}

void TCollection::EndUpdate()
{
    // The count never drops below zero, and Changed is called even for an unmatched EndUpdate.
    if (FUpdateCount > 0) --FUpdateCount;
    Changed();
}

std::string TCollection::GetNamePath() const
{
    TPersistent* owner = GetOwner();
    if (!owner || FPropName.empty()) return std::string(ClassName());
    std::string path = owner->GetNamePath();
    // An owner path of "Form1" with FPropName "Columns" gives "Form1.Columns"; an empty owner path
    // gives "Columns".
    return path.empty() ? FPropName : path + "." + FPropName;
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed()
{
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    // The item is listed and given its ID before Notify, so a handler already sees its Index and
    // ID.
    FItems.push_back(Item);
    Item->FCollection = this;
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    // Notify runs before the erase, so a handler still finds the item at its index.
    Notify(Item, cnExtracting);
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it != FItems.end()) FItems.erase(it);
    Item->FCollection = nullptr;
    Changed();
}
