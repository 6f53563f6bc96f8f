// tlx-product: makes a product directory as the training-log product's menu
// program leaves it for the Special Event manager.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "product_maker.h"
#include "text/cp437.h"

namespace {

// The defaults named here are set elsewhere, in main and in ProductContents, so a change to one
// needs the same change in this text.
const char* const Usage = R"(Usage: tlx-product DIR [options]

Makes DIR a product directory for special-events: the hand-off file tlx.ovl,
the participant file tlx.db2, the display configuration tlx.cnf, the folder
vorn, and optionally sample events in tlxse.db2. Then run special-events in DIR.

Options:
  --type r|w|c          participant 1 is a runner, walker or cycler (default r)
  --unit m|k            participant 1 counts in miles or kilometres (default m)
  --name LAST,FIRST     participant 1's name (default Walker,Alex); names are
                        given in UTF-8 and stored in code page 437, so each
                        character must be one that code page has
  --other T,U,LAST,FIRST  one more participant (repeatable)
  --current N           the active participant's number, 1 to 32767
                        (default 1)
  --display 1|2|3|4|none  display kind: 1 colour, 2 alternate colour,
                        3 monochrome; none writes no tlx.cnf (default 1)
  --sample-events       write a few events for participant 1 (and one for
                        participant 2, when there is one)
  --numbered-events N   write N events (1 to 50) for participant 1, "Event 1"
                        to "Event N", dated in that order from 01-01-2030
  --force               overwrite the product files of an existing DIR
  --help                show this text
)";

// Splits at the first count - 1 commas, and the last field takes the rest, further commas
// included: "Walker,Alex,Jr" with count 2 gives "Walker" and "Alex,Jr". Fields may be empty. With
// too few commas it returns false, and out then holds only the fields found so far.
bool splitFields(const std::string& text, std::size_t count, std::vector<std::string>& out) {
    out.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) return false;
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    out.push_back(text.substr(start));
    return true;
}

// A name as the participant record holds it, in code page 437.
std::optional<std::string> recordName(const std::string& utf8, const char* option) {
    // The message is printed here, so callers need only stop with exit code 2.
    std::optional<std::string> name = se::cp437TextOfUtf8(utf8);
    if (!name) {
        std::cerr << "tlx-product: " << option << ": \"" << utf8
                  << "\" has a character that code page 437 has not\n";
    }
    return name;
}

// A participant number as the hand-off file holds it: 1 to 32767, in plain
// decimal.
std::optional<std::string> participantNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12x" is refused, and so is "+5", as from_chars accepts
    // no plus sign. "-3" parses but falls to the range test.
    if (text.empty() || error != std::errc{} || stop != end || value < 1 || value > 32767) return std::nullopt;
    // Writing the number anew drops leading zeros: "007" becomes "7".
    return std::to_string(value);
}

}  // namespace

