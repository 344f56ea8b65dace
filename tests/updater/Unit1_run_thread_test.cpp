// SPDX-License-Identifier: MIT
// The run's thread and its hand-over to the window's thread, on the headless window system: what
// the run does to the window arrives there in order, from any loop the window thread is in; a
// stop taken while the run waits for the window (a box open) ends it at once; what escapes the
// run reaches the window thread.
#include "updater/Unit1_run_thread.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/headless_window_test.h"
#include "tests/support/updater_fakes.h"

namespace {

using namespace std::chrono;

// The window as the run reaches it, remembering on which thread each call came, and whose box
// runs a nested loop (as the modal box does) until Dismiss is set.
class TThreadedUi : public TRecordingUi {
public:
    std::vector<std::thread::id> Threads;
    std::function<void()> InsideBox;  // run once from the box's loop
    bool Dismiss = false;

    void PrintToMemo(const std::string& Line) override
    {
        Threads.push_back(std::this_thread::get_id());
        TRecordingUi::PrintToMemo(Line);
    }
    void ShowMessage(const std::string& Text) override
    {
        Threads.push_back(std::this_thread::get_id());
        TRecordingUi::ShowMessage(Text);
        while (!Dismiss) {
            if (InsideBox) std::exchange(InsideBox, nullptr)();
            MSG msg;
            if (Dismiss) break;
            if (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
            else WaitMessage(10);
        }
    }
};

class RunThreadTest : public THeadlessWindowTest {
protected:
    // Serves the window as its message loop does until the run has ended.
    void ServeUntilEnded()
    {
        const auto giveUp = steady_clock::now() + seconds(10);
        while (Runner.Running() && steady_clock::now() < giveUp) {
            WaitMessage(50);
            Pump();
        }
        ASSERT_FALSE(Runner.Running());
    }

    TThreadedUi Ui;
    TRecordingProgress Bar;
    TRunThread Runner{Ui, Bar};
};

}  // namespace

TEST_F(RunThreadTest, HandOversArriveInOrderOnTheWindowThreadAndASecondStartIsRefused)
{
    ASSERT_TRUE(Runner.Start([this] {
        for (int i = 0; i < 50; ++i) Runner.PrintToMemo(std::to_string(i));
        Runner.SetRange(0, 10);
        Runner.SetPosition(Runner.GetPosition() + 7);
        Runner.ShowMessage("done");
    }));
    EXPECT_FALSE(Runner.Start([] { std::abort(); })) << "a run is going";
    Ui.InsideBox = [this] { Ui.Dismiss = true; };
    ServeUntilEnded();
    ASSERT_EQ(Ui.Memo.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Ui.Memo[i], std::to_string(i));
    EXPECT_EQ(Bar.Position, 7);
    EXPECT_EQ(Ui.Boxes, std::vector<std::string>{"done"});
    for (const std::thread::id& id : Ui.Threads) EXPECT_EQ(id, std::this_thread::get_id());

    // The next run starts once this one has ended.
    Ui.Dismiss = false;
    EXPECT_TRUE(Runner.Start([this] { Runner.PrintToMemo("again"); }));
    ServeUntilEnded();
    EXPECT_EQ(Ui.Memo.back(), "again");
}

// The window closed while its box is open, from inside the box's loop: the run, waiting for the
// box, ends at once and goes no further; the window thread is not held up.
TEST_F(RunThreadTest, AStopWhileTheRunWaitsForTheWindowEndsItAtOnce)
{
    ASSERT_TRUE(Runner.Start([this] {
        Runner.ShowMessage("box");
        Runner.PrintToMemo("after the box");
    }));
    std::atomic<long> stopMs = -1;  // read by the watchdog
    Ui.InsideBox = [&] {
        const auto start = steady_clock::now();
        std::thread watchdog([&] {
            for (int i = 0; i < 500 && stopMs < 0; ++i) std::this_thread::sleep_for(milliseconds(10));
            if (stopMs < 0) {
                std::fprintf(stderr, "the stop did not return: the run and the window wait for each other\n");
                std::_Exit(1);
            }
        });
        Runner.Stop();
        stopMs = static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - start).count());
        watchdog.join();
        Ui.Dismiss = true;
    };
    const auto giveUp = steady_clock::now() + seconds(10);
    while (Ui.Boxes.empty() && steady_clock::now() < giveUp) {
        WaitMessage(50);
        Pump();
    }
    EXPECT_FALSE(Runner.Running());
    EXPECT_GE(stopMs.load(), 0);
    EXPECT_LT(stopMs.load(), 200);
    EXPECT_EQ(Ui.Boxes, std::vector<std::string>{"box"});
    Pump();
    EXPECT_TRUE(Ui.Memo.empty()) << "the run went on after it was stopped";
}

TEST_F(RunThreadTest, WhatEscapesTheRunIsRaisedOnTheWindowThread)
{
    ASSERT_TRUE(Runner.Start([] { throw std::runtime_error("the run broke"); }));
    bool raised = false;
    const auto giveUp = steady_clock::now() + seconds(10);
    while (Runner.Running() && steady_clock::now() < giveUp) {
        WaitMessage(50);
        try {
            Pump();
        } catch (const std::runtime_error& e) {
            raised = std::string(e.what()) == "the run broke";
        }
    }
    EXPECT_TRUE(raised);
    EXPECT_FALSE(Runner.Running());
}
