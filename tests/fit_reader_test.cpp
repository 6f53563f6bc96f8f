// The FIT reader on damaged and hostile files: a small run made with
// Garmin's FIT SDK (tests/activity/files/small_run.fit, from
// tests/activity/make_fixtures.mjs) with each byte flipped in turn and cut
// at every length, size fields far past the file's end, too many sessions,
// and chained files. The CRCs of the files built here are worked out bit by
// bit, apart from the reader's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "activity/activity_reading.h"
#include "activity/byte_source.h"
#include "activity/fit_reader.h"

namespace se {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes smallRun() {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "activity" / "files" / "small_run.fit",
                     std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FitReading readBytes(const Bytes& bytes) {
    const std::unique_ptr<ByteSource> source = memoryByteSource(bytes.data(), bytes.size());
    return readFitActivities(*source);
}

// CRC-16 with the polynomial 0xA001, reflected, from 0: the FIT file's CRC.
std::uint16_t crcOf(const Bytes& bytes, std::size_t from, std::size_t to) {
    std::uint16_t crc = 0;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

void put32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A FIT file of the data: the 14-byte header with its CRC (or dataSize as
// given, for a lying header), the data, the file's CRC.
Bytes fitFile(const Bytes& data, std::optional<std::uint32_t> dataSize = std::nullopt) {
    Bytes file = {14, 0x20, 0x08, 0x08};
    put32(file, dataSize.value_or(static_cast<std::uint32_t>(data.size())));
    file.insert(file.end(), {'.', 'F', 'I', 'T'});
    const std::uint16_t headerCrc = crcOf(file, 0, 12);
    file.push_back(static_cast<std::uint8_t>(headerCrc));
    file.push_back(static_cast<std::uint8_t>(headerCrc >> 8));
    file.insert(file.end(), data.begin(), data.end());
    const std::uint16_t crc = crcOf(file, 0, file.size());
    file.push_back(static_cast<std::uint8_t>(crc));
    file.push_back(static_cast<std::uint8_t>(crc >> 8));
    return file;
}

// A session message: its definition (local type 0) and count data messages
// of timestamp, start time, elapsed ms and distance cm.
Bytes sessions(int count) {
    Bytes data = {0x40, 0, 0, 18, 0, 4, 253, 4, 0x86, 2, 4, 0x86, 7, 4, 0x86, 9, 4, 0x86};
    for (int i = 0; i < count; ++i) {
        data.push_back(0);
        const std::uint32_t start = 1100000000u + static_cast<std::uint32_t>(i) * 86400u;
        put32(data, start + 600);
        put32(data, start);
        put32(data, 600000);
        put32(data, 200000);
    }
    return data;
}

TEST(FitReader, TakesTheSmallRunsSessionAndItsLocalTime) {
    const Bytes bytes = smallRun();
    ASSERT_GT(bytes.size(), 100u) << "tests/activity/files/small_run.fit is missing";
    const FitReading reading = readBytes(bytes);
    ASSERT_FALSE(reading.failure) << *reading.failure;
    ASSERT_EQ(reading.activities.size(), 1u);
    const RecordedActivity& run = reading.activities[0];
    EXPECT_DOUBLE_EQ(run.elapsedSeconds, 60.0);
    EXPECT_DOUBLE_EQ(run.distanceMetres.value_or(0), 250.0);
    EXPECT_EQ(run.sport, Sport::Running);
    EXPECT_EQ(run.localOffsetSeconds, 7200);
    EXPECT_EQ(localDayOf(run), std::chrono::year_month_day(std::chrono::year{2026} / 9 / 12));
}

// A FIT file's CRC finds every change of one byte: each is refused, and none
// is read past its end (the memory source would give nothing more anyway,
// and the sanitizers watch the reader's own buffers). A change in the data
// is named as the damage it is, whatever record it makes no sense of.
TEST(FitReader, RefusesTheFileWithAnyOneByteChanged) {
    const Bytes bytes = smallRun();
    ASSERT_FALSE(bytes.empty());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const std::uint8_t flip : {std::uint8_t{0xFF}, std::uint8_t{0x01}}) {
            Bytes damaged = bytes;
            damaged[at] ^= flip;
            const FitReading reading = readBytes(damaged);
            EXPECT_TRUE(reading.failure) << "byte " << at << " xor " << int(flip) << " was not noticed";
            EXPECT_TRUE(reading.activities.empty());
            // Past the header, the CRC names it.
            if (at >= 14 && reading.failure) {
                EXPECT_EQ(*reading.failure, "the file's CRC is wrong") << "byte " << at << " xor " << int(flip);
            }
        }
    }
}

TEST(FitReader, RefusesTheFileCutAtEveryLength) {
    const Bytes bytes = smallRun();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const FitReading reading = readBytes(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        EXPECT_TRUE(reading.failure) << "cut at " << length;
        EXPECT_TRUE(reading.activities.empty());
    }
}

TEST(FitReader, ReadsChainedFilesAndRefusesWhatFollowsThatIsNone) {
    Bytes twice = smallRun();
    const Bytes once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(readBytes(twice).activities.size(), 2u);

    Bytes trailing = once;
    trailing.insert(trailing.end(), {0, 0, 0});
    EXPECT_TRUE(readBytes(trailing).failure);
}

struct HostileCase {
    const char* what;
    Bytes file;
    const char* reason;  // the start of the reason it is refused with
};

void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.what; }

class HostileFit : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFit, IsRefusedWithItsReason) {
    const FitReading reading = readBytes(GetParam().file);
    ASSERT_TRUE(reading.failure) << GetParam().what;
    EXPECT_TRUE(reading.failure->starts_with(GetParam().reason)) << GetParam().what << ": " << *reading.failure;
    EXPECT_TRUE(reading.activities.empty());
}

