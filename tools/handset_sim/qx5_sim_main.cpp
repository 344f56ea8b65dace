// SPDX-License-Identifier: MIT
// qx5-sim: serves a simulated QX5 handset on a fresh pseudo-terminal until SIGINT or SIGTERM.
// Prints the device path to open on its first line of output.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/handset_sim/handset_sim.h"
#include "tools/program_info/program_info.h"

namespace {

void PrintUsage(std::FILE* Out)
{
    std::fprintf(Out,
                 "usage: qx5-sim [--name BUILD-NAME] [--national-code N] [--answer-national-code]\n"
                 "               [--paced] [--silent] [--transcript]\n"
                 "       qx5-sim --help | --version\n"
                 "Serves a simulated QX5 handset in boot-ROM mode and prints its device path.\n"
                 "  --answer-national-code  answer the read command with the national code\n"
                 "  --paced                 send and take bytes at the 115200 baud line rate\n"
                 "  --transcript            print every byte with its time when stopped\n");
}

int Refuse(const std::string& Why)
{
    std::fprintf(stderr, "qx5-sim: %s\n", Why.c_str());
    PrintUsage(stderr);
    return ProgramBadArguments;
}

}  // namespace

int main(int argc, char** argv)
{
    THandsetSimConfig config;
    // Without the kept image, memory does not grow with the transfer.
    config.KeepImage = false;  // only its length and checksum are reported
    bool transcript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value flag as the last argument falls through to the "needs a value" refusal below.
        if (arg == "--name" && i + 1 < argc) {
            config.BuildName = argv[++i];
        } else if (arg == "--national-code" && i + 1 < argc) {
            char* end = nullptr;
            // Base 0 takes decimal, 0x hex or leading-zero octal. Trailing text is refused. "-1"
            // wraps to a huge value and is refused by the range check.
            const unsigned long code = std::strtoul(argv[++i], &end, 0);
            if (*end != '\0' || code > 255) return Refuse("--national-code takes a number from 0 to 255");
            config.NationalCode = static_cast<uint8_t>(code);
        } else if (arg == "--answer-national-code") {
            config.ReadReply = THandsetReadReply::hrrNationalCode;
        } else if (arg == "--paced") {
            config.Paced = true;
        } else if (arg == "--silent") {
            config.Faults.Silent = true;
        } else if (arg == "--transcript") {
            transcript = true;
            // The transcript needs the full record of every byte, which is printed after the stop.
            config.FullRecord = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (arg == "--version") {
            // The version printer's result becomes the exit status.
            return PrintProgramVersion("qx5-sim");
        } else if (arg == "--name" || arg == "--national-code") {
            return Refuse(arg + " needs a value");
        } else {
            return Refuse("unknown argument '" + arg + "'");
        }
    }

    // Block the stop signals before the server thread starts, so only sigwait sees them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Threads started after this inherit the blocked mask. Without it, a signal could reach a
    // server thread, take its default action and end the process without a summary.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    THandsetSim sim(config);
    std::string error;
    // A failed start exits with 1, which tells it apart from bad arguments.
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "qx5-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", sim.DevicePath().c_str());
    // Stdout may be a pipe and buffered, so the flush lets a waiting script read the path at once.
    std::fflush(stdout);

    int signal = 0;
    // Either signal ends the wait; which one came makes no difference.
    sigwait(&stop, &signal);
    // Serving stops before the summary and log are read.
    sim.Stop();

    const auto got = sim.Summary();
    // The summary goes to stderr so stdout carries only the path and transcript. The checksum
    // state is the one from the last transfer.
    std::fprintf(stderr,
                 "qx5-sim: %d synchronisations, %d reads, %d writes, %d erases, %d transfers (%s), %d closings\n",
                 got.Syncs, got.NameReads, got.Writes, got.Erases, got.Transfers,
                 got.Transfers == 0 ? "none"
                 : got.ChecksumOk   ? "checksum good"
                                    : "checksum bad",
                 got.Closings);
    if (transcript) {
        // Each line gives seconds since the line opened, the direction and the byte in hex.
        for (const auto& b : sim.Log())
            std::printf("%12.6f %s %02X\n", b.TimeNs / 1e9, b.FromHost ? "H>D" : "D>H", b.Value);
    }
    return 0;
}
