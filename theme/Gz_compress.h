// SPDX-License-Identifier: MIT
#pragma once
// Compressed streams over zlib: TCompressionStream compresses what is written to it into a
// target stream, TDecompressionStream decompresses from a source stream on every read. Both
// produce and consume plain zlib-format data (RFC 1950) with nothing of their own around it;
// markers in front of the data belong to the caller. CompressBuf and DecompressBuf are the
// one-shot forms over memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Classes.h"
#include "framework/SysUtils.h"

struct z_stream_s;

QX5_EXCEPTION(EZlibError, Exception)
QX5_EXCEPTION(ECompressionError, EZlibError)
QX5_EXCEPTION(EDecompressionError, EZlibError)

// zlib levels 0, 1, the library's default (6) and 9.
enum class TCompressionLevel : uint8_t { clNone, clFastest, clDefault, clMax };

class TCustomZlibStream : public TStream {
public:
    ~TCustomZlibStream() override;
    // Called each time a staging block of compressed data has been written or read.
    TNotifyEvent OnProgress;

protected:
    static constexpr size_t kBufferSize = 8192;

    explicit TCustomZlibStream(TStream& Strm);
    void Progress(TObject* Sender) { OnProgress(Sender); }
    // Puts the wrapped stream back where this object last left it, when someone moved it.
    void RestoreStrmPos();

    TStream& Strm;
    int64_t StrmPos;
    std::unique_ptr<z_stream_s> Z;
    uint8_t Buffer[kBufferSize];
};

class TCompressionStream : public TCustomZlibStream {
public:
    // Raises ECompressionError "error" when zlib cannot start.
    TCompressionStream(TCompressionLevel Level, TStream& Dest);
    // Finishes the data when Finish was not called; a failure then cannot be reported, so
    // callers that must know call Finish.
    ~TCompressionStream() override;

    // Answers Count; Dest sees only whole 8,192-byte blocks until Finish.
    int64_t Write(const void* Buffer, int64_t Count) override;
    // Raises ECompressionError "Invalid stream operation".
    int64_t Read(void* Buffer, int64_t Count) override;
    // Only Seek(0, soCurrent), answering the bytes written so far; anything else raises
    // ECompressionError "Invalid stream operation".
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Completes the zlib data and writes the rest to Dest. A failed write raises (EWriteError
    // from Dest, ECompressionError from zlib); later writes raise "Invalid stream operation".
    void Finish();
    // (1 - compressed / uncompressed) x 100; 0 before anything was written.
    double CompressionRate() const;

private:
    void FlushBuffer(size_t Bytes);
    bool FFinished = false;
    bool FInitialised = false;
};

class TDecompressionStream : public TCustomZlibStream {
public:
    // Raises EDecompressionError "error" when zlib cannot start. The compressed data starts at
    // Source's current position.
    explicit TDecompressionStream(TStream& Source);
    ~TDecompressionStream() override;

    // Answers the bytes delivered: fewer than Count when the data or the source ends. Damaged
    // data, and data that asks for a preset dictionary, raise ECompressionError "error". Input
    // is read ahead in 8,192-byte blocks, so Source may be left past the end of the data.
    int64_t Read(void* Buffer, int64_t Count) override;
    // Raises EDecompressionError "Invalid stream operation".
    int64_t Write(const void* Buffer, int64_t Count) override;
    // Answers the bytes delivered so far. Seek(0, soBeginning) starts over from where the
    // compressed data began; forward seeks (soCurrent with N >= 0, soBeginning beyond the bytes
    // delivered) read and drop; anything else raises EDecompressionError "Invalid stream operation".
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;

private:
    void Skip(int64_t Count);
    int64_t FStart;
    bool FEnded = false;
    bool FInitialised = false;
};

// Level 9 over memory; raises ECompressionError "error".
std::vector<uint8_t> CompressBuf(const void* InBuf, size_t InBytes);
// Inflates until the data's end; OutEstimate (0: about the input's size) is the first guess of
// the output's size. Damaged, truncated or dictionary-bound data raises EDecompressionError
// "error".
std::vector<uint8_t> DecompressBuf(const void* InBuf, size_t InBytes, size_t OutEstimate = 0);
