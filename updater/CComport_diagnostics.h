#pragma once
// Advice on standard error for the walls users of serial flashers meet on Linux: a device their
// account may not open, a device another program holds, no serial adapter at all. Each is said
// once per port and search; the memo and the boxes are not touched.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

class TPortDiagnostics {
public:
    // Where the advice goes: standard error, after the program's name, unless replaced.
    std::function<void(const std::string& Text)> Sink;

    // A new search: everything may be said once more.
    void NewSearch();
    // Opening COM Com (DevicePath) failed with the errno value Error.
    void OpenFailed(uint16_t Com, const std::string& DevicePath, int Error);
    // COM Com opened but did not answer: another program that has it open may take the bytes.
    void NoAnswer(uint16_t Com, const std::string& DevicePath);
    // A pass of the search found no serial device at all.
    void NoDevice();
    // Other advice of the run (the machine kept awake, what to do after a failure), said as is.
    void Say(const std::string& Text);

private:
    bool First(const std::string& What, uint16_t Com);
    std::string HeldText(uint16_t Com, const std::string& DevicePath, bool Locked);

    std::set<std::pair<std::string, uint16_t>> Said;
};
