#pragma once
// The composition of the updater's main window in plain framework controls (two labels, the
// progress bar, the read-only memo with its instruction text, the two buttons), for tests that
// show it on a backend.
#include "framework/Forms.h"

#include <string>
#include <vector>

// The 42 instruction lines of the memo.
const std::vector<std::string>& MainWindowMemoLines();
// Adds the components to Form (owned by it) and sets the form's own settings.
void BuildMainWindowComposition(TForm& Form);
