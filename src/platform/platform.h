#pragma once
// Everything the program needs from the machine: the text screen, the
// keyboard, the speaker, the line printer, the clock, files and directories,
// and the way the program ends. The screen itself is the shared cell buffer;
// an implementation only shows it (terminal) or lets tests read it (virtual).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cell_buffer.h"
#include "platform/colour_pair.h"
#include "platform/file_result.h"
#include "platform/input_event.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace se {

// How a print job went: printed, with the printer's own name for the job
// (its request id, "desk-12"; empty when it gave none), or failed with the
// printer's own first line about why (empty when it said nothing). Both are
// the printer's text as it wrote it, without control characters.
struct PrintResult {
    bool printed = false;
    std::string failure;
    std::string requestId;

    static PrintResult taken(std::string requestId) { return {true, {}, std::move(requestId)}; }
    static PrintResult failed(std::string failure) { return {false, std::move(failure), {}}; }
};

// How long a print job may take before the program says that it is
// printing.
constexpr std::chrono::milliseconds SlowPrintAfter{1000};

// One page of a report: its lines of code-page-437 text, in order.
using PrintPage = std::vector<std::string>;

using FileHandle = int;
constexpr FileHandle NoFile = -1;

// How a record file is opened.
enum class RecordAccess {
    Read,               // reading only; a missing file is a failure
    ReadWrite,          // reading and writing; a missing file is a failure
    ReadWriteCreating,  // reading and writing; a missing file is created empty
    ReadWhenPresent,    // reading only; a missing file is no failure: NoFile, nothing created
};

// The outcome of asking for a file's lock for the run.
enum class FileLock {
    Taken,  // this run holds it until the file is closed
    InUse,  // another run holds it
};

// A lock on a span of a record file's bytes, beside the file's lock for the
// run: shared while a reader reads whole records, exclusive while a writer
// checks a record and writes it. Readers then never see half of a write,
// and two writers' checks and writes never interleave.
enum class RangeLockKind { Shared, Exclusive };

// The outcome of asking for a span's lock.
enum class RangeLock {
    Taken,        // held until unlockRange (or until the file is closed)
    Busy,         // another open of the file held a lock in the way for as long as was waited
    Unavailable,  // the file's system keeps no such locks: nothing is held
};

class Platform {
public:
    virtual ~Platform() = default;

    // --- Text screen --------------------------------------------------------
    CellBuffer& screen() { return screen_; }
    const CellBuffer& screen() const { return screen_; }
    // The screen is always 80 x 25 cells; asking for the mode changes nothing.
    void setTextMode80x25() {}
    void placeCursor(int row, int col) { screen_.placeCursor(row, col); }
    void printText(std::string_view cp437) { screen_.print(cp437); }
    void printAt(int row, int col, std::string_view cp437) {
        placeCursor(row, col);
        printText(cp437);
    }
    void setColour(int fg, int bg) { screen_.setColour(fg, bg); }
    void setColour(ColourPair pair) { screen_.setColour(pair.fg, pair.bg); }
    // The cursor shows as an underline when visible.
    void showCursor() { screen_.setCursorVisible(true); }
    void hideCursor() { screen_.setCursorVisible(false); }
    std::uint8_t charAt(int row, int col) const { return screen_.at(row, col).ch; }
    int cursorRow() const { return screen_.cursorRow(); }
    int cursorCol() const { return screen_.cursorCol(); }

    // --- Terminal size ------------------------------------------------------
    // The terminal shows the screen only while it has at least 80 columns
    // and 24 rows; with 24 rows it shows rows 1 to 24, without the status
    // line of row 25. A smaller one shows a notice in its place until it is
    // made large enough, and then the screen as it is. A key pressed while
    // the notice shows is dropped: the participant cannot see what it would
    // act on. Both platforms keep to this rule.
    bool screenFits() const { return terminalRows_ >= ShownRowsAtLeast && terminalCols_ >= ScreenCols; }
    // Whether row 25 is shown too.
    bool statusLineShown() const { return terminalRows_ >= ScreenRows; }

