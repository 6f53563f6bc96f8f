// The command line: what each set of arguments asks for, and which are
// refused.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace se {
namespace {

// The plain exports carry 30 in the days member although no row gives a number of days, so the
// comparison with == expects the same 30 that a bare `--upcoming` gets.
ExportRequest exportOf(ExportKind kind, EventRange range) { return ExportRequest{kind, range, 30}; }
// The range is fixed at FromToday because an agenda has no wider form: `--upcoming` with `--all`
// is among the refused rows below.
ExportRequest agendaOf(int days) { return ExportRequest{ExportKind::Agenda, EventRange::FromToday, days}; }

// Each row must give one request, status 0 and no text on either output. The pairs with `--all`
// put it once after and once before `--export`, so the order of arguments must not matter. A bare
// `--upcoming` means 30 days, 0 is a valid count, leading zeros are accepted ("007" gives 7), and
// 2147483647 is the largest count taken; one more is refused in the next test.
TEST(CommandLine, ExportsAskedFor) {
    struct Row {
        std::vector<std::string> arguments;
        ExportRequest request;
    };
    const Row rows[] = {
        {{"--export=ics"}, exportOf(ExportKind::Icalendar, EventRange::FromToday)},
        {{"--export=csv"}, exportOf(ExportKind::Csv, EventRange::FromToday)},
        {{"--export=ics", "--all"}, exportOf(ExportKind::Icalendar, EventRange::All)},
        {{"--all", "--export=csv"}, exportOf(ExportKind::Csv, EventRange::All)},
        {{"--upcoming"}, agendaOf(30)},
        {{"--upcoming=7"}, agendaOf(7)},
        {{"--upcoming=0"}, agendaOf(0)},
        {{"--upcoming=007"}, agendaOf(7)},
        {{"--upcoming=2147483647"}, agendaOf(2147483647)},
    };
    for (const Row& row : rows) {
        // PrintToString puts the strings in quotes, so an empty argument or one with a space can
        // still be told apart in a failure message.
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const CommandLineAnswer answer = answerCommandLine(row.arguments);
        EXPECT_FALSE(answer.runForm);
        // This has to be an ASSERT, since the comparison after it dereferences the optional. A
        // failure ends the whole test, so the rows after it are not tried; the parser's own
        // message is printed to show why the row was refused.
        ASSERT_TRUE(answer.exportRequest.has_value()) << answer.err;
        EXPECT_EQ(*answer.exportRequest, row.request);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, "");
    }
}

