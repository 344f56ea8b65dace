// SPDX-License-Identifier: MIT
#include "platform/message_watch.h"

#include <utility>

TMessageWatch GMessageWatch = nullptr;

// Installs Watch in GMessageWatch and answers the watcher it replaced.
TMessageWatch SetMessageWatch(TMessageWatch Watch) { return std::exchange(GMessageWatch, Watch); }