// Exit codes: 0 when the directory is made or help was asked for, 2 for a wrong command line, 1
// when the product already exists or writing fails. Nothing is written to disk before
// makeProductDirectory, after all arguments have been checked.
int main(int argc, char** argv) {
    se::product::ProductContents contents;
    se::product::Participant first{'r', 'm', "Walker", "Alex"};
    std::vector<se::product::Participant> others;
    bool samples = false;
    // 0 means that no numbered events were asked for.
    int numbered = 0;
    bool force = false;
    std::string folder;
    std::vector<std::string> fields;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. Each branch must therefore call it exactly once. It returns a string
        // and cannot make main return, hence the exit when no argument is left.
        auto value = [&](const char* option) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "tlx-product: " << option << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else if (arg == "--type") {
            std::string v = value("--type");
            // The comma operator prints the message and then makes 2 the returned value; the other
            // option errors use the same form.
            if (v.size() != 1) return std::cerr << "tlx-product: --type takes r, w or c\n", 2;
            first.type = v[0];
        } else if (arg == "--unit") {
            std::string v = value("--unit");
            if (v.size() != 1) return std::cerr << "tlx-product: --unit takes m or k\n", 2;
            first.unit = v[0];
        } else if (arg == "--name") {
            if (!splitFields(value("--name"), 2, fields))
                return std::cerr << "tlx-product: --name takes LAST,FIRST\n", 2;
            // Both names are converted before either is tested, so one run reports the bad
            // characters of both.
            std::optional<std::string> last = recordName(fields[0], "--name");
            std::optional<std::string> firstName = recordName(fields[1], "--name");
            if (!last || !firstName) return 2;
            first.lastName = *last;
            first.firstName = *firstName;
        } else if (arg == "--other") {
            // The order of the tests matters: fields[0] and fields[1] are sure to exist only once
            // splitFields has returned true.
            if (!splitFields(value("--other"), 4, fields) || fields[0].size() != 1 || fields[1].size() != 1)
                return std::cerr << "tlx-product: --other takes TYPE,UNIT,LAST,FIRST\n", 2;
            std::optional<std::string> last = recordName(fields[2], "--other");
            std::optional<std::string> firstName = recordName(fields[3], "--other");
            if (!last || !firstName) return 2;
            others.push_back({fields[0][0], fields[1][0], *last, *firstName});
        } else if (arg == "--current") {
            const std::string given = value("--current");
            std::optional<std::string> number = participantNumber(given);
            if (!number)
                return std::cerr << "tlx-product: --current takes a participant number from 1 to 32767, not \""
                                 << given << "\"\n",
                       2;
            // Item 3, counted from 0, is the active participant's number in the hand-off line.
            contents.handOff[3] = *number;
        } else if (arg == "--display") {
            std::string v = value("--display");
            if (v == "none") contents.displayKind.reset();
            else if (v.size() == 1) contents.displayKind = v[0];
            else return std::cerr << "tlx-product: --display takes 1, 2, 3, 4 or none\n", 2;
        } else if (arg == "--sample-events") {
            samples = true;
        } else if (arg == "--numbered-events") {
            const std::string given = value("--numbered-events");
            // At most two characters, digits only, means that stoi can neither throw nor overflow.
            // Everything else becomes 0, which the range test below refuses: "100" gives 0, while
            // "05" gives 5.
            numbered = given.size() <= 2 && given.find_first_not_of("0123456789") == std::string::npos && !given.empty()
                           ? std::stoi(given)
                           : 0;
            if (numbered < 1 || numbered > 50)
                return std::cerr << "tlx-product: --numbered-events takes a count from 1 to 50\n", 2;
        } else if (arg == "--force") {
            force = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // This must come after the known options, or it would catch them too; what is left
            // without a dash is DIR.
            std::cerr << "tlx-product: unknown option " << arg << "\n" << Usage;
            return 2;
        } else if (folder.empty()) {
            folder = arg;
        } else {
            std::cerr << "tlx-product: only one DIR\n";
            return 2;
        }
    }
    if (folder.empty()) {
        std::cerr << Usage;
        return 2;
    }
    // The hand-off file is what marks a product directory, so an existing folder without tlx.ovl
    // is accepted even without --force.
    if (!force && std::filesystem::exists(std::filesystem::path(folder) / "tlx.ovl")) {
        std::cerr << "tlx-product: " << folder << " is already a product directory (use --force)\n";
        return 1;
    }

    // The order gives the numbers: the first entry is participant 1, and those from --other follow
    // as 2, 3 and so on, in the order given.
    contents.participants.push_back(first);
    contents.participants.insert(contents.participants.end(), others.begin(), others.end());
    // This assignment replaces the whole list, so it has to come before the numbered events are
    // appended.
    if (samples) contents.events = se::product::sampleEvents(first, !others.empty());
    for (int n = 1; n <= numbered; ++n) {
        // Each month takes 28 events, so every date exists in any month: event 28 falls on 01-28,
        // event 29 on 02-01, and event 50, the last possible, on 02-22.
        contents.events.push_back(se::product::sampleEvent(1, "Event " + std::to_string(n), 1 + (n - 1) / 28,
                                                           1 + (n - 1) % 28, 2030, 5, 'K'));
    }
    // Failures to create a folder and failures to write a file both arrive here as exceptions; the
    // folder may by then hold part of the product.
    try {
        se::product::makeProductDirectory(folder, contents);
    } catch (const std::exception& error) {
        std::cerr << "tlx-product: " << error.what() << "\n";
        return 1;
    }
    std::cout << "Product directory ready: " << folder << "\n";
    return 0;
}
