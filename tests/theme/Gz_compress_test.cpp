// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <future>
#include <memory>
#include <random>
#include <thread>

#include "framework/Classes.h"
#include "framework/Colors.h"  // with the compression levels: both name clNone and clDefault
#include "theme/Gz_compress.h"

namespace {

// Colors.h and the compression levels both declare clNone and clDefault; this compiles only while
// the unqualified names reach the color constants and the qualified ones reach the levels without
// a clash, and it checks that neither pair shares a value.
static_assert(clNone != clDefault && TCompressionLevel::clNone != TCompressionLevel::clDefault);

// Theme-like data: words and numbers with repeats, about a third of its size compressed.
std::string Payload(size_t Size, uint32_t Seed = 1)
{
    // Sixteen words, matching the modulus 16 used to pick one of them below.
    static const char* const words[] = {"Form", "Caption", "Border", "Left", "Top",     "Right",  "Bottom", "Bitmap",
                                        "Tile", "Stretch", "Margin", "Hot",  "Pressed", "Normal", "Glyph",  "Aqua"};
    std::mt19937 rng(Seed);
    std::string s;
    s.reserve(Size + 16);
    // Each round adds a word and then, two times in three, " = ", otherwise a number below 1000
    // and a newline; one round in five also adds a random byte, so the text is not plain ASCII.
    while (s.size() < Size) {
        s += words[rng() % 16];
        s += (rng() % 3) ? " = " : std::to_string(rng() % 1000) + "\n";
        if (rng() % 5 == 0) s += static_cast<char>(rng());
    }
    // The last round can overshoot Size, so the string is cut back to exactly Size; a Size of 0
    // skips the loop and gives an empty string.
    s.resize(Size);
    return s;
}

std::string Compress(std::string_view Data, TCompressionLevel Level = TCompressionLevel::clDefault,
                     size_t WriteSize = 65536)
{
    TMemoryStream out;
    {
        TCompressionStream z(Level, out);
        // Writes in WriteSize slices so that the tests can cross the compressor's blocks at chosen
        // points; each Write must report the whole slice taken, e.g. 8193 bytes with WriteSize
        // 8192 go as 8192 and then 1.
        for (size_t i = 0; i < Data.size(); i += WriteSize)
            EXPECT_EQ(z.Write(Data.data() + i, static_cast<int64_t>(std::min(WriteSize, Data.size() - i))),
                      static_cast<int64_t>(std::min(WriteSize, Data.size() - i)));
        // Finish is called inside the scope, and out is read only after the compressor is
        // destroyed, so the trailer is in the memory stream before it is copied out.
        z.Finish();
    }
    return std::string(reinterpret_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size()));
}

// Reads until a read answers 0.
std::string DecompressAll(TStream& Source, size_t ReadSize = 65536)
{
    // Decompresses from Source's current position, so a caller can first skip a marker (see the
    // rewind test).
    TDecompressionStream z(Source);
    std::string out;
    std::string chunk(ReadSize, '\0');
    for (;;) {
        const int64_t n = z.Read(chunk.data(), static_cast<int64_t>(ReadSize));
        // Only an answer of 0 ends the loop; a short read in the middle is appended and reading
        // goes on.
        if (n == 0) break;
        out.append(chunk.data(), static_cast<size_t>(n));
    }
    return out;
}

std::string Decompress(std::string_view Data, size_t ReadSize = 65536)
{
    TStringStream in{Data};
    return DecompressAll(in, ReadSize);
}

// Runs Body on its own thread and fails when it has not finished within the limit, so that a
// decoder that spins shows as a failure instead of a hung test.
template <class F>
void WithinTimeLimit(F Body)
{
    // The promise is shared with the detached thread, so it stays alive when the test stops
    // waiting after the time limit.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done, Body]() mutable {
        try {
            Body();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    }).detach();
    // Twenty seconds is the limit; the thread is detached, so a decoder that never stops does not
    // hold up the test's own thread.
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the decoder did not stop";
    // get rethrows whatever Body threw, so an exception on the worker thread becomes a failure of
    // the test here.
    finished.get();
}

