// SPDX-License-Identifier: MIT
#include "tools/flash/flash_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "tools/flash/flash_json.h"

// Splits the milliseconds since the epoch into whole seconds (floored) and a remainder, so the
// remainder stays within 0..999 even before the epoch. For example, 1500 ms gives 1 s and 500, and
// -1 ms gives -1 s and 999.
std::string RecordTime(std::chrono::system_clock::time_point Time)
{
    using namespace std::chrono;
    const auto since = duration_cast<milliseconds>(Time.time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(floor<std::chrono::seconds>(since).count());
    const auto millis = static_cast<int>(since.count() - static_cast<int64_t>(seconds) * 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // 40 bytes hold the 19-character date and time, the 5 characters of ".mmmZ" and the
    // terminator.
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", millis);
    return text;
}

// Every key is written on every line, with null where nothing is known. An interrupted run reads
// "stopped" rather than "failed", and cause and reason are null only for an update that went
// through.
std::string FlashRecordLine(const TFlashRecordEntry& Entry, const TFlashImageFacts& Image)
{
    using namespace std::chrono;
    TJsonObject object;
    object.Add("start", RecordTime(Entry.Start)).Add("end", RecordTime(Entry.End));
    object.Add("slot", Entry.Slot);
    if (Entry.Device.empty()) object.AddNull("device");
    else object.Add("device", Entry.Device);
    if (Entry.Com) object.Add("com", static_cast<int>(Entry.Com));
    else object.AddNull("com");
    if (Entry.BuildName) object.Add("build_name", *Entry.BuildName);
    else object.AddNull("build_name");
    if (Entry.NationalCode) object.Add("national_code", *Entry.NationalCode);
    else object.AddNull("national_code");
    object.Add("image", Image.File).Add("image_length", static_cast<int64_t>(Image.Length));
    object.Add("image_sha256", Image.Sha256);
    object.Add("result", Entry.Ok ? "updated" : Entry.Cause == TFlashCause::fcInterrupted ? "stopped" : "failed");
    if (Entry.Ok) object.AddNull("cause").AddNull("reason");
    else object.Add("cause", FlashCauseName(Entry.Cause)).Add("reason", Entry.Reason);
    object.Add("duration_ms", static_cast<int64_t>(duration_cast<milliseconds>(Entry.End - Entry.Start).count()));
    return object.Text();
}

TFlashRecordFile::~TFlashRecordFile()
{
    if (Fd >= 0) ::close(Fd);
}

bool TFlashRecordFile::Open(const std::string& File, std::string& Error)
{
    // O_APPEND puts each write at the end even when several processes share the file. O_CLOEXEC
    // keeps the descriptor out of the per-port processes.
    Fd = ::open(File.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (Fd < 0) {
        Error = "--record " + File + ": " + std::strerror(errno);
        return false;
    }
    Name = File;
    return true;
}

bool TFlashRecordFile::Append(const std::string& Line, std::string& Error)
{
    // The feed goes into the same buffer as the line, so one write carries both.
    const std::string text = Line + "\n";
    ssize_t n;
    // A signal before any byte went is retried. A short write is not continued, since a second
    // write could land between another station's lines, and it is reported as a full disk.
    do n = ::write(Fd, text.data(), text.size());
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(text.size())) return true;
    Error = "cannot append to " + Name + ": " + (n < 0 ? std::strerror(errno) : "the disk is full");
    return false;
}
