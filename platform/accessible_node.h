// SPDX-License-Identifier: MIT
#pragma once
// One object as a screen reader sees it: its role, name, states, place on the screen and what can
// be done with it. The framework describes its controls through this interface; the
// accessibility bus (accessibility_bus.h) speaks it to the desktop. The numbers are the desktop
// accessibility protocol's own (AT-SPI 2), so they go on the wire unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

enum class TAccessibleRole : uint32_t {
    arAlert = 2,
    arCheckBox = 7,
    arCheckMenuItem = 8,
    arDialog = 16,
    arFiller = 20,
    arFrame = 23,
    arLabel = 29,
    arMenu = 33,
    arMenuItem = 35,
    arPanel = 39,
    arPopupMenu = 41,
    arProgressBar = 42,
    arPushButton = 43,
    arRadioButton = 44,
    arRadioMenuItem = 45,
    arScrollBar = 48,
    arSeparator = 50,
    arSlider = 51,
    arText = 61,
    arApplication = 75,
    arEntry = 79,
    arGrouping = 99,
};

enum class TAccessibleState : uint32_t {
    asActive = 1,
    asChecked = 4,
    asEditable = 7,
    asEnabled = 8,
    asFocusable = 11,
    asFocused = 12,
    asHorizontal = 14,
    asModal = 16,
    asMultiLine = 17,
    asPressed = 20,
    asSelectable = 22,
    asSelected = 23,
    asSensitive = 24,
    asShowing = 25,
    asSingleLine = 26,
    asVertical = 29,
    asVisible = 30,
    asSelectableText = 38,
    asCheckable = 41,
    asReadOnly = 43,
};

// A set of states, one bit per state number (as the protocol sends it: two 32-bit words).
class TAccessibleStates {
public:
    TAccessibleStates& Add(TAccessibleState State, bool When = true)
    {
        if (When) FBits |= uint64_t{1} << static_cast<uint32_t>(State);
        return *this;
    }
    bool Has(TAccessibleState State) const { return (FBits >> static_cast<uint32_t>(State)) & 1; }
    uint64_t Bits() const { return FBits; }

private:
    uint64_t FBits = 0;
};

enum class TAccessibleRelationKind : uint32_t { arkLabelFor = 1, arkLabelledBy = 2 };

class TAccessibleNode;

struct TAccessibleRelation {
    TAccessibleRelationKind Kind;
    std::vector<TAccessibleNode*> Targets;
};

// Text as a reader takes it: lines end at LF, offsets count characters (code points).
struct TAccessibleText {
    std::u32string Text;
    int32_t Caret = 0;
    int32_t SelectionStart = 0;  // equal to SelectionEnd: no selection
    int32_t SelectionEnd = 0;
};

struct TAccessibleValue {
    double Minimum = 0;
    double Maximum = 0;
    double Current = 0;
    double Step = 1;
};

// Every call comes on the window thread. What a call does to the program (an action, a value, a
// caret move) must not run a nested message loop: it posts what it needs and returns.
class TAccessibleNode {
public:
    virtual ~TAccessibleNode() = default;

    virtual TAccessibleRole Role() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Description() const { return {}; }
    // The language of the object's text as a locale name ("zh_TW.UTF-8"); by default its parent's.
    virtual std::string Locale() const { return Parent() ? Parent()->Locale() : std::string("C"); }
    virtual TAccessibleStates States() const = 0;
    // Null only for the application.
    virtual TAccessibleNode* Parent() const = 0;
    virtual std::vector<TAccessibleNode*> Children() = 0;
    // On the screen, in pixels.
    virtual TRect Extents() const { return {}; }
    virtual std::vector<TAccessibleRelation> Relations() { return {}; }
    virtual bool GrabFocus() { return false; }

    // Action: the names of the actions ("press", "toggle", ...) and doing one.
    virtual std::vector<std::string> Actions() const { return {}; }
    virtual bool DoAction(int32_t Index)
    {
        (void)Index;
        return false;
    }

    // Text: nullopt for an object without text.
    virtual std::optional<TAccessibleText> Text() const { return std::nullopt; }
    virtual bool SetCaret(int32_t Offset)
    {
        (void)Offset;
        return false;
    }
    virtual bool SetSelection(int32_t Start, int32_t End)
    {
        (void)Start;
        (void)End;
        return false;
    }

    // Selection among the children: the indexes of the selected ones, nullopt for an object
    // whose children are not selected among. Select false deselects.
    virtual std::optional<std::vector<int32_t>> SelectedChildren() const { return std::nullopt; }
    virtual bool SelectChild(int32_t Index, bool Select)
    {
        (void)Index;
        (void)Select;
        return false;
    }

    // Value: nullopt for an object without one.
    virtual std::optional<TAccessibleValue> Value() const { return std::nullopt; }
    virtual bool SetValue(double Value)
    {
        (void)Value;
        return false;
    }
};
