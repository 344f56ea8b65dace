// SPDX-License-Identifier: MIT
#include "updater/Unit1_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/updater_fakes.h"
#include "tools/image_gen/image_gen.h"

namespace {

// Both the start-up check and the argument-less Parse_File look for this name in the current
// directory.
const std::string FixedName = "QX5-NOVU-TW-Z103-1-V4_12_0.bin";

// Lets a case write byte values such as 0xFF as int literals inside a braced list without
// narrowing errors.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> Values)
{
    std::vector<std::uint8_t> bytes;
    for (int v : Values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// A file of Size bytes that occupies no disk: every byte reads as zero.
void MakeSparseFile(const std::string& Path, off_t Size)
{
    // ftruncate extends the empty file with a hole, so sizes up to and beyond 4 GiB cost no disk.
    // A failing ASSERT here returns only from this helper, not from the test.
    const int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, Size), 0);
    ::close(fd);
}

// Image is built from Ui and Record. Members are constructed in declaration order, so both exist
// before it.
class ImageFileTest : public ::testing::Test {
protected:
    TTempDir Dir;
    TRecordingUi Ui;
    download_format Record;
    TImageFile Image{Ui, Record};
};

}  // namespace

// S1 adds the bytes as unsigned and S2 adds them as signed, so each byte of 0x80 or more adds 256
// less to S2. For {0x80, 0x7F}: S1 = 255, S2 = -128 + 127 = -1 = 0xFFFFFFFF. For {0x80, 0x80,
// 0x00}: S1 = 256, S2 = -256.
TEST(ImageSums, SignedSumIsTheUnsignedSumLess256PerHighByte)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::uint32_t s1;
        std::uint32_t s2;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {Bytes({0x01, 0x7F}), 0x80, 0x80},
        {Bytes({0xFF}), 255, 0xFFFFFFFF},
        {Bytes({0x80, 0x7F}), 255, 0xFFFFFFFF},
        {Bytes({0x80, 0x80, 0x00}), 256, static_cast<std::uint32_t>(-256)},
    };
    for (const Case& c : cases) {
        TImageSums sums;
        sums.Add(c.bytes);
        EXPECT_EQ(sums.S1, c.s1);
        EXPECT_EQ(sums.S2, c.s2);
    }
    // Split anywhere, the sums are the same.
    const std::vector<std::uint8_t> image = ImageGen::RandomBytes(1000, 3);
    TImageSums whole, pieces;
    whole.Add(image);
    // Two Add calls split at an arbitrary offset must accumulate to the same sums as one call.
    pieces.Add(std::span(image).first(333));
    pieces.Add(std::span(image).subspan(333));
    EXPECT_EQ(whole.S1, pieces.S1);
    EXPECT_EQ(whole.S2, pieces.S2);
}

TEST_F(ImageFileTest, StartUpCheckAcceptsOnlyTheExpectedFile)
{
    std::vector<std::uint8_t> passing = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 11);
    std::vector<std::uint8_t> oneChanged = passing;
    // Flipping the top bit moves the unsigned sum by 128 and the signed sum by 128 the other way,
    // and a single changed byte must fail the check.
    oneChanged[1234] ^= 0x80;
    const std::vector<std::uint8_t> lowBytes(5000000, 0x41);

    struct Case {
        const char* what;
        std::optional<std::vector<std::uint8_t>> content;  // nothing: no file at all
        bool directory;
        const char* box;  // nullptr: passes, no box, no exit
    };
    // Only the cases where the file cannot be read name the file; a file that reads but fails its
    // sums gets the generic box.
    const std::string readFailed = "Read " + FixedName + " Failed";
    const Case cases[] = {
        {"missing", std::nullopt, false, readFailed.c_str()},
        {"directory", std::nullopt, true, readFailed.c_str()},
        {"empty", std::vector<std::uint8_t>{}, false, "BIN files Error"},
        {"bytes below 128", lowBytes, false, "BIN files Error"},
        {"one byte changed", oneChanged, false, "BIN files Error"},
        {"generated", passing, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTempDir dir;
        TCurrentDirectory inside(dir.Path());
        if (c.content) dir.Write(FixedName, *c.content);
        if (c.directory) std::filesystem::create_directory(dir.File(FixedName));
        TRecordingUi ui;
        TImageFile image(ui, Record);
        // A failing check shows exactly one box and throws TUpdaterExit with exit status 0. A
        // passing one shows nothing and leaves the status at -1, unset.
        if (c.box) {
            EXPECT_THROW(image.Checksum(FixedName), TUpdaterExit);
            EXPECT_EQ(ui.Boxes, std::vector<std::string>{c.box});
            EXPECT_EQ(ui.ExitStatus, 0);
        } else {
            EXPECT_NO_THROW(image.Checksum(FixedName));
            EXPECT_TRUE(ui.Boxes.empty());
            EXPECT_EQ(ui.ExitStatus, -1);
        }
        // The check reads the file but loads nothing.
        EXPECT_EQ(Record.Length, 0u);
        EXPECT_TRUE(Record.FileName.empty());
    }
}

