// SPDX-License-Identifier: MIT
#include "platform/message_wait.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace {

struct TWaitSource {
    int Id = 0;
    int Fd = -1;
    std::function<void()> Ready;
};

// Only the window thread adds, removes and polls sources.
std::vector<TWaitSource>& Sources()
{
    static std::vector<TWaitSource> sources;
    return sources;
}

}  // namespace

int AddWaitSource(int Fd, std::function<void()> Ready)
{
    static int lastId = 0;
    Sources().push_back({++lastId, Fd, std::move(Ready)});
    return lastId;
}

void RemoveWaitSource(int Id)
{
    std::erase_if(Sources(), [Id](const TWaitSource& s) { return s.Id == Id; });
}

bool HaveWaitSources() { return !Sources().empty(); }

TWaitSourcesResult PollWaitSources(int OwnFd, int TimeoutMs)
{
    // A handler may add or remove sources: the ones polled are a copy, each asked again by id.
    const std::vector<TWaitSource> polled = Sources();
    std::vector<pollfd> fds;
    if (OwnFd >= 0) fds.push_back({OwnFd, POLLIN, 0});
    for (const TWaitSource& s : polled) fds.push_back({s.Fd, POLLIN, 0});
    TWaitSourcesResult result;
    int n = -1;
    do {
        n = ::poll(fds.data(), fds.size(), TimeoutMs);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return result;
    const size_t first = OwnFd >= 0 ? 1 : 0;
    result.Own = OwnFd >= 0 && fds[0].revents != 0;
    for (size_t i = 0; i < polled.size(); ++i) {
        if (fds[first + i].revents == 0) continue;
        result.Sources = true;
        for (const TWaitSource& s : Sources())
            if (s.Id == polled[i].Id) {
                const std::function<void()> ready = s.Ready;  // the handler may remove its source
                ready();
                break;
            }
    }
    return result;
}
