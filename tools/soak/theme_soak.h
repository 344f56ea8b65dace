// SPDX-License-Identifier: MIT
#pragma once
// A soak of theme switching: the application theme changed again and again among the built-in
// themes (base, flat, Office XP, the stored Aqua) and a skin file read from disk, with the main
// window shown and painted after each change. The platform's live objects (device contexts,
// bitmaps, fonts, regions, windows) and the resident memory must end where they began, and each
// theme must paint the window as it did the first time.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/live_objects.h"
#include "tools/soak/process_figures.h"

struct TThemeSoakOptions {
    int Changes = 1000;  // at least 25, and best a multiple of five (each round ends on the skin file)
};

struct TThemeSoakResult {
    int Changes = 0;
    // After four rounds through every theme (the fonts they use are made once and kept for the
    // process, the text and glyph caches fill), and after the last change.
    TLiveObjectCounts ObjectsBefore, ObjectsAfter;
    TProcessFigures FiguresBefore, FiguresAfter;
    std::vector<std::string> Problems;

    int64_t ExtraResidentBytes() const { return FiguresAfter.ResidentBytes - FiguresBefore.ResidentBytes; }
    bool Leaks() const;
    bool Passed() const { return Problems.empty() && !Leaks(); }
};

// Resident memory may move by this much (sixteen pages) without counting as a leak.
int64_t ThemeSoakLeakAllowance();

// Needs a running window system and an initialised application object. Makes the main window
// in a directory holding a passing image (the current directory is restored afterwards), shows
// it, switches and paints, and destroys the window at the end; the application theme is
// released.
TThemeSoakResult RunThemeSoak(const TThemeSoakOptions& Options);

// "dcs D bitmaps B fonts F regions R windows W", for reports.
std::string FormatLiveObjects(const TLiveObjectCounts& Counts);
