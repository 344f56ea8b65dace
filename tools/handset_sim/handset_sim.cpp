#include "tools/handset_sim/handset_sim.h"

#include <chrono>

#include "tools/handset_sim/handset_sim_line.h"
#include "tools/handset_sim/handset_sim_plays.h"

THandsetSim::THandsetSim(THandsetSimConfig Config) : Settings(std::move(Config)) {}

THandsetSim::~THandsetSim() { Stop(); }

bool THandsetSim::Start(std::string* Error)
{
    std::lock_guard lock(Mutex);
    if (Line) {
        if (Error)
            *Error = "already running";
        return false;
    }
    Line = THandsetSimLine::Open([this](uint8_t Value, bool FromHost, int64_t TimeNs) { Record(Value, FromHost, TimeNs); },
                                 Error);
    if (!Line)
        return false;
    Line->SetPaced(Settings.Paced);
    Server = std::thread([this] { Serve(); });
    return true;
}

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
        if (!Line)
            return;
        Line->RequestStop();
    }
    if (Server.joinable())
        Server.join();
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
    return Changed.wait_for(lock, std::chrono::milliseconds(LimitMs), [&] { return Done(Got); });
}

void THandsetSim::Record(uint8_t Value, bool FromHost, int64_t TimeNs)
{
    std::lock_guard lock(Mutex);
    ++(FromHost ? Got.BytesFromHost : Got.BytesToHost);
    if (!InBlock || !FromHost || Settings.FullRecord || BlockBytesSeen++ < EdgeBytes) {
        Bytes.push_back({TimeNs, Value, FromHost});
        return;
    }
    if (BlockTail.size() == EdgeBytes) {
        BlockTail.erase(BlockTail.begin());
        ++Got.UnloggedDataBytes;
    }
    BlockTail.push_back({TimeNs, Value, FromHost});
}

void THandsetSim::BlockBegins()
{
    std::lock_guard lock(Mutex);
    InBlock = true;
    BlockBytesSeen = 0;
}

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
