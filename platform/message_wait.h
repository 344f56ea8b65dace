// SPDX-License-Identifier: MIT
#pragma once
// Descriptors that join the window thread's message wait beside the display's own connection:
// another thread's wake-up (the update run's serial dialogue hands its window updates over so),
// later a bus connection. Whatever loop waits for messages, the main one or a nested one (a menu,
// a modal box, a drag), wakes when one is ready and runs its handler, on the window thread, from
// inside the backend's WaitForEvents; a handler posts messages rather than running long.
#include <functional>

// Joins Fd (waited on for input) to the message wait; answers the id that takes it out again.
int AddWaitSource(int Fd, std::function<void()> Ready);
void RemoveWaitSource(int Id);
bool HaveWaitSources();

// For backends: waits up to TimeoutMs (negative: no limit) until OwnFd (-1: none) or a source is
// ready, then runs the handlers of the ready sources. Sources answers whether one was ready, Own
// whether OwnFd was.
struct TWaitSourcesResult {
    bool Own = false;
    bool Sources = false;
};
TWaitSourcesResult PollWaitSources(int OwnFd, int TimeoutMs);
