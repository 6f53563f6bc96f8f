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
    // Time goes by while a request waits for its answer, of which
    // receivedBytes have come: the line shows once a second has passed, says
    // what it waits for, and a dot is added every second.
    void tick(std::size_t receivedBytes = 0);
    // Takes the line away, if one was written.
    void clear();

private:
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
