// SPDX-License-Identifier: MIT
// The handset's replies from arbitrary bytes, read by the updater's side of every boot-ROM
// exchange from a pseudo-terminal: synchronisation, build name, national code, erase with its
// progress, block transfer with its acknowledgements and checksum, and the name write. Each
// exchange answers true or false within its limits; nothing is read past what was asked for or
// kept past the buffers.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "updater/CComport.h"

namespace {

struct TLine {
    int Master = -1;
    int Keeper = -1;  // the device side held open, so that a close by the updater is no hang-up
    CComport Port;
};

TLine& Line()
{
    static TLine* line = [] {
        auto* l = new TLine;
        l->Master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (l->Master < 0 || ::grantpt(l->Master) != 0 || ::unlockpt(l->Master) != 0) std::abort();
        const std::string slave = ::ptsname(l->Master);
        l->Keeper = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        TComportTimings& t = l->Port.Timings;
        t.SettleMs = 0;
        t.SearchPauseMs = 0;
        t.EchoMs = t.SyncAnswerMs = t.ReplyMs = t.EraseByteMs = t.BlockAckMs = t.FinalAckMs = 1;
        t.PayloadPauseMs = 0;
        if (!l->Port.OpenPort(slave)) std::abort();
        return l;
    }();
    return *line;
}

// Takes away what the updater wrote, so that its writes never fill the line.
void DrainHostBytes(int Master)
{
    uint8_t sink[4096];
    while (::read(Master, sink, sizeof sink) > 0) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 2048) return 0;  // the line holds a few kilobytes
    TLine& line = Line();
    DrainHostBytes(line.Master);
    line.Port.PurgePort();
    for (size_t sent = 0; sent < size;) {
        const ssize_t n = ::write(line.Master, data + sent, size - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    // Everything the handset says is on its way before the updater starts reading.
    ::usleep(200);

    CComport& port = line.Port;
    (void)port.Connect();
    DrainHostBytes(line.Master);
    char name[32];
    std::memset(name, 0x5A, sizeof name);
    if (port.ReadVersion(name, 20) && std::memchr(name, '\0', 20) == nullptr) __builtin_trap();
    if (name[20] != 0x5A) __builtin_trap();  // written past the size given
    DrainHostBytes(line.Master);
    uint8_t code = 0;
    (void)port.ReadNationalCode(code);
    DrainHostBytes(line.Master);
    static const uint8_t image[40] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (port.EraseFlash(sizeof image)) {
        DrainHostBytes(line.Master);
        (void)port.DownloadImage(sizeof image, image, 16, true);
    }
    DrainHostBytes(line.Master);
    char newName[32] = "QX5-NOVU-TW-Z103-1-V4_12_0";
    (void)port.WriteVersion(newName, sizeof newName);
    DrainHostBytes(line.Master);
    return 0;
}
