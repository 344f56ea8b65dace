#include "tools/soak/process_figures.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

int CountOpenDescriptors()
{
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(dir);
    return count - 1;  // the listing's own descriptor
}

int CountThreads()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    }
    return -1;
}

int64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = -1;
    if (!(statm >> size >> resident))
        return -1;
    return resident * PageBytes();
}

}  // namespace

int64_t PageBytes() { return ::sysconf(_SC_PAGESIZE); }

TProcessFigures ReadProcessFigures() { return {CountOpenDescriptors(), CountThreads(), ResidentBytes()}; }

std::string FormatProcessFigures(const TProcessFigures& Figures)
{
    return "fds " + std::to_string(Figures.FileDescriptors) + " threads " + std::to_string(Figures.Threads) +
           " rss " + std::to_string(Figures.ResidentBytes / 1024) + " KiB";
}
