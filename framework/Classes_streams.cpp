// SPDX-License-Identifier: MIT
#include "framework/Classes.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

// ---- TStream

int64_t TStream::Size()
{
    // Size is computed by seeking to the end and then back to the saved position, so a derived
    // stream only needs a working Seek to report its size.
    int64_t pos = Seek(0, soCurrent);
    int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

// The base version ignores resize requests; only streams that override it, such as TMemoryStream
// and TFileStream here, actually change size.
void TStream::SetSize(int64_t) {}

void TStream::ReadBuffer(void* Buffer, int64_t Count)
{
    auto* p = static_cast<uint8_t*>(Buffer);
    while (Count > 0) {
        // Read may return fewer bytes than asked, so the loop keeps calling it until Count is
        // filled; a zero or negative result (end of data or failure) raises EReadError instead of
        // leaving a short buffer.
        int64_t n = Read(p, Count);
        if (n <= 0) throw EReadError("Stream read error");
        p += n;
        Count -= n;
    }
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count)
{
    auto* p = static_cast<const uint8_t*>(Buffer);
    while (Count > 0) {
        // Short writes are retried in the same way, and a zero or negative result becomes
        // EWriteError.
        int64_t n = Write(p, Count);
        if (n <= 0) throw EWriteError("Stream write error");
        p += n;
        Count -= n;
    }
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count)
{
    // A Count of zero means the whole source: Source is rewound first, so its previous position
    // does not matter.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    int64_t total = Count;
    // Bytes that lie in memory are written from where they are, not through a buffer.
    if (const uint8_t* bytes = &Source != this ? Source.ContiguousBytes() : nullptr; bytes && Count > 0) {
        const int64_t at = Source.Position();
        // This applies only when all of Count lies inside the source from its position: with size
        // 100 and position 40, a Count of 60 qualifies, while 61 falls to the buffered loop, which
        // then hits EReadError at the end.
        if (at >= 0 && Count <= Source.Size() - at) {
            WriteBuffer(bytes + at, Count);
            // Advances Source as if the bytes had been read from it.
            Source.Seek(Count, soCurrent);
            return total;
        }
    }
    // Each pass moves min(Count, 65536) bytes, so 150000 bytes take passes of 65536, 65536 and
    // 18928.
    uint8_t buf[65536];
    while (Count > 0) {
        int64_t n = std::min<int64_t>(Count, sizeof buf);
        Source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        Count -= n;
    }
    return total;
}

// ---- TMemoryStream

int64_t TMemoryStream::Read(void* Buffer, int64_t Count)
{
    int64_t size = Size();
    // Seek may leave the position past the end, and reads from there return 0.
    if (Count <= 0 || FPosition >= size) return 0;
    int64_t n = std::min(Count, size - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count)
{
    if (Count <= 0) return 0;
    int64_t end = FPosition + Count;
    if (FPosition == Size()) {  // appended: the new bytes are not zeroed first
        const auto* bytes = static_cast<const uint8_t*>(Buffer);
        FData.insert(FData.end(), bytes, bytes + Count);
        FPosition = end;
        return Count;
    }
    // After a seek past the end, resize fills the gap with zero bytes: with size 10, position 20
    // and a 5-byte write, the size becomes 25 and bytes 10 to 19 are zero.
    if (end > Size()) FData.resize(static_cast<size_t>(end));
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = end;
    return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    // Any non-negative position is accepted, including one past the end; only negative results
    // throw.
    int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : Size();
    int64_t pos = base + Offset;
    if (pos < 0) throw EStreamError("Invalid stream position");
    FPosition = pos;
    return pos;
}

void TMemoryStream::SetSize(int64_t NewSize)
{
    if (NewSize < 0) throw EStreamError("Invalid stream size");
    FData.resize(static_cast<size_t>(NewSize));
    if (FPosition > NewSize) FPosition = NewSize;
}

void TMemoryStream::Clear()
{
    FData.clear();
    // shrink_to_fit also gives up the capacity, which SetSize(0) keeps.
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream)
{
    // The source is rewound and its whole contents replace this stream's, and afterwards reading
    // starts at 0.
    Stream.SetPosition(0);
    int64_t size = Stream.Size();
    SetSize(size);
    if (size > 0) Stream.ReadBuffer(FData.data(), size);
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) const
{
    // Writes at the destination's current position and leaves this stream's position unchanged.
    if (!FData.empty()) Stream.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TMemoryStream::LoadFromFile(const std::string& FileName)
{
    TFileStream f(FileName, fmOpenRead);
    LoadFromStream(f);
}

void TMemoryStream::SaveToFile(const std::string& FileName) const
{
    TFileStream f(FileName, fmCreate);
    SaveToStream(f);
}

// ---- TMemoryViewStream

int64_t TMemoryViewStream::Read(void* Buffer, int64_t Count)
{
    if (Count <= 0 || FPosition >= FSize) return 0;
    const int64_t n = std::min(Count, FSize - FPosition);
    std::memcpy(Buffer, FBytes + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryViewStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    const int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : FSize;
    const int64_t pos = base + Offset;
    if (pos < 0) throw EStreamError("Invalid stream position");
    FPosition = pos;
    return pos;
}

// ---- TStringStream

TStringStream::TStringStream(std::string_view Data)
{
    // The text is written in, then the position is rewound so that reads start at its first byte.
    if (!Data.empty()) Write(Data.data(), static_cast<int64_t>(Data.size()));
    SetPosition(0);
}

std::string TStringStream::DataString() const
{
    // Copies every byte whatever the position; Size is not const, hence the const_cast.
    return std::string(reinterpret_cast<const char*>(Memory()), const_cast<TStringStream*>(this)->Size());
}

// ---- TFileStream

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : FFileName(FileName)
{
    if (Mode == fmCreate) {
        // Creates the file or truncates an existing one, opened for both reading and writing; 0666
        // is further limited by the umask.
        FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0) throw EFCreateError(Format("Cannot create file \"%s\". %s", {FileName, std::strerror(errno)}));
        return;
    }
    // The low two bits of Mode select the access, and any value other than write or read-write
    // opens read-only.
    int flags = (Mode & 3) == fmOpenWrite ? O_WRONLY : (Mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
    FHandle = ::open(FileName.c_str(), flags | O_CLOEXEC);
    if (FHandle < 0) throw EFOpenError(Format("Cannot open file \"%s\". %s", {FileName, std::strerror(errno)}));
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count)
{
    if (Count <= 0) return 0;
    ssize_t n;
    // Calls interrupted by a signal are retried. Each call asks for at most 1 GiB, and ReadBuffer
    // loops for the rest. Errors come back as 0, which ReadBuffer turns into EReadError.
    do n = ::read(FHandle, Buffer, static_cast<size_t>(std::min<int64_t>(Count, 1 << 30)));
    while (n < 0 && errno == EINTR);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count)
{
    if (Count <= 0) return 0;
    ssize_t n;
    do n = ::write(FHandle, Buffer, static_cast<size_t>(std::min<int64_t>(Count, 1 << 30)));
    while (n < 0 && errno == EINTR);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(FHandle, static_cast<off_t>(Offset), whence);
    if (r < 0) throw EStreamError(Format("Invalid stream position in \"%s\". %s", {FFileName, std::strerror(errno)}));
    return r;
}

void TFileStream::SetSize(int64_t NewSize)
{
    // ftruncate either cuts the file or extends it with zero bytes; a position past the new end is
    // then pulled back to it.
    if (::ftruncate(FHandle, static_cast<off_t>(NewSize)) != 0)
        throw EStreamError(Format("Cannot size \"%s\". %s", {FFileName, std::strerror(errno)}));
    if (Position() > NewSize) SetPosition(NewSize);
}
