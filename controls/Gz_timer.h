#pragma once
// The controls' stopwatch is the graphics library's: one counter, one calibration.
#include "graphics/Gz_timer.h"

using TGzTimer = TgzTimer;
