#pragma once
// The width of every printed layout line.
#include <cstddef>
#include <string_view>

namespace se {

constexpr std::size_t ReportLineWidth = 79;
// A printed layout line of blanks only.
constexpr std::string_view BlankReportLine =
    "                                                                               ";
static_assert(BlankReportLine.size() == ReportLineWidth);

}  // namespace se
