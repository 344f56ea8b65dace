// SPDX-License-Identifier: MIT
// TFcSkinObject: stored properties, the tree, bounds, the recursive setters, copies, link
// binding and the searches.
#include "framework/Controls.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_color.h"
#include "platform/display_scale.h"
#include "platform/prepared_text.h"
#include "skin/Theme_fc3objects.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace {
int32_t ClampToInt32(int64_t V)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

TClass TFcSkinObject::StaticClass()
{
    using C = TFcSkinObject;
    static const TClassInfo Info =
        TClassBuilder<C>()
            .Enum("Align", &C::Align, &C::SetAlign, TFcAlignInfo, NoDefault)
            .Color("Color", &C::Color, &C::SetColor, NoDefault)
            .Bool("DrawIfOwner", &C::DrawIfOwner, &C::SetDrawIfOwner, NoDefault)
            .Object("Font", [](const C* o) { return &o->FFont; })
            .Enum("Kind", &C::Kind, &C::SetKind, TFcKindInfo, NoDefault)
            .Bool("Masked", &C::Masked, &C::SetMasked, NoDefault)
            .Integer("Left", &C::Left, &C::SetLeft, NoDefault)
            .Length()
            .Integer("Top", &C::Top, &C::SetTop, NoDefault)
            .Length()
            .Integer("Height", &C::Height, &C::SetHeight, NoDefault)
            .Length()
            .Integer("Width", &C::Width, &C::SetWidth, NoDefault)
            .Length()
            .Integer("MarginLeft", &C::MarginLeft, &C::MarginLeft, NoDefault)
            .Length()
            .Integer("MarginRight", &C::MarginRight, &C::MarginRight, NoDefault)
            .Length()
            .Integer("MarginTop", &C::MarginTop, &C::MarginTop, NoDefault)
            .Length()
            .Integer("MarginBottom", &C::MarginBottom, &C::MarginBottom, NoDefault)
            .Length()
            .Enum("TextAlign", &C::TextAlign, &C::TextAlign, TFcTextAlignInfo, NoDefault)
            .Enum("TextEffect", &C::TextEffect, &C::TextEffect, TFcTextEffectInfo, NoDefault)
            .Integer("TextMarginLeft", &C::TextMarginLeft, &C::TextMarginLeft, NoDefault)
            .Length()
            .Integer("TextMarginRight", &C::TextMarginRight, &C::TextMarginRight, NoDefault)
            .Length()
            .Integer("TextMarginTop", &C::TextMarginTop, &C::TextMarginTop, NoDefault)
            .Length()
            .Bool("TextShiftSysIton", &C::TextShiftSysIton, &C::TextShiftSysIton, NoDefault)
            .Bool("TextMarginRightStretch", &C::TextMarginRightStretch, &C::TextMarginRightStretch, NoDefault)
            .Build();
    return &Info;
}

namespace {
// Freed skin objects' blocks by size, per thread, for the objects made next: a load and its copy
// make some hundreds of objects of a few sizes and the theme's end frees them all, which the
// general heap answers with a merge of neighbours on every free and a search on every make.
// Only so much is kept: a theme's worth or two. Which thread frees a block does not matter, it
// is plain memory. The sanitizer build frees each block, so that a late use is still caught.
class TObjectBlocks {
public:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kSizes = 128;  // blocks up to 2 KB
    static constexpr size_t kKeepBytes = size_t{1} << 20;

    // The size class of an object of Size bytes; kSizes for one made on the heap each time.
    static size_t ClassOf(size_t Size)
    {
#if defined(__SANITIZE_ADDRESS__)
        (void)Size;
        return kSizes;
#else
        return (Size + kGrain - 1) / kGrain;
#endif
    }

    ~TObjectBlocks()
    {
        Gone = true;
        for (TBlock*& head : FHeads)
            while (head) {
                TBlock* b = head;
                head = b->Next;
                ::operator delete(b);
            }
    }

    void* Take(size_t Class)
    {
        TBlock* b = FHeads[Class];
        if (!b) return ::operator new(kGrain* Class);
        FHeads[Class] = b->Next;
        FKept -= Class * kGrain;
        return b;
    }

