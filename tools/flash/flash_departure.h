// SPDX-License-Identifier: MIT
#pragma once
// A station's wait for the handset it has just served to leave its port, so that the port is
// armed again for the next one and never updates the same handset twice.
#include <csignal>
#include <string>

// How long a port must stay silent to the synchronisation before its handset counts as gone.
inline constexpr double DepartureSilenceSeconds = 3;

// Waits until the handset on Device has gone: Slot (the name given, e.g. a by-path link) no
// longer leads to Device, or Device is gone, or it stays silent to the synchronisation for
// SilenceSeconds. False when Stop was set first.
bool WaitForDeparture(const std::string& Slot, const std::string& Device, double SilenceSeconds,
                      const volatile std::sig_atomic_t& Stop);

// Where Path leads after following its links; Path itself when it leads nowhere.
std::string ResolvedDevice(const std::string& Path);
