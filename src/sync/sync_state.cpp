/*
 * Turns a sync state into text and back, line by line. Writing puts out three head lines, one line
 * of eight blank-separated fields for each entry, and an end line. Free text is escaped on the way
 * out, so that no value can hold a blank or a line break and reading can split on these two alone.
 * Reading checks the lines in the same order and stops at the first fault with its line number, so
 * that the caller gets a whole state or a reason, not part of a state.
 */
#include "sync/sync_state.h"

#include <array>
#include <charconv>

#include "export/event_uid.h"
#include "text/percent_escape.h"

namespace se {

namespace {

constexpr std::string_view Heading = "special-events calendar sync state 1";
constexpr std::string_view EndLine = "end";

struct KindName {
    SyncedKind kind;
    std::string_view name;
};
// Used in both directions, by syncStateText and by entryOf. A kind without a row here would be
// written with an empty first field, and its line refused at the next reading.
constexpr std::array<KindName, 6> KindNames = {{{SyncedKind::Event, "event"},
                                                {SyncedKind::Sending, "sending"},
                                                {SyncedKind::Adding, "adding"},
                                                {SyncedKind::LeftOut, "left"},
                                                {SyncedKind::NotAnEvent, "other"},
                                                {SyncedKind::Others, "others"}}};

// A field of a line: every byte but the printable ones of ASCII, the blank
// and "%" as a %-escape; an empty one as "-" (and "-" itself escaped).
std::string field(std::string_view text) {
    // The name is the last field and may be empty: written as nothing, it would leave a blank at
    // the line's end, from which fieldsOf makes no field, and the entry would count 7 fields.
    if (text.empty()) return "-";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // "50% off" becomes "50%25%20off". A "-" is escaped only when it is the whole text, since
        // unfield takes a lone "-" for the empty one; "a-b" stays as it is.
        if (byte > ' ' && byte < 0x7F && c != '%' && !(c == '-' && text.size() == 1)) out += c;
        else appendPercentEscape(out, byte);
    }
    return out;
}

std::optional<std::string> unfield(std::string_view text) {
    if (text == "-") return std::string();
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const std::optional<std::uint8_t> escaped = percentEscapedByte(text, i);
        if (!escaped) return std::nullopt;
        out += static_cast<char>(*escaped);
        // Skips the two digits of the escape; the loop's own step passes the "%".
        i += 2;
    }
    return out;
}

// Exactly 16 hex digits fill 64 bits, so the value cannot overflow. The check of the end refuses a
// text whose first digits are good but which goes on with something else.
std::optional<std::uint64_t> digestOf(std::string_view text) {
    std::uint64_t value = 0;
    if (text.size() != 16) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The fields are views into the line and live no longer than its text. Two blanks in a row give an
// empty field between them, so a damaged line shows up as a wrong count or a bad field.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        fields.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos) break;
        line.remove_prefix(blank + 1);
    }
    return fields;
}

// One entry of its line's fields, or why they are no entry.
Result<SyncedEntry> entryOf(const std::vector<std::string_view>& fields) {
    // Checked first, as everything below reads the fields by their position.
    if (fields.size() != 8) return Failure{"an entry needs 8 fields, not " + std::to_string(fields.size())};
    SyncedEntry entry;
    bool known = false;
    for (const KindName& kind : KindNames) {
        if (kind.name == fields[0]) {
            entry.kind = kind.kind;
            known = true;
        }
    }
    RecordNo recordNo = -1;  // a number past MaxRecordNo is no RecordNo: from_chars refuses it
    const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), recordNo);
    // The sign is checked apart, since from_chars reads "-5" as a number; the check of the end
    // refuses "12x".
    const bool recordRead = error == std::errc{} && end == fields[1].data() + fields[1].size() && recordNo >= 0;
    const std::optional<std::string> etag = unfield(fields[2]);
    const std::optional<std::uint64_t> local = digestOf(fields[3]);
    const std::optional<std::uint64_t> remote = digestOf(fields[4]);
    const std::optional<std::string> href = unfield(fields[5]);
    const std::optional<std::string> uid = unfield(fields[6]);
    const std::optional<std::string> name = unfield(fields[7]);
    // All fields are read by now; when several are bad, the first in this order is the one named.
    if (!known) return Failure{"\"" + std::string(fields[0]) + "\" is no kind of entry"};
    if (!recordRead) return Failure{"\"" + std::string(fields[1]) + "\" is no record number"};
    if (!local || !remote) return Failure{"a digest is not 16 hex digits"};
    if (!etag || !href || !uid || !name) return Failure{"a field has a broken %-escape"};
    if (href->empty()) return Failure{"the entry has no href"};
    entry.recordNo = recordNo;
    entry.etag = *etag;
    entry.localDigest = *local;
    entry.remoteDigest = *remote;
    entry.href = *href;
    entry.uid = *uid;
    entry.name = *name;
    return entry;
}

}  // namespace

