// SPDX-License-Identifier: MIT
#include "theme/Gz_compress.h"
#include "theme/Gz_adler32.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Exception messages: kError for zlib failures, kInvalidOperation for calls the stream's direction
// does not allow.
const char* const kError = "error";
const char* const kInvalidOperation = "Invalid stream operation";

// Any level other than the three named ones, the default included, maps to zlib's default level.
int ZlibLevel(TCompressionLevel Level)
{
    switch (Level) {
    case TCompressionLevel::clNone: return Z_NO_COMPRESSION;
    case TCompressionLevel::clFastest: return Z_BEST_SPEED;
    case TCompressionLevel::clMax: return Z_BEST_COMPRESSION;
    default: return Z_DEFAULT_COMPRESSION;
    }
}

// zlib counts in unsigned int; larger requests are handed over in pieces.
constexpr int64_t kMaxPiece = std::numeric_limits<uInt>::max() / 2;

}  // namespace

// ---- TCustomZlibStream

TCustomZlibStream::TCustomZlibStream(TStream& AStrm) : Strm(AStrm), StrmPos(AStrm.Position()), Z(new z_stream_s{}) {}

// z_stream is freed by the unique_ptr. zlib's own state is ended by the derived destructors, which
// know whether it was initialised.
TCustomZlibStream::~TCustomZlibStream() = default;

// The underlying stream may have been moved between calls. This puts it back where this stream
// last left it, and StrmPos is updated after every transfer.
void TCustomZlibStream::RestoreStrmPos()
{
    if (Strm.Position() != StrmPos) Strm.SetPosition(StrmPos);
}

// ---- TCompressionStream

TCompressionStream::TCompressionStream(TCompressionLevel Level, TStream& Dest) : TCustomZlibStream(Dest)
{
    // Output goes into the base's Buffer. FInitialised is set only once deflateInit succeeds, so a
    // constructor that throws never leads to deflateEnd on an uninitialised stream.
    Z->next_out = TCustomZlibStream::Buffer;
    Z->avail_out = kBufferSize;
    if (deflateInit(Z.get(), ZlibLevel(Level)) < 0) throw ECompressionError(kError);
    FInitialised = true;
}

TCompressionStream::~TCompressionStream()
{
    // A caller that never called Finish still gets complete data. Errors from Finish are swallowed
    // here.
    if (!FFinished) {
        try {
            Finish();
        } catch (...) {
            // A destructor cannot raise; Finish is there for callers that need to know.
        }
    }
    if (FInitialised) deflateEnd(Z.get());
}

void TCompressionStream::FlushBuffer(size_t Bytes)
{
    // The flush always writes from the start of Buffer, then resets it to full room and records
    // the stream's new position before Progress runs.
    Strm.WriteBuffer(TCustomZlibStream::Buffer, static_cast<int64_t>(Bytes));
    Z->next_out = TCustomZlibStream::Buffer;
    Z->avail_out = kBufferSize;
    StrmPos = Strm.Position();
    Progress(this);
}

int64_t TCompressionStream::Write(const void* Data, int64_t Count)
{
    if (FFinished) throw ECompressionError(kInvalidOperation);
    if (Count <= 0) return 0;
    RestoreStrmPos();
    const auto* p = static_cast<const uint8_t*>(Data);
    int64_t left = Count;
    while (left > 0) {
        // Each piece is at most kMaxPiece, half the uInt maximum, so avail_in never overflows.
        const int64_t piece = std::min(left, kMaxPiece);
        Z->next_in = const_cast<Bytef*>(p);
        Z->avail_in = static_cast<uInt>(piece);
        // deflate runs until it has taken the whole piece. Each time Buffer fills, it is written
        // out so deflate has room again.
        while (Z->avail_in > 0) {
            if (deflate(Z.get(), Z_NO_FLUSH) < 0) throw ECompressionError(kError);
            if (Z->avail_out == 0) FlushBuffer(kBufferSize);
        }
        p += piece;
        left -= piece;
    }
    return Count;
}

