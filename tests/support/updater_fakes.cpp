#include "tests/support/updater_fakes.h"

#include <algorithm>

void TRecordingUi::PrintToMemo(const std::string& Line) { Memo.push_back(Line); }

void TRecordingUi::ClearMemo()
{
    Memo.clear();
    ++ClearMemoCalls;
}

void TRecordingUi::ShowMessage(const std::string& Text) { Boxes.push_back(Text); }

void TRecordingUi::ProcessMessages() { ++ProcessMessagesCalls; }

void TRecordingUi::ExitProcess(int Status)
{
    ExitStatus = Status;
    throw TUpdaterExit{Status};
}

void TRecordingProgress::SetRange(int NewMin, int NewMax)
{
    Min = NewMin;
    Max = NewMax;
    Position = std::clamp(Position, Min, std::max(Min, Max));
    Positions.push_back(Position);
}

void TRecordingProgress::SetPosition(int NewPosition)
{
    Position = std::clamp(NewPosition, Min, std::max(Min, Max));
    Positions.push_back(Position);
}
