#include "virtual_platform.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/files_posix/posix_files.h"

namespace se {

// The parameter has been moved from by then, so the other initialisers read root_, which must
// therefore be declared before them.
VirtualPlatform::VirtualPlatform(std::filesystem::path root)
    : root_(std::move(root)), currentFolder_(root_), currentName_(root_.string()) {}

// Closes what a run left open, for instance when KeysExhausted cut it short.
VirtualPlatform::~VirtualPlatform() {
    for (FileHandle file : open_) posix::closeFile(file);
}

void VirtualPlatform::pushKeys(std::initializer_list<Key> keys) {
    for (Key key : keys) pushKey(key);
}

// One key per byte, so a character of two bytes in UTF-8 would arrive as two keys.
void VirtualPlatform::typeText(std::string_view text) {
    for (char c : text) pushKey(charKey(static_cast<std::uint8_t>(c)));
}

void VirtualPlatform::pushInputs(std::initializer_list<InputEvent> inputs) {
    for (const InputEvent& input : inputs) {
        if (const Key* key = input.key()) pushKey(*key);
        else pushMouse(*input.mouse());
    }
}

void VirtualPlatform::pushClick(int row, int col) {
    MouseEvent press;
    press.row = row;
    press.col = col;
    pushMouse(press);
    MouseEvent release = press;
    release.action = MouseAction::Release;
    pushMouse(release);
}

// Four events: only the second press carries clicks = 2, and its release goes back to 1.
void VirtualPlatform::pushDoubleClick(int row, int col) {
    pushClick(row, col);
    MouseEvent second;
    second.row = row;
    second.col = col;
    second.clicks = 2;
    pushMouse(second);
    second.action = MouseAction::Release;
    second.clicks = 1;
    pushMouse(second);
}

// The sign gives the direction and the size the number of notches: 3 is three down, -2 two up, 0
// nothing.
void VirtualPlatform::pushWheel(int row, int col, int steps) {
    MouseEvent notch;
    notch.row = row;
    notch.col = col;
    notch.button = steps > 0 ? MouseButton::WheelDown : MouseButton::WheelUp;
    for (int n = 0; n < (steps > 0 ? steps : -steps); ++n) pushMouse(notch);
}

// Maps a DOS name to a host path: "C:\DATA\X.DB" becomes c/DATA/X.DB below the root, with only the
// drive letter lowered. A name without a drive is taken from the current folder.
std::filesystem::path VirtualPlatform::pathOf(const std::string& name) const {
    std::string rest = name;
    std::replace(rest.begin(), rest.end(), '\\', '/');
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        std::string drive(1, static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0]))));
        // Leading slashes go too, since joining an absolute path would discard the root and drive
        // before it.
        rest.erase(0, 2);
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return root_ / drive / rest;
    }
    return currentFolder_ / rest;
}

Failure VirtualPlatform::injectedFailure() { return Failure{posix::reasonOf(EIO)}; }

bool VirtualPlatform::operationFails(std::string_view kind, const std::string& name) {
    ++operations_;
    // Operations count from 1. With failAt_ 3 the third alone fails; with failFrom_ 3 the third
    // and all later ones do, and 0 turns that off.
    const bool fails = operations_ == failAt_ || (failFrom_ > 0 && operations_ >= failFrom_);
    log_.push_back(std::string(kind) + " " + name + (fails ? " (failed)" : ""));
    return fails;
}

bool VirtualPlatform::operationFails(std::string_view kind, FileHandle file) {
    auto it = names_.find(file);
    // A handle not opened here, or already closed, is logged as "?".
    return operationFails(kind, it == names_.end() ? std::string("?") : it->second);
}

// Applies size changes on the way to the next key. Mouse events met before it are dropped.
std::optional<Key> VirtualPlatform::nextKey() {
    while (!keys_.empty()) {
        ScriptedInput input = keys_.front();
        keys_.pop_front();
        if (input.rows != 0) {
            setTerminalSize(input.rows, input.cols);
            continue;
        }
        // Input that arrives while the screen does not fit the terminal is used up without effect.
        if (!input.mouse && screenFits()) return input.key;
    }
    return std::nullopt;
}

std::optional<MouseEvent> VirtualPlatform::nextMouse() {
    while (!keys_.empty()) {
        const ScriptedInput input = keys_.front();
        // Tested before the pop, so the key stays queued for nextKey.
        if (input.rows == 0 && !input.mouse) return std::nullopt;  // a key comes first
        keys_.pop_front();
        if (input.rows != 0) {
            setTerminalSize(input.rows, input.cols);
            continue;
        }
        if (screenFits()) return input.mouse;
    }
    return std::nullopt;
}


InputEvent VirtualPlatform::waitInput() {
    if (std::optional<MouseEvent> mouse = nextMouse()) return *mouse;
    return waitKey();
}

