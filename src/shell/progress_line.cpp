/*
 * Keeps one status line on standard error up to date by redrawing it in place. Callers set the
 * text with say, then call tick or answerWaited repeatedly, since no timer runs here: advance
 * decides at each call whether a redraw is due. Nothing is drawn in the first second after
 * construction, and a width of zero means that no line is on the screen.
 */
#include "shell/progress_line.h"

#include "text/terminal_text.h"

namespace se {

namespace {

constexpr auto ShowAfter = std::chrono::seconds(1);
constexpr std::size_t MaxDots = 10;

// What the line waits for: the server's first byte, or the rest of an
// answer that is arriving.
std::string waitedFor(std::size_t received) {
    if (received == 0) return "waiting for the calendar server's answer";
    if (received < 1024 * 1024) return std::to_string(received / 1024) + " KB of the answer in, more coming";
    // The remainder gives one decimal, cut and not rounded: 1572864 bytes show as 1.5 MB.
    return std::to_string(received / (1024 * 1024)) + "." + std::to_string(received % (1024 * 1024) * 10 / (1024 * 1024)) +
           " MB of the answer in, more coming";
}

}  // namespace

ProgressLine::ProgressLine(bool shown, std::string characterSet)
    : shown_(shown), characterSet_(std::move(characterSet)), start_(std::chrono::steady_clock::now()) {}

void ProgressLine::say(const std::string& text) {
    text_ = text;
    dots_ = 0;
    waiting_ = false;
    received_ = 0;
    if (shown_ && std::chrono::steady_clock::now() - start_ >= ShowAfter) draw();
}

void ProgressLine::answerWaited(std::size_t receivedBytes) {
    if (!shown_ || text_.empty()) return;
    // True on the first wait of a step, or when the whole KB count changes, as from 2047 to 2048
    // bytes.
    const bool more = !waiting_ || receivedBytes / 1024 != received_ / 1024;
    waiting_ = true;
    received_ = receivedBytes;
    advance(more);
}

void ProgressLine::tick() {
    if (!shown_ || text_.empty()) return;
    advance(false);
}

void ProgressLine::advance(bool more) {
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < ShowAfter) return;
    // A dot a second while it waits; the count of what came, as it comes.
    const bool second = width_ != 0 && now - drawn_ >= std::chrono::seconds(1);
    if (second && static_cast<std::size_t>(dots_) < MaxDots) ++dots_;
    // With no line on the screen the draw time is not consulted. New data redraws at most every
    // 200 milliseconds, so a fast answer does not flood the terminal.
    if (width_ == 0 || second || (more && now - drawn_ >= std::chrono::milliseconds(200))) draw();
}

void ProgressLine::draw() {
    std::string line = "special-events: " + text_ + (waiting_ ? ": " + waitedFor(received_) : std::string()) +
                       std::string(static_cast<std::size_t>(dots_), '.');
    const std::size_t width = line.size();
    // Blanks cover the tail of a longer earlier line; the width kept is the one without them.
    if (line.size() < width_) line.append(width_ - line.size(), ' ');
    // The line is written over itself: a carriage return, no line feed.
    const std::string shown = "\r" + terminalText(line, characterSet_);
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fflush(stderr);
    width_ = width;
    drawn_ = std::chrono::steady_clock::now();
}

void ProgressLine::clear() {
    if (!shown_ || width_ == 0) return;
    const std::string blank = "\r" + std::string(width_, ' ') + "\r";
    std::fwrite(blank.data(), 1, blank.size(), stderr);
    std::fflush(stderr);
    width_ = 0;
}

}  // namespace se
