// SPDX-License-Identifier: MIT
#pragma once
// A fixture for framework tests: the headless window system, a fresh application object, and
// the forms it made destroyed (with the message-box hook removed) before the window system stops.
#include "framework/Dialogs.h"
#include "framework/Forms.h"
#include "tests/support/headless_window_test.h"

class TFrameworkWindowTest : public THeadlessWindowTest {
protected:
    void SetUp() override
    {
        THeadlessWindowTest::SetUp();
        Application->Initialize();
        Application->SetTitle("QX5 test");
    }
    void TearDown() override
    {
        SetMessageBoxHook({});
        Application->OnException = {};
        Application->OnIdle = {};
        Application->DestroyComponents();
        THeadlessWindowTest::TearDown();
    }
    // The screen point of a control's client position.
    static TPoint At(const TControl& Control, TPoint Client = {}) { return Control.ClientToScreen(Client); }
    static TPoint Centre(const TControl& Control) { return At(Control, {Control.Width() / 2, Control.Height() / 2}); }
};