void TCompressionStream::Finish()
{
    if (FFinished) return;
    // FFinished is set before the loop, so a throw leaves the stream finished and the destructor
    // does not try again.
    FFinished = true;
    RestoreStrmPos();
    Z->next_in = nullptr;
    Z->avail_in = 0;
    for (;;) {
        const int rc = deflate(Z.get(), Z_FINISH);
        // Z_BUF_ERROR only means no progress was possible this round, not damage, so the loop goes
        // on.
        if (rc < 0 && rc != Z_BUF_ERROR) throw ECompressionError(kError);
        // A full buffer is flushed before the end test, because Z_STREAM_END can arrive with the
        // buffer exactly full.
        if (Z->avail_out == 0) FlushBuffer(kBufferSize);
        if (rc == Z_STREAM_END) break;
    }
    // Whatever is left partly filled after the end is written out last.
    const size_t rest = kBufferSize - Z->avail_out;
    if (rest > 0) FlushBuffer(rest);
}

int64_t TCompressionStream::Read(void*, int64_t) { throw ECompressionError(kInvalidOperation); }

int64_t TCompressionStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    // Seek only answers a position query, Seek(0, soCurrent), giving the count of uncompressed
    // bytes taken so far.
    if (Offset == 0 && Origin == soCurrent) return static_cast<int64_t>(Z->total_in);
    throw ECompressionError(kInvalidOperation);
}

double TCompressionStream::CompressionRate() const
{
    // The result is the percentage saved, so 1000 bytes in and 250 out give 75.0. It is 0 before
    // any input and negative when the output is larger than the input.
    if (Z->total_in == 0) return 0.0;
    return (1.0 - static_cast<double>(Z->total_out) / static_cast<double>(Z->total_in)) * 100.0;
}

// ---- TDecompressionStream

TDecompressionStream::TDecompressionStream(TStream& Source) : TCustomZlibStream(Source), FStart(StrmPos)
{
    // avail_in of 0 makes the first Read fill Buffer from the source.
    Z->next_in = TCustomZlibStream::Buffer;
    Z->avail_in = 0;
    if (inflateInit(Z.get()) < 0) throw EDecompressionError(kError);
    FInitialised = true;
}

TDecompressionStream::~TDecompressionStream()
{
    if (FInitialised) inflateEnd(Z.get());
}

int64_t TDecompressionStream::Read(void* Data, int64_t Count)
{
    // Once the end of the data has been reached, every further Read returns 0.
    if (Count <= 0 || FEnded) return 0;
    RestoreStrmPos();
    auto* out = static_cast<uint8_t*>(Data);
    int64_t delivered = 0;
    while (delivered < Count) {
        bool sourceDry = false;
        if (Z->avail_in == 0) {
            // The source is read only when zlib has taken all the input it was given.
            const int64_t n = Strm.Read(TCustomZlibStream::Buffer, kBufferSize);
            if (n > 0) {
                Z->next_in = TCustomZlibStream::Buffer;
                Z->avail_in = static_cast<uInt>(n);
                StrmPos = Strm.Position();
                Progress(this);
            } else {
                sourceDry = true;  // zlib may still hold output of input it has taken
            }
        }
        Z->next_out = out + delivered;
        // Each round asks for no more than kMaxPiece of output, so avail_out fits a uInt.
        Z->avail_out = static_cast<uInt>(std::min(Count - delivered, kMaxPiece));
        const uInt before = Z->avail_out;
        const int rc = inflate(Z.get(), Z_NO_FLUSH);
        const uInt produced = before - Z->avail_out;
        delivered += produced;
        // The end of the data ends reading: bytes after it are not ours. A preset dictionary
        // is something this format never carries, so asking for one is damage.
        if (rc == Z_STREAM_END) {
            FEnded = true;
            break;
        }
        if (rc == Z_NEED_DICT || (rc < 0 && rc != Z_BUF_ERROR)) throw ECompressionError(kError);
        // With no new input and no output this round, nothing more can come. The read returns
        // short, possibly 0.
        if (sourceDry && produced == 0) break;
    }
    return delivered;
}

int64_t TDecompressionStream::Write(const void*, int64_t) { throw EDecompressionError(kInvalidOperation); }

void TDecompressionStream::Skip(int64_t Count)
{
    uint8_t scratch[4096];
    while (Count > 0) {
        // Skip advances by reading and discarding up to 4096 bytes at a time.
        const int64_t n = Read(scratch, std::min<int64_t>(Count, sizeof scratch));
        if (n <= 0) break;  // the data ended first
        Count -= n;
    }
}

