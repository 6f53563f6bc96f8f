#include "store/record_reads.h"

#include <cstring>
#include <memory>
#include <thread>

#include "outcome/program_end.h"

namespace se {

namespace {

// Without a lock, bytes are taken once two reads this far apart agree. A
// save is one write of a record: one that a read caught half done is done
// by the next read, unless the writer was held up inside that one write
// for longer than this.
constexpr std::chrono::milliseconds SettleTime{10};
// A writer of this product saves one record now and then, so a few reads
// always suffice; bytes that still differ after this many are being
// rewritten without pause by something else.
constexpr int MaxReads = 16;

std::size_t readOnce(Files& files, FileHandle file, const std::string& name, std::int64_t offset,
                     void* buffer, std::size_t size) {
    const Result<std::size_t> got = files.readAt(file, offset, buffer, size);
    if (!got) quitOnError("Cannot read the events file " + name + ": " + got.reason());
    return *got;
}

}  // namespace

std::size_t readConsistently(Files& files, FileHandle file, const std::string& name, std::int64_t offset,
                             void* buffer, std::size_t size, bool locked) {
    std::size_t got = readOnce(files, file, name, offset, buffer, size);
    if (locked || size == 0) return got;
    const std::unique_ptr<std::uint8_t[]> again = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    for (int reads = 1; reads < MaxReads; ++reads) {
        std::this_thread::sleep_for(SettleTime);
        const std::size_t gotAgain = readOnce(files, file, name, offset, again.get(), size);
        if (gotAgain == got && std::memcmp(again.get(), buffer, got) == 0) return got;
        std::memcpy(buffer, again.get(), gotAgain);
        got = gotAgain;
    }
    quitOnError("Cannot read the events file " + name + ": its records kept changing while they were read");
}

std::string busyFileReport(const std::string& name) { return "The events file " + name + " is busy: try again"; }

}  // namespace se
