// Damaged product files from a seeded random generator, through the checks
// the fuzz targets run: the hand-off and configuration readers, the
// participant record, the event record, the loader, and what else than a
// regular file stands in a product file's name (FIFOs, devices, folders,
// links of every sort, over-long files). Records carry the values no keyed
// event has: NaN, infinities, the largest floats, year 32767, negative
// months, times of two thousand million hours. SE_BAD_FILES_INPUTS sets how
// many inputs each target gets, SE_BAD_FILES_SEED the seed.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>

#include "bad_files.h"
#include "store/event_record.h"
#include "test_support.h"

namespace se {
namespace {

using Random = std::mt19937;

int pick(Random& random, int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
bool chance(Random& random, int percent) { return pick(random, 1, 100) <= percent; }

template <typename T, std::size_t N>
T oneOf(Random& random, const T (&values)[N]) {
    return values[static_cast<std::size_t>(pick(random, 0, static_cast<int>(N) - 1))];
}

// Text of the characters that matter to the item reader, and any byte.
std::string randomText(Random& random, int longest) {
    static const char pieces[] = {'"', ',', ' ', '\r', '\n', '0', '1', '7', '9', '-', '+', '.', 'a', 'Z', '\t', '\0'};
    std::string text;
    const int length = pick(random, 0, longest);
    for (int i = 0; i < length; ++i)
        text += chance(random, 85) ? oneOf(random, pieces) : static_cast<char>(pick(random, 0, 255));
    return text;
}

std::string randomItem(Random& random) {
    static const char* numbers[] = {"1", " 2 ", "+3", "-1", "0", "32767", "32768", "-32768", "99999999999", "", " "};
    if (chance(random, 30)) return oneOf(random, numbers);
    std::string item = randomText(random, 12);
    return chance(random, 50) ? "\"" + item + "\"" : item;
}

// Items separated by commas and line ends, or any text.
std::string randomItems(Random& random, int count) {
    if (chance(random, 25)) return randomText(random, 200);
    std::string text;
    const int items = count + pick(random, -2, 2);
    for (int i = 0; i < items; ++i) {
        if (i > 0) text += chance(random, 85) ? "," : (chance(random, 50) ? "\r\n" : "\n");
        text += randomItem(random);
    }
    if (chance(random, 70)) text += "\r\n";
    return text;
}

std::string randomParticipantFile(Random& random) {
    std::string bytes;
    const std::int16_t number = chance(random, 80) ? static_cast<std::int16_t>(pick(random, 1, 4))
                                                   : static_cast<std::int16_t>(pick(random, -32768, 32767));
    bytes += static_cast<char>(number & 0xff);
    bytes += static_cast<char>((number >> 8) & 0xff);
    const int records = pick(random, 0, 4);
    for (int r = 0; r < records; ++r) {
        std::string record = randomText(random, 60);
        record.resize(774, chance(random, 50) ? ' ' : '\0');
        for (int i = 0; i < 4; ++i) record[static_cast<std::size_t>(pick(random, 0, 36))] = static_cast<char>(pick(random, 0, 255));
        bytes += record;
    }
    if (chance(random, 30)) bytes.resize(bytes.size() - std::min<std::size_t>(bytes.size(), pick(random, 0, 800)));
    return bytes;
}

float randomFloat(Random& random) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            0.0f,
                            999.95f,
                            1e9f,
                            -7.5f,
                            26.2f,
                            2147483648.0f};
    return chance(random, 80) ? oneOf(random, values) : std::bit_cast<float>(static_cast<std::uint32_t>(random()));
}

std::int16_t randomInt16(Random& random) {
    const std::int16_t values[] = {32767, -32768, -5, -1, 0, 1, 12, 13, 31, 32, 99, 1899, 1990, 9999};
    return chance(random, 85) ? oneOf(random, values) : static_cast<std::int16_t>(pick(random, -32768, 32767));
}

std::int32_t randomInt32(Random& random) {
    const std::int32_t values[] = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
                                   -1, 0, 1, 59, 60, 999, 1000, 35791394, 35791395};
    return chance(random, 85) ? oneOf(random, values) : static_cast<std::int32_t>(random());
}

// A plausible event with some members set to values no keyed event has, or
// 520 random bytes.
EventRecordBytes randomRecord(Random& random, std::int16_t owner) {
    if (chance(random, 10)) {
        EventRecordBytes bytes{};
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
        return bytes;
    }
    EventRecord e;
    e.status = chance(random, 80) ? 'a' : (chance(random, 50) ? 'd' : static_cast<char>(pick(random, 0, 255)));
    e.participantNo = owner;
    e.eventName = "Bad " + std::to_string(pick(random, 1, 999));
    e.month = static_cast<std::int16_t>(pick(random, 1, 12));
    e.day = static_cast<std::int16_t>(pick(random, 1, 28));
    e.year = static_cast<std::int16_t>(pick(random, 1900, 2030));
    e.distance = 10;
    e.distanceUnit = chance(random, 50) ? 'M' : 'K';
    e.goalMinutes = 50;
    e.actualMinutes = 45;
    const int damages = pick(random, 1, 5);
    for (int d = 0; d < damages; ++d) {
        switch (pick(random, 0, 14)) {
            case 0: e.month = randomInt16(random); break;
            case 1: e.day = randomInt16(random); break;
            case 2: e.year = randomInt16(random); break;
            case 3: e.distance = randomFloat(random); break;
            case 4: e.goalPace = randomFloat(random); break;
            case 5: e.actualPace = randomFloat(random); break;
            case 6: e.percentOfGoal = randomFloat(random); break;
            case 7: e.goalHours = randomInt32(random); break;
            case 8: e.goalMinutes = randomInt32(random); break;
            case 9: e.goalSeconds = randomInt32(random); break;
            case 10: e.actualHours = randomInt32(random); break;
            case 11: e.actualMinutes = randomInt32(random); break;
            case 12: e.actualSeconds = randomInt32(random); break;
            case 13: e.distanceUnit = static_cast<char>(pick(random, 0, 255)); break;
            default: e.eventName = randomText(random, 60); e.comment4 = randomText(random, 70); break;
        }
    }
    return encodeEventRecord(e);
}

