// SPDX-License-Identifier: MIT
#include "updater/Unit1_checks.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/updater_fakes.h"
#include "tools/handset_sim/handset_sim.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The box text the tests expect when the handset's national code reads as empty (0xFF).
const std::string EmptyCodeBox = "檢查到手機國碼是空的,請拔開USB線和手機電池重新開機!!";

// The window's checks against the simulated handset, with short time limits.
class ChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // DemoHandset and NationalCode outlive a test, so each test starts them from known values.
        DemoHandset = false;
        NationalCode = 0x33;
        std::string error;
        ASSERT_TRUE(Handset.Start(&error)) << error;
        Comport.Timings = ShortTimings();
        Comport.SetUi(&Ui);
        ASSERT_TRUE(Comport.OpenPort(Handset.DevicePath()));
    }
    // The handset's current config is read back and changed, so changes from earlier Play calls in
    // the same test remain. In the second half of FailedReadRejectsEvenAfterAGoodNameEarlier, the
    // build name set before stays while the handset is made silent.
    void Play(const std::function<void(THandsetSimConfig&)>& Change)
    {
        auto config = Handset.Config();
        Change(config);
        Handset.Configure(config);
    }
    THandsetSim Handset;
    TRecordingUi Ui;
    CComport Comport;
    struct {
        char HandsetVersion[HandsetVersionSize];
        // Placed right after HandsetVersion so that a write past HandsetVersionSize changes the
        // guard bytes, which the tests check after each call.
        char Guard[16];
    } Window;
};

}  // namespace

