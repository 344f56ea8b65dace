// SPDX-License-Identifier: MIT
#pragma once
// The desktop's scale: one factor from 1 to 4 in quarter steps, chosen once when the window
// system starts. Every pixel length the program knows (metrics, form layouts, theme data) is a
// length on a 96-dpi screen and goes through ScaleLength where it is used or read, so that at
// scale 1 nothing changes by a pixel.
#include <cstdint>
#include <string>

constexpr double kMinDisplayScale = 1.0;
constexpr double kMaxDisplayScale = 4.0;
constexpr double kDisplayScaleStep = 0.25;

// What the desktop says, each null when unset: QX5_SCALE (any step), GDK_SCALE (whole
// numbers) and the Xft.dpi resource (dots per inch, 96 is scale 1), in that order of weight.
struct TScaleSources {
    const char* Qx5Scale = nullptr;
    const char* GdkScale = nullptr;
    const char* XftDpi = nullptr;
};

// The scale the first readable source gives, rounded to its step and clamped into the range;
// 1 without any. A value that had to be rounded or clamped, or could not be read, leaves one
// line for the user in Complaint (empty otherwise).
double ChooseDisplayScale(const TScaleSources& Sources, std::string& Complaint);
// The same, with the complaint on standard error; the program's own choice instead, when it
// made one.
double ReportDisplayScale(const TScaleSources& Sources);
// The scale a program chose itself (a command line's option), over whatever the desktop says,
// for every backend opened from now on and for the window system running now.
void ChooseDisplayScaleOverDesktop(double Scale);

// The scale now: the backend's, from the moment the window system starts; 1 before.
double DisplayScale();
void SetDisplayScale(double Scale);
// A 96-dpi length at the scale, rounded half away from zero.
int32_t ScaleLength(int32_t Length);
// A length on the screen back in 96-dpi pixels, rounded (what a user sets is kept so).
int32_t UnscaleLength(int32_t Length);
