#pragma once
// The machine for tests, the terminal, the files, the clock and the printer
// in one: the screen is only the cell buffer, keys and mouse
// events come from a script (as the terminal delivers them, double clicks
// counted), printed lines and beeps are captured, today is settable and waits
// return at once. The terminal's size can change between keys, and keys
// pressed while it is too small are dropped, as on the terminal. Files are
// real files below a test folder: a name with a drive ("b:\tlx.ovl") lies in
// the folder's sub-folder "b", a plain name in the current directory. Any
// file operation can be made to fail: one, or every one from some point on
// (a device that has gone away); it fails with "Input/output error". Closing
// a file is no operation that can fail.
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/printer/printer.h"
#include "platform/terminal/terminal.h"
#include "shell/program.h"

namespace se {

// Thrown by waitKey when the script has no key left: the run stops where it
// is, with the screen as the last key left it.
struct KeysExhausted {};

class VirtualPlatform : public Terminal, public Files, public Clock, public Printer {
public:
    explicit VirtualPlatform(std::filesystem::path root);
    // The whole machine of a run: this platform as each of its parts.
    operator Machine() { return Machine{*this, *this, *this, *this}; }

    // --- Test controls --------------------------------------------------------
    void pushKey(Key key) { keys_.push_back(ScriptedInput{key, 0, 0, std::nullopt}); }
    void pushKeys(std::initializer_list<Key> keys);
    void typeText(std::string_view text);  // one character key per byte
    // Mouse events: a key-only wait (waitKey, pollKey) passes over them, as
    // the terminal's does.
    void pushMouse(const MouseEvent& event) { keys_.push_back(ScriptedInput{{}, 0, 0, event}); }
    // Keys and mouse events, in the order given.
    void pushInputs(std::initializer_list<InputEvent> inputs);
    // A click of the left button on a cell: its press and its release.
    void pushClick(int row, int col);
    // A double click on a cell: press, release, the second press (its
    // clicks 2), release.
    void pushDoubleClick(int row, int col);
    // Notches of the wheel over a cell: towards the end for steps > 0,
    // towards the start for steps < 0.
    void pushWheel(int row, int col, int steps);
    // The terminal takes this size when the keys before it have been read.
    void pushResize(int rows, int cols) { keys_.push_back(ScriptedInput{{}, rows, cols, std::nullopt}); }
    std::size_t keysLeft() const { return keys_.size(); }
    void setToday(std::string mmddyyyy) { today_ = std::move(mmddyyyy); }
    // What currentDirectory() answers, e.g. "A:\TLX"; files stay where they are.
    void setCurrentDirectoryName(std::string name) { currentName_ = std::move(name); }
    // The n-th file operation from now on (1 = the next one) fails.
    void failFileOperation(int n) {
        failAt_ = operations_ + n;
        failFrom_ = 0;
    }
    // The n-th file operation from now on and every one after it fail.
    void failFileOperationsFrom(int n) {
        failAt_ = 0;
        failFrom_ = operations_ + n;
    }
    int fileOperations() const { return operations_; }
    // Every file operation so far, in order, as "kind name": "open tlxse.db2",
    // "read tlxse.db2", "lock tlxse.db2", "replace tlx.ovl", ...; an
    // operation made to fail ends in " (failed)".
    const std::vector<std::string>& fileOperationLog() const { return log_; }
    // Every job from now on fails with the given line (empty: no line).
    void setPrinterFails(bool fails, std::string failure = {}) {
        printerFails_ = fails;
        printerFailure_ = std::move(failure);
    }
    // Every job from now on takes longer than any wait for it short of its
    // end: waitFor has nothing to give, finish gives how it went.
    void setPrinterSlow(bool slow) { printerSlow_ = slow; }
    // The request id the printer gives every job it takes from now on, as
    // it writes it (empty: none).
    void setPrinterRequestId(std::string id) { printerRequestId_ = std::move(id); }
    // The screen each time it was shown without a wait (show()), in order.
    const std::vector<CellBuffer>& shownScreens() const { return shownScreens_; }

