#include "platform/compositing.h"

#include "platform/window_manager.h"

bool IsScreenComposited() { return WindowSystemRunning() && WM().Backend->Composited(); }
