#pragma once
// The one contract of every screen that takes the keys until it is done (a
// box, the help, the results, the schedule list, the print options, a field
// being edited): it paints itself, and it answers each key or mouse event,
// with its result once it is done. One runner owns the wait for input. What
// a modal stood over comes back one way: its owner paints it again from its
// own state (the Backdrop it hands on), never from a copy of the cells.
#include <functional>
#include <optional>

#include "platform/terminal/input_event.h"
#include "platform/terminal/terminal.h"

namespace se {

template <typename Result>
class Modal {
public:
    virtual ~Modal() = default;
    // Paints the modal whole, over whatever the screen shows.
    virtual void paint(Terminal& terminal) = 0;
    // Answers one input: the result once the modal is done, else nothing
    // (it has painted what the input changed).
    virtual std::optional<Result> answer(Terminal& terminal, const InputEvent& input) = 0;
};

// Paints what a modal stands over (the form, the schedule list) from the
// state of the screen that owns it, as it showed when the modal opened.
using Backdrop = std::function<void(Terminal&)>;

// The result of a modal that is only closed.
struct Closed {};

// Paints the modal and hands it every input until it gives its result. The
// modal stays on the screen: the caller paints its own screen again.
template <typename Result>
Result runModal(Terminal& terminal, Modal<Result>& modal) {
    modal.paint(terminal);
    for (;;) {
        if (std::optional<Result> result = modal.answer(terminal, terminal.waitInput())) return std::move(*result);
    }
}

}  // namespace se