// A stream that refuses every write after the first Limit bytes.
class TFullStream : public TMemoryStream {
public:
    explicit TFullStream(int64_t Limit) : FLimit(Limit) {}
    int64_t Write(const void* Buffer, int64_t Count) override
    {
        // The room left is measured from Size, not from the position; e.g. Limit 100, Size 96, a
        // 10-byte write stores 4 bytes and returns what the base Write returns for those 4.
        const int64_t room = std::max<int64_t>(0, FLimit - Size());
        return TMemoryStream::Write(Buffer, std::min(Count, room));
    }

private:
    int64_t FLimit;
};

}  // namespace

TEST(GzCompress, RoundTripsOverStagingBlockBoundaries)
{
    // 8192 is the staging block the compressor hands to its target in whole (see the progress
    // checks below); the sizes fall just below, on and just above it.
    const size_t sizes[] = {1, 8191, 8192, 8193};
    // Payloads of 0 and 1 bytes cover empty and tiny input; the last spans many staging blocks.
    for (const size_t payloadSize : {size_t{0}, size_t{1}, size_t{8191}, size_t{8192}, size_t{8193}, size_t{379946}}) {
        // The seed is the payload size, so each payload has different content.
        const std::string data = Payload(payloadSize, static_cast<uint32_t>(payloadSize));
        for (const size_t n : sizes) {
            SCOPED_TRACE(testing::Message() << "payload " << payloadSize << ", write and read size " << n);
            const std::string packed = Compress(data, TCompressionLevel::clDefault, n);
            EXPECT_EQ(Decompress(packed, n), data);
        }
    }
    // Incompressible data whose compressed form itself crosses the staging blocks.
    std::string noise(3 * 8192 + 5, '\0');
    std::mt19937 rng(7);
    for (char& c : noise) c = static_cast<char>(rng());
    // One-byte writes read back in 8193-byte pieces, and the reverse, at two levels, so both sides
    // cross block edges at odd points.
    EXPECT_EQ(Decompress(Compress(noise, TCompressionLevel::clDefault, 1), 8193), noise);
    EXPECT_EQ(Decompress(Compress(noise, TCompressionLevel::clMax, 8193), 1), noise);
}

TEST(GzCompress, EachLevelWritesItsZlibHeader)
{
    struct TCase {
        TCompressionLevel Level;
        uint8_t Header[2];
    };
    // The second header byte follows the level as zlib writes it; each pair read as a 16-bit
    // number is a multiple of 31, e.g. 0x789C = 30876 = 31 × 996.
    const TCase cases[] = {{TCompressionLevel::clNone, {0x78, 0x01}},
                           {TCompressionLevel::clFastest, {0x78, 0x01}},
                           {TCompressionLevel::clDefault, {0x78, 0x9C}},
                           {TCompressionLevel::clMax, {0x78, 0xDA}}};
    const std::string data = Payload(20000);
    // The cases go from weakest to strongest, so each output may be no larger than the one before;
    // SIZE_MAX lets the first pass.
    size_t previous = SIZE_MAX;
    for (const TCase& c : cases) {
        const std::string packed = Compress(data, c.Level);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(static_cast<uint8_t>(packed[0]), c.Header[0]) << int(c.Level);
        EXPECT_EQ(static_cast<uint8_t>(packed[1]), c.Header[1]) << int(c.Level);
        EXPECT_EQ(Decompress(packed), data);
        if (c.Level == TCompressionLevel::clNone) {
            // Stored blocks add their own headers and the zlib wrapper, so the output is longer
            // than the input.
            EXPECT_GT(packed.size(), data.size()) << "stored, not compressed";
        }
        EXPECT_LE(packed.size(), previous);
        previous = packed.size();
    }
}

