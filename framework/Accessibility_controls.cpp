// SPDX-License-Identifier: MIT
// The framework's own controls as a reader sees them, and what every control answers.
#include "framework/Accessibility_tree.h"
#include "framework/ComCtrls.h"
#include "framework/Dialogs.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "platform/window.h"

std::string TControlAccessible::Name() const { return AccessibleName(FControl); }

std::string TControlAccessible::Description() const { return FControl.Hint(); }

// Enabled sets both the enabled and the sensitive state. Only windowed controls can be focusable
// or focused: focusable needs TabStop as well as Enabled.
TAccessibleStates TControlAccessible::States() const
{
    TAccessibleStates states;
    const bool enabled = FControl.Enabled();
    states.Add(TAccessibleState::asEnabled, enabled).Add(TAccessibleState::asSensitive, enabled);
    states.Add(TAccessibleState::asVisible, FControl.Visible()).Add(TAccessibleState::asShowing, FControl.Showing());
    if (auto* windowed = dynamic_cast<TWinControl*>(&FControl)) {
        states.Add(TAccessibleState::asFocusable, windowed->TabStop() && enabled);
        // A control whose window has not been made yet reads as not focused, without asking for
        // its handle.
        states.Add(TAccessibleState::asFocused, windowed->HandleAllocated() && GetFocus() == windowed->WindowHandle());
    }
    return states;
}

// A control with no parent, such as a form, hangs directly under the application object.
TAccessibleNode* TControlAccessible::Parent() const
{
    if (TWinControl* parent = FControl.Parent()) return AccessibleOf(parent);
    return AccessibleApplication();
}

// Hidden children are left out, and so is any child that has no accessible object. A control with
// no window has no children at all.
std::vector<TAccessibleNode*> TControlAccessible::Children()
{
    std::vector<TAccessibleNode*> children;
    auto* windowed = dynamic_cast<TWinControl*>(&FControl);
    if (!windowed) return children;
    for (int i = 0; i < windowed->ControlCount(); ++i) {
        TControl* child = windowed->Controls(i);
        if (!child->Visible()) continue;
        if (TAccessibleNode* node = AccessibleOf(child)) children.push_back(node);
    }
    return children;
}

// A windowed control with a window reports its window rectangle. Otherwise the bounds are moved
// from the parent's client coordinates to the screen. For example, bounds (10,20,110,50) under a
// parent whose client origin is at screen (300,200) give (310,220,410,250).
TRect TControlAccessible::Extents() const
{
    if (auto* windowed = dynamic_cast<TWinControl*>(&FControl); windowed && windowed->HandleAllocated())
        return GetWindowRect(windowed->WindowHandle());
    const TRect r = FControl.BoundsRect();
    // Without a parent there is nothing to convert through, so the bounds are returned unchanged.
    if (!FControl.Parent()) return r;
    const TPoint origin = FControl.Parent()->ClientToScreen({r.Left, r.Top});
    return {origin.X, origin.Y, origin.X + r.Width(), origin.Y + r.Height()};
}

std::vector<TAccessibleRelation> TControlAccessible::Relations()
{
    std::vector<TAccessibleRelation> relations;
    if (TControlAccessible* label = AccessibleOf(AccessibleLabelOf(FControl)))
        relations.push_back({TAccessibleRelationKind::arkLabelledBy, {label}});
    // The controls this one labels: the links are few, so they are looked up from the other side.
    TAccessibleRelation labelFor{TAccessibleRelationKind::arkLabelFor, {}};
    // Only siblings under the same parent are searched. A label that names a control somewhere
    // else still appears in that control's labelled-by relation, but not in this label-for
    // relation.
    if (TWinControl* parent = FControl.Parent()) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* sibling = parent->Controls(i);
            if (AccessibleLabelOf(*sibling) == &FControl)
                if (TAccessibleNode* node = AccessibleOf(sibling)) labelFor.Targets.push_back(node);
        }
    }
    // The label-for relation is reported only when this control actually labels something.
    if (!labelFor.Targets.empty()) relations.push_back(std::move(labelFor));
    return relations;
}

// Returns false for a control with no window, or one that CanFocus turns down. Otherwise it moves
// the focus at once.
bool TControlAccessible::GrabFocus()
{
    auto* windowed = dynamic_cast<TWinControl*>(&FControl);
    if (!windowed || !windowed->CanFocus()) return false;
    windowed->SetFocus();
    return true;
}

