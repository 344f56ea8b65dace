// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "controls/Gz_theme_kinds.h"
#include "framework/Classes.h"
#include "resources/Stored_aqua.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

// A test that includes this also includes resources/Stored_aqua.h itself: the build links the
// stored theme into the tests whose own sources name it.
// The stored Aqua theme read through its ThemeStream envelope, as a form resource reads it.
inline std::unique_ptr<TgzTheme> ReadStoredAquaTheme()
{
    RegisterThemeKinds();
    TStringStream envelope{std::string(StoredAquaTheme())};
    TGzThemeStream item;
    item.ReadThemeStream(envelope);
    return item.GetTheme();
}

// Makes the stored Aqua theme the application's theme; false when it cannot be read.
inline bool UseStoredAquaTheme()
{
    std::unique_ptr<TgzTheme> aqua = ReadStoredAquaTheme();
    if (!aqua) return false;
    ChangeTheme(std::move(aqua));
    return true;
}
