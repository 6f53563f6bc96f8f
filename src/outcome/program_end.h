#pragma once
// The two ways a run ends before its exit sequence. Both are thrown and
// caught only by the run itself (runProgram), so that a test can run the
// whole program many times in one process.
#include <string>

namespace se {

// The run ends with this exit status: a termination signal came (128 + its
// number), or the keyboard closed. The report, if any, goes to standard
// error once the terminal is given back.
struct ProgramEnd {
    int status = 0;
    std::string report;
};

// A file or device failed: the run ends at once with status 1, its one-line
// report shown at row 10, column 25 and on standard error. Nothing further
// is written: the hand-off file is not rewritten and the directory is not
// changed.
struct FatalFailure {
    std::string report;
};

// The program-wide failure exit: throws FatalFailure.
[[noreturn]] inline void quitOnError(std::string report) { throw FatalFailure{std::move(report)}; }

}  // namespace se
