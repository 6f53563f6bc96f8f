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

private:
    void writeFile(const std::string& name, std::string_view bytes) const;

    std::filesystem::path folder_;
};

// The check of a target by its name ("hand-off", "configuration",
// "participant", "event-record", "events-file"); nothing for another name.
using Check = Finding (BadFiles::*)(std::string_view);
std::optional<Check> checkNamed(std::string_view name);

}  // namespace se::fuzz
