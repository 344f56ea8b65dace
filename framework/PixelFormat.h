// SPDX-License-Identifier: MIT
#pragma once
// Pixel formats of bitmaps and of the screen, shared by the framework's bitmaps and the drawing
// utilities.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
