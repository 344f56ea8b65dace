// SPDX-License-Identifier: MIT
#include "tests/support/updater_fakes.h"

#include <algorithm>

void TRecordingUi::PrintToMemo(const std::string& Line) { Memo.push_back(Line); }

void TRecordingUi::ClearMemo()
{
    Memo.clear();
    // The count lets a test tell a memo that was cleared from one that was never written.
    ++ClearMemoCalls;
}

void TRecordingUi::ShowMessage(const std::string& Text)
{
    // Inside the callback, Boxes still holds only the earlier boxes.
    if (OnShowMessage) OnShowMessage(Text);
    Boxes.push_back(Text);
}

void TRecordingUi::ProcessMessages()
{
    // The count is raised before the script runs, so OnProcessMessages sees its own call included.
    ++ProcessMessagesCalls;
    if (OnProcessMessages) OnProcessMessages();
}

TComportTimings ShortTimings() { return TComportTimings::Quick(300); }

void TRecordingUi::ExitProcess(int Status)
{
    ExitStatus = Status;
    // ExitStatus is set before the throw, so it stays recorded wherever the exception is caught.
    throw TUpdaterExit{Status};
}

void TRecordingProgress::SetRange(int NewMin, int NewMax)
{
    Min = NewMin;
    Max = NewMax;
    // std::clamp needs lo <= hi, so an inverted range such as 10..5 clamps to 10..10.
    Position = std::clamp(Position, Min, std::max(Min, Max));
    Positions.push_back(Position);
}

void TRecordingProgress::SetPosition(int NewPosition)
{
    Position = std::clamp(NewPosition, Min, std::max(Min, Max));
    Positions.push_back(Position);
}

std::tm FixedTime()
{
    std::tm t{};
    t.tm_year = 2007 - 1900;
    // tm_mon counts from 0, so 2 is March.
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_wday = 1;
    t.tm_hour = 9;
    t.tm_min = 4;
    t.tm_sec = 7;
    return t;
}