TEST(GzCompress, CompressionStreamBehaviour)
{
    // Destroyed without a write: a complete stream of nothing.
    TMemoryStream empty;
    {
        // Neither written to nor finished: the destructor finishes the stream.
        TCompressionStream z(TCompressionLevel::clDefault, empty);
    }
    // Two header bytes, an empty final fixed block (0x03 0x00) and the Adler-32 of no bytes, which
    // is 1, written most significant byte first.
    const std::string expected("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(empty.Memory()), 8), expected);
    EXPECT_EQ(empty.Size(), 8);

    TMemoryStream out;
    TCompressionStream z(TCompressionLevel::clDefault, out);
    EXPECT_EQ(z.CompressionRate(), 0.0);
    z.Write("0123456789", 10);
    // A seek of 0 from the current position only reports the position; any other seek, and any
    // read, raises.
    EXPECT_EQ(z.Seek(0, soCurrent), 10);
    EXPECT_EQ(z.Position(), 10);
    EXPECT_THROW(z.Seek(1, soCurrent), ECompressionError);
    EXPECT_THROW(z.Seek(0, soBeginning), ECompressionError);
    char b;
    try {
        z.Read(&b, 1);
        FAIL();
    } catch (const ECompressionError& e) {
        EXPECT_STREQ(e.what(), "Invalid stream operation");
    }
    // The ten bytes wait in the staging block.
    EXPECT_EQ(out.Size(), 0) << "nothing reaches the target before a block is full";

    // Incompressible input: the target sees whole staging blocks only, each reported.
    std::string noise(40000, '\0');
    std::mt19937 rng(3);
    for (char& c : noise) c = static_cast<char>(rng());
    int progress = 0;
    // The handler fires once per staging block passed to the target; e.g. four blocks written give
    // Size 32768 and progress 4.
    z.OnProgress.Handler = [&progress](TObject*) { ++progress; };
    z.Write(noise.data(), static_cast<int64_t>(noise.size()));
    EXPECT_GT(out.Size(), 0);
    // Random bytes do not shrink, so 40010 bytes fill several blocks; the remainder stays staged
    // until Finish.
    EXPECT_EQ(out.Size() % 8192, 0);
    EXPECT_EQ(progress, out.Size() / 8192);
    z.Finish();
    // By the formula checked at the end of this test, incompressible data gives a rate near zero
    // or below it.
    EXPECT_LT(z.CompressionRate(), 1.0);
    EXPECT_THROW(z.Write("x", 1), ECompressionError) << "finished";
    // The output holds both writes in order, the ten digits first.
    EXPECT_EQ(Decompress(std::string(reinterpret_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size()))),
              "0123456789" + noise);

    TMemoryStream packed;
    TCompressionStream rate(TCompressionLevel::clMax, packed);
    const std::string data = Payload(100000);
    rate.Write(data.data(), static_cast<int64_t>(data.size()));
    rate.Finish();
    // The rate is a percentage of size saved; e.g. 100000 bytes packed into 30000 give (1 − 0.3) ×
    // 100 = 70.
    EXPECT_NEAR(rate.CompressionRate(), (1.0 - static_cast<double>(packed.Size()) / data.size()) * 100.0, 1e-9);
}

TEST(GzCompress, AFailedFinalWriteIsReportedByFinish)
{
    // 100 bytes is far less than 5000 bytes of this payload compress to, so the flush in Finish
    // meets a short write.
    TFullStream full(100);
    auto z = std::make_unique<TCompressionStream>(TCompressionLevel::clDefault, full);
    const std::string data = Payload(5000);
    z->Write(data.data(), static_cast<int64_t>(data.size()));
    EXPECT_THROW(z->Finish(), EWriteError);
    // Destroying after the failed Finish must not raise a second time.
    z.reset();  // and the destructor does not raise again

    TFullStream roomy(1 << 20);
    {
        TCompressionStream quiet(TCompressionLevel::clDefault, roomy);
    }
    // With room enough, the destructor alone writes the same 8-byte empty stream as above.
    EXPECT_EQ(roomy.Size(), 8);
}

TEST(GzCompress, CompressionStreamPutsItsTargetBackWhenMoved)
{
    TMemoryStream out;
    // A four-byte marker ahead of the compressed data; the compressor starts writing at position
    // 4.
    out.Write("OVLZ", 4);
    {
        TCompressionStream z(TCompressionLevel::clDefault, out);
        const std::string data = Payload(50000);
        z.Write(data.data(), 20000);
        // The compressor restores the target's position to where its own output ends before
        // writing again, so the marker is not overwritten.
        out.SetPosition(0);  // someone else moved the target
        z.Write(data.data() + 20000, 30000);
        z.Finish();
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Memory()), 4), "OVLZ");
    out.SetPosition(4);
    EXPECT_EQ(DecompressAll(out), Payload(50000));
}

