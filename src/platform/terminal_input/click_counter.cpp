/*
 * Judges each click against at most one remembered press.
 */
#include "platform/terminal_input/click_counter.h"

namespace se {

MouseEvent ClickCounter::count(MouseEvent event, Clock::time_point at) {
    // first_ stays: the release between two presses must not end the pair.
    if (event.action != MouseAction::Press) return event;
    if (!event.isClick()) {
        first_.reset();
        return event;
    }
    // Exactly 400 ms still pairs, 401 does not.
    if (first_ && first_->row == event.row && first_->col == event.col && at >= first_->at &&
        at - first_->at <= DoubleClickInterval) {
        first_.reset();
        event.clicks = 2;
        return event;
    }
    first_ = FirstClick{event.row, event.col, at};
    event.clicks = 1;
    return event;
}

}  // namespace se
