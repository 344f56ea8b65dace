// SPDX-License-Identifier: MIT
#pragma once
// A private message bus, and a login manager on it, for tests of what the programs ask of the
// desktop's services. The bus is a real dbus-daemon of its own, whose address is the system bus
// for this process and the programs it starts while the scope lasts; the login manager answers
// Inhibit as the real one does (a descriptor that holds the inhibitor until every copy of it is
// closed) and records what was asked and when it was let go.
#include <sys/types.h>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// dbus-daemon with the session's rules, stopped with the object; DBUS_SYSTEM_BUS_ADDRESS names
// it meanwhile.
class TPrivateSystemBus {
public:
    TPrivateSystemBus();
    ~TPrivateSystemBus();
    TPrivateSystemBus(const TPrivateSystemBus&) = delete;
    TPrivateSystemBus& operator=(const TPrivateSystemBus&) = delete;

    // Empty when the daemon did not start.
    const std::string& Address() const { return FAddress; }

private:
    pid_t FPid = -1;
    std::string FAddress;
    std::string FPrevious;
    bool FHadPrevious = false;
};

struct TInhibitorRecord {
    std::string What, Who, Why, Mode;
    bool Held = true;  // false once the last copy of its descriptor was closed
};

class TFakeLoginManager {
public:
    // Serves org.freedesktop.login1 on the bus at Address from a thread of its own.
    explicit TFakeLoginManager(const std::string& Address);
    ~TFakeLoginManager();
    TFakeLoginManager(const TFakeLoginManager&) = delete;
    TFakeLoginManager& operator=(const TFakeLoginManager&) = delete;

    // False when it could not take its name on the bus.
    bool Serving() const { return FServing; }
    std::vector<TInhibitorRecord> Records() const;
    // How many inhibitors are held now.
    int Held() const;
    // Waits up to TimeoutMs until Done holds of the records.
    bool WaitFor(const std::function<bool(const std::vector<TInhibitorRecord>&)>& Done, int TimeoutMs) const;

    // Called by the bus thread.
    int Inhibit(const TInhibitorRecord& Record);

private:
    void Serve(const std::string& Address);

    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    std::vector<TInhibitorRecord> FRecords;
    std::vector<int> FReadEnds;  // one per record, -1 once let go
    int FStop = -1;              // an eventfd that ends the thread
    bool FServing = false;
    bool FReady = false;
    std::thread FThread;
};
