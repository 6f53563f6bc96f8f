#include "bad_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "arith/computations.h"
#include "arith/field_checks.h"
#include "outcome/program_end.h"
#include "platform/files_posix/posix_files.h"
#include "virtual_platform.h"
#include "product_maker.h"
#include "print/event_report.h"
#include "screen/main_screen.h"
#include "screen/colour_scheme.h"
#include "shell/configuration.h"
#include "shell/hand_off.h"
#include "shell/item_reader.h"
#include "shell/participant.h"
#include "form/event_form.h"
#include "layouts/field_table.h"
#include "shell/program.h"
#include "store/event_store.h"

namespace se::fuzz {

namespace {

constexpr std::size_t R = EventRecordSize;
constexpr int PageLength = 66;  // the default the print options start from

// The participant as the start-up leaves it: participant 1, a runner who
// counts in miles.
ParticipantLine participantLine(char type = 'r', char unit = 'm') {
    ParticipantRecord record;
    record.participantType = type;
    record.preferredUnit = unit;
    record.lastName = "Smith";
    record.firstName = "John";
    return participantLineOf(record);
}

// The event store and the form of participant 1 on the colour display, as
// the run has them once the start-up is done.
struct Form {
    Form(VirtualPlatform& p, ParticipantLine line)
        : platform(p), participant(std::move(line)), store(p, "tlxse.db2", 1), form(p, p, p, colours, participant, store) {}
    VirtualPlatform& platform;
    ColourScheme colours = buildColourScheme(DisplayKind::Colour);
    ParticipantLine participant;
    EventStore store;
    EventForm form;
};

// Column 1 of rows 2 to 24 is the form's frame: a value or a name that ran
// past column 80 of its row would have written over the next row's frame.
using FrameEdge = std::array<std::uint8_t, 23>;

FrameEdge frameEdge(const Terminal& terminal) {
    FrameEdge edge{};
    for (int row = 2; row <= 24; ++row) edge[static_cast<std::size_t>(row - 2)] = terminal.screen().at(row, 1).ch;
    return edge;
}

FrameEdge emptyFormEdge(Terminal& terminal, const ColourScheme& colours, const ParticipantLine& participant) {
    paintMainScreen(terminal, colours, participant, nullptr);
    return frameEdge(terminal);
}

Finding wrapped(const FrameEdge& empty, const Terminal& terminal, const std::string& what) {
    const FrameEdge now = frameEdge(terminal);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] != empty[i]) return what + " wrote over the frame at row " + std::to_string(i + 2) + ", column 1";
    }
    return std::nullopt;
}

// A report is whole pages of lines, and no value breaks a line.
Finding printedLines(const VirtualPlatform& p) {
    for (const std::vector<std::string>& job : p.printJobs()) {
        if (job.size() % static_cast<std::size_t>(PageLength) != 0)
            return "a report of " + std::to_string(job.size()) + " lines is no whole number of pages";
        for (const std::string& line : job) {
            if (line.find_first_of("\r\n\f") != std::string::npos) return "a report line holds a line break";
        }
    }
    return std::nullopt;
}

// Runs the form with the keys given until they run out, the form waiting
// for the next key.
void runKeys(Form& f, const std::vector<Key>& keys) {
    for (const Key& key : keys) f.platform.pushKey(key);
    try {
        f.form.runForm();
    } catch (const KeysExhausted&) {
    }
}

// The form's keys from its start: F8 steps times, to the event of that row.
std::vector<Key> browsed(int steps) { return std::vector<Key>(static_cast<std::size_t>(steps), scanKey(ScanF8)); }

// F2 on the event of the row browsed to, with the default options; the
// dialog gets Enter, and Esc closes the notice of a report abandoned over
// figures too large to work out.
Finding printEvent(Form& f, int steps) {
    std::vector<Key> keys = browsed(steps);
    keys.insert(keys.end(), {scanKey(ScanF2), charKey(KeyEnter), charKey(KeyEsc)});
    runKeys(f, keys);
    return printedLines(f.platform);
}

