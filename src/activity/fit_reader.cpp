#include "activity/fit_reader.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace se {

namespace {

// Seconds from 1970-01-01 to the FIT epoch, 1989-12-31 00:00 UTC.
constexpr std::int64_t FitEpoch = 631065600;

constexpr std::uint16_t FileIdMessage = 0;
constexpr std::uint16_t SportMessage = 12;
constexpr std::uint16_t SessionMessage = 18;
constexpr std::uint16_t LapMessage = 19;
constexpr std::uint16_t RecordMessage = 20;
constexpr std::uint16_t ActivityMessage = 34;

constexpr std::uint8_t TimestampField = 253;

// The file id's type of a recorded activity; other files (a course the
// watch follows, settings, totals) hold none, though a course's records
// are timed as an activity's are.
constexpr std::uint64_t ActivityFileType = 4;

// The CRC of the FIT protocol, four bits at a time.
constexpr std::array<std::uint16_t, 16> CrcTable = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00, 0x2800, 0xE401,
                                                    0xA001, 0x6C00, 0x7800, 0xB401, 0x5000, 0x9C01, 0x8801, 0x4400};

constexpr std::uint16_t crcStep(std::uint16_t crc, std::uint8_t byte) {
    std::uint16_t tmp = CrcTable[crc & 0xF];
    crc = static_cast<std::uint16_t>((crc >> 4) & 0x0FFF);
    crc = static_cast<std::uint16_t>(crc ^ tmp ^ CrcTable[byte & 0xF]);
    tmp = CrcTable[crc & 0xF];
    crc = static_cast<std::uint16_t>((crc >> 4) & 0x0FFF);
    return static_cast<std::uint16_t>(crc ^ tmp ^ CrcTable[(byte >> 4) & 0xF]);
}

// The same a byte at a time, and eight bytes at a time ("slicing by
// eight"): table k gives what a byte does to the CRC k bytes before the
// end of the slice. crcStep is linear, so the tables are worked out from it.
using CrcTables = std::array<std::array<std::uint16_t, 256>, 8>;
constexpr CrcTables crcTables() {
    CrcTables tables{};
    for (unsigned byte = 0; byte < 256; ++byte) tables[0][byte] = crcStep(0, static_cast<std::uint8_t>(byte));
    for (std::size_t k = 1; k < 8; ++k)
        for (unsigned byte = 0; byte < 256; ++byte) {
            const std::uint16_t before = tables[k - 1][byte];
            tables[k][byte] = static_cast<std::uint16_t>((before >> 8) ^ tables[0][before & 0xFF]);
        }
    return tables;
}
constexpr CrcTables Crc = crcTables();

constexpr std::uint16_t crcOfByte(std::uint16_t crc, std::uint8_t byte) {
    return static_cast<std::uint16_t>((crc >> 8) ^ Crc[0][(crc ^ byte) & 0xFF]);
}
static_assert(crcOfByte(0x1234, 0xAB) == crcStep(0x1234, 0xAB) && crcOfByte(0xFFFF, 0x00) == crcStep(0xFFFF, 0x00));

constexpr std::uint16_t crcOfBytes(std::uint16_t crc, const std::uint8_t* bytes, std::size_t count) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const std::uint16_t mixed = static_cast<std::uint16_t>(crc ^ (bytes[i] | (bytes[i + 1] << 8)));
        crc = static_cast<std::uint16_t>(Crc[7][mixed & 0xFF] ^ Crc[6][mixed >> 8] ^ Crc[5][bytes[i + 2]] ^
                                         Crc[4][bytes[i + 3]] ^ Crc[3][bytes[i + 4]] ^ Crc[2][bytes[i + 5]] ^
                                         Crc[1][bytes[i + 6]] ^ Crc[0][bytes[i + 7]]);
    }
    for (; i < count; ++i) crc = crcOfByte(crc, bytes[i]);
    return crc;
}
constexpr bool slicesAgree() {
    std::array<std::uint8_t, 19> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    std::uint16_t one = 0x5AA5;
    for (const std::uint8_t byte : bytes) one = crcStep(one, byte);
    return crcOfBytes(0x5AA5, bytes.data(), bytes.size()) == one;
}
static_assert(slicesAgree());

struct Refused {
    std::string reason;
};

// The source through a buffer, with the CRC of everything read since it was
// last reset.
class FitBytes {
public:
    explicit FitBytes(ByteSource& source) : source_(source) {}

