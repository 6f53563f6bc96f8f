#pragma once
// A time of hours, minutes and seconds, as the goal and actual fields of an
// event hold it, counted in seconds.
#include <cstdint>

namespace se {

// 3600 x hours + 60 x minutes + seconds, in 64 bits, where the parts of any
// stored time fit, however large or negative a damaged record's are.
constexpr std::int64_t secondsOf(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    return std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + std::int64_t{seconds};
}

}  // namespace se