int64_t TDecompressionStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    // total_out counts the bytes delivered so far, which is the stream's position.
    const auto delivered = static_cast<int64_t>(Z->total_out);
    if (Offset == 0 && Origin == soBeginning) {
        // A rewind to 0 resets zlib, drops buffered input and puts the source back at FStart,
        // where it stood when this stream was made.
        if (inflateReset(Z.get()) < 0) throw EDecompressionError(kError);
        Z->next_in = TCustomZlibStream::Buffer;
        Z->avail_in = 0;
        FEnded = false;
        Strm.SetPosition(FStart);
        StrmPos = FStart;
    } else if (Offset >= 0 && Origin == soCurrent) {
        // A forward move, relative or absolute past the current position, is done by reading and
        // discarding. Any other backward move throws.
        Skip(Offset);
    } else if (Origin == soBeginning && Offset > delivered) {
        Skip(Offset - delivered);
    } else {
        throw EDecompressionError(kInvalidOperation);
    }
    // The new position can fall short of the target if the data ended first.
    return static_cast<int64_t>(Z->total_out);
}

// ---- Buffer functions

std::vector<uint8_t> CompressBuf(const void* InBuf, size_t InBytes)
{
    // The whole input goes to zlib in one call, so it must fit the same uInt bound.
    if (InBytes > static_cast<size_t>(kMaxPiece)) throw ECompressionError(kError);
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) < 0) throw ECompressionError(kError);
    // The first guess is the input plus a tenth plus 12, rounded up to a multiple of 256: 1000
    // bytes give 1112, rounded to 1280.
    std::vector<uint8_t> out(((InBytes + InBytes / 10 + 12) + 255) & ~size_t{255});
    z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(InBuf));
    z.avail_in = static_cast<uInt>(InBytes);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    for (;;) {
        const int rc = deflate(&z, Z_FINISH);
        if (rc == Z_STREAM_END) break;
        if (rc < 0 && rc != Z_BUF_ERROR) {
            deflateEnd(&z);
            throw ECompressionError(kError);
        }
        // Each time the output fills, another 256 bytes of room are added after what deflate has
        // written.
        const size_t used = z.total_out;
        out.resize(used + 256);
        z.next_out = out.data() + used;
        z.avail_out = 256;
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<uint8_t> DecompressBuf(const void* InBuf, size_t InBytes, size_t OutEstimate)
{
    if (InBytes > static_cast<size_t>(kMaxPiece)) throw EDecompressionError(kError);
    z_stream z{};
    if (inflateInit(&z) < 0) throw EDecompressionError(kError);
    // zlib's own check is turned off, and the check value is compared after the loop, over the
    // whole output, with Adler32.
    inflateValidate(&z, 0);  // the check value is compared at the end, over the whole output
    // step is the input size rounded up to a multiple of 256, never below 256: 0 gives 256 and 300
    // gives 512. It is the first size when no estimate is given.
    const size_t step = std::max<size_t>((InBytes + 255) & ~size_t{255}, 256);
    std::vector<uint8_t> out(OutEstimate ? OutEstimate : step);
    z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(InBuf));
    z.avail_in = static_cast<uInt>(InBytes);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    for (;;) {
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        // Room left but no end: the input ran out first. That, damage and a dictionary all
        // mean the data cannot be had.
        if (rc == Z_NEED_DICT || (rc < 0 && rc != Z_BUF_ERROR) || z.avail_out > 0) {
            inflateEnd(&z);
            throw EDecompressionError(kError);
        }
        if (z.avail_out == 0) {
            // Grow geometrically: output can be a thousand times the input, and fixed steps
            // would copy it over and over.
            const size_t used = z.total_out;
            // grow is max(step, used), so the buffer roughly doubles. With step 512 and used 4096
            // it grows by 4096 to 8192. The kMaxPiece cap keeps avail_out within a uInt.
            const size_t grow = std::min<size_t>(std::max(step, used), static_cast<size_t>(kMaxPiece));
            if (used > static_cast<size_t>(kMaxPiece)) {
                inflateEnd(&z);
                throw EDecompressionError(kError);
            }
            out.resize(used + grow);
            z.next_out = out.data() + used;
            z.avail_out = static_cast<uInt>(grow);
        }
    }
    // The vector is trimmed to the bytes actually produced before the check value is compared.
    out.resize(z.total_out);
    inflateEnd(&z);
    // zlib stands just past the data, whose last four bytes are the check value.
    if (ZlibTrailer(z.next_in) != Adler32(1, out.data(), out.size())) throw EDecompressionError(kError);
    return out;
}
