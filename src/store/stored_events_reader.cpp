#include "store/stored_events_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/open_file.h"
#include "platform/program_end.h"

namespace se {

namespace {

// The file is read front to back in blocks of this many records.
constexpr std::size_t ReadBlockRecords = 1024;

}  // namespace

std::vector<StoredEvent> readStoredEvents(Platform& platform, const std::string& name,
                                          std::optional<std::int16_t> activeOf) {
    const FileResult<FileHandle> opened = platform.openRecordFile(name, RecordAccess::ReadWhenPresent);
    if (!opened) quitOnError("Cannot open the events file " + name + ": " + opened.reason());
    std::vector<StoredEvent> records;
    if (*opened == NoFile) return records;
    const OpenFile file(platform, *opened);

    const FileResult<std::int64_t> length = platform.fileLength(file.handle());
    if (!length) quitOnError("Cannot read the length of the events file " + name + ": " + length.reason());
    if (!activeOf)
        records.reserve(static_cast<std::size_t>(
            std::clamp<std::int64_t>(*length / static_cast<std::int64_t>(EventRecordSize), 0, MaxRecordNo)));

    // Left as it comes: every byte taken from it was read into it first.
    constexpr std::size_t BlockBytes = ReadBlockRecords * EventRecordSize;
    const std::unique_ptr<std::uint8_t[]> block = std::make_unique_for_overwrite<std::uint8_t[]>(BlockBytes);
    std::size_t held = 0;     // bytes at the front of block not yet taken
    std::int64_t offset = 0;  // where the next read starts
    std::int32_t recordNo = 0;
    while (recordNo < MaxRecordNo) {
        const FileResult<std::size_t> got =
            platform.readAt(file.handle(), offset, block.get() + held, BlockBytes - held);
        if (!got) quitOnError("Cannot read the events file " + name + ": " + got.reason());
        if (*got == 0) break;  // what is held now is short of a whole record
        offset += static_cast<std::int64_t>(*got);
        held += *got;

        std::size_t at = 0;
        for (; held - at >= EventRecordSize && recordNo < MaxRecordNo; at += EventRecordSize) {
            ++recordNo;
            const std::uint8_t* bytes = block.get() + at;
            if (activeOf && !isActiveEventOf(bytes, *activeOf)) continue;
            records.push_back(StoredEvent{static_cast<std::int16_t>(recordNo), decodeEventRecord(bytes)});
        }
        // A read may end inside a record; its first bytes wait for the next.
        held -= at;
        std::memmove(block.get(), block.get() + at, held);
    }
    return records;
}

}  // namespace se
