// SPDX-License-Identifier: MIT
#pragma once
// One port's update, in a process of its own: the updater's main window on the headless
// backend, its update button pressed, its message boxes answered, and everything it shows sent
// to the parent as events (flash_events.h). The window's run is module-level state (the image
// record, the demonstration flag), so one process per port keeps the runs apart.
#include <cstdint>
#include <string>

struct TFlashJob {
    std::string Device;       // empty: every serial port of the machine, searched as the updater does
    uint16_t Com = 0;         // the COM number Device has in this process's serial-port map
    std::string Image;        // the image file
    double WaitSeconds = 60;  // how long the search may go on without a handset answering
    int EventFd = -1;         // where the events go
    int ParentPid = 0;        // the process gathering the events; its end ends the run
    bool Station = false;     // after a handset's result, the process ends only once it has gone
};

// Runs the update and ends the process: 0 after "更新完成.", 1 after any failure, 130 when
// interrupted (SIGINT, SIGTERM, SIGHUP, or the parent's end: the window is closed as by its exit
// button; a second SIGINT ends at once). The last event is always the result; in a station, the
// process then waits until the handset that answered has left the port (flash_departure.h).
[[noreturn]] void RunFlashJob(const TFlashJob& Job);
