#include "arith/round_to_tenth.h"

#include <charconv>
#include <string>

#include "text/number_text.h"

namespace se {

float cutAfterFirstDecimal(float sum) {
    std::string text = plainNumberText(sum);
    std::size_t point = text.find('.');
    if (point != std::string::npos && text.size() > point + 2) text.resize(point + 2);
    // from_chars reads the point whatever locale the terminal set up.
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

float roundToTenth(float x) {
    const float sum = x + 0.05f;
    return cutAfterFirstDecimal(sum);
}

}  // namespace se