    // Whether another byte follows (reads ahead into the buffer).
    bool atEnd() {
        fill();
        return next_ == end_;
    }
    void read(std::uint8_t* into, std::size_t size, const char* what) {
        while (size > 0) {
            fill();
            if (next_ == end_) throw Refused{std::string("the file is cut off in ") + what};
            const std::size_t count = std::min(size, end_ - next_);
            crc_ = crcOfBytes(crc_, buffer_.data() + next_, count);
            if (into != nullptr) {
                std::memcpy(into, buffer_.data() + next_, count);
                into += count;
            }
            next_ += count;
            size -= count;
        }
    }
    std::uint8_t byte(const char* what) {
        std::uint8_t value = 0;
        read(&value, 1, what);
        return value;
    }
    std::uint16_t crc() const { return crc_; }
    void resetCrc() { crc_ = 0; }

private:
    void fill() {
        if (next_ < end_) return;
        next_ = 0;
        try {
            end_ = source_.read(buffer_.data(), buffer_.size());
        } catch (const ByteSourceFailure& failure) {
            throw Refused{failure.reason};
        }
    }

    ByteSource& source_;
    std::array<std::uint8_t, 64 * 1024> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::uint16_t crc_ = 0;
};

struct FieldDefinition {
    std::uint8_t number = 0;
    std::uint8_t size = 0;
    std::uint8_t baseType = 0;
};

struct MessageDefinition {
    bool defined = false;
    bool bigEndian = false;
    std::uint16_t globalNumber = 0;
    std::uint8_t fieldCount = 0;
    std::array<FieldDefinition, 255> fields{};
    std::size_t fieldBytes = 0;      // the bytes of the fields, at most 255 x 255
    std::size_t developerBytes = 0;  // the developer fields', skipped
};

// A number as the field holds it, or nothing when it holds the invalid-value
// marker of its base type (or is too short for it).
std::optional<std::uint64_t> unsignedValue(const std::uint8_t* bytes, const FieldDefinition& field, bool bigEndian) {
    const std::uint8_t type = field.baseType & 0x1F;
    std::size_t width = 0;
    std::uint64_t invalid = 0;
    switch (type) {
    case 0x00:  // enum
    case 0x02: width = 1; invalid = 0xFF; break;  // uint8
    case 0x0A: width = 1; invalid = 0; break;     // uint8z
    case 0x04: width = 2; invalid = 0xFFFF; break;
    case 0x0B: width = 2; invalid = 0; break;
    case 0x06: width = 4; invalid = 0xFFFFFFFF; break;
    case 0x0C: width = 4; invalid = 0; break;
    default: return std::nullopt;  // signed, float, text, bytes: no field read here has them
    }
    if (field.size < width) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::uint8_t b = bigEndian ? bytes[i] : bytes[width - 1 - i];
        value = (value << 8) | b;
    }
    if (value == invalid) return std::nullopt;
    return value;
}

// FIT's sport numbers.
Sport sportOf(std::uint64_t code) {
    switch (code) {
    case 0: return Sport::Unknown;  // generic
    case 1: return Sport::Running;
    case 2: return Sport::Cycling;
    case 11: return Sport::Walking;
    case 17: return Sport::Hiking;
    default: return Sport::Other;
    }
}

// The running totals of the laps and records since the last session.
struct Since {
    std::optional<std::int64_t> firstLapStart;
    std::optional<std::int64_t> lastLapEnd;
    double lapElapsed = 0;
    bool lapHasElapsed = false;
    double lapDistance = 0;
    bool lapHasDistance = false;
    std::optional<Sport> lapSport;
    std::optional<std::int64_t> firstRecord;
    std::optional<std::int64_t> lastRecord;
    std::optional<double> recordDistance;

    bool empty() const { return !firstLapStart && !lastLapEnd && !lapHasElapsed && !firstRecord && !recordDistance; }
};

class FitReader {
public:
    explicit FitReader(ByteSource& source) : bytes_(source) {}

