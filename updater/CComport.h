// SPDX-License-Identifier: MIT
#pragma once
// The serial link to the handset's boot ROM: the one port the updater uses, with fixed line
// settings, reads against a time limit, the window's progress bar, the automatic port search,
// and the boot ROM's commands. Every operation answers success by its result only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "updater/CComport_diagnostics.h"
#include "updater/Link_status.h"
#include "updater/Updater_seams.h"

// The boot ROM's waits and the link's own pauses, in milliseconds. Tests scale them down.
struct TComportTimings {
    uint32_t SettleMs = 100;       // after applying the line state
    uint32_t SearchPauseMs = 100;  // before each pass of the port search
    uint32_t EchoMs = 3000;        // command echo and challenge answer
    uint32_t SyncAnswerMs = 100;   // synchronisation answer
    uint32_t ReplyMs = 1000;       // replies to the read command
    uint32_t PayloadPauseMs = 20;  // between a write's length and its payload, and after a transfer's length
    uint32_t EraseByteMs = 3000;   // each erase progress byte and the erase's closing byte
    uint32_t BlockAckMs = 2000;    // acknowledgement of a full block
    uint32_t FinalAckMs = 4000;    // acknowledgement of the checksum

    // Pauses of 1 ms and every answer awaited WaitMs: a simulated handset on this machine
    // answers at once, so a silent one costs a fraction of a second (tests, soaks).
    static TComportTimings Quick(uint32_t WaitMs)
    {
        TComportTimings t;
        t.SettleMs = t.SearchPauseMs = 1;
        t.EchoMs = t.ReplyMs = t.EraseByteMs = t.BlockAckMs = t.FinalAckMs = WaitMs;
        return t;
    }
};

class CComport {
public:
    // No port open, no progress bar, no window: until SetUi, pending messages are not processed.
    CComport() = default;
    CComport(const CComport&) = delete;
    CComport& operator=(const CComport&) = delete;

    // The window that processes its messages before each read, write and queue query and shows
    // the search's message box. Not owned.
    void SetUi(TUpdaterUi* Ui) { FUi = Ui; }
    // A descriptor that, once readable, ends the link's serial waits and pauses at once: how the
    // window stops a run on a thread of its own (Unit1_run_thread.h). -1: none. Not owned.
    void SetStopDescriptor(int Fd)
    {
        FStopFd = Fd;
        FPort.SetStopDescriptor(Fd);
    }
    TComportTimings Timings;
    // What the port search tells the user on standard error about ports it cannot use.
    TPortDiagnostics Diagnostics;
    // Called by DownloadImage once the image's last byte is written, before the checksum.
    std::function<void()> OnImageSent;

    // Link.
    bool OpenPort(const std::string& DevicePath);
    void ClosePort();
    bool IsOpen() const { return FPort.IsOpen(); }
    // The first thing that went wrong since the port was opened, or the open's own failure:
    // what follows a failure (the closing byte after a failed transfer) is mostly its echo.
    const TLinkStatus& LinkStatus() const { return FStatus; }
    bool SetPortState(uint32_t BaudRate);
    // True only when exactly Count bytes arrived within TimeLimitMs; 0 keeps the port's last limit.
    bool ReadData(void* Buffer, uint32_t Count, uint32_t TimeLimitMs);
    bool WriteData(const void* Buffer, uint32_t Count);
    uint32_t GetInQueue();
    bool PurgePort();
    // A plain wait: no window message is processed (a stop ends it).
    void Delay(uint32_t Ms);

    // Progress bar (every operation answers true when none is attached).
    bool SetProgressBar(TUpdaterProgress* Bar);
    bool InitProgress(int Maximum);
    bool StepProgress(int Amount);

    // Port search: ascending COM ports until one answers the synchronisation; that port stays
    // open. False only when the port list cannot be read.
    bool FindComPort(uint16_t& PortNumber);

    // Boot ROM commands.
    bool Handshake(uint8_t Command);
    bool Connect();
    // Reads the build name into Buffer (Size bytes, at least 1): all n bytes of the reply are
    // taken from the line, at most Size - 1 are kept, and a terminator follows them.
    bool ReadVersion(char* Buffer, size_t Size);
    // Appends "," to the text in Buffer (Size bytes) and writes it with its length byte.
    bool WriteVersion(char* Buffer, size_t Size);
    bool ReadNationalCode(uint8_t& Code);
    bool WriteNationalCode(uint8_t Code);
    bool SendEnd();

    // Erase and transfer, in CComport_transfer.cpp.
    bool WaitByte(uint8_t Expected, uint32_t TimeLimitMs);
    bool EraseFlash(uint32_t Length);
    bool DownloadImage(uint32_t Length, const uint8_t* Data, uint32_t BlockSize, bool Checksum);

private:
    void ProcessMessages();
    bool WriteByte(uint8_t Value) { return WriteData(&Value, 1); }
    bool ReadByte(uint8_t& Value, uint32_t TimeLimitMs) { return ReadData(&Value, 1, TimeLimitMs); }
    // Reads one byte that must be Expected.
    bool ExpectByte(uint8_t Expected, uint32_t TimeLimitMs);

    // The link status: where the dialogue is, and what went wrong there.
    void Await(TLinkStep Step, uint8_t Command = 0, uint32_t Block = 0);
    bool Failed(TLinkFault Fault, uint32_t LimitMs = 0, int Expected = -1, int Received = -1);
    bool ReadResult(TSerialStatus Status);
    bool WriteResult(TSerialStatus Status);
    TLinkFault HangUpFault();

    TSerialPort FPort;
    int FOpenError = 0;         // the errno value of the last open that failed, else 0
    uint32_t FReadLimitMs = 0;  // the last read limit set on the open port
    TLinkStatus FAt;            // where the dialogue is (Step, Command, Block)
    TLinkStatus FStatus;        // see LinkStatus
    uint16_t FAnsweredCom = 0;  // the port the search accepted, while it is open; 0 before
    std::string FDevicePath;
    TUpdaterProgress* ProgressBar = nullptr;
    TUpdaterUi* FUi = nullptr;
    int FStopFd = -1;
};

// The device path of COM PortNumber in the serial-port map; empty when the map does not list it.
std::string ComDevicePath(uint16_t PortNumber);

// Port enumeration over the serial-port map.
enum class TEnumComStatus : int {
    ecsOk = 0,
    ecsBadArguments = 1,
    ecsNoPort = 2,
    ecsTooMany = 3,  // Count now says how many entries are needed
    ecsUnreadable = 4,
};
TEnumComStatus EnumComPorts(uint16_t* Ports, uint32_t* Count);
int ScanSerialComm(std::vector<uint16_t>& Ports);
bool IsComPortUsable(uint16_t PortNumber, unsigned ProviderSubtype);
bool IsComPortName(const std::string& Text);