TEST(GzCompress, DecompressionStreamSeeksAndRewindsToWhereItsDataBegan)
{
    const std::string data = Payload(30000);
    // Marker, compressed data, then trailing bytes the decoder must not consume as data.
    TStringStream in("OVLZ" + Compress(data) + "tail");
    in.SetPosition(4);
    TDecompressionStream z(in);
    std::string head(100, '\0');
    ASSERT_EQ(z.Read(head.data(), 100), 100);
    EXPECT_EQ(head, data.substr(0, 100));
    // The decoder reads its input in blocks, so the input's position is past the bytes actually
    // decoded.
    EXPECT_GT(in.Position(), 4) << "input is read ahead";

    // Forward seeks decode and discard: 100 + 50 = 150; an absolute seek forward works the same
    // way.
    EXPECT_EQ(z.Seek(50, soCurrent), 150);
    EXPECT_EQ(z.Seek(1000, soBeginning), 1000);
    ASSERT_EQ(z.Read(head.data(), 100), 100);
    EXPECT_EQ(head, data.substr(1000, 100));
    // Backward seeks other than to 0, seeks from the end and writes all raise.
    EXPECT_THROW(z.Seek(10, soBeginning), EDecompressionError) << "backwards";
    EXPECT_THROW(z.Seek(-1, soCurrent), EDecompressionError);
    EXPECT_THROW(z.Seek(0, soEnd), EDecompressionError);
    EXPECT_THROW(z.Write("x", 1), EDecompressionError);

    // The decoder remembers its input position and sets it again before reading, so the data
    // continues at 1000 + 100 = 1100.
    in.SetPosition(0);  // moved by someone else: the next read puts it back
    ASSERT_EQ(z.Read(head.data(), 100), 100);
    EXPECT_EQ(head, data.substr(1100, 100));

    // A seek to 0 restarts decoding from the input position where the decoder was created, here 4.
    EXPECT_EQ(z.Seek(0, soBeginning), 0);
    EXPECT_EQ(in.Position(), 4) << "back to the start of the compressed data, past the marker";
    ASSERT_EQ(z.Read(head.data(), 100), 100);
    EXPECT_EQ(head, data.substr(0, 100));

    // Past the end: only what exists, then nothing; a seek beyond stops at the end.
    std::string rest(40000, '\0');
    // Only 30000 − 100 = 29900 bytes remain, so a larger read returns that many.
    EXPECT_EQ(z.Read(rest.data(), 40000), 29900);
    EXPECT_EQ(z.Read(rest.data(), 1), 0);
    EXPECT_EQ(z.Seek(0, soBeginning), 0);
    // A seek past the end stops at the data's length, 30000.
    EXPECT_EQ(z.Seek(100000, soCurrent), 30000);
}

TEST(GzCompress, DamagedDataEndsWithTheRightErrorAndNeverSpins)
{
    const std::string data = Payload(60000);
    const std::string packed = Compress(data);

    // A corrupt header: construction succeeds, the first read raises.
    WithinTimeLimit([&] {
        std::string bad = packed;
        // 0x79 makes the low nibble 9 instead of the deflate method 8, and 0x799C = 31132 leaves
        // remainder 8 when divided by 31.
        bad[0] = 0x79;
        TStringStream in(bad);
        TDecompressionStream z(in);
        char b[16];
        try {
            z.Read(b, sizeof b);
            FAIL() << "no error";
        } catch (const ECompressionError& e) {
            EXPECT_STREQ(e.what(), "error");
        }
    });

    // Damage in the middle: a data or check error, as ECompressionError.
    WithinTimeLimit([&] {
        std::string bad = packed;
        // Inverts 64 bytes from the middle, damaging the deflate data or its check value.
        for (size_t i = bad.size() / 2; i < bad.size() / 2 + 64; ++i) bad[i] = static_cast<char>(~bad[i]);
        EXPECT_THROW(Decompress(bad, 8192), ECompressionError);
    });

    // Truncated: fewer bytes, no error; ReadBuffer turns that into EReadError.
    WithinTimeLimit([&] {
        const std::string cut = packed.substr(0, packed.size() / 2);
        // A cut stream gives the leading part of the data without an error.
        const std::string got = Decompress(cut, 1000);
        EXPECT_LT(got.size(), data.size());
        EXPECT_EQ(got, data.substr(0, got.size()));
        TStringStream in(cut);
        TDecompressionStream z(in);
        std::string all(data.size(), '\0');
        // ReadBuffer asks for the whole original size, which the cut data cannot supply.
        EXPECT_THROW(z.ReadBuffer(all.data(), static_cast<int64_t>(all.size())), EReadError);
    });

    // Bytes after the end of the data: the stream stops at its end.
    WithinTimeLimit([&] {
        EXPECT_EQ(Decompress(packed + std::string(20000, 'x'), 4096), data);
        // Even the start of a second zlib header after the end is left unread.
        EXPECT_EQ(Decompress(packed + "\x78\x9C", 1), data);
    });

    // A stream that needs a preset dictionary cannot be read.
    WithinTimeLimit([&] {
        z_stream d{};
        ASSERT_EQ(deflateInit(&d, Z_DEFAULT_COMPRESSION), Z_OK);
        const char dict[] = "Caption Border Bitmap";
        // sizeof dict − 1 leaves out the terminating zero byte.
        deflateSetDictionary(&d, reinterpret_cast<const Bytef*>(dict), sizeof dict - 1);
        std::string out(1000, '\0');
        d.next_in = reinterpret_cast<Bytef*>(const_cast<char*>("Caption Border"));
        // 14 is the length of "Caption Border".
        d.avail_in = 14;
        d.next_out = reinterpret_cast<Bytef*>(out.data());
        d.avail_out = 1000;
        ASSERT_EQ(deflate(&d, Z_FINISH), Z_STREAM_END);
        out.resize(d.total_out);
        deflateEnd(&d);
        // The dictionary flag in the header makes both the stream and the buffer decoder refuse
        // the data.
        EXPECT_THROW(Decompress(out), ECompressionError);
        EXPECT_THROW(DecompressBuf(out.data(), out.size()), EDecompressionError);
    });
}