    FitReading read() {
        FitReading reading;
        try {
            readFile();
            while (!bytes_.atEnd()) readFile();  // chained FIT files
            reading.activities = std::move(activities_);
        } catch (const Refused& refused) {
            reading.failure = refused.reason;
        }
        return reading;
    }

private:
    void readFile() {
        bytes_.resetCrc();
        const std::uint8_t headerSize = bytes_.byte("its header");
        if (headerSize != 12 && headerSize != 14)
            throw Refused{"not a FIT file (a header of " + std::to_string(headerSize) + " bytes)"};
        std::array<std::uint8_t, 13> header{};
        bytes_.read(header.data(), 11, "its header");
        if (std::memcmp(header.data() + 7, ".FIT", 4) != 0) throw Refused{"not a FIT file (no \".FIT\" in its header)"};
        const std::uint32_t dataSize = static_cast<std::uint32_t>(header[3]) | (static_cast<std::uint32_t>(header[4]) << 8) |
                                       (static_cast<std::uint32_t>(header[5]) << 16) |
                                       (static_cast<std::uint32_t>(header[6]) << 24);
        if (headerSize == 14) {
            const std::uint16_t computed = bytes_.crc();
            const std::uint8_t low = bytes_.byte("its header");
            const std::uint8_t high = bytes_.byte("its header");
            const std::uint16_t stored = static_cast<std::uint16_t>(low | (high << 8));
            if (stored != 0 && stored != computed) throw Refused{"the header's CRC is wrong"};
        }
        definitions_ = {};
        lastTimestamp_.reset();
        localOffset_.reset();
        since_ = {};
        sessionSeen_ = false;
        fileType_.reset();
        firstOfFile_ = activities_.size();
        remaining_ = dataSize;
        try {
            while (remaining_ > 0) readRecord();
        } catch (const Refused& refused) {
            // A damaged byte usually shows first as a record that makes no
            // sense: the rest of the data is passed over to the CRC, which
            // names the damage when it is wrong. A CRC that holds means the
            // file was written so: its own reason stands.
            refuseByCrc(refused);
        }
        if (!crcHolds()) throw Refused{"the file's CRC is wrong"};
        // A file without a session message is one activity of its laps, or
        // of its records. What follows the last session of a file that has
        // them is not one: some apps write the laps after the session.
        if (fileType_ && *fileType_ != ActivityFileType) {
            activities_.resize(firstOfFile_);
            return;
        }
        if (!sessionSeen_ && !since_.empty()) addActivity({});
        if (localOffset_)
            for (std::size_t i = firstOfFile_; i < activities_.size(); ++i) activities_[i].localOffsetSeconds = localOffset_;
    }

    // Reads the file's CRC and tells whether it is what the bytes read give.
    bool crcHolds() {
        const std::uint16_t computed = bytes_.crc();
        const std::uint8_t low = bytes_.byte("its CRC");
        const std::uint8_t high = bytes_.byte("its CRC");
        return static_cast<std::uint16_t>(low | (high << 8)) == computed;
    }

    [[noreturn]] void refuseByCrc(const Refused& refused) {
        if (refused.reason.starts_with("the file is cut off")) throw refused;
        while (remaining_ > 0) {
            const std::size_t count = std::min<std::size_t>(remaining_, scratch_.size());
            bytes_.read(scratch_.data(), count, "its data");
            remaining_ -= static_cast<std::uint32_t>(count);
        }
        if (!crcHolds()) throw Refused{"the file's CRC is wrong"};
        throw refused;
    }

    // Bytes of the data, never past the data size the header gives.
    void take(std::uint8_t* into, std::size_t size, const char* what) {
        if (size > remaining_) throw Refused{std::string("a record runs past the file's data size in ") + what};
        bytes_.read(into, size, what);
        remaining_ -= static_cast<std::uint32_t>(size);
    }
    std::uint8_t takeByte(const char* what) {
        std::uint8_t value = 0;
        take(&value, 1, what);
        return value;
    }

    void readRecord() {
        const std::uint8_t header = takeByte("a record header");
        if (header & 0x80) {
            // A compressed timestamp header: a data message of local type
            // 0-3 whose timestamp is the last one's with its low five bits
            // replaced, rolled over when they went back.
            const std::uint8_t localType = (header >> 5) & 0x03;
            const std::uint32_t offset = header & 0x1F;
            if (!lastTimestamp_) throw Refused{"a compressed timestamp comes before any timestamp"};
            std::uint32_t timestamp = (*lastTimestamp_ & ~std::uint32_t{0x1F}) + offset;
            if (offset < (*lastTimestamp_ & 0x1F)) timestamp += 0x20;
            lastTimestamp_ = timestamp;
            readData(localType, timestamp);
        } else if (header & 0x40) {
            readDefinition(header & 0x0F, (header & 0x20) != 0);
        } else {
            readData(header & 0x0F, std::nullopt);
        }
    }

