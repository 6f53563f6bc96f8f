// Loading the index from the largest events file: 32767 records (17 MB), of
// which only the last is the participant's, so the whole file is read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "virtual_platform.h"
#include "product_maker.h"
#include "store/event_store.h"
#include "store/event_index.h"

namespace {

using namespace se;

// Owns a temporary folder holding the events file: the constructor writes it, the destructor
// deletes it with all its contents.
class LargestFile {
public:
    LargestFile() {
        // The process id in the name keeps two benchmark runs going at once out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("se-load-benchmark-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // One record short of the maximum, so that the record appended next gets number
        // MaxRecordNo.
        std::vector<EventRecord> events(MaxRecordNo - 1, product::sampleEvent(2, "Someone else's", 1, 1, 1990));
        events.push_back(product::sampleEvent(1, "Mine", 7, 4, 1990));
        product::writeEventsFile(folder_ / "tlxse.db2", events);
    }
    ~LargestFile() {
        // With an error code remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// Built on the first call and shared by both benchmarks, which call it before their timed loops,
// so writing the file is not measured.
const LargestFile& largestFile() {
    static const LargestFile file;
    return file;
}

void loadLargestFile(benchmark::State& run) {
    VirtualPlatform platform(largestFile().folder());
    for (auto _ : run) {
        // A new store each pass makes every load start from an unfilled index; its construction is
        // timed too.
        EventStore store(platform, "tlxse.db2", 1);
        store.load();
        benchmark::DoNotOptimize(store.index());
        // The participant's single event lands in row 1, and its record number shows that the load
        // got to the file's end.
        if (store.index().row(1).recordNo != MaxRecordNo) run.SkipWithError("the participant's event was not loaded");
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(MaxRecordNo) *
                          static_cast<std::int64_t>(EventRecordSize));
}
BENCHMARK(loadLargestFile)->Unit(benchmark::kMillisecond);

// For comparison: the same file read with one read call per record.
void readLargestFileRecordByRecord(benchmark::State& run) {
    VirtualPlatform platform(largestFile().folder());
    for (auto _ : run) {
        FileHandle file = *platform.openRecordFile("tlxse.db2", RecordAccess::Read);
        EventRecordBytes bytes{};
        std::int64_t offset = 0;
        for (;;) {
            Result<std::size_t> got = platform.readAt(file, offset, bytes.data(), bytes.size());
            // A failed read, the end of the file or a partial record ends the pass.
            if (!got || *got != bytes.size()) break;
            benchmark::DoNotOptimize(decodeEventRecord(bytes.data()));
            offset += static_cast<std::int64_t>(EventRecordSize);
        }
        platform.closeFile(file);
    }
}
BENCHMARK(readLargestFileRecordByRecord)->Unit(benchmark::kMillisecond);

}  // namespace
