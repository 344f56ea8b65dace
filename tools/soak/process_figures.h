// SPDX-License-Identifier: MIT
#pragma once
// What a long-running process holds, as the kernel sees it: open file descriptors, threads and
// resident memory (and, from the allocator, the bytes in use). Two readings, far apart in a soak, show whether anything
// piles up.
#include <cstdint>
#include <string>

struct TProcessFigures {
    int FileDescriptors = 0;
    int Threads = 0;
    int64_t ResidentBytes = 0;
    int64_t HeapBytes = 0;  // handed out by the allocator and not freed
};

// This process's figures now, from /proc/self; -1 for a figure that cannot be read.
TProcessFigures ReadProcessFigures();

// "fds F threads T rss R KiB heap H KiB", for reports.
std::string FormatProcessFigures(const TProcessFigures& Figures);

// Sets the allocator to give large blocks back as soon as they are freed, so that resident
// memory follows what the process holds; a soak calls it before it starts.
void KeepTheAllocatorSteady();

// False in a build with the address sanitizer: it keeps freed memory resident on purpose (its
// quarantine), so resident memory says nothing there; its leak checker finds leaks instead.
bool ResidentMemoryIsMeaningful();

// The machine's page size, the grain of resident memory.
int64_t PageBytes();
