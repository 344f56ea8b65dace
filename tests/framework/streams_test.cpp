// SPDX-License-Identifier: MIT
// Streams: short reads, ReadBuffer errors, seeking, files beyond 4 GiB.
#include "framework/Classes.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

namespace {

// Builds a temporary path that includes the process id, so concurrent test processes do not
// collide, and the tag keeps files apart within one process. For example, tag "big" with pid 1234
// gives a name ending in qx5_big_1234.
std::string TempName(const char* Tag)
{
    return (std::filesystem::temp_directory_path() / ("qx5_" + std::string(Tag) + "_" + std::to_string(getpid())))
        .string();
}

TEST(Streams, MemoryStreamReadsShortAndReadBufferRaises)
{
    TMemoryStream s;
    s.WriteBuffer("hello", 5);
    EXPECT_EQ(s.Size(), 5);
    s.SetPosition(3);
    char buf[8] = {};
    // Only 2 of the 5 bytes remain after position 3, so Read returns 2 rather than the 8
    // requested. A second Read at the end returns 0 and does not raise.
    EXPECT_EQ(s.Read(buf, 8), 2);
    EXPECT_EQ(std::string(buf, 2), "lo");
    EXPECT_EQ(s.Read(buf, 8), 0);
    s.SetPosition(2);
    try {
        // Unlike Read, ReadBuffer requires the full count. Asking for 4 bytes at position 2, with
        // only 3 left, raises EReadError.
        s.ReadBuffer(buf, 4);
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
    // Seeking before the start raises. soEnd offsets count from Size, so -2 from a size of 5 gives
    // 3.
    EXPECT_THROW(s.Seek(-1, soBeginning), EStreamError);
    EXPECT_EQ(s.Seek(-2, soEnd), 3);
    // Writing past the end extends the stream with zeros.
    s.SetPosition(8);
    // The position is 8 on a 5-byte stream, so writing one byte makes the size 9. Bytes 5 to 7 are
    // filled with zeros, and index 6 samples that gap.
    s.WriteBuffer("!", 1);
    EXPECT_EQ(s.Size(), 9);
    EXPECT_EQ(s.Memory()[6], 0);
    s.SetSize(2);
    // Shrinking the stream below the current position pulls the position back to the new size of
    // 2.
    EXPECT_EQ(s.Position(), 2);
}

// A view reads bytes it does not own, like a memory stream that refuses writes.
TEST(Streams, MemoryViewReadsSeeksAndRefusesWrites)
{
    const uint8_t bytes[] = {'h', 'e', 'l', 'l', 'o'};
    // The view wraps the caller's bytes. ContiguousBytes returns the very same address.
    TMemoryViewStream s(bytes, 5);
    EXPECT_EQ(s.Size(), 5);
    EXPECT_EQ(s.ContiguousBytes(), bytes);
    s.SetPosition(3);
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 8), 2);
    EXPECT_EQ(std::string(buf, 2), "lo");
    EXPECT_EQ(s.Read(buf, 8), 0);
    s.SetPosition(2);
    EXPECT_THROW(s.ReadBuffer(buf, 4), EReadError);
    EXPECT_THROW(s.Seek(-1, soBeginning), EStreamError);
    EXPECT_EQ(s.Seek(-2, soEnd), 3);
    // The write is refused with EWriteError, and both the size and the underlying bytes stay
    // unchanged.
    EXPECT_THROW(s.WriteBuffer("!", 1), EWriteError);
    EXPECT_EQ(s.Size(), 5);
    EXPECT_EQ(bytes[3], 'l');
}

TEST(Streams, CopyFromCopiesAllOrAPart)
{
    TStringStream src("0123456789"), dst;
    // A count of 0 copies the whole source, here all 10 bytes, and returns that number.
    EXPECT_EQ(dst.CopyFrom(src, 0), 10);
    EXPECT_EQ(dst.DataString(), "0123456789");
    src.SetPosition(7);
    TStringStream part;
    // A nonzero count copies from the source's current position, so 3 bytes from position 7 give
    // "789".
    part.CopyFrom(src, 3);
    EXPECT_EQ(part.DataString(), "789");
    src.SetPosition(9);
    // Only 1 byte remains, but 2 are asked for. The call raises and appends nothing, so part still
    // holds "789".
    EXPECT_THROW(part.CopyFrom(src, 2), EReadError);
    EXPECT_EQ(part.DataString(), "789");
    // From itself: the bytes are read before the stream grows under them, and written where
    // the reading stopped.
    TStringStream grow("abcdef");
    grow.SetPosition(3);
    // Positions 3 to 5 give "def", which is written at position 6, the end of the stream. The
    // stream grows to 9 bytes and the call returns 3.
    EXPECT_EQ(grow.CopyFrom(grow, 3), 3);
    EXPECT_EQ(grow.DataString(), "abcdefdef");
}

TEST(Streams, FileStreamErrorsNameTheFile)
{
    try {
        TFileStream f("/nonexistent/dir/x.bin", fmOpenRead);
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        // The message quotes the path. Searching with find allows other text around that phrase.
        EXPECT_NE(e.Message().find("Cannot open file \"/nonexistent/dir/x.bin\"."), std::string::npos) << e.Message();
    }
    EXPECT_THROW(TFileStream("/nonexistent/dir/x.bin", fmCreate), EFCreateError);
}

TEST(Streams, FilePositionsBeyond4GiB)
{
    const std::string name = TempName("big");
    {
        TFileStream f(name, fmCreate);
        // 5 GiB plus 3 lies beyond any 32-bit offset, so sizes, seeks and positions must all be
        // carried in 64 bits.
        const int64_t far = (int64_t{5} << 30) + 3;  // sparse: nothing is written below
        f.SetSize(far + 4);
        EXPECT_EQ(f.Size(), far + 4);
        EXPECT_EQ(f.Seek(far, soBeginning), far);
        f.WriteBuffer("ABCD", 4);
        EXPECT_EQ(f.Position(), far + 4);
    }
    {
        TFileStream f(name, fmOpenRead);
        // Seeking -4 from the end lands on the "ABCD" written at far. After that read, Read at the
        // end returns 0, while ReadBuffer raises.
        f.Seek(-4, soEnd);
        char buf[4];
        f.ReadBuffer(buf, 4);
        EXPECT_EQ(std::string(buf, 4), "ABCD");
        EXPECT_EQ(f.Read(buf, 4), 0);
        EXPECT_THROW(f.ReadBuffer(buf, 1), EReadError);
    }
    std::remove(name.c_str());
}

TEST(Streams, MemoryStreamFileRoundTrip)
{
    const std::string name = TempName("mem");
    TStringStream a("payload");
    // Saving and then loading must reproduce the exact bytes, with no terminator or line break
    // added.
    a.SaveToFile(name);
    TMemoryStream b;
    b.LoadFromFile(name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.Memory()), static_cast<size_t>(b.Size())), "payload");
    std::remove(name.c_str());
}

}  // namespace