    // --- Keyboard -----------------------------------------------------------
    // A key if one is waiting, else nothing; never blocks.
    virtual std::optional<Key> pollKey() = 0;
    // Shows the screen and blocks, using no CPU, until a key arrives. Mouse
    // events meanwhile are passed over: a screen that reads keys only has no
    // use for them.
    virtual Key waitKey() = 0;
    // The same wait, for a key or a mouse event, whichever comes first: for
    // the screens that answer the mouse too. A platform without a mouse has
    // only keys to give.
    virtual InputEvent waitInput() { return waitKey(); }

    // --- Speaker, printer, clock --------------------------------------------
    virtual void beep() = 0;
    // One whole report as one print job, page after page; every page has
    // the report's page length in lines. The printer ends each line with
    // CR LF and each page with a form feed, so that one page of the report
    // is one sheet. A report hands its job over only once it is complete,
    // so a cancelled report never starts one. When the printer has worked
    // on the job for SlowPrintAfter and not finished, whileSlow is called
    // once (an empty one is not): it paints into the screen's cells, which
    // the platform then shows while the printer works on. The platform
    // paints nothing of its own.
    virtual PrintResult printJob(const std::vector<PrintPage>& pages, const std::function<void()>& whileSlow) = 0;
    // Today as "mm-dd-yyyy".
    virtual std::string today() = 0;
    // Shows the screen and waits the given seconds; a key press ends the wait
    // early and stays waiting to be read.
    virtual void pauseSeconds(int seconds) = 0;

    // --- Files and directories ----------------------------------------------
    // Names are given as the program's files name them: "tlx.ovl" in the
    // current directory, or with a drive, "b:\tlx.ovl". Every operation that
    // can fail hands back the reason with the failure.
    //
    // The product's files are never waited for: each is opened without
    // blocking and must be a regular file (a symbolic link to one is one).
    // A FIFO, a device, a folder or a socket is refused with the reason.
    virtual std::string currentDirectory() = 0;
    virtual FileStatus changeDirectory(const std::string& path) = 0;
    // The whole content of a small text file. A file of more than maxBytes
    // bytes is refused without being read.
    virtual FileResult<std::string> readTextFile(const std::string& name, std::size_t maxBytes) = 0;
    // Replaces a text file so that a failure part-way leaves the old file in
    // place: the content goes to a new file beside it (name + ".new"; a stale
    // one is removed first, and a link planted there is never followed), is
    // flushed to the device and then takes the old file's name. When the old
    // file is a symbolic link, the file it leads to is replaced and the link
    // stays.
    virtual FileStatus replaceTextFile(const std::string& name, std::string_view content) = 0;
    // Opens a file for records.
    virtual FileResult<FileHandle> openRecordFile(const std::string& name, RecordAccess access) = 0;
    // Reads up to size bytes at offset with one read: the number of bytes
    // read, 0 past the end.
    virtual FileResult<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) = 0;
    // Writes all size bytes at offset (a short write is continued until the
    // bytes are whole) and flushes them to the device.
    virtual FileStatus writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) = 0;
    // The file's length in bytes.
    virtual FileResult<std::int64_t> fileLength(FileHandle file) = 0;
    // Takes an exclusive lock on an open record file without waiting; it is
    // held until the file is closed. Two opens of one file conflict, in one
    // process as in two. Both platforms' files are real files, so the
    // default locks the real file. Where locks are not shared (some network
    // and user-space mounts) the lock is taken but guards nothing; the
    // events file's writes check for that themselves.
    virtual FileResult<FileLock> lockFile(FileHandle file);
    // Locks length bytes from offset (length 0: to the end of the file and
    // past it), waiting up to patience for a conflicting lock to go. Locks
    // belong to the open file: two opens conflict, in one process as in
    // two; one open's locks never stand in its own way. The default locks
    // the real file.
    virtual RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                                std::chrono::milliseconds patience);
    virtual void unlockRange(FileHandle file, std::int64_t offset, std::int64_t length);
    virtual void closeFile(FileHandle file) = 0;

    // --- Ending the program -------------------------------------------------
    [[noreturn]] void endProgram(int status, std::string report = {}) {
        throw ProgramEnd{status, std::move(report)};
    }

protected:
    void setTerminalSize(int rows, int cols) {
        terminalRows_ = rows;
        terminalCols_ = cols;
    }

private:
    CellBuffer screen_;
    int terminalRows_ = ScreenRows;
    int terminalCols_ = ScreenCols;
};

}  // namespace se