TEST_F(ImageFileTest, LoadTakesTheFixedNameFromTheCurrentDirectory)
{
    const std::vector<std::uint8_t> content = ImageGen::RandomBytes(12345, 5);
    Dir.Write(FixedName, content);
    TCurrentDirectory inside(Dir.Path());

    ASSERT_TRUE(Image.Parse_File());
    EXPECT_TRUE(Ui.Boxes.empty());
    EXPECT_EQ(Record.FileName, FixedName);
    ASSERT_EQ(Record.Length, content.size());
    EXPECT_TRUE(std::equal(content.begin(), content.end(), Record.Data.get()));
    // The byte past the image reads zero here only because the record's buffer starts zeroed (see
    // the last test).
    EXPECT_EQ(Record.Data[content.size()], 0);
}

TEST_F(ImageFileTest, ReloadKeepsTheTailOfALongerEarlierImage)
{
    const std::string path = Dir.Write("image.bin", std::vector<std::uint8_t>(100, 0xEE));
    // Loading 100 bytes of 0xEE and then 7 bytes of 0x11 overwrites only the first 7 bytes. Offset
    // 7 still holds 0xEE, the tail that TransferChecksum must ignore.
    ASSERT_TRUE(Image.Parse_File(path));
    Dir.Write("image.bin", std::vector<std::uint8_t>(7, 0x11));
    ASSERT_TRUE(Image.Parse_File(path));
    EXPECT_EQ(Record.Length, 7u);
    EXPECT_EQ(Record.Data[6], 0x11);
    EXPECT_EQ(Record.Data[7], 0xEE);
}

