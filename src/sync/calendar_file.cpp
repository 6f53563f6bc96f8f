#include "sync/calendar_file.h"

#include <algorithm>
#include <vector>

namespace se {

namespace {

// The start of a content line, unfolded, as far as telling BEGIN, END and
// the property's name apart needs.
constexpr std::size_t KeyLength = 80;

// One content line of the file: its physical lines (a folded line goes on
// in lines that start with a blank).
struct ContentLine {
    int number = 0;         // of its first physical line, from 1
    std::size_t begin = 0;  // where it starts in the text
    std::size_t end = 0;    // past the line break of its last physical line
    std::string key;        // its start, unfolded and in capitals
};

class ContentLines {
public:
    explicit ContentLines(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;  // a byte-order mark
    }

    // The next content line; nothing past the last.
    std::optional<ContentLine> next() {
        if (at_ >= text_.size()) return std::nullopt;
        ContentLine line;
        line.number = number_;
        line.begin = at_;
        do {
            const std::size_t lineEnd = std::min(text_.find('\n', at_), text_.size());
            std::string_view physical = text_.substr(at_, lineEnd - at_);
            if (physical.ends_with('\r')) physical.remove_suffix(1);
            if (at_ != line.begin) physical.remove_prefix(1);  // the fold's blank
            for (char c : physical.substr(0, KeyLength - std::min(KeyLength, line.key.size())))
                line.key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            at_ = lineEnd == text_.size() ? lineEnd : lineEnd + 1;
            ++number_;
        } while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'));
        line.end = at_;
        while (!line.key.empty() && (line.key.back() == ' ' || line.key.back() == '\t')) line.key.pop_back();
        return line;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 1;
};

// The component a BEGIN or END line names ("VEVENT"), if it is one.
std::optional<std::string> componentOf(const std::string& key, std::string_view word) {
    if (!key.starts_with(word) || key.size() <= word.size() || key[word.size()] != ':') return std::nullopt;
    return key.substr(word.size() + 1);
}

// The property's name of a content line: what comes before ";" or ":".
std::string_view propertyNameOf(const std::string& key) {
    return std::string_view(key).substr(0, key.find_first_of(";:"));
}

int lineOfOffset(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// A component begun and not yet ended.
struct OpenComponent {
    std::string name;
    int line = 0;
    std::size_t begin = 0;
    bool changedOccurrence = false;  // a VEVENT with a RECURRENCE-ID
};

// Follows the components of a file, from its first content line to its last:
// the fault, when there is one; visit gets each VEVENT of a calendar, with
// where its text lies.
template <typename Visit>
std::optional<std::string> followComponents(std::string_view text, Visit&& visit) {
    ContentLines lines(text);
    std::vector<OpenComponent> open;
    int lastEnd = 0;  // the line of the END:VCALENDAR last met
    int lastLine = 0;
    bool begun = false;
    while (std::optional<ContentLine> line = lines.next()) {
        lastLine = line->number;
        if (line->key.empty() && open.empty()) continue;  // blank lines around a calendar
        if (const std::optional<std::string> begin = componentOf(line->key, "BEGIN")) {
            if (open.empty() && *begin != "VCALENDAR") {
                if (!begun) return "it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)";
                return "line " + std::to_string(line->number) +
                       " lies outside the calendar (after its END:VCALENDAR on line " + std::to_string(lastEnd) + ")";
            }
            begun = true;
            // An event holds no event: the one begun before has lost its end.
            if (*begin == "VEVENT" && !open.empty() && open.back().name == "VEVENT")
                return "the VEVENT begun on line " + std::to_string(open.back().line) +
                       " has no END:VEVENT before line " + std::to_string(line->number) + " (BEGIN:VEVENT)";
            open.push_back(OpenComponent{*begin, line->number, line->begin, false});
            continue;
        }
        if (!begun) return "it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)";
        if (open.empty())
            return "line " + std::to_string(line->number) +
                   " lies outside the calendar (after its END:VCALENDAR on line " + std::to_string(lastEnd) + ")";
        if (const std::optional<std::string> end = componentOf(line->key, "END")) {
            const OpenComponent& top = open.back();
            if (*end != top.name) {
                const auto begunElsewhere =
                    std::find_if(open.begin(), open.end(), [&](const OpenComponent& c) { return c.name == *end; });
                if (begunElsewhere == open.end())
                    return "line " + std::to_string(line->number) + " (END:" + *end + ") ends no " + *end +
                           " begun before it";
                return "the " + top.name + " begun on line " + std::to_string(top.line) + " has no END:" + top.name +
                       " before line " + std::to_string(line->number) + " (END:" + *end + ")";
            }
            if (top.name == "VEVENT" && open.size() == 2) visit(top, line->end);
            if (top.name == "VCALENDAR") lastEnd = line->number;
            open.pop_back();
            continue;
        }
        if (open.size() == 2 && open.back().name == "VEVENT" && propertyNameOf(line->key) == "RECURRENCE-ID")
            open.back().changedOccurrence = true;
    }
    if (!begun) return "it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)";
    if (open.size() > 1)
        return "the " + open.back().name + " begun on line " + std::to_string(open.back().line) +
               " has no END:" + open.back().name + ": the file ends first (on line " + std::to_string(lastLine) +
               "), and may be cut short";
    if (open.size() == 1)
        return "it has no END:VCALENDAR: the file ends first (on line " + std::to_string(lastLine) +
               "), and may be cut short";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> calendarFileFault(std::string_view text) {
    // A file of another kind is named as one before its bytes are judged.
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    const std::size_t first = rest.find_first_not_of(" \t\r\n");
    std::string head(rest.substr(first == std::string_view::npos ? rest.size() : first, 15));
    for (char& c : head) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (head != "BEGIN:VCALENDAR") return "it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)";
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "it holds a NUL byte on line " + std::to_string(lineOfOffset(text, nul)) +
               ", which no calendar file has";
    if (!text.ends_with('\n'))
        return "its last line, line " + std::to_string(lineOfOffset(text, text.size())) +
               ", has no line break at its end: the file may be cut short";
    return followComponents(text, [](const OpenComponent&, std::size_t) {});
}

void forEachCalendarFileEvent(std::string_view text, const std::chrono::year_month_day& today,
                              const std::function<void(const CalendarFileEntry&)>& visit) {
    int number = 0;
    std::string entry;
    followComponents(text, [&](const OpenComponent& event, std::size_t end) {
        ++number;
        if (event.changedOccurrence) return;
        // The event alone in a calendar of its own: a timed start's date is
        // the one written in its own zone, so the zones' definitions are
        // not needed beside it.
        entry = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        entry.append(text.substr(event.begin, end - event.begin));
        entry += "END:VCALENDAR\r\n";
        visit(CalendarFileEntry{number, event.line, readCalendarResource(entry, today)});
    });
}

}  // namespace se
