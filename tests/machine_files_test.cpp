// The machine's files and clock, as a run without a terminal (an export)
// takes them.
#include "platform/clock_posix/posix_clock.h"
#include "platform/files_posix/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace se {
namespace {

// A missing file is a success that carries NoFile, not an error, so a caller has to look at both
// ok() and the handle before reading.
TEST(MachineFiles, AFileReadWhenPresentIsOpenedForReadingOnlyAndNeverCreated) {
    test::TempDir dir;
    PosixFiles platform;
    const std::string name = (dir.path() / "tlxse.db2").string();

    const Result<FileHandle> missing = platform.openRecordFile(name, RecordAccess::ReadWhenPresent);
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(*missing, NoFile);
    EXPECT_FALSE(std::filesystem::exists(name));
    // Anything else that keeps the file from being opened is a failure.
    std::filesystem::create_directory(name);
    // A directory now stands under the same name. The name exists, so the answer must be a failure
    // with the system's reason and not NoFile.
    const Result<FileHandle> folder = platform.openRecordFile(name, RecordAccess::ReadWhenPresent);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.reason(), "Is a directory");
    std::filesystem::remove(name);

    // The temporary stream is closed at the end of this statement, so the six bytes are in the
    // file before it is opened.
    std::ofstream(name, std::ios::binary) << "record";
    const Result<FileHandle> present = platform.openRecordFile(name, RecordAccess::ReadWhenPresent);
    ASSERT_TRUE(present.ok());
    ASSERT_NE(*present, NoFile);
    // F_GETFL returns the access mode together with other flags; the mask leaves the mode alone.
    EXPECT_EQ(::fcntl(*present, F_GETFL) & O_ACCMODE, O_RDONLY);
    char bytes[6] = {};
    const Result<std::size_t> got = platform.readAt(*present, 0, bytes, sizeof bytes);
    ASSERT_TRUE(got.ok());
    // The buffer has no terminating zero, so the length read has to be given.
    EXPECT_EQ(std::string(bytes, *got), "record");
    platform.closeFile(*present);
}

TEST(MachineClock, TodayIsTheLocalDate) {
    SystemClock clock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(::localtime_r(&now, &local), nullptr);
    const std::chrono::year_month_day today = clock.today();  // unless the test runs across midnight
    // tm_year counts from 1900, and tm_mon below from 0.
    EXPECT_EQ(static_cast<int>(today.year()), local.tm_year + 1900);
    EXPECT_EQ(static_cast<unsigned>(today.month()), static_cast<unsigned>(local.tm_mon + 1));
    EXPECT_EQ(static_cast<unsigned>(today.day()), static_cast<unsigned>(local.tm_mday));
}

}  // namespace
}  // namespace se