// Ctrl+S on the event of the row browsed to, with its goal counted as
// edited: the unit is typed again first when the participant could type it
// (one the checks take always can be), as the form shows it.
void saveShownEvent(Form& f, int steps) {
    runKeys(f, browsed(steps));
    std::vector<Key> keys = browsed(steps);
    for (const FieldDef& field : fieldTable()) {
        if (field.field > Field::EventName && field.field <= Field::DistanceUnit && field.editable)
            keys.push_back(charKey(KeyTab));
    }
    const FieldDef& unitField = fieldDef(Field::DistanceUnit);
    const std::uint8_t unit = f.platform.screen().at(unitField.row, unitField.column).ch;
    if ((unit >= 32 && unit <= 126) || unit >= 128) keys.push_back(charKey(unit));
    keys.push_back(charKey(KeyCtrlS));
    runKeys(f, keys);
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The index after loading or reordering: the participant's events in date
// order, the empty rows behind them, and the append position in the first
// empty row.
Finding indexOrder(const EventStore& store, std::int64_t fileLength) {
    const EventIndex& index = store.index();
    int events = 0;
    while (events < MaxEvents && index.row(events + 1).isEvent()) ++events;
    for (int r = 2; r <= events; ++r) {
        if (index.row(r - 1).dateKey > index.row(r).dateKey)
            return "rows " + std::to_string(r - 1) + " and " + std::to_string(r) + " are out of date order";
    }
    for (int r = events + 1; r <= MaxEvents; ++r) {
        const IndexRow& row = index.row(r);
        if (row.isEvent()) return "row " + std::to_string(r) + " holds an event behind an empty row";
        if (row.status != 'd' || !row.eventName.isBlank()) return "empty row " + std::to_string(r) + " is not blank";
    }
    const std::optional<int> wantFree = events < MaxEvents ? std::optional<int>(events + 1) : std::nullopt;
    if (store.indexTakesNewEvent() != wantFree.has_value())
        return std::string("the index ") + (wantFree ? "takes no new event" : "takes a new event while full");
    if (wantFree) {
        const std::int64_t append = fileLength / static_cast<std::int64_t>(R) + 1;
        const std::int64_t want = append <= MaxRecordNo ? append : 0;
        if (index.row(*wantFree).recordNo != want)
            return "the first empty row names record " + std::to_string(index.row(*wantFree).recordNo) + ", not " +
                   std::to_string(want);
    }
    return std::nullopt;
}

namespace fs = std::filesystem;

constexpr const char* KindNames[FileKindNames] = {"tlx.ovl", "tlx.db2", "tlx.cnf", "tlxse.db2", "tlx.ovl.new"};

// The regular files below a folder with their bytes. Links are not
// followed: a link to /dev/zero is no file to read.
std::map<std::string, std::string> regularFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->symlink_status(ignored).type() == fs::file_type::regular)
            files[fs::relative(it->path(), folder).string()] = readAll(it->path());
    }
    return files;
}

// Any name ending in ".new" below a folder: a new hand-off file left behind.
bool leftNewFile(const fs::path& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".new") return true;
    }
    return false;
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts kind in file's place; own is what the product's file held (or, for
// a stale new hand-off file, what it holds), rest what an over-long file
// holds after it. Another folder takes what the links lead to.
void placeKind(const fs::path& file, FileKind kind, const std::string& own, std::string_view rest,
               const fs::path& elsewhere) {
    const std::string name = file.filename().string();
    const std::string copy = name + ".copy";  // never ends in ".new"
    std::error_code ignored;
    fs::remove_all(file, ignored);
    switch (kind) {
    case FileKind::Regular: writeBytes(file, own); break;
    case FileKind::LinkToFile:
        writeBytes(elsewhere / copy, own);
        fs::create_symlink(elsewhere / copy, file);
        break;
    case FileKind::LinkToLink:
        writeBytes(elsewhere / copy, own);
        fs::create_symlink(copy, elsewhere / (name + ".link"));
        fs::create_symlink(fs::path(elsewhere.filename()) / (name + ".link"), file);
        break;
    case FileKind::Fifo: ::mkfifo(file.c_str(), 0644); break;
    case FileKind::LinkToFifo:
        ::mkfifo((elsewhere / "fifo").c_str(), 0644);
        fs::create_symlink(elsewhere / "fifo", file);
        break;
    case FileKind::LinkToZero: fs::create_symlink("/dev/zero", file); break;
    case FileKind::LinkToNull: fs::create_symlink("/dev/null", file); break;
    case FileKind::Folder: fs::create_directory(file); break;
    case FileKind::DanglingLink: fs::create_symlink(elsewhere / "missing", file); break;
    case FileKind::LinkLoop:
        fs::create_symlink(file, elsewhere / "loop");
        fs::create_symlink(elsewhere / "loop", file);
        break;
    case FileKind::Oversized: {
        // The events file's records must stay whole events or none: zeros,
        // which are no one's event. Any other file keeps its own first line.
        std::string bytes = own;
        if (name == "tlxse.db2") bytes.resize(std::max<std::size_t>(own.size(), 4097), '\0');
        else bytes += std::string(rest) + std::string(4097, ' ');
        writeBytes(file, bytes);
        break;
    }
    }
}

// Why a kind of file is refused where the product's file is opened.
std::string refusal(FileKind kind) {
    switch (kind) {
    case FileKind::Fifo:
    case FileKind::LinkToFifo: return "Is a FIFO, not a regular file";
    case FileKind::LinkToZero:
    case FileKind::LinkToNull: return "Is a device, not a regular file";
    case FileKind::Folder: return posix::reasonOf(EISDIR);
    case FileKind::DanglingLink: return posix::reasonOf(ENOENT);
    case FileKind::LinkLoop: return posix::reasonOf(ELOOP);
    case FileKind::Oversized: return "Larger than 4096 bytes";
    default: return {};
    }
}

bool isLink(FileKind kind) { return kind == FileKind::LinkToFile || kind == FileKind::LinkToLink; }

}  // namespace

