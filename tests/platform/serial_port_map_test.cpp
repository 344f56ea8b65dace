// SPDX-License-Identifier: MIT
#include "platform/serial_port_map.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A /sys/class/tty made of plain directories and files, as the kernel lays them out.
class FakeSysTree {
public:
    FakeSysTree()
    {
        // The process id plus a per-instance counter gives each tree its own directory, even when
        // test processes run in parallel.
        Root = fs::temp_directory_path() / ("qx5-sys-" + std::to_string(::getpid()) + "-" + std::to_string(Serial++));
        fs::create_directories(Root);
    }
    ~FakeSysTree() { fs::remove_all(Root); }
    void Tty(const std::string& Name, const char* Type = nullptr)
    {
        fs::create_directories(Root / Name);
        // Without a Type, the tty gets no type file.
        if (Type) std::ofstream(Root / Name / "type") << Type << "\n";
    }
    void Consoles(const std::string& Active)
    {
        fs::create_directories(Root / "console");
        std::ofstream(Root / "console" / "active") << Active << "\n";
    }
    std::string Dir() const { return Root.string(); }

private:
    static inline int Serial = 0;
    fs::path Root;
};

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<TSerialPortEntry>& Entries)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : Entries) out.emplace_back(e.ComName, e.DevicePath);
    return out;
}

}  // namespace

TEST(SerialPortMap, SysfsListsRealSerialDevicesWithStableNumbers)
{
    FakeSysTree sys;
    // ttyS0 is named in console/active, so it is left out even though its type is 4.
    sys.Consoles("tty0 ttyS0");
    sys.Tty("ttyS0", "4");  // a UART, but the kernel console
    sys.Tty("ttyS1", "0");  // an empty 8250 slot
    sys.Tty("ttyS2", "4");
    sys.Tty("ttyS3");  // no type file: nothing known behind it
    sys.Tty("ttyS31", "4");
    sys.Tty("ttyS32", "4");  // would take ttyUSB0's number
    sys.Tty("ttyUSB0");
    sys.Tty("ttyUSB12");
    sys.Tty("ttyACM1");
    sys.Tty("tty0");
    sys.Tty("tty1");
    sys.Tty("console");
    sys.Tty("ptmx");
    sys.Tty("ttyUSBx");
    TSysfsSerialPortMap map(sys.Dir(), "/devroot");
    const auto list = map.List();
    ASSERT_TRUE(list);
    // ttyS n maps to COM n+1, ttyUSB n to COM n+33, and ttyACM n to COM n+65; for example,
    // ttyUSB12 gives COM45. The device path joins the given device root with the tty name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"COM3", "/devroot/ttyS2"},     {"COM32", "/devroot/ttyS31"},  {"COM33", "/devroot/ttyUSB0"},
        {"COM45", "/devroot/ttyUSB12"}, {"COM66", "/devroot/ttyACM1"},
    };
    EXPECT_EQ(Pairs(*list), expected);

    // A missing tree makes List fail, while an empty tree gives an empty list.
    EXPECT_FALSE(TSysfsSerialPortMap(sys.Dir() + "/missing").List()) << "an unreadable map is not an empty one";
    FakeSysTree empty;
    const auto none = TSysfsSerialPortMap(empty.Dir()).List();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(SerialPortMap, TtyNamesToComNumbers)
{
    struct Case {
        const char* Name;
        int Com;
    };  // -1: not a serial port name
    // The accepted ranges are ttyS 0 to 31, ttyUSB 0 to 31 and ttyACM 0 to 65470, which keeps the
    // largest number at COM65535. Signs, a missing number and other prefixes are refused.
    const Case cases[] = {
        {"ttyS0", 1},     {"ttyS31", 32},  {"ttyS32", -1},         {"ttyUSB0", 33},     {"ttyUSB31", 64},
        {"ttyUSB32", -1}, {"ttyACM0", 65}, {"ttyACM65470", 65535}, {"ttyACM65471", -1}, {"ttyACM99999999999", -1},
        {"ttyS", -1},     {"ttyS-1", -1},  {"ttyS+1", -1},         {"tty0", -1},        {"ttyAMA0", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        const auto number = ComNumberOfTtyName(c.Name);
        EXPECT_EQ(number ? static_cast<int>(*number) : -1, c.Com) << c.Name;
    }
}

TEST(SerialPortMap, InstalledMapDecidesDevicePaths)
{
    // The previous map is kept and reinstalled at the end for other tests. "com012" shows that COM
    // names match in either case and with leading zeros. LPT1 is not a COM name, so port 1 has no
    // path.
    auto previous = ReplaceSerialPortMap(std::make_unique<TFixedSerialPortMap>(
        std::vector<TSerialPortEntry>{{"COM5", "/dev/a"}, {"com012", "/dev/b"}, {"LPT1", "/dev/c"}}));
    EXPECT_EQ(SerialDevicePath(5), "/dev/a");
    EXPECT_EQ(SerialDevicePath(12), "/dev/b");
    EXPECT_EQ(SerialDevicePath(1), std::nullopt);
    // With an unreadable map installed, List fails and every lookup gives no path.
    ReplaceSerialPortMap(TFixedSerialPortMap::Unreadable());
    EXPECT_FALSE(CurrentSerialPortMap().List());
    EXPECT_EQ(SerialDevicePath(5), std::nullopt);
    ReplaceSerialPortMap(std::move(previous));
}