// Several rows break more than one rule and so fix which message wins. `--help extra` reports that
// `--help` goes alone, not the unknown word, and `--upcoming=3 --export=csv --all` reports the
// clashing pair, not `--all`. A clash names its two arguments in a fixed order whatever order they
// came in: `--sync --export=ics` still gives "--export and --sync". When `--version` and `--help`
// meet, the one given first is named.
TEST(CommandLine, RefusedWithStatus2) {
    struct Row {
        std::vector<std::string> arguments;
        // Holds only the part that differs between rows; the program name in front and the newline
        // at the end are added where it is compared.
        const char* err;
    };
    const Row rows[] = {
        {{"-x"}, "unknown argument \"-x\" (special-events --help lists the arguments)"},
        {{"demo"}, "unknown argument \"demo\" (special-events --help lists the arguments)"},
        {{""}, "unknown argument \"\" (special-events --help lists the arguments)"},
        {{"--export=ics", "extra"}, "unknown argument \"extra\" (special-events --help lists the arguments)"},
        {{"--upcoming", "7"}, "unknown argument \"7\" (special-events --help lists the arguments)"},
        {{"--all=yes", "--export=ics"}, "unknown argument \"--all=yes\" (special-events --help lists the arguments)"},
        {{"--export"}, "--export takes ics or csv: --export=ics or --export=csv"},
        {{"--export="}, "--export takes ics or csv, not \"\""},
        {{"--export=pdf"}, "--export takes ics or csv, not \"pdf\""},
        {{"--export=ICS"}, "--export takes ics or csv, not \"ICS\""},
        {{"--export=ics", "--export=csv"}, "--export is given more than once"},
        {{"--export=ics", "--export=ics"}, "--export is given more than once"},
        {{"--export=ics", "--all", "--all"}, "--all is given more than once"},
        {{"--upcoming", "--upcoming=3"}, "--upcoming is given more than once"},
        {{"--upcoming="}, "--upcoming takes a number of days from 0 to 2147483647, not \"\""},
        {{"--upcoming=-1"}, "--upcoming takes a number of days from 0 to 2147483647, not \"-1\""},
        {{"--upcoming=+3"}, "--upcoming takes a number of days from 0 to 2147483647, not \"+3\""},
        {{"--upcoming=1.5"}, "--upcoming takes a number of days from 0 to 2147483647, not \"1.5\""},
        {{"--upcoming=week"}, "--upcoming takes a number of days from 0 to 2147483647, not \"week\""},
        {{"--upcoming=2147483648"}, "--upcoming takes a number of days from 0 to 2147483647, not \"2147483648\""},
        {{"--all"}, "--all goes only with --export"},
        {{"--upcoming", "--all"}, "--all goes only with --export"},
        {{"--export=ics", "--upcoming"}, "--export and --upcoming cannot be given together"},
        {{"--upcoming=3", "--export=csv", "--all"}, "--export and --upcoming cannot be given together"},
        {{"--help", "extra"}, "--help goes alone"},
        {{"--version", "--help"}, "--version goes alone"},
        {{"--export=ics", "--help"}, "--help goes alone"},
        {{"--upcoming", "--version"}, "--version goes alone"},
        {{"--verbose"}, "--verbose goes only with --sync, --import or --results"},
        {{"--export=ics", "--verbose"}, "--verbose goes only with --sync, --import or --results"},
        {{"--sync", "--sync"}, "--sync is given more than once"},
        {{"--sync", "--verbose", "--verbose"}, "--verbose is given more than once"},
        {{"--sync", "--all"}, "--all goes only with --export"},
        {{"--sync", "--export=ics"}, "--export and --sync cannot be given together"},
        {{"--upcoming", "--sync"}, "--upcoming and --sync cannot be given together"},
        {{"--sync", "--import=a.ics"}, "--sync and --import cannot be given together"},
        {{"--sync=yes"}, "unknown argument \"--sync=yes\" (special-events --help lists the arguments)"},
        {{"--import"}, "--import takes a calendar file: --import=FILE.ics"},
        {{"--import="}, "--import takes a calendar file: --import=FILE.ics"},
        {{"--import=a.ics", "--import=b.ics"}, "--import is given more than once"},
        {{"--import=a.ics", "--all"}, "--all goes only with --export"},
        {{"--import=a.ics", "--export=csv"}, "--export and --import cannot be given together"},
        {{"--sync", "--help"}, "--help goes alone"},
        {{"--results"}, "--results takes a file or a folder: --results=PATH"},
        {{"--results="}, "--results takes a file or a folder: --results=PATH"},
        {{"--results=a", "--sync"}, "--sync and --results cannot be given together"},
        {{"--import=a.ics", "--results=a"}, "--import and --results cannot be given together"},
        {{"--results=a", "--all"}, "--all goes only with --export"},
        {{"--results=a", "--verbose", "--verbose"}, "--verbose is given more than once"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const CommandLineAnswer answer = answerCommandLine(row.arguments);
        // A refusal must leave nothing to act on: no form and none of the four requests, even when
        // part of the line was valid, as in `--export=ics extra`.
        EXPECT_FALSE(answer.runForm);
        EXPECT_FALSE(answer.exportRequest.has_value());
        EXPECT_FALSE(answer.syncRequest.has_value());
        EXPECT_FALSE(answer.importRequest.has_value());
        EXPECT_FALSE(answer.resultsRequest.has_value());
        EXPECT_EQ(answer.status, 2);
        EXPECT_EQ(answer.out, "");
        // The std::string comes first because two plain character pointers cannot be joined with
        // +.
        EXPECT_EQ(answer.err, std::string("special-events: ") + row.err + "\n");
    }
}

// Everything after the `=` of `--import` is the file name, even when it looks like an argument. So
// `--verbose --import=--verbose` is not a repeated `--verbose`: the first sets the flag and the
// second names a file called "--verbose".
TEST(CommandLine, TheSyncAndTheImportAskedFor) {
    struct Row {
        std::vector<std::string> arguments;
        // An empty optional means the row must not ask for this, so one table checks both the
        // request that is wanted and the absence of the other.
        std::optional<SyncRequest> sync;
        std::optional<ImportRequest> import;
    };
    const Row rows[] = {
        {{"--sync"}, SyncRequest{false}, std::nullopt},
        {{"--sync", "--verbose"}, SyncRequest{true}, std::nullopt},
        {{"--verbose", "--sync"}, SyncRequest{true}, std::nullopt},
        {{"--import=races.ics"}, std::nullopt, ImportRequest{"races.ics", false}},
        {{"--import=/tmp/a b.ics"}, std::nullopt, ImportRequest{"/tmp/a b.ics", false}},
        {{"--import=--sync"}, std::nullopt, ImportRequest{"--sync", false}},
        {{"--import=races.ics", "--verbose"}, std::nullopt, ImportRequest{"races.ics", true}},
        {{"--verbose", "--import=--verbose"}, std::nullopt, ImportRequest{"--verbose", true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const CommandLineAnswer answer = answerCommandLine(row.arguments);
        EXPECT_FALSE(answer.runForm);
        EXPECT_FALSE(answer.exportRequest.has_value());
        // Two optionals are equal when both are empty or both hold equal values, so no separate
        // has_value check is needed.
        EXPECT_EQ(answer.syncRequest, row.sync);
        EXPECT_EQ(answer.importRequest, row.import);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.err, "");
    }
}

// Unlike `--sync` or `--import`, `--results` may be repeated. Its paths are kept in the order
// given and duplicates stay: `a` given twice yields two entries. One `--verbose` covers the whole
// request, even when it stands between two paths.
TEST(CommandLine, TheResultsAskedFor) {
    struct Row {
        std::vector<std::string> arguments;
        ResultsRequest results;
    };
    const Row rows[] = {
        {{"--results=watch"}, ResultsRequest{{"watch"}, false}},
        {{"--results=a", "--verbose", "--results=b/c.fit"}, ResultsRequest{{"a", "b/c.fit"}, true}},
        {{"--results=a", "--results=a"}, ResultsRequest{{"a", "a"}, false}},
        {{"--results=--sync"}, ResultsRequest{{"--sync"}, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        const CommandLineAnswer answer = answerCommandLine(row.arguments);
        EXPECT_FALSE(answer.runForm);
        EXPECT_FALSE(answer.syncRequest.has_value());
        // An empty optional never equals a plain value, so a missing request fails here without
        // being dereferenced.
        EXPECT_EQ(answer.resultsRequest, row.results);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.err, "");
    }
}

// An empty argument list is not an error: it is what starts the form.
TEST(CommandLine, NoArgumentsRunTheForm) {
    const CommandLineAnswer answer = answerCommandLine({});
    EXPECT_TRUE(answer.runForm);
    EXPECT_FALSE(answer.exportRequest.has_value());
}

TEST(CommandLine, TheUsageNamesEveryArgument) {
    const std::string usage = answerCommandLine({"--help"}).out;
    // The search is for plain text, so the brackets in `--upcoming[=DAYS]` must appear literally
    // in the usage. An argument added to the parser needs its spelling added to this list to be
    // covered.
    for (const char* argument : {"--export=ics", "--export=csv", "--all", "--upcoming[=DAYS]", "--sync", "--verbose",
                                 "--import=FILE.ics", "--results=PATH", "--help", "--version"})
        EXPECT_NE(usage.find(argument), std::string::npos) << argument;
}

}  // namespace
}  // namespace se