// Only what follows the last dot is replaced: "my.events.dat" for participant 2 gives
// "my.events.p2.sync". A name without a dot is kept whole.
std::string syncStateFileName(const std::string& eventsFileName, std::int16_t participantNo) {
    const std::size_t dot = eventsFileName.rfind('.');
    const std::string stem = dot == std::string::npos ? eventsFileName : eventsFileName.substr(0, dot);
    return stem + ".p" + std::to_string(participantNo) + ".sync";
}

std::string syncStateText(const SyncState& state, std::int16_t participantNo) {
    std::string text(Heading);
    text += "\nparticipant " + std::to_string(participantNo) + "\nurl " + field(state.url) + "\n";
    for (const SyncedEntry& entry : state.entries) {
        for (const KindName& kind : KindNames)
            if (kind.kind == entry.kind) text += kind.name;
        // The order is the one entryOf reads by position: record number 1, ETag 2, the digests 3
        // and 4, href 5, UID 6, name 7. Both have to change together.
        text += " " + std::to_string(entry.recordNo) + " " + field(entry.etag) + " " + digestText(entry.localDigest) +
                " " + digestText(entry.remoteDigest) + " " + field(entry.href) + " " + field(entry.uid) + " " +
                field(entry.name) + "\n";
    }
    text += std::string(EndLine) + "\n";
    return text;
}

Result<SyncState> syncStateOf(std::string_view text, std::int16_t participantNo) {
    SyncState state;
    int number = 0;
    bool ended = false;
    // Takes the line number by reference, so the reason names the line being read at the moment of
    // refusal.
    const auto refuse = [&](const std::string& reason) -> Result<SyncState> {
        return Failure{"line " + std::to_string(number) + ": " + reason};
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ++number;
        // Each line has to end in a line break, the end line too: an "end" without one is refused.
        if (end == std::string_view::npos) return refuse("the line has no end: the file was cut short");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (ended) return refuse("there is more after the end line");
        if (number == 1) {
            if (line != Heading) return refuse("this is no sync state of this program");
            continue;
        }
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (number == 2) {
            if (fields.size() != 2 || fields[0] != "participant" ||
                fields[1] != std::to_string(participantNo))
                return refuse("this is no sync state of participant " + std::to_string(participantNo));
            continue;
        }
        if (number == 3) {
            // Only a missing or broken url is refused; "-" is read as an empty one.
            std::optional<std::string> url = fields.size() == 2 && fields[0] == "url" ? unfield(fields[1]) : std::nullopt;
            if (!url) return refuse("the calendar's url is missing");
            state.url = *url;
            continue;
        }
        if (line == EndLine) {
            ended = true;
            continue;
        }
        Result<SyncedEntry> entry = entryOf(fields);
        if (!entry) return refuse(entry.reason());
        state.entries.push_back(std::move(*entry));
    }
    if (!ended) {
        ++number;
        return refuse(number <= 4 ? "the file is cut short" : "the end line is missing: the file was cut short");
    }
    return state;
}

}  // namespace se