void BadFiles::writeFile(const std::string& name, std::string_view bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Finding BadFiles::handOff(std::string_view bytes) {
    writeFile("tlx.ovl", bytes);
    VirtualPlatform p(folder_);
    HandOff handOff;
    try {
        handOff = readHandOffFile(p, "tlx.ovl");
    } catch (const FatalFailure& end) {
        if (end.report.empty()) return "a refused hand-off file ended without a report";
        return std::nullopt;
    }
    if (handOff.participantNo < 1) return "participant number " + std::to_string(handOff.participantNo);
    // What is written back is one line, and the menu program reads the same
    // six items and the same participant from it.
    handOff.items[2] = "s";
    const std::string line = handOffLine(handOff.items);
    if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n" ||
        line.find_first_of("\r\n") != line.size() - 2)
        return "the hand-off line written back is not one line: " + line;
    const std::vector<std::string> again = readItems(line);
    if (again.size() != 6) return "the hand-off line written back reads as " + std::to_string(again.size()) + " items";
    if (readInt16Item(again[3]) != handOff.participantNo) return "the participant number does not read back";
    if (again[2] != "s") return "the change mark does not read back";
    // The items the program does not interpret go back as the menu program
    // wrote them.
    for (std::size_t i : {0u, 1u, 4u}) {
        if (again[i] != handOff.items[i]) return "item " + std::to_string(i + 1) + " does not read back";
    }
    return std::nullopt;
}

Finding BadFiles::configuration(std::string_view bytes) {
    writeFile("tlx.cnf", bytes);
    VirtualPlatform p(folder_);
    const Configuration configuration = readConfiguration(p, "tlx.cnf");
    const std::vector<std::string> items = readItems(bytes);
    const char want = items.size() >= 5 ? (items[3].empty() ? ' ' : items[3][0]) : '3';
    if (configuration.displayKind != displayKindOf(want)) return std::string("the display kind is not that of ") + want;
    paintMainScreen(p, buildColourScheme(configuration.displayKind), participantLine(), nullptr);
    return std::nullopt;
}

Finding BadFiles::participantRecord(std::string_view bytes) {
    std::int16_t number = 1;
    if (bytes.size() >= 2) {
        number = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                           (static_cast<std::uint8_t>(bytes[1]) << 8));
        bytes.remove_prefix(2);
    }
    if (number < 1) number = static_cast<std::int16_t>(1 + (-static_cast<int>(number)) % 4);
    writeFile("tlx.db2", bytes);
    VirtualPlatform p(folder_);
    ParticipantRecord record;
    OpenFile file;
    try {
        record = readParticipantRecord(p, "tlx.db2", number, file);
    } catch (const FatalFailure& end) {
        return "reading the participant file ended the run: " + end.report;
    }
    const std::string name = participantNameLine(record.lastName.view(), record.firstName.view());
    if (name.size() > 25) return "a name line of " + std::to_string(name.size()) + " characters";
    const ColourScheme colours = buildColourScheme(DisplayKind::Colour);
    const FrameEdge empty = emptyFormEdge(p, colours, participantLine());
    paintMainScreen(p, colours, participantLineOf(record), nullptr);
    return wrapped(empty, p, "the participant line");
}

