// SPDX-License-Identifier: MIT
#include "tools/flash/flash_image_facts.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/flash/sha256.h"
#include "tools/image_gen/test_image_mark.h"

namespace {

// The device side of Unix 98 pseudo-terminals has majors 136 to 143.
constexpr unsigned FirstPtyMajor = 136, LastPtyMajor = 143;

}  // namespace

// Reads the whole file into memory and hashes it; errno is read right after the failed open so it
// still describes that failure. An empty file is no error: it gives Length 0.
std::optional<TFlashImageFacts> ReadImageFacts(const std::string& File, std::string& Error)
{
    std::ifstream in(File, std::ios::binary);
    if (!in) {
        Error = "cannot read " + File + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets only the eof and fail bits; bad marks a real read error
    // partway through.
    if (in.bad()) {
        Error = "cannot read " + File;
        return std::nullopt;
    }
    TFlashImageFacts facts;
    facts.File = File;
    facts.Length = bytes.size();
    facts.Sha256 = Sha256Hex(bytes);
    facts.TestImage = ImageGen::IsTestImage(bytes);
    return facts;
}

bool IsPseudoTerminal(const std::string& Device)
{
    struct stat info {};
    // stat follows links, so a link to a pseudo-terminal counts; a missing path or anything but a
    // character device is never one.
    if (::stat(Device.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return false;
    const unsigned number = major(info.st_rdev);
    return number >= FirstPtyMajor && number <= LastPtyMajor;
}

// Refuses at the first port that is not a pseudo-terminal and names it; with no ports the search
// would reach every serial port, so a test image is always refused then.
std::optional<std::string> TestImageRefusal(const TFlashImageFacts& Image, const std::vector<std::string>& Ports)
{
    if (!Image.TestImage) return std::nullopt;
    const std::string what = Image.File + " is a test image made by qx5-make-image, not firmware";
    const std::string override = " (--allow-test-image writes it all the same)";
    if (Ports.empty()) return what + ": the search of every serial port would write it to a real handset" + override;
    for (const auto& port : Ports)
        if (!IsPseudoTerminal(port))
            return what + ": " + port + " is not a pseudo-terminal, so it may be a real handset" + override;
    return std::nullopt;
}
