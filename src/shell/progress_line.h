#pragma once
// A progress line on standard error for a sync that takes longer than a
// second at a terminal: what the sync does now, written over itself, and
// taken away again before the sync's own lines are written.
#include <chrono>
#include <cstdio>
#include <string>

namespace se {

class ProgressLine {
public:
    // shown: whether standard error is a terminal; characterSet: its locale's.
    ProgressLine(bool shown, std::string characterSet);
    // What the sync does now.
    void say(const std::string& text);
    // Time goes by while the step waits: the line shows once a second has
    // passed, and a dot is added every second.
    void tick();
    // As tick, while a request of the calendar sync waits for its answer, of
    // which receivedBytes have come: the line also says what it waits for.
    void answerWaited(std::size_t receivedBytes);
    // Takes the line away, if one was written.
    void clear();

private:
    // The line drawn again when a second has passed, or when more of an
    // answer came.
    void advance(bool more);
    void draw();

    bool shown_;
    std::string characterSet_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point drawn_;
    std::string text_;
    std::size_t width_ = 0;  // of the line last written
    int dots_ = 0;
    bool waiting_ = false;      // a request of the step waits for its answer
    std::size_t received_ = 0;  // of that answer
};

}  // namespace se
