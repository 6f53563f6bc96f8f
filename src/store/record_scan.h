#pragma once
// Reading the events file front to back in blocks of whole records: one read
// call per block instead of one per record, which keeps loading and
// exporting the largest file close to the cost of reading its bytes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "store/event_record.h"

namespace se {

// Hands every whole record of the file, in record order, to
// visit(recordNo, bytes) until visit returns false or MaxRecordNo records
// were handed (no record number can name one past it). read(offset, buffer,
// size) reads up to size bytes at offset and returns how many; 0 at the end.
// Bytes short of a whole record at the end (a damaged file's fragment, or a
// record being added at this moment) are no record.
template <typename Read, typename Visit>
void scanRecords(std::size_t blockRecords, Read&& read, Visit&& visit) {
    const std::size_t blockBytes = blockRecords * EventRecordSize;
    // Left as it comes: every byte taken from it was read into it first.
    const std::unique_ptr<std::uint8_t[]> block = std::make_unique_for_overwrite<std::uint8_t[]>(blockBytes);
    std::size_t held = 0;     // bytes at the front of block not yet taken
    std::int64_t offset = 0;  // where the next read starts
    RecordNo recordNo = 0;
    while (recordNo < MaxRecordNo) {
        const std::size_t got = read(offset, block.get() + held, blockBytes - held);
        if (got == 0) return;
        offset += static_cast<std::int64_t>(got);
        held += got;

        std::size_t at = 0;
        for (; held - at >= EventRecordSize && recordNo < MaxRecordNo; at += EventRecordSize) {
            if (!visit(++recordNo, static_cast<const std::uint8_t*>(block.get() + at))) return;
        }
        // A read may end inside a record; its first bytes wait for the next.
        held -= at;
        std::memmove(block.get(), block.get() + at, held);
    }
}

}  // namespace se
