/*
 * Converts event records to and from their 520 bytes in the file and forms the key that dates are
 * sorted by. Encoding and decoding each walk the fields once through a cursor that moves on by
 * each field's width, so both must name the same fields in the same order. No field is tagged or
 * checked, and a mismatch would silently shift everything behind it.
 */
#include "store/event_record.h"

#include <bit>
#include <cstring>
#include <string>

#include "text/number_text.h"

namespace se {

namespace {

class Writer {
public:
    explicit Writer(EventRecordBytes& bytes) : bytes_(bytes) {}
    void text(std::string_view s) {
        // No bound is checked here: the widths of the fields written must add up to
        // EventRecordSize, as they now do.
        std::memcpy(bytes_.data() + at_, s.data(), s.size());
        at_ += s.size();
    }
    void byte(char c) { bytes_[at_++] = static_cast<std::uint8_t>(c); }
    void int16(std::int16_t v) { unsignedLE(static_cast<std::uint16_t>(v), 2); }
    void int32(std::int32_t v) { unsignedLE(static_cast<std::uint32_t>(v), 4); }
    void float32(float v) { unsignedLE(std::bit_cast<std::uint32_t>(v), 4); }
    std::size_t at() const { return at_; }

private:
    void unsignedLE(std::uint32_t v, int width) {
        // Shifting puts the low byte first whatever the machine's own byte order: 1989 is 0x07C5
        // and is stored as C5 07.
        for (int i = 0; i < width; ++i) bytes_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    EventRecordBytes& bytes_;
    std::size_t at_ = 0;
};

class Reader {
public:
    explicit Reader(const std::uint8_t* bytes) : bytes_(bytes) {}
    template <std::size_t N>
    void text(FixedText<N>& t) {
        // N comes from the field's type, so widening a text in EventRecord changes the file layout
        // too.
        t.assign(std::string_view(reinterpret_cast<const char*>(bytes_ + at_), N));
        at_ += N;
    }
    char byte() { return static_cast<char>(bytes_[at_++]); }
    // The narrowing cast brings the sign back: bytes FF FF are read as 65535 and become -1.
    std::int16_t int16() { return static_cast<std::int16_t>(unsignedLE(2)); }
    std::int32_t int32() { return static_cast<std::int32_t>(unsignedLE(4)); }
    float float32() { return std::bit_cast<float>(unsignedLE(4)); }

private:
    std::uint32_t unsignedLE(int width) {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) v |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * i);
        return v;
    }
    const std::uint8_t* bytes_;
    std::size_t at_ = 0;
};

}  // namespace

EventRecordBytes encodeEventRecord(const EventRecord& r) {
    EventRecordBytes bytes{};
    Writer w(bytes);
    w.byte(r.status);
    w.int16(r.participantNo);
    w.text(r.eventName);
    w.text(r.info1);
    w.text(r.info2);
    w.text(r.info3);
    w.int16(r.month);
    w.int16(r.day);
    w.int16(r.year);
    w.float32(r.distance);
    w.byte(r.distanceUnit);
    w.int32(r.goalHours);
    w.int32(r.goalMinutes);
    w.int32(r.goalSeconds);
    w.float32(r.goalPace);
    w.int32(r.actualHours);
    w.int32(r.actualMinutes);
    w.int32(r.actualSeconds);
    w.float32(r.actualPace);
    w.float32(r.percentOfGoal);
    w.text(r.comment1);
    w.text(r.comment2);
    w.text(r.comment3);
    w.text(r.comment4);
    return bytes;
}

// The caller must supply 520 readable bytes. Values are taken as found, so a damaged record can
// yield an impossible date or an unknown status.
EventRecord decodeEventRecord(const std::uint8_t* bytes) {
    EventRecord r;
    Reader in(bytes);
    r.status = in.byte();
    r.participantNo = in.int16();
    in.text(r.eventName);
    in.text(r.info1);
    in.text(r.info2);
    in.text(r.info3);
    r.month = in.int16();
    r.day = in.int16();
    r.year = in.int16();
    r.distance = in.float32();
    r.distanceUnit = in.byte();
    r.goalHours = in.int32();
    r.goalMinutes = in.int32();
    r.goalSeconds = in.int32();
    r.goalPace = in.float32();
    r.actualHours = in.int32();
    r.actualMinutes = in.int32();
    r.actualSeconds = in.int32();
    r.actualPace = in.float32();
    r.percentOfGoal = in.float32();
    in.text(r.comment1);
    in.text(r.comment2);
    in.text(r.comment3);
    in.text(r.comment4);
    return r;
}

bool isActiveEventOf(const EventRecord& event, std::int16_t participantNo) {
    return event.status == 'a' && event.participantNo == participantNo;
}

std::int32_t dateKeyOf(std::int16_t year, std::int16_t month, std::int16_t day) {
    // Formed as text, as the index has always formed it: the year's digits,
    // then month and day with two digits each, read back as a number.
    std::string key = std::to_string(year) + twoDigitText(month) + twoDigitText(day);
    // Kept as a double so that a key too large for 32 bits can still be compared before it is
    // narrowed.
    double value = readFieldNumber(key);
    // A damaged record can hold a year past 9999, whose key would reach or
    // pass the key of the empty rows: sorted behind them, its event could
    // never be reached. It sorts as the latest of all events instead.
    if (value >= static_cast<double>(EmptyDateKey)) return LatestDateKey;
    return static_cast<std::int32_t>(value);
}

std::int32_t dateKeyOf(const std::chrono::year_month_day& date) {
    // The chrono types convert only explicitly, and a chrono year lies within -32767 to 32767, so
    // 16 bits hold it.
    return dateKeyOf(static_cast<std::int16_t>(static_cast<int>(date.year())),
                     static_cast<std::int16_t>(static_cast<unsigned>(date.month())),
                     static_cast<std::int16_t>(static_cast<unsigned>(date.day())));
}

}  // namespace se
