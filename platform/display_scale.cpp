// SPDX-License-Identifier: MIT
#include "platform/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The factor ScaleLength and UnscaleLength use; SetDisplayScale only ever stores a value that Fit
// produced, so from then on it is a multiple of 0.25 from 1 to 4.
double GScale = 1.0;
// Once set, ReportDisplayScale returns it without reading any source again.
std::optional<double> GChosen;  // by the program, over the desktop

std::optional<double> ParseNumber(const char* text)
{
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // strtod skips leading whitespace by itself; only trailing blanks are skipped by hand, so " 2
    // " reads as 2 while "2x" is refused.
    const double v = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Trailing text, an empty number, infinity and NaN all count as unreadable.
    if (!end || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Rounds to the step and clamps; says whether the value had to change.
double Fit(double value, double step, bool& changed)
{
    // Example: 1.3 with step 0.25 gives round(5.2) × 0.25 = 1.25 and changed is true; 2.5 with
    // step 1 gives 3, since std::round rounds half away from zero.
    double fitted = std::round(value / step) * step;
    fitted = std::clamp(fitted, kMinDisplayScale, kMaxDisplayScale);
    changed = std::fabs(fitted - value) > 1e-9;
    return fitted;
}

std::string Describe(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

double ChooseDisplayScale(const TScaleSources& Sources, std::string& Complaint)
{
    Complaint.clear();
    struct TSource {
        const char* Name;
        const char* Text;
        double Divisor;
        double Step;
        bool SayRounding;  // a dpi falls between steps by nature: only leaving the range is said
    };
    const TSource sources[] = {
        {"QX5_SCALE", Sources.Qx5Scale, 1.0, kDisplayScaleStep, true},
        {"GDK_SCALE", Sources.GdkScale, 1.0, 1.0, true},
        {"Xft.dpi", Sources.XftDpi, 96.0, kDisplayScaleStep, false},
    };
    for (const TSource& s : sources) {
        // An unset or empty source is skipped silently; an unreadable or non-positive one is
        // complained about, but the next source is still tried.
        if (!s.Text || !*s.Text) continue;
        const std::optional<double> v = ParseNumber(s.Text);
        if (!v || *v <= 0) {
            // Only the first unreadable source is named; a later source that needs rounding or
            // clamping overwrites this line with its own.
            if (Complaint.empty()) Complaint = std::string(s.Name) + " \"" + s.Text + "\" is no scale; it is ignored";
            continue;
        }
        // Xft.dpi examples: 144 / 96 = 1.5 is taken silently; 100 / 96 ≈ 1.04 rounds to 1 without
        // a complaint, being inside the range; 480 / 96 = 5 is clamped to 4 and reported.
        const double wanted = *v / s.Divisor;
        bool changed = false;
        const double scale = Fit(wanted, s.Step, changed);
        const bool outside = wanted < kMinDisplayScale - 1e-9 || wanted > kMaxDisplayScale + 1e-9;
        if (changed && (s.SayRounding || outside))
            Complaint = std::string(s.Name) + " " + s.Text + " is taken as scale " + Describe(scale) +
                        " (1 to 4 in steps of " + (s.Step == 1.0 ? "1" : "0.25") + ")";
        // The first readable source decides; the lower ones are not looked at.
        return scale;
    }
    return 1.0;
}

void ChooseDisplayScaleOverDesktop(double Scale)
{
    SetDisplayScale(Scale);
    // Stores the fitted value, so ReportDisplayScale hands back exactly what SetDisplayScale
    // applied.
    GChosen = GScale;
}

double ReportDisplayScale(const TScaleSources& Sources)
{
    if (GChosen) return *GChosen;
    std::string complaint;
    const double scale = ChooseDisplayScale(Sources, complaint);
    if (!complaint.empty()) std::fprintf(stderr, "%s\n", complaint.c_str());
    return scale;
}

double DisplayScale() { return GScale; }

void SetDisplayScale(double Scale)
{
    bool changed = false;
    // Every scale is fitted, so a caller's 1.1 becomes 1 without notice.
    GScale = Fit(Scale, kDisplayScaleStep, changed);
}

int32_t ScaleLength(int32_t Length)
{
    // At scale 1 lengths pass unchanged without a round trip through double. At 1.25: 12 gives 15
    // and 13 gives 16.25, so 16; UnscaleLength(16) gives 12.8, so 13, and a round trip can move a
    // length by one pixel.
    if (GScale == 1.0) return Length;
    return static_cast<int32_t>(std::lround(Length * GScale));
}

int32_t UnscaleLength(int32_t Length)
{
    if (GScale == 1.0) return Length;
    return static_cast<int32_t>(std::lround(Length / GScale));
}
