// SPDX-License-Identifier: MIT
#pragma once
// Inside the accessibility bridge: the one tree of accessible objects while the program is
// served, shared by the objects (Accessibility_controls.cpp) and the events
// (Accessibility_events.cpp).
#include <string>

#include "framework/Accessibility.h"

class TAccessibilityBus;
class TCustomForm;

// The accessible object of Control, made on first use; null while nothing is served or for a
// control that is being destroyed.
TControlAccessible* AccessibleOf(TControl* Control);
// The application object; null while nothing is served.
TAccessibleNode* AccessibleApplication();
// The bus while the program is served.
TAccessibilityBus* AccessibleBus();
// The shown forms, the application's children.
std::vector<TCustomForm*> AccessibleForms();
// Whether Control still lives (a deferred action checks before it runs).
bool AccessibleControlAlive(TControl* Control);
// Runs Action on the window thread once the loop runs again (see TControlAccessible::Later).
void RunAccessibleActionLater(std::function<void()> Action);

// The framework's own classes' objects.
void RegisterFrameworkAccessibleClasses();
// Registers Factory for Class unless a factory is registered for it already.
void RegisterAccessibleClassDefault(TClass Class, TAccessibleFactory Factory);

// The open menus' levels, the application's children after its forms; following them.
std::vector<TAccessibleNode*> AccessibleMenus();
void WatchAccessibleMenus(bool On);

// The message watcher that turns what the windows do into the bus's events.
void WatchAccessibleMessages(bool On);
