// SPDX-License-Identifier: MIT
#include "tools/demo/demo_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/serial_port_map.h"
#include "tools/image_gen/image_gen.h"
#include "updater/download_format.h"

TDemoWorkDir::TDemoWorkDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset and falls back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qx5-demo-XXXXXX";
    // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a working directory from " + pattern);
    Dir = name.data();
    const auto image = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 2007);
    const std::string path = Dir + "/" + ImageFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        // A constructor that throws never runs the destructor, so the directory is removed here or
        // it would be left behind.
        Remove();
        throw std::runtime_error("cannot write " + path);
    }
}

TDemoWorkDir::~TDemoWorkDir() { Remove(); }

void TDemoWorkDir::Remove()
{
    // Clearing Dir makes a second call do nothing, so the destructor is harmless after
    // TDemoWatch::Exiting has already removed the directory.
    if (Dir.empty()) return;
    std::error_code ignored;
    // The error_code overload never throws, which keeps the destructor from throwing; a failed
    // removal goes unreported.
    std::filesystem::remove_all(Dir, ignored);
    Dir.clear();
}

THandsetSimConfig DemoHandsetConfig(THandsetKind Kind, bool Pace)
{
    THandsetSimConfig config;
    // An erase of about three seconds, so that it can be watched (and photographed).
    config.EraseProgress.clear();
    // The values are 0, 4, …, 100, which makes 26 steps; at 120 ms each the erase takes about 3.1
    // s. After 100 the counter reaches 104, which still fits in uint8_t, so the loop ends.
    for (uint8_t percent = 0; percent <= 100; percent += 4) config.EraseProgress.push_back(percent);
    config.EraseStepMs = 120;
    config.Paced = Pace;
    config.KeepImage = false;  // the demo reports counts and the checksum, not the bytes
    switch (Kind) {
    case THandsetKind::hkNormal: config.BuildName = "QX5-NOVU-TW-Z103-1-V4_10_0"; break;
    case THandsetKind::hkDemo: config.BuildName = "QX5-DEMO-EF-Z103-1-V4_10_0"; break;
    case THandsetKind::hkForeign: config.BuildName = "QX5-NOVU-HK-Z103-1-V4_10_0"; break;
    case THandsetKind::hkSilent: config.Faults.Silent = true; break;
    }
    return config;
}

uint16_t DemoComNumberOf(const std::string& DevicePath)
{
    const std::string name = std::filesystem::path(DevicePath).filename().string();
    // Only the last path component is looked up, so the directory part does not matter; a name the
    // lookup does not recognise gets DemoComNumber.
    return ComNumberOfTtyName(name).value_or(DemoComNumber);
}

void InstallDemoPortMap(const std::string& DevicePath)
{
    const std::string com = "COM" + std::to_string(DemoComNumberOf(DevicePath));
    // The whole map is replaced, so this device is the only port the updater can see.
    ReplaceSerialPortMap(std::make_unique<TFixedSerialPortMap>(std::vector<TSerialPortEntry>{{com, DevicePath}}));
}