    // The lines of every job printed so far, in order; each job's lines,
    // its pages one after another; and each job's pages.
    const std::vector<std::string>& printedLines() const { return printed_; }
    const std::vector<std::vector<std::string>>& printJobs() const { return jobs_; }
    const std::vector<std::vector<PrintPage>>& printJobPages() const { return jobPages_; }
    int beeps() const { return beeps_; }
    const std::vector<int>& pauses() const { return pauses_; }
    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& currentFolder() const { return currentFolder_; }
    // Where a program file name lies on disk.
    std::filesystem::path pathOf(const std::string& name) const;

    // --- Terminal, Printer, Clock, Files -------------------------------------
    Key waitKey() override;
    // A scripted mouse event when one is next, else waitKey: a test's
    // platform that watches or makes the keys at waitKey goes on doing so.
    InputEvent waitInput() override;
    void beep() override { ++beeps_; }
    void show() override { shownScreens_.push_back(screen()); }
    std::unique_ptr<PrintJob> startJob(const std::vector<PrintPage>& pages) override;
    // The date setToday gave, as its numbers stand (02-31 too).
    std::chrono::year_month_day today() override;
    void pauseSeconds(int seconds) override { pauses_.push_back(seconds); }
    std::string currentDirectory() override { return currentName_; }
    Status changeDirectory(const std::string& path) override;
    Result<std::string> readTextFile(const std::string& name, std::size_t maxBytes) override;
    Status replaceTextFile(const std::string& name, std::string_view content) override;
    Result<FileHandle> openRecordFile(const std::string& name, RecordAccess access) override;
    Result<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) override;
    Status writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) override;
    Result<std::int64_t> fileLength(FileHandle file) override;
    Result<FileLock> lockFile(FileHandle file) override;
    // The real file's locks; no operation a test makes fail or counts.
    RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                        std::chrono::milliseconds patience) override;
    void unlockRange(FileHandle file, std::int64_t offset, std::int64_t length) override;
    void closeFile(FileHandle file) override;

    ~VirtualPlatform() override;

private:
    // A key, a new terminal size when rows is not 0, or a mouse event.
    struct ScriptedInput {
        Key key;
        int rows = 0;
        int cols = 0;
        std::optional<MouseEvent> mouse;
    };

    // Counts and logs one file operation; true when it is to fail.
    bool operationFails(std::string_view kind, const std::string& name);
    bool operationFails(std::string_view kind, FileHandle file);
    // What an operation made to fail hands back.
    static Failure injectedFailure();
    // The next key the program gets: sizes are taken on the way, keys
    // pressed while the screen does not fit are dropped, and so are mouse
    // events.
    std::optional<Key> nextKey();
    // The mouse event the script holds next, before any key: sizes are
    // taken on the way, and events while the screen does not fit dropped.
    std::optional<MouseEvent> nextMouse();

    std::filesystem::path root_;
    std::filesystem::path currentFolder_;
    std::string currentName_;
    std::deque<ScriptedInput> keys_;
    std::string today_ = "06-15-1990";
    std::vector<std::string> printed_;
    std::vector<std::vector<std::string>> jobs_;
    std::vector<std::vector<PrintPage>> jobPages_;
    std::string printerFailure_;
    std::string printerRequestId_;
    std::vector<CellBuffer> shownScreens_;
    std::vector<int> pauses_;
    std::vector<FileHandle> open_;
    std::map<FileHandle, std::string> names_;  // of the open files, for the log
    std::vector<std::string> log_;
    int beeps_ = 0;
    int operations_ = 0;
    int failAt_ = 0;
    int failFrom_ = 0;
    bool printerFails_ = false;
    bool printerSlow_ = false;
};

}  // namespace se
