// SPDX-License-Identifier: MIT
#pragma once
// The main window's image-file operations: the start-up sum check, the load at the start of
// every update run, and the writing counterpart. Boxes and the exit go through the window seam.
#include <cstdint>
#include <span>
#include <string>

#include "updater/Updater_seams.h"
#include "updater/download_format.h"

// S1 XOR S2 of the shipped image: S1 adds the bytes as 0..255, S2 as -128..127.
inline constexpr std::uint32_t ImageSumKey = 0x42D37E00;

// Both start-up sums, formed in one pass: S2 is S1 less 256 for every byte of 128 or more.
struct TImageSums {
    std::uint32_t S1 = 0;
    std::uint32_t S2 = 0;
    void Add(std::span<const std::uint8_t> Bytes);
    bool Passes() const { return (S1 ^ S2) == ImageSumKey; }
    bool operator==(const TImageSums&) const = default;
};

// What the start-up check saw of the image file. The sums alone miss two bytes swapped, so the
// CRC-32 is kept beside them: a later load that gives anything else is not the checked image.
struct TImageFingerprint {
    std::uint64_t Length = 0;
    TImageSums Sums;
    std::uint32_t Crc = 0;
    void Add(std::span<const std::uint8_t> Bytes);
    bool operator==(const TImageFingerprint&) const = default;
};

class TImageFile {
public:
    TImageFile(TUpdaterUi& Ui, download_format& Record) : Ui(Ui), Record(Record) {}

    // Start-up check. Returns only when the file is the expected one, with what it saw of it;
    // otherwise shows its box and ends the process with status 0.
    TImageFingerprint Checksum(const std::string& FileName);

    // Loads the image into the record. False when the name is refused (memo cleared, line
    // logged) or the load failed (its box already shown): the run must stop there. Given the
    // start-up check's fingerprint, a file that changed since ("BIN files Error") fails too.
    bool Parse_File() { return Parse_File(ImageFileName); }
    bool Parse_File(const std::string& FileName, const TImageFingerprint* Checked = nullptr);

    // Sets Length from the file's size and reads the file into Buffer. A file that does not
    // fit Buffer (or 32 bits) is refused with the "Read file:" box and nothing is read.
    bool Initial_Array(std::span<std::uint8_t> Buffer, const std::string& FileName, std::uint32_t& Length);
    // Reads Count bytes into Buffer; false, after its box, when the file cannot be opened,
    // gives fewer bytes, or Count exceeds Buffer.
    bool Read_File_to_Data(const std::string& FileName, std::span<std::uint8_t> Buffer, std::uint32_t Count);
    // Writes Bytes to a new or truncated file; false, after its box, on failure.
    bool Save_Data_to_File(const std::string& FileName, std::span<const std::uint8_t> Bytes);

private:
    TUpdaterUi& Ui;
    download_format& Record;
};