// The cast is sound because this object is made only for forms (see the TCustomForm registration
// below).
TCustomForm& TFormAccessible::Form() const { return static_cast<TCustomForm&>(Control()); }

// A form without a window cannot be an open box. Info may be null when only the yes-or-no answer
// is wanted, as Role asks.
bool TFormAccessible::Box(TMessageBoxInfo* Info) const
{
    if (!Form().HandleAllocated()) return false;
    for (const TMessageBoxInfo& box : OpenMessageBoxes()) {
        if (box.Window != Form().WindowHandle()) continue;
        if (Info) *Info = box;
        return true;
    }
    return false;
}

// A message box is an alert whose text is read with it.
TAccessibleRole TFormAccessible::Role() const
{
    return Box(nullptr) ? TAccessibleRole::arAlert : TAccessibleRole::arFrame;
}

std::string TFormAccessible::Description() const
{
    TMessageBoxInfo box;
    return Box(&box) ? box.Text : TControlAccessible::Description();
}

// Active needs a window that is the active window. Modal comes from the form's fsModal state.
TAccessibleStates TFormAccessible::States() const
{
    TAccessibleStates states = TControlAccessible::States();
    const HWND window = Form().HandleAllocated() ? Form().WindowHandle() : HWND{};
    states.Add(TAccessibleState::asActive, window && GetActiveWindow() == window);
    states.Add(TAccessibleState::asModal, Form().FormState().Contains(fsModal));
    return states;
}

namespace {

// A label's name is its own caption, read directly. Another label or a name set for it does not
// rename it.
class TLabelAccessible : public TControlAccessible {
public:
    explicit TLabelAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arLabel) {}
    std::string Name() const override { return Control().Caption(); }
};

class TButtonAccessible : public TControlAccessible {
public:
    explicit TButtonAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arPushButton) {}
    TAccessibleStates States() const override
    {
        return TControlAccessible::States().Add(TAccessibleState::asPressed,
                                                static_cast<TButton&>(Control()).Pressed());
    }
    std::vector<std::string> Actions() const override { return {"press"}; }
    // There is a single action, so its index is ignored. Returning true means the click is queued,
    // not that it has run. A disabled button refuses the action.
    bool DoAction(int32_t) override
    {
        if (!Control().Enabled()) return false;
        Later([](TControl& button) { button.Click(); });
        return true;
    }
};

class TGroupBoxAccessible : public TControlAccessible {
public:
    explicit TGroupBoxAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arGrouping) {}
};

class TProgressBarAccessible : public TControlAccessible {
public:
    explicit TProgressBarAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arProgressBar) {}
    // The bar's minimum, maximum, position and step are passed as doubles.
    std::optional<TAccessibleValue> Value() const override
    {
        const auto& bar = static_cast<TProgressBar&>(Control());
        return TAccessibleValue{double(bar.Min()), double(bar.Max()), double(bar.Position()), double(bar.Step())};
    }
};

// The memo's text with its line ends as LF, and where each character starts in the edit's
// UTF-16 text (with one more entry for the end), so that caret and selection map both ways.
struct TMemoText {
    std::u32string Text;
    std::vector<int32_t> Units;
};

// A CR LF pair and a lone CR each become one LF. A surrogate pair becomes one character, and an
// unpaired surrogate is kept as it stands. For example, u"a\r\nb" gives the text "a\nb" with Units
// {0,1,3,4}.
TMemoText ReadMemoText(const std::u16string& Text)
{
    TMemoText out;
    size_t i = 0;
    while (i < Text.size()) {
        out.Units.push_back(static_cast<int32_t>(i));
        char32_t c = Text[i++];
        if (c == u'\r') {
            if (i < Text.size() && Text[i] == u'\n') ++i;
            c = U'\n';
        } else if (c >= 0xD800 && c < 0xDC00 && i < Text.size() && Text[i] >= 0xDC00 && Text[i] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (Text[i++] - 0xDC00);
        }
        out.Text += c;
    }
    out.Units.push_back(static_cast<int32_t>(Text.size()));
    return out;
}

// The character offset of a UTF-16 position (one inside a line end or a pair counts as the
// character it is in).
int32_t CharacterAt(const TMemoText& T, int32_t Unit)
{
    // upper_bound finds the first start after Unit; one less is the character that holds it. With
    // Units {0,1,3,4}, unit 2, which lies between CR and LF, gives 1 (the line end). Unit 4 gives
    // 3, the end offset.
    const auto at = std::upper_bound(T.Units.begin(), T.Units.end(), Unit);
    return static_cast<int32_t>(at - T.Units.begin()) - 1;
}

