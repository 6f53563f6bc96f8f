#include "text/date_text.h"

#include "text/number_text.h"

namespace se {

std::string dateText(const std::chrono::year_month_day& date) {
    std::string year = std::to_string(static_cast<int>(date.year()));
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    std::string text = twoDigitText(static_cast<long>(static_cast<unsigned>(date.month())));
    text += '-';
    text += twoDigitText(static_cast<long>(static_cast<unsigned>(date.day())));
    text += '-';
    text += year;
    return text;
}

}  // namespace se
