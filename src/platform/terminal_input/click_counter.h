#pragma once
// Tells a double click from two clicks: the second press of the left
// button on the same cell within the double-click interval of the first,
// with no other press between, is the second click of a double click. A
// pure function of the presses and the times it is told of, like the key
// decoder, so that the terminal layer stamps the time and a table tests it.
#include <chrono>
#include <optional>

#include "platform/terminal/input_event.h"

namespace se {

// The interval most desktops take for a double click.
constexpr std::chrono::milliseconds DoubleClickInterval{400};

class ClickCounter {
public:
    using Clock = std::chrono::steady_clock;

    // The event with its clicks counted: a plain press of the left button
    // gets 1 or 2; every other event passes unchanged, and another press
    // (another button, the wheel, a modified press) ends a double click
    // begun. A press after the second click of a double click begins anew.
    MouseEvent count(MouseEvent event, Clock::time_point at);

private:
    struct FirstClick {
        int row;
        int col;
        Clock::time_point at;
    };
    std::optional<FirstClick> first_;
};

}  // namespace se
