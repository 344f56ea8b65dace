// SPDX-License-Identifier: MIT
#pragma once
// The boot ROM's plays: one command byte in, its whole dialogue out, faults included.
#include "tools/handset_sim/handset_sim.h"
#include "tools/handset_sim/handset_sim_line.h"

class THandsetSimPlays {
public:
    THandsetSimPlays(THandsetSim& Sim, THandsetSimLine& Line) : Sim(Sim), Line(Line) {}
    // Serves commands until the line is stopped or closed.
    void Run();

private:
    class TBlockScope;
    void Dispatch(uint8_t Command);
    bool Handshake(uint8_t Command, THandsetPhase EchoPhase);
    std::optional<uint8_t> Expect(uint8_t Wanted);
    bool Reply(std::vector<uint8_t> Bytes);
    // Reply, unless the phase fault strikes here: then false when the answer must not follow.
    bool Answer(THandsetPhase Phase, std::vector<uint8_t> Bytes);
    bool PhaseFault(THandsetPhase Phase);
    bool TakeLength(uint32_t& Length);
    void Synchronise();
    void AnswerRead();
    void TakeWrite();
    void Erase();
    void Transfer();
    bool Acknowledge(int Block, bool Final, uint8_t Value);

    THandsetSim& Sim;
    THandsetSimLine& Line;
    THandsetSimConfig Config;  // a copy per command, so a change never lands mid-dialogue
    int SyncExchange = 0;      // exchanges of the synchronisation under way
};