Finding BadFiles::eventRecord(std::string_view bytes) {
    std::string recordBytes(bytes.substr(0, std::min(bytes.size(), R)));
    recordBytes.resize(R, '\0');
    const char type = bytes.size() > R ? bytes[R] : 'r';
    const char unit = bytes.size() > R + 1 ? bytes[R + 1] : 'm';

    const EventRecord event = decodeEventRecord(reinterpret_cast<const std::uint8_t*>(recordBytes.data()));
    const EventRecordBytes again = encodeEventRecord(event);
    if (!std::equal(again.begin(), again.end(), recordBytes.begin(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
        return "the record does not encode back to its bytes";
    (void)dateKeyOf(event.year, event.month, event.day);

    // Stored as participant 1's active event, so that it is loaded into row 1.
    EventRecord stored = event;
    stored.status = 'a';
    stored.participantNo = 1;
    const EventRecordBytes storedBytes = encodeEventRecord(stored);
    writeFile("tlxse.db2", std::string_view(reinterpret_cast<const char*>(storedBytes.data()), R));
    VirtualPlatform p(folder_);
    Form f(p, participantLine(type, unit));
    const FrameEdge empty = emptyFormEdge(p, f.colours, f.participant);

    // Shown as the stored event of row 1, read from the file.
    f.store.load();
    const RowEvent read = f.store.read(1);
    if (read.read != EventRead::Read || encodeEventRecord(*read.event) != storedBytes)
        return "the record read back is not the record";
    runKeys(f, {});
    if (Finding finding = wrapped(empty, p, "a value of the record")) return finding;

    // Printed as F2 prints it, then saved as Ctrl+S saves it: checked,
    // computed, written over its own record and shown again.
    if (Finding finding = printEvent(f, 0)) return finding;
    saveShownEvent(f, 0);
    if (Finding finding = wrapped(empty, p, "a value of the saved record")) return finding;
    if (std::filesystem::file_size(folder_ / "tlxse.db2") != R) return "saving a stored event changed the file's length";
    return printEvent(f, 0);
}

Finding BadFiles::eventsFile(std::string_view bytes) {
    writeFile("tlxse.db2", bytes);
    VirtualPlatform p(folder_);
    Form f(p, participantLine());
    const FrameEdge empty = emptyFormEdge(p, f.colours, f.participant);
    f.store.load();
    if (Finding finding = indexOrder(f.store, static_cast<std::int64_t>(bytes.size()))) return "after loading: " + *finding;

    // The first 50 active records of participant 1, in record order, are the
    // events of the index.
    std::multiset<int> inFile;
    const std::size_t whole = std::min<std::size_t>(bytes.size() / R, MaxRecordNo);
    for (std::size_t n = 1; n <= whole && inFile.size() < MaxEvents; ++n) {
        const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data() + (n - 1) * R);
        const auto owner = static_cast<std::int16_t>(at[1] | (at[2] << 8));
        if (at[0] == 'a' && owner == 1) inFile.insert(static_cast<int>(n));
    }
    std::multiset<int> inIndex;
    for (const IndexRow& row : f.store.index().rows)
        if (row.isEvent()) inIndex.insert(row.recordNo);
    if (inIndex != inFile) return "the index does not hold the participant's active records";

    // Each event shown, row after row, and saved again: only its own record
    // is written, and the file keeps its length. A save keeps the event's
    // date, and so its row.
    for (int row = 1; row <= static_cast<int>(inIndex.size()); ++row) {
        runKeys(f, browsed(row - 1));
        if (Finding finding = wrapped(empty, p, "a value of the event of row " + std::to_string(row))) return finding;
        saveShownEvent(f, row - 1);
        if (Finding finding = indexOrder(f.store, static_cast<std::int64_t>(bytes.size())))
            return "after a save: " + *finding;
    }
    const std::string after = readAll(folder_ / "tlxse.db2");
    if (after.size() != bytes.size()) return "saving stored events changed the file's length";
    const std::size_t wholeRecords = bytes.size() / R;
    for (std::size_t n = 1; n <= wholeRecords; ++n) {
        if (inFile.count(static_cast<int>(n)) == 0 && after.compare((n - 1) * R, R, bytes.substr((n - 1) * R, R)) != 0)
            return "record " + std::to_string(n) + " of no loaded event was written";
    }
    if (after.compare(wholeRecords * R, std::string::npos, bytes.substr(wholeRecords * R)) != 0)
        return "the fragment was written";
    return std::nullopt;
}

Finding BadFiles::fileKind(std::string_view bytes) {
    const std::string name = KindNames[bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]) % FileKindNames];
    const auto kind = static_cast<FileKind>(bytes.size() < 2 ? 0 : static_cast<std::uint8_t>(bytes[1]) % FileKinds);
    const std::string_view rest = bytes.size() > 2 ? bytes.substr(2) : std::string_view{};

    // A fresh product: participant 1 on the colour display, no events yet.
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path(), ignored);
    product::ProductContents contents;
    contents.participants.push_back({'r', 'm', "Smith", "John"});
    product::makeProductDirectory(folder_, contents);
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path file = folder_ / name;
    const std::string own = name == "tlx.ovl.new" ? std::string(rest)
                            : fs::exists(file)    ? readAll(file)
                                                  : std::string();
    placeKind(file, kind, own, rest, elsewhere);
    const std::map<std::string, std::string> before = regularFiles(folder_);
    const std::string handOffBefore = name == "tlx.ovl" ? std::string() : readAll(folder_ / "tlx.ovl");

    // Which kinds the run can use: the regular ones and the links to them;
    // an over-long participant or events file (both read by record); at
    // tlx.ovl.new anything but a folder, for it is removed, not read. A link
    // to no file as the events file is refused: the file it would create
    // lies outside the product's folder.
    const bool recordFile = name == "tlx.db2" || name == "tlxse.db2";
    const bool usable = kind == FileKind::Regular || isLink(kind) || (kind == FileKind::Oversized && recordFile) ||
                        (name == "tlx.ovl.new" && kind != FileKind::Folder);

    VirtualPlatform p(folder_);
    p.typeText("Kind check");
    for (int i = 0; i < 4; ++i) p.pushKey(charKey(KeyTab));
    p.typeText("09121990");
    p.typeText("10   K");
    p.pushKey(charKey(KeyCtrlS));
    p.pushKey(charKey(KeyEsc));
    ProgramOutcome outcome;
    try {
        outcome = runProgram(p);
    } catch (const KeysExhausted&) {
        return "the run waits for keys it was never given";
    }

    const std::string what = name + " as kind " + std::to_string(static_cast<int>(kind)) + ": ";
    if (!usable && name != "tlx.cnf") {
        const std::string report =
            name == "tlx.ovl"       ? "Cannot read the hand-off file tlx.ovl: "
            : name == "tlx.db2"     ? "Cannot open the participant file tlx.db2: "
            : name == "tlxse.db2"   ? "Cannot open the events file tlxse.db2: "
                                    : "Cannot write the hand-off file tlx.ovl: ";
        const std::string why = kind == FileKind::DanglingLink && name == "tlxse.db2"
                                    ? "Is a symbolic link to a missing file (" + (elsewhere / "missing").string() + ")"
                                    : refusal(kind);
        if (outcome.status != 1 || outcome.report != report + why)
            return what + "the run ended with status " + std::to_string(outcome.status) + ": " + outcome.report;
        if (name == "tlx.ovl.new") {
            if (readAll(folder_ / "tlx.ovl") != handOffBefore) return what + "the hand-off file changed";
        } else if (regularFiles(folder_) != before) {
            return what + "a file changed";
        }
        return std::nullopt;
    }

    if (outcome.status != 0)
        return what + "the run ended with status " + std::to_string(outcome.status) + ": " + outcome.report;
    // The display: colour from a configuration that was read, else the
    // default, monochrome.
    const bool colour = name != "tlx.cnf" || usable;
    if (p.screen().at(2, 1).bg != (colour ? 1 : 0)) return what + "the display is not the one configured";
    // The new event is the events file's last record; the hand-off file,
    // through its link if it is one, carries the change mark, and a link
    // stays a link.
    const std::string events = readAll(folder_ / "tlxse.db2");
    if (events.size() < R || events.compare(events.size() / R * R - R + 3, 10, "Kind check") != 0)
        return what + "the new event is not the events file's last record";
    const std::vector<std::string> items = readItems(readAll(folder_ / "tlx.ovl"));
    if (items.size() != 6 || items[2] != "s") return what + "the hand-off file has no change mark";
    if (name == "tlx.ovl" && isLink(kind) && !fs::is_symlink(folder_ / "tlx.ovl"))
        return what + "the hand-off file's link was replaced by a file";
    if (leftNewFile(folder_)) return what + "a new hand-off file was left behind";
    // Nothing a link leads to is written but the hand-off and events files.
    if (name != "tlx.ovl" && name != "tlxse.db2") {
        std::map<std::string, std::string> now = regularFiles(elsewhere), then;
        for (const auto& [path, content] : before)
            if (path.rfind("elsewhere/", 0) == 0) then[path.substr(10)] = content;
        if (now != then) return what + "a file a link leads to was written";
    }
    return std::nullopt;
}

std::optional<Check> checkNamed(std::string_view name) {
    if (name == "hand-off") return &BadFiles::handOff;
    if (name == "configuration") return &BadFiles::configuration;
    if (name == "participant") return &BadFiles::participantRecord;
    if (name == "event-record") return &BadFiles::eventRecord;
    if (name == "events-file") return &BadFiles::eventsFile;
    if (name == "file-kind") return &BadFiles::fileKind;
    return std::nullopt;
}

}  // namespace se::fuzz
