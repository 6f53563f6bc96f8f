/*
 * Turns the program's arguments into one CommandLineAnswer; nothing is printed and the program is
 * not ended here, as the texts and the exit status travel in the answer. answerCommandLine settles
 * an empty command line, --help and --version first. The rest goes one by one through
 * takeExportArgument, which collects the values in an ExportArguments and refuses malformed ones.
 * answerExportArguments then judges the combination as a whole, so the order of the arguments does
 * not decide whether they fit together. The first refusal found ends the work, and later faults go
 * unreported.
 */
#include "shell/command_line.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace se {

namespace {

// SE_VERSION is the project's version, given by the build.
constexpr const char* Version = SE_VERSION;

// Shown as it stands, with no values filled in: the 30 days named here are DefaultAgendaDays and
// the status 2 is the one refusal sets, so each pair has to change together.
constexpr const char* Usage = R"(Usage: special-events
       special-events --export=ics|csv [--all]
       special-events --upcoming[=DAYS]
       special-events --sync [--verbose]
       special-events --import=FILE.ics [--verbose]
       special-events --results=PATH... [--verbose]
       special-events --help | --version

The Special Event manager of the training-log product: one 80 x 25 keyboard
form for up to 50 special events of the active participant. The product's
menu program starts it, without arguments, in the product directory (the
folder that holds tlx.ovl, tlx.db2 and tlxse.db2).

With --export or --upcoming, run in the product directory, it shows no form
and needs no terminal: it writes the active participant's events to standard
output and changes no file.

  --export=ics       the events from today on as an iCalendar file, for a
                     calendar program (an import again updates its entries)
  --export=csv       the events from today on as a CSV table, for a
                     spreadsheet
  --all              with --export: the past events too
  --upcoming[=DAYS]  one line for each event from today to DAYS days after
                     it (default 30), soonest first; nothing when there is
                     none
  --sync             sync the events both ways with the participant's
                     CalDAV calendar, named in tlxse.dav
  --results=PATH     fill the actual times of the events from the activity
                     files of a watch or an app (.fit, .gpx, .tcx, also
                     gzipped); PATH is a file or a folder, and may be given
                     more than once
  --verbose          with --sync or --import: a line for each event, also
                     for each one past the 50 a participant can have; with
                     --results: a line for each activity that matched no event
  --import=FILE.ics  add the events of a calendar file, such as a race
                     series publishes, skipping those already there
  --help             show this text
  --version          show the version

An export, a sync, an import or --results ends with status 0, or 1 when a
file, the network or the calendar server fails (or, for --results, a file
cannot be read), and a refused argument with 2. The keys, the files, the
sync's settings, examples: man special-events
)";

constexpr int DefaultAgendaDays = 30;

// The answer is filled by position, here and below: the fifth value is the exit status, the sixth
// the text of --help or --version, the seventh a refusal's message. A member added in the middle
// would shift all of these lists.
CommandLineAnswer refusal(const std::string& why) {
    return CommandLineAnswer{false, {}, {}, {}, 2, {}, "special-events: " + why + "\n", {}};
}

CommandLineAnswer unknownArgument(const std::string& argument) {
    return refusal("unknown argument \"" + argument + "\" (special-events --help lists the arguments)");
}

