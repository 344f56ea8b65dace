#pragma once
// Whether window opacity shows what lies behind a window (a compositing manager runs); where it
// does not, a window can only look translucent by drawing a copy of the screen behind it.
bool IsScreenComposited();
