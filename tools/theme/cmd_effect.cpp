// SPDX-License-Identifier: MIT
// qx5-theme effect NAME --percent P [--size WxH] -o FILE.png: one frame of one effect.
#include <cstdio>

#include "graphics/Gz_effect.h"
#include "tools/theme/effect_pictures.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_png.h"

namespace {

// Checks arguments before any drawing, so a bad option fails at once. An unknown effect is a usage
// error (exit 2) both here and when RenderEffectFrame refuses it. Only a failed write gives exit
// 1.
int RunEffect(const TToolArgs& Args)
{
    const std::string& name = Args.Positional[0];
    // The default -1 lies outside 0 to 100, so it marks an absent --percent. A given value outside
    // the range is already rejected inside Int.
    const int percent = Args.Int("--percent", 0, 100, -1);
    if (percent < 0) throw TUsageError("--percent is required");
    const TToolSize size = Args.Size("--size", {320, 240});
    const std::string& output = Args.Required("-o");
    if (!ProcList().GetProcs(name))
        throw TUsageError("unknown effect '" + name + "' (qx5-theme effects shows them all)");
    TgzBitmap frame;
    if (!RenderEffectFrame(name, percent, size.Width, size.Height, frame))
        throw TUsageError("unknown effect '" + name + "'");
    std::string error;
    if (!WritePicturePng(frame, output, error)) {
        std::fprintf(stderr, "qx5-theme: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

const TCommand EffectCommand{
    "effect",
    "NAME --percent P [--size WxH] -o FILE.png",
    "one frame of an effect (a name such as Fade or \"[ FADE ] - Fade\") between two generated pictures",
    {{"--percent", "P"}, {"--size", "WxH"}, {"-o", "FILE.png"}},
    1,
    1,
    RunEffect,
};