    void Give(void* Block, size_t Class)
    {
        if (FKept + Class * kGrain > kKeepBytes) {
            ::operator delete(Block);
            return;
        }
        FKept += Class * kGrain;
        FHeads[Class] = new (Block) TBlock{FHeads[Class]};
    }

    // Set once the thread's blocks are gone: an object freed after that goes to the heap.
    static thread_local bool Gone;

private:
    struct TBlock {
        TBlock* Next;
    };
    TBlock* FHeads[kSizes]{};
    size_t FKept = 0;
};

thread_local bool TObjectBlocks::Gone = false;

TObjectBlocks& ObjectBlocks()
{
    thread_local TObjectBlocks blocks;
    return blocks;
}
}  // namespace

void* TFcSkinObject::operator new(size_t Size)
{
    const size_t cls = TObjectBlocks::ClassOf(Size);
    if (cls >= TObjectBlocks::kSizes) return ::operator new(Size);
    // Always the whole class: the block may end up kept by another thread.
    if (TObjectBlocks::Gone) return ::operator new(TObjectBlocks::kGrain* cls);
    return ObjectBlocks().Take(cls);
}

void TFcSkinObject::operator delete(void* Block, size_t Size) noexcept
{
    if (!Block) return;
    const size_t cls = TObjectBlocks::ClassOf(Size);
    if (cls >= TObjectBlocks::kSizes || TObjectBlocks::Gone) ::operator delete(Block);
    else ObjectBlocks().Give(Block, cls);
}

TFcSkinObject::TFcSkinObject(TComponent* AOwner) : TComponent(AOwner) {}

TFcSkinObject::~TFcSkinObject()
{
    // The children go before the fonts and links they might still look at.
    DestroyComponents();
}

// ---- tree

void TFcSkinObject::Add(TFcSkinObject* Child)
{
    if (Child && Child != this) InsertComponent(Child);
}

std::unique_ptr<TFcSkinObject> TFcSkinObject::Remove(TFcSkinObject* Child)
{
    if (!Child || Child->Owner() != this) return nullptr;
    std::unique_ptr<TComponent> c = RemoveComponent(Child);
    return std::unique_ptr<TFcSkinObject>(static_cast<TFcSkinObject*>(c.release()));
}

namespace {
// The class chain answers what dynamic_cast would, for a fraction of its cost: layout, drawing
// and the searches walk the children this way on every paint.
// The chain is walked here rather than through TObject::InheritsFrom, and the class asked for
// is looked up once: the frame's paint asks this some 900 times.
// A tree holds objects of a few classes: the class found a skin object last is let through
// without its chain walked again.
TFcSkinObject* AsSkinObject(TComponent* Component)
{
    static const TClass skinClass = TFcSkinObject::StaticClass();
    thread_local TClass lastSkinClass = nullptr;
    // The owner of a tree's root (the skin source) is asked about on every walk up to the root.
    thread_local TClass lastOtherClass = nullptr;
    if (!Component) return nullptr;
    const TClass cls = Component->ClassType();
    if (cls == lastSkinClass) return static_cast<TFcSkinObject*>(Component);
    if (cls == lastOtherClass) return nullptr;
    for (TClass c = cls; c; c = c->Parent)
        if (c == skinClass) {
            lastSkinClass = cls;
            return static_cast<TFcSkinObject*>(Component);
        }
    lastOtherClass = cls;
    return nullptr;
}
}  // namespace

TFcSkinObject* TFcSkinObject::GetObject(int Index) const
{
    if (Index < 0 || Index >= ComponentCount()) return nullptr;
    return AsSkinObject(Components(Index));
}

TFcSkinObject* TFcSkinObject::Parent() const { return AsSkinObject(Owner()); }

void TFcSkinObject::GetChildren(const TGetChildProc&, TComponent*) {}

void TFcSkinObject::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation != opInsert) TComponent::Notification(AComponent, Operation);
}

// ---- bounds

void TFcSkinObject::SetLeft(int32_t Value)
{
    const TRect r = GetBoundsRect();
    ChangeBounds(r, TRect{Value, r.Top, EdgeAt(Value, FWidth), r.Bottom});
}