TEST_F(ImageFileTest, FailedLoadsStopTheRunWithTheirBox)
{
    struct Case {
        const char* what;
        // Each maker creates its case inside the fixture's temporary directory and returns the
        // full path.
        std::function<std::string(const TTempDir&)> make;  // answers the name to load
        const char* boxPrefix;
    };
    const Case cases[] = {
        {"missing", [](const TTempDir& d) { return d.File("missing.bin"); }, "Open file:"},
        {"directory",
         [](const TTempDir& d) {
             std::filesystem::create_directory(d.File("dir.bin"));
             return d.File("dir.bin");
         },
         "Read file:"},
        {"one byte over 16 MiB",
         [](const TTempDir& d) {
             // 16777216 is the record's capacity, so a file one byte longer must be refused.
             MakeSparseFile(d.File("big.bin"), off_t{16777216} + 1);
             return d.File("big.bin");
         },
         "Read file:"},
        // The low 32 bits of the size say 5 bytes; the file must not load as 5 bytes.
        {"over 4 GiB",
         [](const TTempDir& d) {
             // 2^32 + 5 truncated to 32 bits is 5, so a truncated size would accept this file as a
             // 5-byte image.
             MakeSparseFile(d.File("huge.bin"), (off_t{1} << 32) + 5);
             return d.File("huge.bin");
         },
         "Read file:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRecordingUi ui;
        download_format record;
        TImageFile image(ui, record);
        const std::string name = c.make(Dir);
        EXPECT_FALSE(image.Parse_File(name));
        // The box text is the prefix, the full path, then " error!". A failed load returns false
        // instead of ending the run, so the exit status stays -1.
        EXPECT_EQ(ui.Boxes, std::vector<std::string>{c.boxPrefix + name + " error!"});
        EXPECT_EQ(record.Length, 0u);
        EXPECT_EQ(ui.ExitStatus, -1);
    }
}

TEST_F(ImageFileTest, ImageOfExactlyTheCapacityLoads)
{
    const std::string path = Dir.File("full.bin");
    MakeSparseFile(path, 16777216);
    // The last byte is poisoned with 0x5A; the sparse file reads as zero there, which proves the
    // load wrote the whole capacity.
    Record.Data[16777215] = 0x5A;
    ASSERT_TRUE(Image.Parse_File(path));
    EXPECT_EQ(Record.Length, 16777216u);
    EXPECT_EQ(Record.Data[16777215], 0);
    EXPECT_TRUE(Ui.Boxes.empty());
}

TEST_F(ImageFileTest, ReadRefusesShortFilesAndCountsBeyondTheBuffer)
{
    const std::string path = Dir.Write("short.bin", Bytes({1, 2, 3}));
    std::uint8_t buffer[8] = {};
    // Asking for 4 bytes from a 3-byte file fails, but the 3 bytes that did arrive stay in the
    // buffer.
    EXPECT_FALSE(Image.Read_File_to_Data(path, buffer, 4));
    EXPECT_EQ(Ui.Boxes.back(), "Read file:" + path + " error!");
    // The bytes that did arrive are there.
    EXPECT_EQ(buffer[2], 3);

    // A count of 3 with a 2-byte buffer is refused with the same box, so the read never runs past
    // the span.
    EXPECT_FALSE(Image.Read_File_to_Data(path, std::span(buffer).first(2), 3));
    EXPECT_EQ(Ui.Boxes.back(), "Read file:" + path + " error!");
    EXPECT_EQ(Ui.Boxes.size(), 2u);

    // An exact count succeeds and adds no box.
    EXPECT_TRUE(Image.Read_File_to_Data(path, buffer, 3));
    EXPECT_EQ(Ui.Boxes.size(), 2u);
}

TEST_F(ImageFileTest, NameWithoutTheBinExtensionIsRefusedInTheMemo)
{
    // The extension test is case-sensitive and looks at the end of the name, so ".BIN", no
    // extension and ".bin.txt" are all refused.
    for (const std::string name : {"image.BIN", "image", "image.bin.txt"}) {
        SCOPED_TRACE(name);
        TRecordingUi ui;
        ui.Memo = {"earlier line"};
        TImageFile image(ui, Record);
        EXPECT_FALSE(image.Parse_File(Dir.Write(name, Bytes({1}))));
        // The refusal replaces the whole memo, so the earlier line is gone, and it shows no box.
        EXPECT_EQ(ui.Memo, std::vector<std::string>{"開啟檔案失敗, 請重新建立連線 !"});
        EXPECT_TRUE(ui.Boxes.empty());
    }
}

TEST_F(ImageFileTest, SaveWritesTheBytesOrShowsWhyNot)
{
    const std::vector<std::uint8_t> content = ImageGen::RandomBytes(70000, 9);
    const std::string path = Dir.File("saved.bin");
    ASSERT_TRUE(Image.Save_Data_to_File(path, content));
    // The buffer gets one spare byte, while the read asks for exactly the saved size.
    std::vector<std::uint8_t> back(content.size() + 1);
    ASSERT_TRUE(Image.Read_File_to_Data(path, back, static_cast<std::uint32_t>(content.size())));
    EXPECT_TRUE(std::equal(content.begin(), content.end(), back.begin()));
    EXPECT_TRUE(Ui.Boxes.empty());

    const std::string noDir = Dir.File("no/such/dir.bin");
    EXPECT_FALSE(Image.Save_Data_to_File(noDir, content));
    EXPECT_EQ(Ui.Boxes.back(), "Open file:" + noDir + " error!");

    // A device that is always full: the bytes never reach it.
    if (::access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(Image.Save_Data_to_File("/dev/full", content));
        EXPECT_EQ(Ui.Boxes.back(), "Write file:/dev/full error!");
    }
}

TEST(DownloadFormat, StartsEmptyWithAZeroedBufferOfSixteenMebibytes)
{
    download_format record;
    EXPECT_TRUE(record.FileName.empty());
    EXPECT_EQ(record.Length, 0u);
    const std::span<std::uint8_t> buffer = record.Buffer();
    // The buffer has 16777216 bytes, the size the over-capacity and exact-capacity tests are built
    // around.
    ASSERT_EQ(buffer.size(), 16777216u);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0; }));
}