TEST(GzCompress, BufferFunctions)
{
    const std::string data = Payload(379946);
    // CompressBuf uses the strongest level, as the 0xDA header byte shows.
    const std::vector<uint8_t> packed = CompressBuf(data.data(), data.size());
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 0x78);
    EXPECT_EQ(packed[1], 0xDA) << "level 9";
    // The estimate is only a first output size: 0 and 1 force the buffer to grow, three times the
    // size leaves it too large.
    for (const size_t estimate : {size_t{0}, size_t{1}, data.size(), data.size() * 3}) {
        const std::vector<uint8_t> back = DecompressBuf(packed.data(), packed.size(), estimate);
        EXPECT_EQ(std::string(back.begin(), back.end()), data) << estimate;
    }
    // Empty input round-trips to empty output.
    EXPECT_TRUE(DecompressBuf(CompressBuf("", 0).data(), CompressBuf("", 0).size()).empty());

    // Output a thousand times the input grows without copying it over and over.
    const std::string zeros(20 << 20, '\0');
    const std::vector<uint8_t> bomb = CompressBuf(zeros.data(), zeros.size());
    // 20 << 20 is 20971520 bytes, so the packed form must be under 41943 bytes.
    EXPECT_LT(bomb.size(), zeros.size() / 500);
    EXPECT_EQ(DecompressBuf(bomb.data(), bomb.size()).size(), zeros.size());

    std::vector<uint8_t> bad = packed;
    // Two adjacent bytes in the middle are inverted.
    bad[bad.size() / 2] ^= 0xFF;
    bad[bad.size() / 2 + 1] ^= 0xFF;
    WithinTimeLimit([&] { EXPECT_THROW(DecompressBuf(bad.data(), bad.size()), EDecompressionError); });
    // One byte short leaves the check value incomplete.
    WithinTimeLimit([&] { EXPECT_THROW(DecompressBuf(packed.data(), packed.size() - 1), EDecompressionError); });
    // Data that inflates whole but whose check value is off, in any of its four bytes.
    for (size_t i = 1; i <= 4; ++i) {
        std::vector<uint8_t> wrongCheck = packed;
        // Flips the lowest bit of one of the last four bytes, the Adler-32 check value.
        wrongCheck[wrongCheck.size() - i] ^= 0x01;
        EXPECT_THROW(DecompressBuf(wrongCheck.data(), wrongCheck.size()), EDecompressionError) << i;
    }
    WithinTimeLimit([&] { EXPECT_THROW(DecompressBuf(packed.data(), 0), EDecompressionError); });
    WithinTimeLimit([&] { EXPECT_THROW(DecompressBuf("garbage!", 8), EDecompressionError); });
}