void TFcSkinObject::SetTop(int32_t Value)
{
    const TRect r = GetBoundsRect();
    ChangeBounds(r, TRect{r.Left, Value, r.Right, EdgeAt(Value, FHeight)});
}

void TFcSkinObject::SetWidth(int32_t Value)
{
    const TRect r = GetBoundsRect();
    ChangeBounds(r, TRect{r.Left, r.Top, EdgeAt(r.Left, Value), r.Bottom});
}

void TFcSkinObject::SetHeight(int32_t Value)
{
    const TRect r = GetBoundsRect();
    ChangeBounds(r, TRect{r.Left, r.Top, r.Right, EdgeAt(r.Top, Value)});
}

void TFcSkinObject::SetBoundsDirect(const TRect& R)
{
    FLeft = R.Left;
    FTop = R.Top;
    FWidth = ClampToInt32(std::max<int64_t>(0, int64_t{R.Right} - R.Left));
    FHeight = ClampToInt32(std::max<int64_t>(0, int64_t{R.Bottom} - R.Top));
}

void TFcSkinObject::SetBoundsRect(const TRect& R) { ChangeBounds(GetBoundsRect(), R); }

void TFcSkinObject::ChangeBounds(const TRect& Bounds, const TRect& R)
{
    if (R == Bounds) return;
    SetBoundsDirect(R);
    // Reading an object sets its bounds four times before it has children: none to lay out.
    if (GetCount() > 0) {
        FPrevBounds = Bounds;
        Aligning();
    }
    FPrevBounds = GetBoundsRect();
}

// ---- recursive setters

void TFcSkinObject::SetBitmaps(TgzBitmapList* Value)
{
    FBitmaps = Value;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->SetBitmaps(Value);
}

const TFcSkinObject& TFcSkinObject::Root() const
{
    const TFcSkinObject* root = this;
    while (const TFcSkinObject* up = root->Parent()) root = up;
    return *root;
}

// The frame's paint hands every tree its form and takes it back again; the reading order is
// asked once, when the control is handed over.
void TFcSkinObject::SetParentControl(TControl* Value)
{
    TFcSkinObject& root = Root();
    root.FParentControl = Value;
    root.FBiDiMode = Value ? Value->BiDiMode() : bdLeftToRight;
}

void TFcSkinObject::SetBiDiMode(TFcBiDiMode Value) { Root().FBiDiMode = Value; }

void TFcSkinObject::SetActive(bool Value)
{
    if (FActive == Value) return;
    FActive = Value;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->SetActive(Value);
}

void TFcSkinObject::SetState(TFcState Value)
{
    FState = Value;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->SetState(Value);
}

void TFcSkinObject::SetSysButtons(TFcSysButtons Value)
{
    FSysButtons = Value;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->SetSysButtons(Value);
}

void TFcSkinObject::SetCharset(TFontCharset Value)
{
    GetFont()->SetCharset(Value);
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->SetCharset(Value);
}

namespace {
void Shift(TFcSkinObject& O, int Delta, TgzColor (*Fn)(TgzColor, int))
{
    if (O.Color() != clNone) O.SetColor(gzColorToColor(Fn(gzColor(O.Color(), 255), Delta)));
    if (O.Font()->Color() != clNone) O.Font()->SetColor(gzColorToColor(Fn(gzColor(O.Font()->Color(), 255), Delta)));
}
}  // namespace

void TFcSkinObject::ChangeHue(int Delta)
{
    Shift(*this, Delta, ::ChangeHue);
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->ChangeHue(Delta);
}

void TFcSkinObject::ChangeBrightness(int Delta)
{
    Shift(*this, Delta, ::ChangeBrightness);
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->ChangeBrightness(Delta);
}

void TFcSkinObject::Invalidate()
{
    if (!Visible) return;
    if (TControl* control = ParentControl()) control->Perform(SNM_REPAINTOBJECT, 0, reinterpret_cast<LPARAM>(this));
}

// ---- copies