std::string bytesOf(const EventRecordBytes& record) { return std::string(record.begin(), record.end()); }

std::string randomEventRecord(Random& random) {
    std::string bytes = bytesOf(randomRecord(random, 1));
    if (chance(random, 20)) bytes.resize(static_cast<std::size_t>(pick(random, 0, 519)));
    else if (chance(random, 50)) {
        bytes += static_cast<char>(oneOf(random, "rwcx\0"));
        bytes += static_cast<char>(oneOf(random, "mkM\0"));
    }
    return bytes;
}

std::string randomEventsFile(Random& random) {
    std::string bytes;
    const int records = pick(random, 0, 70);
    for (int r = 0; r < records; ++r) {
        const std::int16_t owner = chance(random, 75) ? 1 : (chance(random, 50) ? 2 : randomInt16(random));
        bytes += bytesOf(randomRecord(random, owner));
    }
    if (chance(random, 30)) bytes += bytesOf(randomRecord(random, 1)).substr(0, static_cast<std::size_t>(pick(random, 1, 519)));
    return bytes;
}

// A name of the product and what stands in it, then what an over-long or
// stale file holds after the product's own line.
std::string randomFileKind(Random& random) {
    std::string bytes;
    bytes += static_cast<char>(pick(random, 0, fuzz::FileKindNames - 1));
    bytes += static_cast<char>(pick(random, 0, fuzz::FileKinds - 1));
    return bytes + randomItems(random, 6);
}

// An events file holds up to 70 records, each loaded, shown and saved: it
// gets a twentieth of the inputs SE_BAD_FILES_INPUTS asks for.
int inputsPerTarget(int fallback, int share) {
    const char* wanted = std::getenv("SE_BAD_FILES_INPUTS");
    return wanted != nullptr ? std::max(1, std::atoi(wanted) / share) : fallback;
}

unsigned seed() {
    const char* wanted = std::getenv("SE_BAD_FILES_SEED");
    return wanted != nullptr ? static_cast<unsigned>(std::strtoul(wanted, nullptr, 10)) : 19900415u;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes.substr(0, 1200)) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct Target {
    const char* name;
    std::string (*input)(Random&);
    int inputs;  // in a run without SE_BAD_FILES_INPUTS
    int share;   // of SE_BAD_FILES_INPUTS: 1 all, 20 a twentieth
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class BadFiles : public ::testing::TestWithParam<Target> {};

TEST_P(BadFiles, NoInputCrashesOrBreaksTheScreen) {
    const Target& target = GetParam();
    test::TempDir dir;
    fuzz::BadFiles files(dir.path());
    const fuzz::Check check = *fuzz::checkNamed(target.name);
    Random random(seed());
    const int inputs = inputsPerTarget(target.inputs, target.share);
    for (int i = 0; i < inputs; ++i) {
        const std::string input = target.input(random);
        const fuzz::Finding finding = (files.*check)(input);
        ASSERT_FALSE(finding.has_value()) << *finding << "\ninput " << i << " of seed " << seed() << ": " << hex(input);
    }
    std::cout << "[ figures  ] " << inputs << " inputs for " << target.name << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BadFiles,
    ::testing::Values(Target{"hand-off", [](Random& r) { return randomItems(r, 6); }, 3000, 1},
                      Target{"configuration", [](Random& r) { return randomItems(r, 5); }, 2000, 1},
                      Target{"participant", randomParticipantFile, 2000, 1},
                      Target{"event-record", randomEventRecord, 3000, 1},
                      Target{"events-file", randomEventsFile, 150, 20},
                      Target{"file-kind", randomFileKind, 200, 20}),
    [](const ::testing::TestParamInfo<Target>& param) {
        std::string name = param.param.name;
        std::erase(name, '-');
        return name;
    });

// Every kind of file in every name once: whole runs that never wait, never
// read on and on, and never write through a link they should not follow.
TEST(BadFileKinds, EveryKindInEveryName) {
    test::TempDir dir;
    fuzz::BadFiles files(dir.path());
    for (int name = 0; name < fuzz::FileKindNames; ++name) {
        for (int kind = 0; kind < fuzz::FileKinds; ++kind) {
            const std::string input = std::string{static_cast<char>(name), static_cast<char>(kind)} + "\"stale\",1\r\n";
            const fuzz::Finding finding = files.fileKind(input);
            EXPECT_FALSE(finding.has_value()) << *finding;
        }
    }
}

}  // namespace
}  // namespace se