class TMemoAccessible : public TControlAccessible {
public:
    explicit TMemoAccessible(TControl& Control) : TControlAccessible(Control, TAccessibleRole::arText) {}
    bool SingleLine = false;
    TAccessibleRole Role() const override { return SingleLine ? TAccessibleRole::arEntry : TAccessibleRole::arText; }
    TCustomMemo& Memo() const { return static_cast<TCustomMemo&>(Control()); }

    // The memo is made focusable whenever it is enabled, whatever its TabStop.
    TAccessibleStates States() const override
    {
        TAccessibleStates states = TControlAccessible::States();
        states.Add(TAccessibleState::asFocusable, Memo().Enabled());
        states.Add(SingleLine ? TAccessibleState::asSingleLine : TAccessibleState::asMultiLine);
        states.Add(TAccessibleState::asSelectableText);
        return Memo().ReadOnly() ? states.Add(TAccessibleState::asReadOnly) : states.Add(TAccessibleState::asEditable);
    }
    // The text is rebuilt from the memo on every call. Selection and caret are filled in only when
    // the memo has a window, and the caret sits at the selection's end.
    std::optional<TAccessibleText> Text() const override
    {
        const TMemoText text = ReadMemoText(Utf8ToUtf16(Memo().Text()));
        TAccessibleText out{text.Text};
        if (Memo().HandleAllocated()) {
            const int32_t start = Memo().SelStart();
            const int32_t length = Memo().SelLength();
            out.SelectionStart = CharacterAt(text, start);
            out.SelectionEnd = CharacterAt(text, start + length);
            out.Caret = out.SelectionEnd;
        }
        return out;
    }
    bool SetCaret(int32_t Offset) override { return SetSelection(Offset, Offset); }
    // Offsets are characters. End may equal the length, since Units has one extra entry for the
    // end. For example, selecting 1..2 in "a\nb" sets SelStart 1 and SelLength 3-1=2, which takes
    // in the whole CR LF pair.
    bool SetSelection(int32_t Start, int32_t End) override
    {
        const TMemoText text = ReadMemoText(Utf8ToUtf16(Memo().Text()));
        const int32_t n = static_cast<int32_t>(text.Text.size());
        if (Start < 0 || End < Start || End > n) return false;
        Memo().SetSelStart(text.Units[static_cast<size_t>(Start)]);
        Memo().SetSelLength(text.Units[static_cast<size_t>(End)] - text.Units[static_cast<size_t>(Start)]);
        return true;
    }
};

// Matches TAccessibleFactory, so each class below is registered by naming its object type.
template <class T>
std::unique_ptr<TControlAccessible> Make(TControl& Control)
{
    return std::make_unique<T>(Control);
}

// Windowed controls with no nearer registered class are read as panels.
std::unique_ptr<TControlAccessible> MakePanel(TControl& Control)
{
    return std::make_unique<TControlAccessible>(Control, TAccessibleRole::arPanel);
}

}  // namespace

void RegisterFrameworkAccessibleClasses()
{
    // A layer above may have registered its own object for one of these already.
    RegisterAccessibleClassDefault(TWinControl::StaticClass(), MakePanel);
    // Since the nearest registered class answers, each of these takes precedence over the
    // TWinControl panel for its own subclasses.
    RegisterAccessibleClassDefault(TCustomForm::StaticClass(), Make<TFormAccessible>);
    RegisterAccessibleClassDefault(TLabel::StaticClass(), Make<TLabelAccessible>);
    RegisterAccessibleClassDefault(TButton::StaticClass(), Make<TButtonAccessible>);
    RegisterAccessibleClassDefault(TGroupBox::StaticClass(), Make<TGroupBoxAccessible>);
    RegisterAccessibleClassDefault(TProgressBar::StaticClass(), Make<TProgressBarAccessible>);
    RegisterAccessibleClassDefault(TCustomMemo::StaticClass(), Make<TMemoAccessible>);
}

// The role follows SingleLine each time it is asked, so setting the flag after construction is
// enough.
std::unique_ptr<TControlAccessible> MakeMemoAccessible(TControl& Memo, bool SingleLine)
{
    auto node = std::make_unique<TMemoAccessible>(Memo);
    node->SingleLine = SingleLine;
    return node;
}
