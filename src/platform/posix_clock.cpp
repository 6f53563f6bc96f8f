/*
 * Formats the local date as text, falling back to a fixed date when conversion or formatting
 * fails.
 */
#include "platform/posix_clock.h"

#include <ctime>

namespace se::posix {

std::string localDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = {};
    if (::localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%m-%d-%Y", &local) == 0)
        return "01-01-1980";
    return text;
}

}  // namespace se::posix
