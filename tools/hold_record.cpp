// hold-record: a writer of the events file that stops half way through a
// save, holding the record's lock as a save does, for the tests of what
// readers do meanwhile. It locks record RECORD's bytes, writes the first
// half of a new version of it (the name and the fourth comment line both
// NAME), says "holding" on standard output, waits SECONDS, writes the
// second half and lets go.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files_posix/posix_files.h"
#include "store/event_record.h"

namespace {

const char* const Usage = "Usage: hold-record FILE RECORD SECONDS NAME\n";

// The longest hold: a test's own bound, so that no holder outlives it.
constexpr int MaxSeconds = 120;

std::optional<int> numberOf(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "hold-record: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs(Usage, stderr);
        return 2;
    }
    const std::optional<int> recordNo = numberOf(argv[2], 1, se::MaxRecordNo);
    const std::optional<int> seconds = numberOf(argv[3], 0, MaxSeconds);
    if (!recordNo || !seconds) {
        std::fputs(Usage, stderr);
        return 2;
    }
    se::PosixFiles files;
    const se::Result<se::FileHandle> opened = files.openRecordFile(argv[1], se::RecordAccess::ReadWrite);
    if (!opened) return fail(std::string("cannot open ") + argv[1] + ": " + opened.reason());
    const se::FileHandle file = *opened;
    const std::int64_t offset = static_cast<std::int64_t>(*recordNo - 1) * se::EventRecordSize;
    const std::int64_t length = se::EventRecordSize;
    if (files.lockRange(file, offset, length, se::RangeLockKind::Exclusive, std::chrono::seconds(5)) !=
        se::RangeLock::Taken)
        return fail("the record's bytes cannot be locked");

    se::EventRecordBytes bytes{};
    const se::Result<std::size_t> got = files.readAt(file, offset, bytes.data(), bytes.size());
    if (!got || *got != bytes.size()) return fail("no whole record " + std::to_string(*recordNo));
    se::EventRecord changed = se::decodeEventRecord(bytes.data());
    changed.eventName = argv[4];
    changed.comment4 = argv[4];
    const se::EventRecordBytes written = se::encodeEventRecord(changed);
    constexpr std::size_t Half = se::EventRecordSize / 2;

    if (!files.writeAt(file, offset, written.data(), Half)) return fail("cannot write the first half");
    std::printf("holding record %d\n", *recordNo);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(*seconds));
    if (!files.writeAt(file, offset + static_cast<std::int64_t>(Half), written.data() + Half, Half))
        return fail("cannot write the second half");
    files.unlockRange(file, offset, length);
    files.closeFile(file);
    std::printf("written\n");
    return 0;
}
