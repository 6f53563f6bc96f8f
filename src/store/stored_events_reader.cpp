#include "store/stored_events_reader.h"

#include <algorithm>
#include <utility>

#include "platform/files/open_file.h"
#include "outcome/program_end.h"
#include "store/record_reads.h"
#include "store/first_events.h"
#include "store/record_scan.h"

namespace se {

std::optional<StoredEvents> tryReadStoredEvents(Files& files, const std::string& name,
                                                std::optional<std::int16_t> activeOf,
                                                std::chrono::milliseconds patience) {
    const Result<FileHandle> opened = files.openRecordFile(name, RecordAccess::ReadWhenPresent);
    if (!opened) quitOnError("Cannot open the events file " + name + ": " + opened.reason());
    StoredEvents out;
    std::vector<StoredEvent>& records = out.records;
    if (*opened == NoFile) return out;
    const OpenFile file(files, *opened);

    const Result<std::int64_t> length = files.fileLength(file.handle());
    if (!length) quitOnError("Cannot read the length of the events file " + name + ": " + length.reason());
    if (!activeOf)
        records.reserve(static_cast<std::size_t>(
            std::clamp<std::int64_t>(*length / static_cast<std::int64_t>(EventRecordSize), 0, MaxRecordNo)));

    // A run of the form may be saving meanwhile: the file is read under a
    // shared lock that its writes respect, or, where there is none, each
    // block until two reads agree, so that no record is taken half written.
    ReadSpan span(files, file.handle(), name, 0, 0, patience);
    if (span.busy()) return std::nullopt;
    const auto read = [&](std::int64_t offset, void* buffer, std::size_t size) {
        return span.read(offset, buffer, size);
    };
    const auto counts = [&](const std::uint8_t* bytes) { return !activeOf || isActiveEventOf(bytes, *activeOf); };
    // One scan for each kind of reading, so that the loop over the records
    // asks nothing but the record itself.
    if (activeOf) {
        FirstEvents first(*activeOf);
        scanRecords(StoredEventsBlockRecords, read, [&](RecordNo recordNo, const std::uint8_t* bytes) {
            first.take(recordNo, bytes);
            return true;
        });
        LoadedEvents loaded = first.release();
        records = std::move(loaded.events);
        out.pastTheFirst50 = loaded.pastTheFirst50;
    } else {
        scanRecords(StoredEventsBlockRecords, read, [&](RecordNo recordNo, const std::uint8_t* bytes) {
            records.push_back(StoredEvent{recordNo, decodeEventRecord(bytes)});
            return true;
        });
    }

    // The records past the last one a record number names are scanned in
    // stretches of as many, each as if it began the file, and only counted.
    constexpr std::int64_t StretchBytes = std::int64_t{MaxRecordNo} * static_cast<std::int64_t>(EventRecordSize);
    for (std::int64_t stretch = StretchBytes; stretch < *length; stretch += StretchBytes) {
        const auto readStretch = [&](std::int64_t offset, void* buffer, std::size_t size) {
            return read(stretch + offset, buffer, size);
        };
        scanRecords(StoredEventsBlockRecords, readStretch, [&](std::int32_t, const std::uint8_t* bytes) {
            if (counts(bytes)) ++out.pastTheLastRecord;
            return true;
        });
    }
    return out;
}

StoredEvents readStoredEvents(Files& files, const std::string& name, std::optional<std::int16_t> activeOf) {
    std::optional<StoredEvents> read = tryReadStoredEvents(files, name, activeOf, ReadLockPatience);
    if (!read) quitOnError(busyFileReport(name));
    return std::move(*read);
}

}  // namespace se
