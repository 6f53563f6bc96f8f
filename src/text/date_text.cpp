/*
 * Builds the text of a date from its numbers without checking them; the chrono form only unpacks
 * its parts and hands them on.
 */
#include "text/date_text.h"

#include "text/number_text.h"

namespace se {

std::string yearText(int year) {
    std::string text = std::to_string(year);
    // The size test also keeps the unsigned subtraction from wrapping for five digits or more.
    if (year >= 0 && text.size() < 4) text.insert(0, 4 - text.size(), '0');
    return text;
}

std::string dateText(int year, int month, int day) {
    return twoDigitText(month) + "-" + twoDigitText(day) + "-" + yearText(year);
}

std::string dateText(const std::chrono::year_month_day& date) {
    return dateText(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())));
}

}  // namespace se
