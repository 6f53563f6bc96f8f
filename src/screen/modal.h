#pragma once
// The one contract of every screen that takes the keys until it is done (a
// box, the help, the results, the schedule list, the print options, a field
// being edited): it paints itself, and it answers each key or mouse event,
// with its result once it is done. One runner owns the wait for input, and
// hands back what the screen showed before the modal was painted, for the
// caller that wants it back.
#include <optional>

#include "platform/terminal/cell_buffer.h"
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

// The screen as it was before a modal was painted over it: every cell.
class Behind {
public:
    explicit Behind(const Terminal& terminal) : cells_(terminal.screen()) {}
    // Puts the cells back on the screen, as a repaint of what was behind
    // would: the cursor and the colour pair set stay as they are.
    void restore(Terminal& terminal) const { terminal.screen().copyCells(cells_); }

private:
    CellBuffer cells_;
};

// The result of a modal that is only closed.
struct Closed {};

template <typename Result>
struct Ran {
    Result result;
    Behind behind;  // what the modal was painted over
};

// Paints the modal and hands it every input until it gives its result. The
// modal stays on the screen: the caller puts back what was behind it, or
// paints its own screen.
template <typename Result>
Ran<Result> runModal(Terminal& terminal, Modal<Result>& modal) {
    Behind behind(terminal);
    modal.paint(terminal);
    for (;;) {
        if (std::optional<Result> result = modal.answer(terminal, terminal.waitInput()))
            return Ran<Result>{std::move(*result), std::move(behind)};
    }
}

}  // namespace se
