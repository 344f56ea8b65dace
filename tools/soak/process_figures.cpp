// SPDX-License-Identifier: MIT
#include "tools/soak/process_figures.h"

#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

int CountOpenDescriptors()
{
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') ++count;
    }
    ::closedir(dir);
    return count - 1;  // the listing's own descriptor
}

int CountThreads()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return -1;
}

// Anonymous resident memory: what the process itself made. Pages of mapped files (the font
// files glyphs are read from, the program's own code) come and go with use and are no leak.
int64_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::stoll(line.substr(8)) * 1024;
    }
    return -1;
}

}  // namespace

void KeepTheAllocatorSteady()
{
    // glibc raises its threshold for mapping large blocks each time one is freed, after which
    // the megabyte bitmaps of a theme come from the heap and leave it in pieces; a fixed
    // threshold maps and unmaps them every time, as a theme change makes and frees them.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

bool ResidentMemoryIsMeaningful()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

int64_t PageBytes() { return ::sysconf(_SC_PAGESIZE); }

TProcessFigures ReadProcessFigures()
{
    // Free memory the allocator still keeps is given back first, so that what stays resident
    // is what the process holds; otherwise where the heap's free blocks happen to lie decides.
    ::malloc_trim(0);
    const struct mallinfo2 heap = ::mallinfo2();
    return {CountOpenDescriptors(), CountThreads(), ResidentBytes(), static_cast<int64_t>(heap.uordblks + heap.hblkhd)};
}

std::string FormatProcessFigures(const TProcessFigures& Figures)
{
    return "fds " + std::to_string(Figures.FileDescriptors) + " threads " + std::to_string(Figures.Threads) + " rss " +
           std::to_string(Figures.ResidentBytes / 1024) + " KiB heap " + std::to_string(Figures.HeapBytes / 1024) +
           " KiB";
}
