// SPDX-License-Identifier: MIT
#include "tools/handset_sim/handset_sim.h"

#include <chrono>

#include "tools/handset_sim/handset_sim_line.h"
#include "tools/handset_sim/handset_sim_plays.h"

THandsetSim::THandsetSim(THandsetSimConfig Config) : Settings(std::move(Config)) {}

// Stop joins the server thread, so the destructor never leaves a joinable std::thread behind.
THandsetSim::~THandsetSim() { Stop(); }

bool THandsetSim::Start(std::string* Error)
{
    // Holding Mutex across Open and the thread's start keeps a second Start from racing this one.
    std::lock_guard lock(Mutex);
    if (Line) {
        if (Error) *Error = "already running";
        return false;
    }
    Line = THandsetSimLine::Open([this](std::span<const THandsetByte> Crossed) { Record(Crossed); }, Error);
    if (!Line) return false;
    Line->SetPaced(Settings.Paced);
    Server = std::thread([this] { Serve(); });
    return true;
}

// The final notify lets WaitUntil callers re-check Got once the dialogue has ended.
void THandsetSim::Serve()
{
    THandsetSimPlays plays(*this, *Line);
    plays.Run();
    Changed.notify_all();
}

void THandsetSim::Stop()
{
    {
        std::lock_guard lock(Mutex);
        if (!Line) return;
        Line->RequestStop();
    }
    // The join runs outside the lock because the server thread's Record and Note take Mutex, and
    // holding it here could deadlock.
    if (Server.joinable()) Server.join();
    std::lock_guard lock(Mutex);
    Line.reset();
}

bool THandsetSim::Running() const
{
    std::lock_guard lock(Mutex);
    return Line != nullptr;
}

std::string THandsetSim::DevicePath() const
{
    std::lock_guard lock(Mutex);
    return Line ? Line->DevicePath() : std::string();
}

void THandsetSim::Configure(const THandsetSimConfig& Config)
{
    std::lock_guard lock(Mutex);
    Settings = Config;
}

THandsetSimConfig THandsetSim::Config() const
{
    std::lock_guard lock(Mutex);
    return Settings;
}

std::vector<THandsetByte> THandsetSim::Log() const
{
    std::lock_guard lock(Mutex);
    return Bytes;
}

void THandsetSim::ClearLog()
{
    std::lock_guard lock(Mutex);
    Bytes.clear();
}

THandsetReceived THandsetSim::Received() const
{
    std::lock_guard lock(Mutex);
    return Got;
}

// Moving the image out before copying Got, and back afterwards, spares a copy of its bytes.
THandsetReceived THandsetSim::Summary()
{
    std::lock_guard lock(Mutex);
    std::vector<uint8_t> image = std::move(Got.Image);
    THandsetReceived summary = Got;
    Got.Image = std::move(image);
    return summary;
}

bool THandsetSim::WaitUntil(const std::function<bool(const THandsetReceived&)>& Done, int LimitMs) const
{
    std::unique_lock lock(Mutex);
    // The predicate is checked under the lock at the start and after each notify. False means the
    // limit passed with Done still unmet.
    return Changed.wait_for(lock, std::chrono::milliseconds(LimitMs), [&] { return Done(Got); });
}

void THandsetSim::Record(std::span<const THandsetByte> Crossed)
{
    {
        std::lock_guard lock(Mutex);
        // Example: 3 host bytes, 2 handset bytes, then 1 host byte make three runs. Each run is
        // counted in full, whether or not it is logged.
        for (size_t i = 0; i < Crossed.size();) {
            // Runs of one direction: only the host's bytes within a block are thinned out.
            const bool fromHost = Crossed[i].FromHost;
            size_t end = i + 1;
            while (end < Crossed.size() && Crossed[end].FromHost == fromHost) ++end;
            const auto run = Crossed.subspan(i, end - i);
            (fromHost ? Got.BytesFromHost : Got.BytesToHost) += run.size();
            if (!InBlock || !fromHost || Settings.FullRecord) Bytes.insert(Bytes.end(), run.begin(), run.end());
            else RecordBlockData(run);
            i = end;
        }
    }
    // The byte counts are part of what WaitUntil watches.
    Changed.notify_all();
}

// Example with EdgeBytes 8: a first run of 5 logs all 5. A following run of 4000 logs 3 more,
// counts 3989 as unlogged and holds the last 8 in BlockTail, which accounts for all 4005.
void THandsetSim::RecordBlockData(std::span<const THandsetByte> Run)
{
    const size_t head = std::min(Run.size(), EdgeBytes - std::min(BlockBytesSeen, EdgeBytes));
    Bytes.insert(Bytes.end(), Run.begin(), Run.begin() + static_cast<std::ptrdiff_t>(head));
    BlockBytesSeen += Run.size();
    const auto rest = Run.subspan(head);
    // The tail keeps the latest EdgeBytes; whatever falls out of it is only counted.
    if (rest.size() >= EdgeBytes) {
        Got.UnloggedDataBytes += BlockTail.size() + rest.size() - EdgeBytes;
        BlockTail.assign(rest.end() - EdgeBytes, rest.end());
        return;
    }
    // A short rest is appended, and the oldest bytes beyond EdgeBytes are dropped from the front.
    BlockTail.insert(BlockTail.end(), rest.begin(), rest.end());
    if (BlockTail.size() > EdgeBytes) {
        const size_t dropped = BlockTail.size() - EdgeBytes;
        Got.UnloggedDataBytes += dropped;
        BlockTail.erase(BlockTail.begin(), BlockTail.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
}

void THandsetSim::BlockBegins()
{
    std::lock_guard lock(Mutex);
    InBlock = true;
    BlockBytesSeen = 0;
}

// The held tail is logged after the head, so the block's kept bytes stay in order.
void THandsetSim::BlockEnds()
{
    std::lock_guard lock(Mutex);
    Bytes.insert(Bytes.end(), BlockTail.begin(), BlockTail.end());
    BlockTail.clear();
    InBlock = false;
}

void THandsetSim::Note(const std::function<void(THandsetReceived&)>& Change)
{
    {
        std::lock_guard lock(Mutex);
        Change(Got);
    }
    Changed.notify_all();
}