TEST_F(ChecksTest, CheckVersionJudgesTheBuildName)
{
    enum TVerdict { Accepted, Demo, Rejected };
    struct Case {
        std::string Name;
        TVerdict Verdict;
    };
    const Case cases[] = {
        {"QX5-NOVU-TW-Z103-1", Accepted},
        {"qx5-novu-tw-z103-1", Accepted},
        {"QX5-OPR-TW-Z103-1", Accepted},
        {"Qx5-Opr-Tw-Z103-1-V3", Accepted},
        {"QX5-NOVU-TW-Z103-1-V4_12_0", Accepted},
        {"QX5-NOVU-TW-Z103-1" + std::string(182, 'x'), Accepted},  // 200 bytes
        {"QX5-DEMO-EF-Z103-1", Demo},
        {"qx5-demo-ef-z103-1-V1", Demo},
        {"QX5-NOVU-TW-Z103", Rejected},  // shorter than the reference name
        {"QX5-NOVU-HK-Z103-1", Rejected},
        {"QX5-OPR-TW-Z103-2", Rejected},
        {"", Rejected},
        {std::string(200, 'Q'), Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Play([&](auto& p) { p.BuildName = c.Name; });
        Ui = TRecordingUi();
        // DemoHandset starts opposite to the expected outcome, so the assertion only passes if
        // Check_Version itself sets or clears it.
        DemoHandset = c.Verdict == Rejected;  // the run clears it; a rejection clears it again
        // The 0x7E fill makes any byte Check_Version writes, and any byte it leaves, visible in
        // both the name and the guard.
        std::memset(&Window, 0x7E, sizeof Window);
        if (c.Verdict == Rejected) {
            EXPECT_THROW(Check_Version(Comport, Ui, Window.HandsetVersion), TUpdaterExit);
            // A rejection logs the read and the foreign line, shows one box and exits with status
            // 0 through TUpdaterExit.
            EXPECT_EQ(Ui.Memo, (std::vector<std::string>{"GetNationalCode", ForeignLine}));
            EXPECT_EQ(Ui.Boxes, std::vector<std::string>{ForeignBox});
            EXPECT_EQ(Ui.ExitStatus, 0);
            EXPECT_FALSE(DemoHandset);
        } else {
            Check_Version(Comport, Ui, Window.HandsetVersion);
            std::vector<std::string> memo{"GetNationalCode"};
            // A demonstration name is also written to the log; an accepted retail name is not.
            if (c.Verdict == Demo) memo.push_back(c.Name);
            EXPECT_EQ(Ui.Memo, memo);
            EXPECT_TRUE(Ui.Boxes.empty());
            EXPECT_EQ(Ui.ExitStatus, -1);
            EXPECT_EQ(DemoHandset, c.Verdict == Demo);
        }
        // The copied name keeps at most 63 characters; the 200-byte names check that a long name
        // stops there.
        EXPECT_EQ(std::string(Window.HandsetVersion), c.Name.substr(0, 63));
        EXPECT_EQ(std::string(Window.Guard, 16), std::string(16, 0x7E));
    }
}

TEST_F(ChecksTest, FailedReadRejectsEvenAfterAGoodNameEarlier)
{
    std::memset(&Window, 0, sizeof Window);
    Play([](auto& p) { p.BuildName = "QX5-NOVU-TW-Z103-1-V4_10_0"; });
    Check_Version(Comport, Ui, Window.HandsetVersion);
    ASSERT_EQ(Ui.ExitStatus, -1);

    // The second run: the handset does not answer, and the name of the first run must not pass.
    Play([](auto& p) { p.Faults.Silent = true; });
    Ui = TRecordingUi();
    EXPECT_THROW(Check_Version(Comport, Ui, Window.HandsetVersion), TUpdaterExit);
    EXPECT_EQ(Ui.Memo, (std::vector<std::string>{"GetNationalCode Error !!!", ForeignLine}));
    EXPECT_EQ(Ui.Boxes, std::vector<std::string>{ForeignBox});
    EXPECT_EQ(Ui.ExitStatus, 0);
    // A failed read leaves the window's name empty, so the name from the first run does not stay.
    EXPECT_EQ(std::string(Window.HandsetVersion), "");
}

TEST_F(ChecksTest, DemonstrationNameIsLoggedAsPrintableText)
{
    // The length is given explicitly so that all 22 bytes, including the non-printable ones, reach
    // the handset.
    Play([](auto& p) { p.BuildName = std::string("QX5-DEMO-EF-Z103-1-\x01\xff\xe4", 22); });
    std::memset(&Window, 0, sizeof Window);
    Check_Version(Comport, Ui, Window.HandsetVersion);
    // Each byte outside printable text is logged as '?'.
    EXPECT_EQ(Ui.Memo, (std::vector<std::string>{"GetNationalCode", "QX5-DEMO-EF-Z103-1-???"}));
    EXPECT_TRUE(DemoHandset);
}

TEST_F(ChecksTest, BromVersionWritesTheRetailName)
{
    BromVersion(Comport, Ui);
    ASSERT_TRUE(Handset.WaitUntil([](const THandsetReceived& r) { return r.Writes == 1; }, 1000));
    const std::string name = "QX5-NOVU-TW-Z103-1-V4_12_0,";
    TBytes payload{27};
    payload.insert(payload.end(), name.begin(), name.end());
    // The written payload is the byte 27 followed by the retail name and a trailing comma.
    EXPECT_EQ(Handset.Received().WritePayload, payload);
    EXPECT_EQ(Ui.Memo, std::vector<std::string>{"SetNationalCode Ok "});

    Play([](auto& p) { p.Faults.WrongChallengeAnswer = true; });
    Ui = TRecordingUi();
    BromVersion(Comport, Ui);
    EXPECT_EQ(Ui.Memo, std::vector<std::string>{"SetNationalCode Error !!!"});
    // A failed write logs an error line but asks for no exit, so ExitStatus stays -1.
    EXPECT_EQ(Ui.ExitStatus, -1) << "a failed write only changes the log line";
}

TEST_F(ChecksTest, CheckTwNationalJudgesTheCode)
{
    struct Case {
        const char* Name;
        int Code;  // -1: the handset does not answer
        bool Demo, Exits;
        std::vector<std::string> Memo, Boxes;
    };
    const Case cases[] = {
        {"expected", 0x00, false, false, {}, {}},
        {"demonstration", 0xFE, true, false, {}, {}},
        {"empty", 0xFF, false, true, {"System Error: GetNationalCode TW error !!!"}, {EmptyCodeBox}},
        {"foreign", 0x12, false, true, {ForeignLine}, {ForeignBox}},
        {"no answer", -1, false, true, {"GetNationalCode Error !!!", ForeignLine}, {ForeignBox}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Play([&](auto& p) {
            p.ReadReply = THandsetReadReply::hrrNationalCode;
            p.NationalCode = static_cast<uint8_t>(c.Code);
            p.Faults.Silent = c.Code < 0;
        });
        Ui = TRecordingUi();
        // DemoHandset starts true only in the cases that must exit, to show that a rejection
        // clears it. In the demonstration case it starts false and must end true.
        DemoHandset = !c.Demo && c.Exits;  // a rejection clears it
        NationalCode = 0x00;               // a stale good code must not pass a failed read
        if (c.Exits) {
            EXPECT_THROW(Check_TW_National(Comport, Ui), TUpdaterExit);
            EXPECT_EQ(Ui.ExitStatus, 0);
        } else {
            Check_TW_National(Comport, Ui);
            EXPECT_EQ(Ui.ExitStatus, -1);
            // On success NationalCode holds the code just read from the handset.
            EXPECT_EQ(NationalCode, c.Code);
        }
        EXPECT_EQ(DemoHandset, c.Demo);
        EXPECT_EQ(Ui.Memo, c.Memo);
        EXPECT_EQ(Ui.Boxes, c.Boxes);
    }
}

TEST_F(ChecksTest, BromTwClearsTheMemoAndWritesCodeZero)
{
    Ui.Memo = {"instructions"};
    BromTW(Comport, Ui);
    EXPECT_EQ(Ui.ClearMemoCalls, 1);
    EXPECT_EQ(Ui.Memo, std::vector<std::string>{"SetNationalCode Ok "});
    ASSERT_TRUE(Handset.WaitUntil([](const THandsetReceived& r) { return r.Writes == 1; }, 1000));
    // BromTW writes a payload of a single 0x00 byte.
    EXPECT_EQ(Handset.Received().WritePayload, TBytes{0x00});

    Play([](auto& p) { p.Faults.WrongEcho = true; });
    BromTW(Comport, Ui);
    // After a wrong echo the log holds only the error line, the earlier success line having been
    // cleared with the memo again.
    EXPECT_EQ(Ui.Memo, std::vector<std::string>{"SetNationalCode Error !!!"});
}