void TFcSkinObject::Assign(const TPersistent* Source)
{
    auto* s = SourceAs<TFcSkinObject>(Source, *this);
    if (!s) {
        TComponent::Assign(Source);
        return;
    }
    if (s == this) return;
    SetNameOf(*s);
    FMasked = s->FMasked;
    FAlign = s->FAlign;
    FKind = s->FKind;
    FBitmaps = s->FBitmaps;
    FColor = s->FColor;
    FDrawIfOwner = s->FDrawIfOwner;
    FFont.Assign(&s->FFont);
    TextAlign = s->TextAlign;
    TextEffect = s->TextEffect;
    TextMarginLeft = s->TextMarginLeft;
    TextMarginRight = s->TextMarginRight;
    TextMarginTop = s->TextMarginTop;
    TextMarginRightStretch = s->TextMarginRightStretch;
    TextShiftSysIton = s->TextShiftSysIton;
    MarginLeft = s->MarginLeft;
    MarginTop = s->MarginTop;
    MarginRight = s->MarginRight;
    MarginBottom = s->MarginBottom;
    // Assigning twice must not leave two sets of children.
    DestroyComponents();
    for (int i = 0; i < s->GetCount(); ++i)
        if (TFcSkinObject* c = s->GetObject(i)) c->CreateCopy(*this);
    SetBoundsRect(s->GetBoundsRect());
}

namespace {
// This object's class when it is registered: found by identity, which a copy of every object of
// a theme asks far too often to compare names.
// The list only grows: a class found on it stays there, and the few classes of a tree are
// remembered (slot by the class's address) rather than looked for again.
TClass RegisteredClassOf(const TFcSkinObject& Object)
{
    thread_local TClass found[8] = {};
    const TClass cls = Object.ClassType();
    TClass& slot = found[(reinterpret_cast<uintptr_t>(cls) >> 4) & 7];
    if (slot == cls) return cls;
    const std::vector<TClass>& registered = RegObjects();
    if (std::find(registered.begin(), registered.end(), cls) == registered.end()) return nullptr;
    slot = cls;
    return cls;
}
}  // namespace

namespace {
// A new object of Object's own class, owned by Owner when one is given; null when the class is
// not registered. The class made Object, so it is a component class that can be made: only an
// abstract one is left to CreateComponent to refuse.
TFcSkinObject* NewOfOwnClass(const TFcSkinObject& Object, TComponent* Owner)
{
    const TClass cls = RegisteredClassOf(Object);
    if (!cls) return nullptr;
    TComponent* made = !cls->Construct ? (Owner ? CreateComponent(cls, *Owner) : CreateComponent(cls).release())
                                       : CompleteConstruction(static_cast<TComponent*>(cls->Construct(Owner)));
    return static_cast<TFcSkinObject*>(made);
}
}  // namespace

TFcSkinObject* TFcSkinObject::CreateCopy(TFcSkinObject& Owner) const
{
    std::unique_ptr<TFcSkinObject> copy(NewOfOwnClass(*this, &Owner));
    if (copy) copy->Assign(this);
    return copy.release();
}

std::unique_ptr<TFcSkinObject> TFcSkinObject::CreateCopy() const
{
    std::unique_ptr<TFcSkinObject> copy(NewOfOwnClass(*this, nullptr));
    if (copy) copy->Assign(this);
    return copy;
}

// ---- loading

void TFcSkinObject::BindLink(TgzBitmapLink& Link, const TRect& Margins, TFcLinkBinder& Binder) const
{
    if (Binder.Bitmaps() == FBitmaps) {
        Binder.Bind(Link, Margins);
        return;
    }
    TFcLinkBinder own(FBitmaps);
    own.Bind(Link, Margins);
}

void TFcSkinObject::ForEachLink(const TFcLinkProc&) {}

namespace {
void CollectBounds(TFcSkinObject& Object, std::vector<std::pair<TFcSkinObject*, TRect>>& Bounds)
{
    Bounds.emplace_back(&Object, Object.GetBoundsRect());
    for (int i = 0; i < Object.GetCount(); ++i)
        if (TFcSkinObject* c = Object.GetObject(i)) CollectBounds(*c, Bounds);
}
}  // namespace

