// SPDX-License-Identifier: MIT
// qx5-demo as a user runs it without a display: the whole update happens, the memo lines and
// boxes are printed, the screenshots are written, and the exit status tells the outcome.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/demo/demo_watch.h"

namespace {

struct TRunResult {
    int Status = -1;
    std::string Output;
};

// The demo built next to this test (build/tools/demo/qx5-demo).
std::string DemoProgram()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools/demo/qx5-demo").string();
}

TRunResult RunDemo(const std::string& Arguments)
{
    TRunResult result;
    const std::string command = DemoProgram() + " " + Arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.Output.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Each of Lines appears in Text, in this order.
::testing::AssertionResult InOrder(const std::string& Text, const std::vector<std::string>& Lines)
{
    size_t at = 0;
    for (const auto& line : Lines) {
        const size_t found = Text.find(line, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "'" << line << "' missing after offset " << at << " in:\n" << Text;
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(DemoProgram, HeadlessAutoRunUpdatesTheSimulatedHandset)
{
    ASSERT_TRUE(std::filesystem::exists(DemoProgram())) << DemoProgram();
    TTempDir shots;
    const auto run = RunDemo("--headless --auto --log --screenshots " + shots.Path() + "/out");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_TRUE(
        InOrder(run.Output,
                {"開啟檔案完成\n", "自動尋找COM,....請稍後\n", "此程序可能需要30秒時間,請耐心等候!!\n", "找到COM33\n",
                 "GetNationalCode\n", "清除FLASH開始: ", "\n.\n", "清除FLASH結束: ", "\n.\n", "開始傳送檔案: ", "\n.\n",
                 "結束傳送檔案: ", "\n.\n", "[message box] 更新完成.                    \n",
                 "1 erase(s), 1 transfer(s) (checksum good)", "1 closing byte(s)", "exit status 0"}));
    for (const char* name : {"01-start.png", "02-erase.png", "03-transfer.png", "04-box-1.png"})
        EXPECT_GT(std::filesystem::file_size(shots.File(std::string("out/") + name)), 1000u) << name;
}

TEST(DemoProgram, HandsetKindsEndAsTheUpdaterDecides)
{
    struct Case {
        const char* Kind;
        int Status;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"demo",
         0,
         {"QX5-DEMO-EF-Z103-1-V4_10_0\n", "結束傳送檔案: ", "SetNationalCode Ok \n", "[message box] 更新完成.",
          "1 name write(s), 1 closing byte(s)", "exit status 0"}},
        // Refused: the process ends with status 0 after its box, and the flash is not touched.
        {"foreign",
         0,
         {"GetNationalCode\n", "System Error: GetNationalCode TW Error !!!\n",
          "[message box] 偵測到錯誤！\n請檢查您的手機是否為QX5台灣中文版。\n請拔開USB線和手機電池重新開機!!\n",
          "0 erase(s), 0 transfer(s)", "exit status 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const auto run = RunDemo(std::string("--headless --auto --log --handset ") + c.Kind);
        EXPECT_EQ(run.Status, c.Status) << run.Output;
        EXPECT_TRUE(InOrder(run.Output, c.Lines));
    }
}

TEST(DemoProgram, BadArgumentsAreRefusedWithTheUsage)
{
    const auto run = RunDemo("--handset nokia");
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(InOrder(run.Output, {"unknown handset kind 'nokia'", "usage: qx5-demo"}));
}

TEST(DemoProgram, AutoModeExitsWithTheRunsOutcome)
{
    EXPECT_EQ(TDemoWatch::AutoExitStatus(TRunOutcome::roDone), 0);
    for (TRunOutcome outcome :
         {TRunOutcome::roFailed, TRunOutcome::roEraseFailed, TRunOutcome::roNoImage, TRunOutcome::roNoPort})
        EXPECT_EQ(TDemoWatch::AutoExitStatus(outcome), 1);
    // The summary waits for the closing byte after the runs that send one, and only those.
    EXPECT_TRUE(TDemoWatch::SentClosingByte(TRunOutcome::roDone));
    EXPECT_TRUE(TDemoWatch::SentClosingByte(TRunOutcome::roFailed));
    for (TRunOutcome outcome : {TRunOutcome::roEraseFailed, TRunOutcome::roNoImage, TRunOutcome::roNoPort})
        EXPECT_FALSE(TDemoWatch::SentClosingByte(outcome));
}