Key VirtualPlatform::waitKey() {
    if (std::optional<Key> key = nextKey()) return *key;
    // Nothing further can arrive, so a script that is too short throws instead of hanging.
    throw KeysExhausted{};
}

namespace {

// A job whose end is known when it starts: at the first wait, or only at
// its finish when the printer is slow.
class ScriptedPrintJob : public PrintJob {
public:
    ScriptedPrintJob(PrintResult result, bool slow) : result_(std::move(result)), slow_(slow) {}
    std::optional<PrintResult> waitFor(std::chrono::milliseconds) override {
        if (slow_) return std::nullopt;
        return result_;
    }
    PrintResult finish() override {
        slow_ = false;
        return result_;
    }

private:
    PrintResult result_;
    bool slow_;
};

}  // namespace

std::unique_ptr<PrintJob> VirtualPlatform::startJob(const std::vector<PrintPage>& pages) {
    if (printerFails_) return std::make_unique<ScriptedPrintJob>(Failure{printerFailure_}, printerSlow_);
    jobPages_.push_back(pages);
    std::vector<std::string>& lines = jobs_.emplace_back();
    for (const PrintPage& page : pages) lines.insert(lines.end(), page.begin(), page.end());
    printed_.insert(printed_.end(), lines.begin(), lines.end());
    return std::make_unique<ScriptedPrintJob>(PrintedJob{printerRequestId_}, printerSlow_);
}

Status VirtualPlatform::changeDirectory(const std::string& path) {
    if (operationFails("chdir", path)) return injectedFailure();
    const std::filesystem::path target = pathOf(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (error) return Failure{posix::reasonOf(error.value())};
    if (!std::filesystem::is_directory(status)) return Failure{posix::reasonOf(ENOTDIR)};
    currentFolder_ = target;
    currentName_ = path;
    return Done{};
}

Result<std::string> VirtualPlatform::readTextFile(const std::string& name, std::size_t maxBytes) {
    if (operationFails("read", name)) return injectedFailure();
    return posix::readTextFile(pathOf(name).string(), maxBytes);
}

Status VirtualPlatform::replaceTextFile(const std::string& name, std::string_view content) {
    if (operationFails("replace", name)) return injectedFailure();
    return posix::replaceTextFile(pathOf(name).string(), content);
}

Result<FileHandle> VirtualPlatform::openRecordFile(const std::string& name, RecordAccess access) {
    if (operationFails("open", name)) return injectedFailure();
    Result<FileHandle> file = posix::openRecordFile(pathOf(name).string(), access);
    if (file && *file != NoFile) {
        open_.push_back(*file);
        names_[*file] = name;
    }
    return file;
}

Result<std::size_t> VirtualPlatform::readAt(FileHandle file, std::int64_t offset, void* buffer,
                                                std::size_t size) {
    if (operationFails("read", file)) return injectedFailure();
    return posix::readAt(file, offset, buffer, size);
}

Status VirtualPlatform::writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) {
    if (operationFails("write", file)) return injectedFailure();
    return posix::writeAt(file, offset, buffer, size);
}

Result<std::int64_t> VirtualPlatform::fileLength(FileHandle file) {
    if (operationFails("length", file)) return injectedFailure();
    return posix::fileLength(file);
}

std::chrono::year_month_day VirtualPlatform::today() {
    // "mm-dd-yyyy"; anything else reads as no day.
    const auto number = [&](std::size_t at, std::size_t count) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + count && i < today_.size(); ++i) {
            // A non-digit makes the whole part 0, and a month or day of 0 is no valid date.
            if (today_[i] < '0' || today_[i] > '9') return 0u;
            value = value * 10 + static_cast<unsigned>(today_[i] - '0');
        }
        return value;
    };
    if (today_.size() != 10) return {};
    // "03-10-1990" gives year 1990 from position 6, month 3 from 0 and day 10 from 3; the
    // separators are not looked at.
    return std::chrono::year_month_day{std::chrono::year{static_cast<int>(number(6, 4))},
                                       std::chrono::month{number(0, 2)}, std::chrono::day{number(3, 2)}};
}

// Range locks are neither counted nor logged, so they do not shift the operation numbers that
// failures are set by.
RangeLock VirtualPlatform::lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                                     std::chrono::milliseconds patience) {
    return posix::lockRange(file, offset, length, kind, patience);
}

void VirtualPlatform::unlockRange(FileHandle file, std::int64_t offset, std::int64_t length) {
    posix::unlockRange(file, offset, length);
}

Result<FileLock> VirtualPlatform::lockFile(FileHandle file) {
    if (operationFails("lock", file)) return injectedFailure();
    return posix::lockFile(file);
}

void VirtualPlatform::closeFile(FileHandle file) {
    auto it = std::find(open_.begin(), open_.end(), file);
    // Forgotten before closing, so the destructor does not close it again and a later file given
    // the same handle starts with no old name.
    if (it != open_.end()) open_.erase(it);
    names_.erase(file);
    posix::closeFile(file);
}

}  // namespace se