    void readDefinition(std::uint8_t localType, bool developerFields) {
        MessageDefinition& definition = definitions_[localType];
        definition = MessageDefinition{};
        std::array<std::uint8_t, 5> fixed{};
        take(fixed.data(), fixed.size(), "a definition message");
        if (fixed[1] > 1) throw Refused{"a definition message names architecture " + std::to_string(fixed[1])};
        definition.bigEndian = fixed[1] == 1;
        definition.globalNumber = definition.bigEndian ? static_cast<std::uint16_t>((fixed[2] << 8) | fixed[3])
                                                       : static_cast<std::uint16_t>(fixed[2] | (fixed[3] << 8));
        definition.fieldCount = fixed[4];
        for (std::uint8_t i = 0; i < definition.fieldCount; ++i) {
            std::array<std::uint8_t, 3> field{};
            take(field.data(), field.size(), "a definition message");
            definition.fields[i] = FieldDefinition{field[0], field[1], field[2]};
            definition.fieldBytes += field[1];
        }
        if (developerFields) {
            const std::uint8_t count = takeByte("a definition message");
            for (std::uint8_t i = 0; i < count; ++i) {
                std::array<std::uint8_t, 3> field{};
                take(field.data(), field.size(), "a definition message");
                definition.developerBytes += field[1];
            }
        }
        definition.defined = true;
    }

    void readData(std::uint8_t localType, std::optional<std::uint32_t> compressedTimestamp) {
        const MessageDefinition& definition = definitions_[localType];
        if (!definition.defined)
            throw Refused{"a data message of local type " + std::to_string(localType) + " has no definition"};
        take(message_.data(), definition.fieldBytes, "a data message");
        skip(definition.developerBytes);
        Message message;
        message.timestamp = compressedTimestamp;
        std::size_t at = 0;
        for (std::uint8_t i = 0; i < definition.fieldCount; ++i) {
            const FieldDefinition& field = definition.fields[i];
            const std::optional<std::uint64_t> value = unsignedValue(message_.data() + at, field, definition.bigEndian);
            at += field.size;
            if (!value) continue;
            if (field.number == TimestampField) {
                message.timestamp = static_cast<std::uint32_t>(*value);
                lastTimestamp_ = static_cast<std::uint32_t>(*value);
            } else if (field.number < FieldValues::size()) {
                message.values.set(field.number, *value);
            }
        }
        take(definition.globalNumber, message);
    }

    // Bytes passed over (developer fields), read through a scratch buffer of
    // their own: the message's fields stay.
    void skip(std::size_t size) {
        while (size > 0) {
            const std::size_t count = std::min(size, scratch_.size());
            take(scratch_.data(), count, "a data message's developer fields");
            size -= count;
        }
    }

    // The values of fields 0-31 a message holds; only which are there is
    // cleared for each message.
    class FieldValues {
    public:
        static constexpr std::size_t size() { return 32; }
        void set(std::size_t number, std::uint64_t value) {
            values_[number] = value;
            present_ |= std::uint32_t{1} << number;
        }
        std::optional<std::uint64_t> operator[](std::size_t number) const {
            if (!(present_ & (std::uint32_t{1} << number))) return std::nullopt;
            return values_[number];
        }

    private:
        std::array<std::uint64_t, 32> values_;
        std::uint32_t present_ = 0;
    };

    struct Message {
        std::optional<std::uint32_t> timestamp;
        FieldValues values;
    };

    static std::int64_t unixOf(std::uint64_t fitTime) { return FitEpoch + static_cast<std::int64_t>(fitTime); }

    void take(std::uint16_t globalNumber, const Message& message) {
        switch (globalNumber) {
        case SessionMessage: addSession(message); break;
        case LapMessage: addLap(message); break;
        case RecordMessage: addRecord(message); break;
        case ActivityMessage:
            // Its local timestamp less its timestamp is the offset of the
            // watch's local time.
            if (message.timestamp && message.values[5]) {
                const std::int64_t offset = static_cast<std::int64_t>(*message.values[5]) - *message.timestamp;
                if (offset >= -18 * 3600 && offset <= 18 * 3600) localOffset_ = static_cast<std::int32_t>(offset);
            }
            break;
        case SportMessage:
            if (message.values[0]) sport_ = sportOf(*message.values[0]);
            break;
        case FileIdMessage:
            if (message.values[0]) fileType_ = message.values[0];
            break;
        default: break;
        }
    }

    void addLap(const Message& message) {
        const std::optional<std::uint64_t> start = message.values[2];
        const std::optional<std::uint64_t> elapsed = message.values[7];
        const std::optional<std::uint64_t> distance = message.values[9];
        if (start) {
            const std::int64_t at = unixOf(*start);
            if (!since_.firstLapStart || at < *since_.firstLapStart) since_.firstLapStart = at;
            if (elapsed) {
                const std::int64_t end = at + static_cast<std::int64_t>(*elapsed / 1000);
                if (!since_.lastLapEnd || end > *since_.lastLapEnd) since_.lastLapEnd = end;
            }
        }
        if (message.timestamp) {
            const std::int64_t end = unixOf(*message.timestamp);
            if (!since_.lastLapEnd || end > *since_.lastLapEnd) since_.lastLapEnd = end;
        }
        if (elapsed) {
            since_.lapElapsed += static_cast<double>(*elapsed) / 1000.0;
            since_.lapHasElapsed = true;
        }
        if (distance) {
            since_.lapDistance += static_cast<double>(*distance) / 100.0;
            since_.lapHasDistance = true;
        }
        if (message.values[25]) since_.lapSport = sportOf(*message.values[25]);
    }

