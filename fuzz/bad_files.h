#pragma once
// Damaged and hostile product files, read as the program reads them. Each
// check takes the bytes of one file, runs the program's reader on them on the
// virtual platform, shows what it read on the form and reports what went
// wrong, or nothing. Run by the libFuzzer targets and by the seeded random
// test; crashes and undefined behaviour are the sanitizers' to find.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace se::fuzz {

using Finding = std::optional<std::string>;

class BadFiles {
public:
    // The files are written into folder, which must exist.
    explicit BadFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The bytes as the hand-off file "tlx.ovl".
    Finding handOff(std::string_view bytes);
    // The bytes as the configuration "tlx.cnf".
    Finding configuration(std::string_view bytes);
    // The first two bytes are the participant's number (little-endian), the
    // rest the participant file "tlx.db2".
    Finding participantRecord(std::string_view bytes);
    // The first 520 bytes (zeros added when fewer) are one event record; the
    // next two, when there, the participant's type and unit. The record is
    // decoded, shown, checked and saved as Ctrl+S would, and printed.
    Finding eventRecord(std::string_view bytes);
    // The bytes as the events file "tlxse.db2" of participant 1: loaded,
    // every event shown and saved again.
    Finding eventsFile(std::string_view bytes);
    // What else than a regular file can stand in a product file's name. The
    // first byte picks the name (tlx.ovl, tlx.db2, tlx.cnf, tlxse.db2, or
    // tlx.ovl.new left from an earlier run), the second what stands there
    // (FileKind); the rest is what an over-long or stale file holds. A whole
    // run then adds an event and leaves: it never waits and never reads on
    // and on; a file that cannot be used ends it with the file's name and
    // the reason (tlx.cnf gives the default display), and no file is written
    // through a link it should not follow.
    Finding fileKind(std::string_view bytes);

private:
    void writeFile(const std::string& name, std::string_view bytes) const;

    std::filesystem::path folder_;
};

// What fileKind puts in a product file's name.
enum class FileKind {
    Regular,          // the product's own file
    LinkToFile,       // an absolute link to a copy of it in another folder
    LinkToLink,       // a relative link to a link to such a copy
    Fifo,             // a FIFO no one writes to
    LinkToFifo,
    LinkToZero,       // a link to /dev/zero, which never ends
    LinkToNull,       // a link to /dev/null
    Folder,
    DanglingLink,     // a link to a file that does not exist
    LinkLoop,         // a link to a link back to it
    Oversized,        // the product's own file, then more than 4096 bytes
};
constexpr int FileKinds = 11;
constexpr int FileKindNames = 5;  // the names fileKind puts them in

// The check of a target by its name ("hand-off", "configuration",
// "participant", "event-record", "events-file", "file-kind"); nothing for
// another name.
using Check = Finding (BadFiles::*)(std::string_view);
std::optional<Check> checkNamed(std::string_view name);

}  // namespace se::fuzz