Bytes withBigDefinition() {
    // 255 fields of 255 bytes, and the file ends after the definition.
    Bytes data = {0x40, 0, 0, 20, 0, 255};
    for (int i = 0; i < 255; ++i) data.insert(data.end(), {static_cast<std::uint8_t>(i), 255, 0x0D});
    data.push_back(0);
    return fitFile(data);
}

Bytes withDeveloperFieldsPastTheEnd() {
    Bytes data = {0x60, 0, 0, 20, 0, 1, 253, 4, 0x86, 1, 0, 255, 0};
    data.insert(data.end(), {0, 1, 2, 3, 4});
    return fitFile(data);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFit,
    ::testing::Values(
        // Its CRC is then read as a record, whatever it makes of it.
        HostileCase{"a data size of 4 GB", fitFile(sessions(1), 0xFFFFFFFFu), ""},
        // Its last byte and the CRC's first are then taken for the CRC.
        HostileCase{"a data size one byte short", fitFile(sessions(1), static_cast<std::uint32_t>(sessions(1).size() - 1)),
                    "the file's CRC is wrong"},
        HostileCase{"a definition of 64 KB per message, no message", withBigDefinition(),
                    "a record runs past the file's data size"},
        HostileCase{"developer fields larger than the file", withDeveloperFieldsPastTheEnd(),
                    "a record runs past the file's data size"},
        HostileCase{"a data message without definition", fitFile({0x03, 1, 2, 3}), "a data message of local type 3"},
        HostileCase{"a compressed timestamp first", fitFile({0x40, 0, 0, 20, 0, 0, 0x80}), "a compressed timestamp"},
        HostileCase{"an architecture of 7", fitFile({0x40, 0, 7, 20, 0, 0}), "a definition message names architecture 7"},
        HostileCase{"more sessions than any file holds", fitFile(sessions(MaxActivitiesPerFile + 1)),
                    "it holds more than 1000 sessions"},
        HostileCase{"a header of 13 bytes", Bytes{13, 0x20, 0, 0, 0, 0, 0, 0, '.', 'F', 'I', 'T', 0, 0, 0},
                    "not a FIT file"},
        HostileCase{"a text file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'},
                    "not a FIT file"}));

TEST(FitReader, TakesAsManySessionsAsTheLimitAllows) {
    const FitReading reading = readBytes(fitFile(sessions(MaxActivitiesPerFile)));
    ASSERT_FALSE(reading.failure) << *reading.failure;
    EXPECT_EQ(reading.activities.size(), MaxActivitiesPerFile);
    EXPECT_DOUBLE_EQ(reading.activities.back().elapsedSeconds, 600.0);
    EXPECT_DOUBLE_EQ(reading.activities.back().distanceMetres.value_or(0), 2000.0);
}

// Invalid-value markers are no values: a session whose elapsed time and
// distance hold them takes the laps' (a lap of 900 s and 3 km).
TEST(FitReader, TakesTheLapsWhereTheSessionHoldsInvalidValues) {
    Bytes data = {0x40, 0, 0, 19, 0, 3, 2, 4, 0x86, 7, 4, 0x86, 9, 4, 0x86, 0};
    put32(data, 1100000000u);
    put32(data, 900000);
    put32(data, 300000);
    data.insert(data.end(), {0x41, 0, 0, 18, 0, 3, 2, 4, 0x86, 7, 4, 0x86, 9, 4, 0x86, 1});
    put32(data, 1100000000u);
    put32(data, 0xFFFFFFFFu);
    put32(data, 0xFFFFFFFFu);
    const FitReading reading = readBytes(fitFile(data));
    ASSERT_FALSE(reading.failure) << *reading.failure;
    ASSERT_EQ(reading.activities.size(), 1u);
    EXPECT_DOUBLE_EQ(reading.activities[0].elapsedSeconds, 900.0);
    EXPECT_DOUBLE_EQ(reading.activities[0].distanceMetres.value_or(0), 3000.0);
}

}  // namespace
}  // namespace se
