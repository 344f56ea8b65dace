// SPDX-License-Identifier: MIT
#include "updater/Unit1_image.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct TFileClose {
    void operator()(std::FILE* File) const { std::fclose(File); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileClose>;

// "e": the descriptor is not inherited by anything the process starts.
TFilePtr OpenForReading(const std::string& FileName) { return TFilePtr(std::fopen(FileName.c_str(), "rbe")); }

const char* const LoadRefused = "開啟檔案失敗, 請重新建立連線 !";
const char* const SumError = "BIN files Error";

}  // namespace

void TImageSums::Add(std::span<const std::uint8_t> Bytes)
{
    std::uint32_t sum = 0;
    std::uint32_t high = 0;
    for (std::uint8_t byte : Bytes) {
        sum += byte;
        high += byte >> 7;
    }
    S1 += sum;
    S2 += sum - 256u * high;
}

void TImageFingerprint::Add(std::span<const std::uint8_t> Bytes)
{
    Length += Bytes.size();
    Sums.Add(Bytes);
    // zlib's length is 32 bits: larger spans go in pieces.
    constexpr std::size_t Piece = std::size_t(1) << 30;
    for (std::size_t at = 0; at < Bytes.size(); at += Piece) {
        const std::size_t count = std::min(Piece, Bytes.size() - at);
        Crc = static_cast<std::uint32_t>(::crc32(Crc, Bytes.data() + at, static_cast<uInt>(count)));
    }
}

TImageFingerprint TImageFile::Checksum(const std::string& FileName)
{
    const std::string failed = "Read " + FileName + " Failed";
    TImageFingerprint seen;
    {
        TFilePtr file = OpenForReading(FileName);
        if (!file) {
            Ui.ShowMessage(failed);
            Ui.ExitProcess(0);
            return {};
        }
        std::vector<std::uint8_t> chunk(64 * 1024);
        std::size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) seen.Add({chunk.data(), got});
        // A read error would leave the sums short; the file was not read, whatever it holds.
        if (std::ferror(file.get())) {
            Ui.ShowMessage(failed);
            Ui.ExitProcess(0);
            return {};
        }
    }
    // Both sums came from the first opening; the second still has to succeed, as it always has.
    if (!OpenForReading(FileName)) {
        Ui.ShowMessage(failed);
        Ui.ExitProcess(0);
        return {};
    }
    if (!seen.Sums.Passes()) {
        Ui.ShowMessage(SumError);
        Ui.ExitProcess(0);
        return {};
    }
    return seen;
}

bool TImageFile::Parse_File(const std::string& FileName, const TImageFingerprint* Checked)
{
    Record.FileName = FileName;
    const std::size_t dot = FileName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : FileName.substr(dot);
    if (extension != ".bin") {
        Ui.ClearMemo();
        Ui.PrintToMemo(LoadRefused);
        return false;
    }
    if (!Initial_Array(Record.Buffer(), Record.FileName, Record.Length)) return false;
    if (Checked) {
        // A file emptied, cut or rewritten since start-up would be written to the handset
        // unchecked; only the bytes the start-up check passed may go.
        TImageFingerprint loaded;
        loaded.Add(Record.Image());
        if (loaded != *Checked) {
            Ui.ShowMessage(SumError);
            return false;
        }
    }
    return true;
}

bool TImageFile::Initial_Array(std::span<std::uint8_t> Buffer, const std::string& FileName, std::uint32_t& Length)
{
    const std::string readError = "Read file:" + FileName + " error!";
    Length = 0;
    struct stat info {};
    if (::stat(FileName.c_str(), &info) != 0) {
        // Nothing to size: the open below shows why (usually "Open file:"); if the file opens
        // after all, its size is still unknown and nothing is loaded.
        if (Read_File_to_Data(FileName, Buffer, 0)) Ui.ShowMessage(readError);
        return false;
    }
    // Only a regular file has a size to trust; a pipe or a device would be read short or block.
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > Buffer.size()) {
        Ui.ShowMessage(readError);
        return false;
    }
    Length = static_cast<std::uint32_t>(info.st_size);
    return Read_File_to_Data(FileName, Buffer, Length);
}

bool TImageFile::Read_File_to_Data(const std::string& FileName, std::span<std::uint8_t> Buffer, std::uint32_t Count)
{
    if (Count > Buffer.size()) {
        Ui.ShowMessage("Read file:" + FileName + " error!");
        return false;
    }
    TFilePtr file = OpenForReading(FileName);
    if (!file) {
        Ui.ShowMessage("Open file:" + FileName + " error!");
        return false;
    }
    if (std::fread(Buffer.data(), 1, Count, file.get()) != Count) {
        Ui.ShowMessage("Read file:" + FileName + " error!");
        return false;
    }
    return true;
}

bool TImageFile::Save_Data_to_File(const std::string& FileName, std::span<const std::uint8_t> Bytes)
{
    std::FILE* file = std::fopen(FileName.c_str(), "wbe");
    if (!file) {
        Ui.ShowMessage("Open file:" + FileName + " error!");
        return false;
    }
    const bool written = std::fwrite(Bytes.data(), 1, Bytes.size(), file) == Bytes.size();
    // Buffered bytes that fail to reach the disk (a full disk) show up only when closing.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Ui.ShowMessage("Write file:" + FileName + " error!");
        return false;
    }
    return true;
}
