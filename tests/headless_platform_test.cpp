// The platform of a run without a terminal: real files, the local clock, no
// keyboard and no printer.
#include "platform/headless_platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace se {
namespace {

TEST(HeadlessPlatform, AFileReadWhenPresentIsOpenedForReadingOnlyAndNeverCreated) {
    test::TempDir dir;
    HeadlessPlatform platform;
    const std::string name = (dir.path() / "tlxse.db2").string();

    // A missing file is a success that carries NoFile, so ok() alone does not tell a caller that
    // there is a handle to read from.
    const FileResult<FileHandle> missing = platform.openRecordFile(name, RecordAccess::ReadWhenPresent);
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(*missing, NoFile);
    EXPECT_FALSE(std::filesystem::exists(name));
    // Anything else that keeps the file from being opened is a failure.
    std::filesystem::create_directory(name);
    // On POSIX a plain read-only open of a directory succeeds, so this refusal can't be left to
    // that call alone.
    const FileResult<FileHandle> folder = platform.openRecordFile(name, RecordAccess::ReadWhenPresent);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.reason(), "Is a directory");
    std::filesystem::remove(name);

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the platform opens it.
    std::ofstream(name, std::ios::binary) << "record";
    const FileResult<FileHandle> present = platform.openRecordFile(name, RecordAccess::ReadWhenPresent);
    ASSERT_TRUE(present.ok());
    ASSERT_NE(*present, NoFile);
    // F_GETFL returns status flags along with the access mode, so the mode is masked out before
    // comparing.
    EXPECT_EQ(::fcntl(*present, F_GETFL) & O_ACCMODE, O_RDONLY);
    char bytes[6] = {};
    const FileResult<std::size_t> got = platform.readAt(*present, 0, bytes, sizeof bytes);
    ASSERT_TRUE(got.ok());
    // The six characters fill the array with no terminating NUL, so the string takes its length
    // from the count read.
    EXPECT_EQ(std::string(bytes, *got), "record");
    platform.closeFile(*present);
}

TEST(HeadlessPlatform, NoKeyboardAndNoPrinter) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.pollKey(), std::nullopt);
    // With no key ever to come, waiting ends the program by exception, while polling just reports
    // nothing.
    try {
        platform.waitKey();
        FAIL() << "waitKey returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_FALSE(platform.printJob({{"a line"}}, {}).printed);
}

TEST(HeadlessPlatform, TodayIsTheLocalDate) {
    HeadlessPlatform platform;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(::localtime_r(&now, &local), nullptr);
    char expected[16] = {};
    std::strftime(expected, sizeof expected, "%m-%d-%Y", &local);
    EXPECT_EQ(platform.today(), expected);  // unless the test runs across midnight
}

}  // namespace
}  // namespace se