// A number of days: digits only, 0 or more, as large as an int holds.
std::optional<int> dayCount(std::string_view text) {
    // The digit test comes first because from_chars accepts a minus sign, and "-5" would become -5
    // days. Leading zeros pass, so "007" is 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Where an int has 32 bits, 2147483648 is all digits but out of range, and is refused here.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// What the arguments other than --help and --version ask for, each given
// once at most.
struct ExportArguments {
    std::optional<ExportKind> exportKind;  // --export=
    // An empty optional means not given, which keeps a given 0 apart from no --upcoming.
    std::optional<int> agendaDays;         // --upcoming
    bool all = false;
    bool sync = false;
    bool verbose = false;
    std::optional<std::string> importFile;  // --import=
    std::vector<std::string> resultsPaths;  // each --results=
};

// Takes one export argument; an answer when the command line is refused.
std::optional<CommandLineAnswer> takeExportArgument(const std::string& argument, ExportArguments& given) {
    const std::string_view text = argument;
    // The bare word lacks its value and gets a message of its own; otherwise it would fall through
    // the tests below and be called unknown.
    if (text == "--export") return refusal("--export takes ics or csv: --export=ics or --export=csv");
    if (text.starts_with("--export=")) {
        if (given.exportKind) return refusal("--export is given more than once");
        // 9 is the length of "--export="; the offsets 11 for "--upcoming=", 9 for "--import=" and
        // 10 for "--results=" come about the same way and change with the names.
        const std::string_view format = text.substr(9);
        if (format == "ics") given.exportKind = ExportKind::Icalendar;
        else if (format == "csv") given.exportKind = ExportKind::Csv;
        else return refusal("--export takes ics or csv, not \"" + std::string(format) + "\"");
    } else if (text == "--upcoming" || text.starts_with("--upcoming=")) {
        if (given.agendaDays) return refusal("--upcoming is given more than once");
        given.agendaDays = DefaultAgendaDays;
        if (text != "--upcoming") {
            // For "--upcoming=" the rest is empty, so dayCount gives nothing and the argument is
            // refused, not taken as the default.
            given.agendaDays = dayCount(text.substr(11));
            if (!given.agendaDays)
                return refusal("--upcoming takes a number of days from 0 to " +
                               std::to_string(std::numeric_limits<int>::max()) + ", not \"" +
                               std::string(text.substr(11)) + "\"");
        }
    } else if (text == "--all") {
        if (given.all) return refusal("--all is given more than once");
        given.all = true;
    } else if (text == "--sync") {
        if (given.sync) return refusal("--sync is given more than once");
        given.sync = true;
    } else if (text == "--verbose") {
        if (given.verbose) return refusal("--verbose is given more than once");
        given.verbose = true;
    } else if (text == "--import") {
        return refusal("--import takes a calendar file: --import=FILE.ics");
    } else if (text.starts_with("--import=")) {
        if (given.importFile) return refusal("--import is given more than once");
        if (text.size() == 9) return refusal("--import takes a calendar file: --import=FILE.ics");
        given.importFile = std::string(text.substr(9));
    } else if (text == "--results" || text == "--results=") {
        return refusal("--results takes a file or a folder: --results=PATH");
    } else if (text.starts_with("--results=")) {
        // Unlike the other arguments this one may repeat: the paths are kept in the order given,
        // duplicates included.
        given.resultsPaths.push_back(std::string(text.substr(10)));
    } else {
        return unknownArgument(argument);
    }
    return std::nullopt;
}

CommandLineAnswer answerExportArguments(const std::vector<std::string>& arguments) {
    ExportArguments given;
    for (const std::string& argument : arguments) {
        if (std::optional<CommandLineAnswer> refused = takeExportArgument(argument, given)) return *refused;
    }
    const bool results = !given.resultsPaths.empty();
    // Several --results count as one kind, since only the presence of a path is counted. --all and
    // --verbose are modifiers and do not count.
    const int kinds = (given.exportKind ? 1 : 0) + (given.agendaDays ? 1 : 0) + (given.sync ? 1 : 0) +
                      (given.importFile ? 1 : 0) + (results ? 1 : 0);
    // Tested before the kinds are told apart, so --export=csv --verbose ends here, and so does
    // --verbose alone.
    if (given.verbose && !given.sync && !given.importFile && !results)
        return refusal("--verbose goes only with --sync, --import or --results");
    if (results && kinds == 1) {
        if (given.all) return refusal("--all goes only with --export");
        CommandLineAnswer answer;
        answer.resultsRequest = ResultsRequest{given.resultsPaths, given.verbose};
        return answer;
    }
    if (given.sync && kinds == 1) {
        if (given.all) return refusal("--all goes only with --export");
        return CommandLineAnswer{false, {}, SyncRequest{given.verbose}, {}, 0, {}, {}, {}};
    }
    if (given.importFile && kinds == 1) {
        if (given.all) return refusal("--all goes only with --export");
        return CommandLineAnswer{false, {}, {}, ImportRequest{*given.importFile, given.verbose}, 0, {}, {}, {}};
    }
    // Each of these three has returned above when given alone, so at least two kinds are present
    // and named[0] and named[1] exist. The names follow this fixed order: --results=a --sync
    // --export=csv is refused as "--export and --sync".
    if (given.sync || given.importFile || results) {
        std::vector<std::string> named;
        if (given.exportKind) named.push_back("--export");
        if (given.agendaDays) named.push_back("--upcoming");
        if (given.sync) named.push_back("--sync");
        if (given.importFile) named.push_back("--import");
        if (results) named.push_back("--results");
        return refusal(named[0] + " and " + named[1] + " cannot be given together");
    }
    if (given.exportKind && given.agendaDays) return refusal("--export and --upcoming cannot be given together");
    if (given.all && !given.exportKind) return refusal("--all goes only with --export");
    ExportRequest request;
    if (given.exportKind) {
        request.kind = *given.exportKind;
        request.range = given.all ? EventRange::All : EventRange::FromToday;
    } else {
        request.kind = ExportKind::Agenda;
        // agendaDays holds a value here: the list is not empty, --verbose alone and --all without
        // --export were refused, and the other kinds have returned.
        request.days = *given.agendaDays;
    }
    return CommandLineAnswer{false, request, {}, {}, 0, {}, {}, {}};
}

}  // namespace

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return CommandLineAnswer{true, {}, {}, {}, 0, {}, {}, {}};
    for (const std::string& argument : arguments) {
        // The whole list is searched before the other arguments are checked, so --bogus --help is
        // refused with "--help goes alone" and not as unknown.
        if (argument != "--help" && argument != "--version") continue;
        if (arguments.size() > 1) return refusal(argument + " goes alone");
        if (argument == "--help") return CommandLineAnswer{false, {}, {}, {}, 0, Usage, {}, {}};
        return CommandLineAnswer{false, {}, {}, {}, 0, std::string("special-events ") + Version + "\n", {}, {}};
    }
    return answerExportArguments(arguments);
}

}  // namespace se