void TFcSkinObject::ChangeScale()
{
    // Each setter of a parent moves its aligned children: the stored bounds are kept first and
    // put back scaled once every other length is.
    std::vector<std::pair<TFcSkinObject*, TRect>> bounds;
    CollectBounds(*this, bounds);
    for (auto& [object, r] : bounds) ScalePublishedLengths(*object);
    for (auto& [object, r] : bounds) {
        const TRect scaled{ScaleLength(r.Left), ScaleLength(r.Top), ScaleLength(r.Right), ScaleLength(r.Bottom)};
        object->SetBoundsDirect(scaled);
        object->FPrevBounds = scaled;
    }
}

void TFcSkinObject::AfterLoad()
{
    TFcLinkBinder binder(FBitmaps);
    AfterLoad(binder);
}

void TFcSkinObject::AfterLoad(TFcLinkBinder& Binder)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->AfterLoad(Binder);
    BindOwnLinks(nullptr, Binder);
}

void TFcSkinObject::BindTree(TgzBitmapList* Bitmaps, const TgzBitmapList* From, TFcLinkBinder& Binder)
{
    FBitmaps = Bitmaps;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->BindTree(Bitmaps, From, Binder);
    BindOwnLinks(From, Binder);
}

void TFcSkinObject::BindOwnLinks(const TgzBitmapList* From, TFcLinkBinder& Binder)
{
    if (!From) {
        ForEachLink([this, &Binder](TgzBitmapLink& Link, const TRect& Margins) { BindLink(Link, Margins, Binder); });
        return;
    }
    ForEachLink([this, From, &Binder](TgzBitmapLink& Link, const TRect& Margins) {
        const int index = Link.Bitmap() ? Binder.IndexIn(*From, Link.Bitmap()) : -1;
        TgzBitmap* copy = index >= 0 && FBitmaps ? FBitmaps->GetImage(index) : nullptr;
        if (copy) Link.SetBitmap(copy);
        else BindLink(Link, Margins, Binder);
    });
}

void TFcSkinObject::AfterCopy(const TgzBitmapList& From)
{
    TFcLinkBinder binder(FBitmaps);
    AfterCopy(From, binder);
}

void TFcSkinObject::AfterCopy(const TgzBitmapList& From, TFcLinkBinder& Binder)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->AfterCopy(From, Binder);
    BindOwnLinks(&From, Binder);
}

// ---- searches

TFcSkinObject* TFcSkinObject::FindObjectByName(std::string_view Name)
{
    size_t slash = Name.find('\\');
    if (slash != std::string_view::npos) {
        TFcSkinObject* first = FindObjectByName(Name.substr(0, slash));
        return first ? first->FindObjectByName(Name.substr(slash + 1)) : nullptr;
    }
    if (SameText(this->Name(), Name)) return this;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i))
            if (TFcSkinObject* f = c->FindObjectByName(Name)) return f;
    return nullptr;
}

TFcSkinObject* TFcSkinObject::FindObjectByKind(TFcKind Kind)
{
    if (FKind == Kind) return this;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i))
            if (TFcSkinObject* f = c->FindObjectByKind(Kind)) return f;
    return nullptr;
}

TFcSkinObject* TFcSkinObject::FindObjectByAction(TFcAction Action)
{
    if (HasAction(Action)) return this;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i))
            if (TFcSkinObject* f = c->FindObjectByAction(Action)) return f;
    return nullptr;
}

TFcSkinObject* TFcSkinObject::FindObjectByPoint(TPoint P)
{
    if (!Visible || !GetBoundsRect().Contains(P)) return nullptr;
    if (FKind == skTranparent && !DesignMode) return nullptr;
    if (GetCount() == 0) return this;
    TFcSkinObject* found = nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i))
            if (TFcSkinObject* f = c->FindObjectByPoint(P)) found = f;
    return found ? found : this;
}

TFcSkinObject* TFcSkinObject::FindObjectByPointAll(TPoint P)
{
    if (!GetBoundsRect().Contains(P)) return nullptr;
    if (FKind == skTranparent && !DesignMode) return nullptr;
    const bool mayAnswerSelf = FKind != skTranparentOnly && FKind != skRoundMask;
    if (GetCount() == 0) return mayAnswerSelf ? this : nullptr;
    TFcSkinObject* found = nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i))
            if (TFcSkinObject* f = c->FindObjectByPointAll(P)) found = f;
    if (found) return found;
    return mayAnswerSelf ? this : nullptr;
}
