#pragma once
// What the participant does at the terminal, as the program sees it: a key
// pressed, or the mouse pressed, released, dragged or its wheel turned over
// a cell of the screen.
#include <cstdint>
#include <variant>

#include "platform/terminal/keys.h"

namespace se {

enum class MouseButton : std::uint8_t {
    Left,
    Middle,
    Right,
    WheelUp,    // the wheel turned away from the participant
    WheelDown,  // the wheel turned towards the participant
    Other,      // a further button, the wheel tilted, or a release that names none
};

enum class MouseAction : std::uint8_t {
    Press,  // a button went down, or the wheel turned one notch
    Release,
    Drag,   // the mouse moved with a button held
};

struct MouseEvent {
    MouseAction action = MouseAction::Press;
    MouseButton button = MouseButton::Left;
    int row = 0;  // the screen cell under the mouse, rows and columns from 1
    int col = 0;
    // Shift, Alt or Ctrl was held: the program leaves such a press alone.
    bool modified = false;
    // The presses of a left button in a row on the same cell, each within
    // the double-click interval of the one before: 2 for the second press of
    // a double click. Counted by the terminal layer, which knows the time.
    int clicks = 1;

    bool operator==(const MouseEvent&) const = default;

    // A plain press of the left button: what acts as a click.
    bool isClick() const { return action == MouseAction::Press && button == MouseButton::Left && !modified; }
    bool isDoubleClick() const { return isClick() && clicks == 2; }
    // One notch of the wheel: +1 towards the end of what is shown, -1 towards
    // its start, 0 for anything else.
    int wheelStep() const {
        if (action != MouseAction::Press || modified) return 0;
        if (button == MouseButton::WheelDown) return 1;
        if (button == MouseButton::WheelUp) return -1;
        return 0;
    }
};

// One thing that reached the program: a key or a mouse event.
class InputEvent {
public:
    InputEvent(Key key) : event_(key) {}                 // implicit: a key is an input
    InputEvent(const MouseEvent& mouse) : event_(mouse) {}  // so is a mouse event

    // The key, or nothing for a mouse event.
    const Key* key() const { return std::get_if<Key>(&event_); }
    // The mouse event, or nothing for a key.
    const MouseEvent* mouse() const { return std::get_if<MouseEvent>(&event_); }

    bool operator==(const InputEvent&) const = default;

private:
    std::variant<Key, MouseEvent> event_;
};

}  // namespace se
