// Exporting the largest events file, 32767 records (17 MB), to iCalendar and
// to CSV, against a raw read of the same file. The participant's 50 events
// are the last records, so the whole file is read; the others belong to
// another participant. The export is the whole run short of standard
// output: the hand-off and participant files, the events file, the text.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "virtual_platform.h"
#include "product_maker.h"
#include "shell/export_run.h"
#include "store/stored_events_reader.h"

namespace {

using namespace se;

// A raw read takes the file in blocks of this many bytes, the blocks the
// export's reader reads (of the sizes tried, from 16 records to the whole
// file, the fastest raw read), so that the two read alike.
constexpr std::size_t RawBlockBytes = StoredEventsBlockRecords * EventRecordSize;

class LargestProduct {
public:
    LargestProduct() {
        folder_ = std::filesystem::temp_directory_path() / ("se-export-benchmark-" + std::to_string(::getpid()));
        product::ProductContents contents;
        contents.participants = {{'r', 'm', "Smith", "John"}, {'w', 'k', "Lee", "Ann"}};
        contents.events.assign(MaxRecordNo - MaxEvents, product::sampleEvent(2, "Someone else's", 1, 1, 2027, 5, 'K'));
        for (int i = 0; i < MaxEvents; ++i) {
            EventRecord event = product::sampleEvent(1, "Event " + std::to_string(i + 1), 1 + i % 12, 1 + i % 28,
                                                     2027 + i / 12, 13.1f, 'M');
            event.goalHours = 1;
            event.goalMinutes = 58;
            event.goalPace = 9.0f;
            event.info1 = "Out and back on the river path, water at every mile";
            event.comment1 = "Windy on the way back; negative split.";
            contents.events.push_back(event);
        }
        product::makeProductDirectory(folder_, contents);
    }
    ~LargestProduct() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

const LargestProduct& largestProduct() {
    static const LargestProduct product;
    return product;
}

constexpr std::int64_t FileBytes = static_cast<std::int64_t>(MaxRecordNo) * static_cast<std::int64_t>(EventRecordSize);

void exportLargestFile(benchmark::State& run, ExportKind kind) {
    VirtualPlatform platform(largestProduct().folder());
    platform.setToday("01-01-2026");
    const ExportRequest request{kind, EventRange::All, 30};
    for (auto _ : run) {
        ExportOutcome outcome = runExport(platform, platform, request, 1775392496);
        if (outcome.status != 0) run.SkipWithError(outcome.err.c_str());
        benchmark::DoNotOptimize(outcome.out.data());
    }
    run.SetBytesProcessed(run.iterations() * FileBytes);
}

void exportLargestFileToIcalendar(benchmark::State& run) { exportLargestFile(run, ExportKind::Icalendar); }
BENCHMARK(exportLargestFileToIcalendar)->Unit(benchmark::kMillisecond);

void exportLargestFileToCsv(benchmark::State& run) { exportLargestFile(run, ExportKind::Csv); }
BENCHMARK(exportLargestFileToCsv)->Unit(benchmark::kMillisecond);

// The floor of any export: the file's bytes read through the platform, front
// to back, and not looked at.
void readLargestFileRaw(benchmark::State& run) {
    VirtualPlatform platform(largestProduct().folder());
    std::vector<std::uint8_t> block(RawBlockBytes);
    for (auto _ : run) {
        FileHandle file = *platform.openRecordFile("tlxse.db2", RecordAccess::Read);
        std::int64_t offset = 0;
        for (;;) {
            Result<std::size_t> got = platform.readAt(file, offset, block.data(), block.size());
            if (!got || *got == 0) break;
            benchmark::DoNotOptimize(block.data());
            offset += static_cast<std::int64_t>(*got);
        }
        platform.closeFile(file);
        if (offset != FileBytes) run.SkipWithError("the file was not read whole");
    }
    run.SetBytesProcessed(run.iterations() * FileBytes);
}
BENCHMARK(readLargestFileRaw)->Unit(benchmark::kMillisecond);

}  // namespace