    void addRecord(const Message& message) {
        if (message.timestamp) {
            const std::int64_t at = unixOf(*message.timestamp);
            if (!since_.firstRecord || at < *since_.firstRecord) since_.firstRecord = at;
            if (!since_.lastRecord || at > *since_.lastRecord) since_.lastRecord = at;
        }
        // The distance of a record is the distance so far.
        if (message.values[5]) {
            const double distance = static_cast<double>(*message.values[5]) / 100.0;
            if (!since_.recordDistance || distance > *since_.recordDistance) since_.recordDistance = distance;
        }
    }

    void addSession(const Message& message) {
        sessionSeen_ = true;
        SessionTotals totals;
        if (message.values[2]) totals.start = unixOf(*message.values[2]);
        if (message.values[7]) totals.elapsed = static_cast<double>(*message.values[7]) / 1000.0;
        if (message.values[9]) totals.distance = static_cast<double>(*message.values[9]) / 100.0;
        if (message.values[5]) totals.sport = sportOf(*message.values[5]);
        if (message.timestamp) totals.end = unixOf(*message.timestamp);
        addActivity(totals);
    }

    struct SessionTotals {
        std::optional<std::int64_t> start;
        std::optional<std::int64_t> end;
        std::optional<double> elapsed;
        std::optional<double> distance;
        std::optional<Sport> sport;
    };

    // An activity of the session's totals, each one it lacks from the laps
    // since the last session, then from the records.
    void addActivity(SessionTotals totals) {
        if (activities_.size() >= MaxActivitiesPerFile)
            throw Refused{"it holds more than " + std::to_string(MaxActivitiesPerFile) + " sessions"};
        RecordedActivity activity;
        std::optional<std::int64_t> start = totals.start;
        if (!start) start = since_.firstLapStart;
        if (!start) start = since_.firstRecord;
        std::optional<double> elapsed = totals.elapsed;
        if (!elapsed && since_.lapHasElapsed) {
            elapsed = since_.lapElapsed;
            // Pauses between laps count: the clock runs from the first lap's
            // start to the last one's end.
            if (since_.firstLapStart && since_.lastLapEnd && *since_.lastLapEnd > *since_.firstLapStart)
                elapsed = std::max(*elapsed, static_cast<double>(*since_.lastLapEnd - *since_.firstLapStart));
        }
        if (!elapsed && since_.firstRecord && since_.lastRecord)
            elapsed = static_cast<double>(*since_.lastRecord - *since_.firstRecord);
        if (!elapsed && start && totals.end && *totals.end >= *start) elapsed = static_cast<double>(*totals.end - *start);
        if (!start && totals.end && elapsed) start = *totals.end - static_cast<std::int64_t>(*elapsed);
        std::optional<double> distance = totals.distance;
        if (!distance && since_.lapHasDistance) distance = since_.lapDistance;
        if (!distance) distance = since_.recordDistance;
        Sport sport = totals.sport.value_or(since_.lapSport.value_or(sport_));
        since_ = {};
        // Without a start there is no day to match: nothing to take.
        if (!start) return;
        activity.startUtc = *start;
        activity.elapsedSeconds = elapsed.value_or(0);
        activity.distanceMetres = distance;
        activity.sport = sport;
        activities_.push_back(activity);
    }

    FitBytes bytes_;
    std::array<MessageDefinition, 16> definitions_{};
    std::array<std::uint8_t, 255 * 255> message_{};
    std::array<std::uint8_t, 4096> scratch_{};
    std::uint32_t remaining_ = 0;
    std::optional<std::uint32_t> lastTimestamp_;
    std::optional<std::int32_t> localOffset_;
    Sport sport_ = Sport::Unknown;
    Since since_;
    std::size_t firstOfFile_ = 0;
    bool sessionSeen_ = false;
    std::optional<std::uint64_t> fileType_;  // of the file id, where it names one
    std::vector<RecordedActivity> activities_;
};

}  // namespace

FitReading readFitActivities(ByteSource& source) {
    // About 200 KB of buffers and definitions: on the heap, not the stack.
    auto reader = std::make_unique<FitReader>(source);
    return reader->read();
}

}  // namespace se
