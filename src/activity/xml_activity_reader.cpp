/*
 * Turns a GPX or TCX file into recorded activities by pulling XML nodes from libxml2 one at a
 * time, without building a tree. Bytes come from a ByteSource through a C callback; the read loop
 * keeps the path of open elements and the text since the last tag, and hands each start and end
 * tag to the handlers of the format that the root element chose. Those handlers gather running
 * totals, and the end tag of a track, activity or course turns them into one activity. A refusal
 * anywhere is thrown, caught once, and returned as a reason without activities. The time and sport
 * parsers at the end serve both formats.
 */
#include "activity/xml_activity_reader.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>

namespace se {

namespace {

// Tested before a text node is appended: a node is added whole, and once the text has reached this
// length further nodes are dropped.
constexpr std::size_t MaxTextBytes = 4096;
// The number of elements that may be open at once, the root included: opening one more refuses the
// file.
constexpr int MaxDepth = 64;

// The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
// char can hold in non-ASCII text.
std::string lowered(std::string_view text) {
    std::string low(text);
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return low;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The whole trimmed text must be a number: " 12.5 " gives 12.5, while "12.5 km", an empty text,
// "nan" and "inf" give nothing. A missing attribute can therefore be passed in as "".
std::optional<double> numberOf(std::string_view text) {
    const std::string clean = trimmed(text);
    if (clean.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(clean.c_str(), &end);
    if (end != clean.c_str() + clean.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The great-circle distance between two points, in metres.
double metresBetween(double lat1, double lon1, double lat2, double lon2) {
    constexpr double EarthRadius = 6371008.8;
    constexpr double Radians = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * Radians;
    const double dLon = (lon2 - lon1) * Radians;
    // The haversine formula, which stays accurate for the few metres between neighbouring track
    // points. One degree of latitude along a meridian comes to about 111195 m.
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * Radians) * std::cos(lat2 * Radians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root a little above 1 for opposite points, where asin would give NaN;
    // the minimum prevents that.
    return 2 * EarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

// Thrown from any depth of the handlers and caught in XmlActivities::read, which makes the reason
// the reading's failure.
struct Refused {
    std::string reason;
};

// The source as libxml2 reads it; a failure of the source is kept for the
// reason the file is refused.
struct XmlInput {
    // Borrowed, not owned: the source must outlive the reader.
    ByteSource& source;
    std::string failure;
    bool started = false;  // a byte other than a blank has been handed on
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The read callback libxml2 calls: it returns the count of bytes, 0 at the end and -1 on failure.
// A C++ exception must not travel through the C library's frames, so a source failure is caught
// here and its reason kept in the context.
int readFromSource(void* context, char* buffer, int size) {
    auto* input = static_cast<XmlInput*>(context);
    try {
        // Blanks before the first markup, which some services' exports
        // write before the XML declaration, are passed over: XML allows the
        // declaration only at the very start. Each turn reads on through
        // the file, so the turns end with it.
        for (;;) {
            const std::size_t got =
                input->source.read(reinterpret_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(size));
            // Once the first markup has been handed on, blocks pass through unchanged, so blanks
            // inside the document are kept.
            if (input->started || got == 0) return static_cast<int>(got);
            std::size_t first = 0;
            while (first < got && isBlank(buffer[first])) ++first;
            // A block of blanks alone must not be returned as 0 bytes, which libxml2 would take
            // for the end of the file.
            if (first == got) continue;
            input->started = true;
            // The two ranges overlap, hence memmove. With "\n\n<?xml" read, first is 2: five bytes
            // move to the front and 5 is returned.
            std::memmove(buffer, buffer + first, got - first);
            return static_cast<int>(got - first);
        }
    } catch (const ByteSourceFailure& failure) {
        input->failure = failure.reason;
        return -1;
    }
}

// What a GPX file gives as it is read.
struct GpxTotals {
    // The earliest and latest point times by value, not by place in the file, so points out of
    // order still give the right span.
    std::optional<XmlTime> first;
    std::optional<XmlTime> last;
    double distance = 0;
    // When present, it is used instead of the sum over the points.
    std::optional<double> extensionDistance;
    Sport sport = Sport::Unknown;
    // The point being read and the last one of the segment.
    std::optional<std::pair<double, double>> point;
    // Cleared at each new segment, so the gap between two segments adds no distance.
    std::optional<std::pair<double, double>> previous;
};

struct TcxActivity {
    Sport sport = Sport::Unknown;
    std::optional<double> firstLapStart;
    // The earliest track point: the start of a course, whose laps have no
    // start time.
    std::optional<XmlTime> firstPoint;
    // The latest moment known: the greatest of the lap starts plus their total times and of the
    // track point times.
    std::optional<double> end;
    // The UTC offset written with firstLapStart; the two are set together.
    std::optional<std::int32_t> offset;
    // Means something only while lapHasStart is true.
    double lapStart = 0;
    bool lapHasStart = false;
    double distance = 0;
    bool hasDistance = false;
    bool hasLap = false;
};

// One reader for one document. Its address and that of input_ are given to libxml2 as callback
// contexts, so the object must stay where it is while read() runs. The state is not reset
// afterwards, so each document needs a new object.
class XmlActivities {
public:
    explicit XmlActivities(ByteSource& source) : input_{source, {}, false} {}

    XmlActivityReading read() {
        XmlActivityReading reading;
        // No entity substitution, no DTD loading, no network.
        xmlTextReaderPtr reader = xmlReaderForIO(readFromSource, nullptr, &input_, nullptr, nullptr,
                                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (reader == nullptr) {
            reading.failure = "cannot start reading it as XML";
            return reading;
        }
        xmlTextReaderSetErrorHandler(reader, onError, this);
        try {
            readAll(reader);
            // Reached only when the whole document was read: a file refused halfway gives none of
            // the activities already finished.
            reading.activities = std::move(activities_);
        } catch (const Refused& refused) {
            // After a -1 from the callback the parser only knows that its input failed; the
            // source's own reason tells more and comes first.
            reading.failure = input_.failure.empty() ? refused.reason : input_.failure;
        }
        // Refused is caught above, so the parser is freed after a refusal as well as after a full
        // reading.
        xmlFreeTextReader(reader);
        return reading;
    }

private:
    static void onError(void* context, const char* message, xmlParserSeverities severity, xmlTextReaderLocatorPtr locator) {
        auto* self = static_cast<XmlActivities*>(context);
        if (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR) return;
        // The first error is kept, since later ones are often only its consequences.
        if (!self->error_.empty()) return;
        std::string text = trimmed(message != nullptr ? message : "");
        const int line = locator != nullptr ? xmlTextReaderLocatorLineNumber(locator) : 0;
        self->error_ = "an XML error" + (line > 0 ? " on line " + std::to_string(line) : std::string()) +
                       (text.empty() ? std::string() : ": " + text);
    }

    void readAll(xmlTextReaderPtr reader) {
        for (;;) {
            // 1 means a node was read, 0 the end of the document, and a negative value an error.
            const int step = xmlTextReaderRead(reader);
            if (step == 0) break;
            if (step < 0) throw Refused{error_.empty() ? "an XML error" : error_};
            const int type = xmlTextReaderNodeType(reader);
            // Without this declaration a file cannot define entities of its own; XML's predefined
            // ones and character references arrive as plain text.
            if (type == XML_READER_TYPE_DOCUMENT_TYPE) throw Refused{"it has a document type declaration"};
            if (type == XML_READER_TYPE_ENTITY_REFERENCE) throw Refused{"it refers to an entity"};
            if (type == XML_READER_TYPE_ELEMENT) {
                const std::string name = localName(reader);
                const bool empty = xmlTextReaderIsEmptyElement(reader) == 1;
                if (path_.empty()) startDocument(name);
                if (static_cast<int>(path_.size()) >= MaxDepth) throw Refused{"its elements nest too deep"};
                // Pushed before open() runs, so parent() is the second name from the end both when
                // an element opens and when it closes.
                path_.push_back(name);
                // Text is cleared at every start and end tag, so an element that has children
                // keeps only what follows its last child. The values read here come from elements
                // that hold text alone.
                text_.clear();
                open(reader, name);
                // libxml2 reports no end tag for <trkpt .../>, so it is closed here; otherwise its
                // point would not count and path_ would keep its name.
                if (empty) close(name);
            } else if (type == XML_READER_TYPE_END_ELEMENT) {
                close(path_.empty() ? std::string() : path_.back());
            } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
                       type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
                const xmlChar* value = xmlTextReaderConstValue(reader);
                if (value != nullptr && text_.size() < MaxTextBytes) text_ += reinterpret_cast<const char*>(value);
            }
        }
        // The parser can report an error and still read on to the end; such a file is refused too.
        if (!error_.empty()) throw Refused{error_};
        if (kind_ == Kind::None) throw Refused{"neither a GPX nor a TCX file"};
    }

    // The name without its namespace prefix, so elements are matched whatever prefix the file
    // uses.
    static std::string localName(xmlTextReaderPtr reader) {
        const xmlChar* name = xmlTextReaderConstLocalName(reader);
        return name != nullptr ? reinterpret_cast<const char*>(name) : "";
    }
    static std::optional<std::string> attribute(xmlTextReaderPtr reader, const char* name) {
        xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
        if (value == nullptr) return std::nullopt;
        std::string text = reinterpret_cast<const char*>(value);
        // libxml2 returns a copy that the caller owns, so it is released once the text has been
        // taken over.
        xmlFree(value);
        return text;
    }

    void startDocument(const std::string& root) {
        if (root == "gpx") kind_ = Kind::Gpx;
        else if (root == "TrainingCenterDatabase") kind_ = Kind::Tcx;
        else throw Refused{"neither a GPX nor a TCX file (its root element is <" + root.substr(0, 40) + ">)"};
    }

    // The element being opened or closed is itself on the path, so under("Activity") holds for the
    // Activity's own tags too.
    bool under(std::string_view name) const { return std::find(path_.begin(), path_.end(), name) != path_.end(); }
    std::string_view parent() const { return path_.size() >= 2 ? std::string_view(path_[path_.size() - 2]) : ""; }

    // A TCX file's activity: an <Activity> (of a multisport session too,
    // each sport one), or a <Course> (what gpsbabel writes of a recorded
    // track unless told otherwise), whose laps carry no start time and
    // whose track points carry the clock.
    bool tcxActivityStarts(std::string_view name) const {
        const std::string_view above = parent();
        return (name == "Activity" && (above == "Activities" || above == "FirstSport" || above == "NextSport")) ||
               (name == "Course" && above == "Courses");
    }
    bool inTcxActivity() const { return under("Activity") || under("Course"); }

    void open(xmlTextReaderPtr reader, const std::string& name) {
        if (kind_ == Kind::Gpx) {
            // Each track starts from empty totals and becomes an activity of its own.
            if (name == "trk") gpx_ = GpxTotals{};
            if (name == "trkseg") gpx_.previous.reset();
            if (name == "trkpt") {
                const std::optional<double> lat = numberOf(attribute(reader, "lat").value_or(""));
                const std::optional<double> lon = numberOf(attribute(reader, "lon").value_or(""));
                // A point with a missing or impossible position must not leave the one before it
                // in place. Its time still counts, and the distance goes on from the last valid
                // point.
                gpx_.point.reset();
                if (lat && lon && std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180) gpx_.point = {*lat, *lon};
            }
        } else {
            if (tcxActivityStarts(name)) {
                tcx_ = TcxActivity{};
                // A missing Sport attribute becomes an empty name, which gives Sport::Unknown.
                tcx_.sport = sportOfName(attribute(reader, "Sport").value_or(""));
            }
            if (name == "Lap" && inTcxActivity()) {
                tcx_.hasLap = true;
                // A lap without a readable StartTime must not have its total time added to the
                // start of the lap before it.
                tcx_.lapHasStart = false;
                if (const std::optional<XmlTime> start = xmlTimeOf(attribute(reader, "StartTime").value_or(""))) {
                    tcx_.lapStart = start->utcSeconds;
                    tcx_.lapHasStart = true;
                    // The earliest lap gives the start, whatever the order of the laps, and its
                    // offset goes with it.
                    if (!tcx_.firstLapStart || start->utcSeconds < *tcx_.firstLapStart) {
                        tcx_.firstLapStart = start->utcSeconds;
                        tcx_.offset = start->offsetSeconds;
                    }
                }
            }
        }
    }

    void close(const std::string& name) {
        const std::string text = trimmed(text_);
        if (kind_ == Kind::Gpx) closeGpx(name, text);
        else closeTcx(name, text);
        // Popped only after the handlers have run, because they look at the parent and ancestors
        // of the closing element.
        if (!path_.empty()) path_.pop_back();
        text_.clear();
    }

    void closeGpx(const std::string& name, const std::string& text) {
        if (name == "trk") {
            finishGpx();
        } else if (name == "time" && parent() == "trkpt") {
            if (const std::optional<XmlTime> at = xmlTimeOf(text)) {
                if (!gpx_.first || at->utcSeconds < gpx_.first->utcSeconds) gpx_.first = at;
                if (!gpx_.last || at->utcSeconds > gpx_.last->utcSeconds) gpx_.last = at;
            }
        } else if (name == "trkpt") {
            if (gpx_.point) {
                // The first point of a segment has nothing to be measured from and only becomes
                // the previous one.
                if (gpx_.previous)
                    gpx_.distance += metresBetween(gpx_.previous->first, gpx_.previous->second, gpx_.point->first,
                                                   gpx_.point->second);
                gpx_.previous = gpx_.point;
            }
        } else if (name == "type" && parent() == "trk") {
            // The first type that gives a sport other than Unknown stands; later ones are ignored.
            if (gpx_.sport == Sport::Unknown) gpx_.sport = sportOfName(text);
        } else if (lowered(name) == "distance" && under("trk") && under("extensions") && !under("trkpt")) {
            // A track's own distance, as some apps write it in its
            // extensions, in metres.
            if (const std::optional<double> metres = numberOf(text); metres && *metres >= 0)
                gpx_.extensionDistance = metres;
        }
    }

    void finishGpx() {
        if (!gpx_.first || !gpx_.last) return;  // no timed track point: no activity
        RecordedActivity activity;
        activity.startUtc = static_cast<std::int64_t>(std::floor(gpx_.first->utcSeconds));
        activity.localOffsetSeconds = gpx_.first->offsetSeconds;
        // Taken from the unrounded times: points from 10.6 s to 70.1 s give a start of 10 and an
        // elapsed time of 59.5 s.
        activity.elapsedSeconds = gpx_.last->utcSeconds - gpx_.first->utcSeconds;
        activity.distanceMetres = gpx_.extensionDistance ? gpx_.extensionDistance : std::optional<double>(gpx_.distance);
        activity.sport = gpx_.sport;
        add(activity);
    }

    void closeTcx(const std::string& name, const std::string& text) {
        if (!inTcxActivity()) return;
        if (name == "TotalTimeSeconds" && parent() == "Lap") {
            if (const std::optional<double> seconds = numberOf(text); seconds && *seconds >= 0 && tcx_.lapHasStart) {
                // A lap that starts at 1000 with 600 s ends at 1600; a track point at 1650 then
                // moves the end to 1650. As the greatest value wins, it does not matter which of
                // them is read first.
                const double end = tcx_.lapStart + *seconds;
                if (!tcx_.end || end > *tcx_.end) tcx_.end = end;
            }
        } else if (name == "Time" && parent() == "Trackpoint") {
            // A lap's TotalTimeSeconds may be its timer's time, which stops
            // in a pause: the last point recorded ends the clock then.
            if (const std::optional<XmlTime> at = xmlTimeOf(text)) {
                if (!tcx_.end || at->utcSeconds > *tcx_.end) tcx_.end = at->utcSeconds;
                if (!tcx_.firstPoint || at->utcSeconds < tcx_.firstPoint->utcSeconds) tcx_.firstPoint = at;
            }
        } else if (name == "DistanceMeters" && parent() == "Lap") {
            // Lap distances are added up. The parent must be Lap because track points have a
            // DistanceMeters as well, a running total that would be counted again and again.
            if (const std::optional<double> metres = numberOf(text); metres && *metres >= 0) {
                tcx_.distance += *metres;
                tcx_.hasDistance = true;
            }
        } else if (tcxActivityStarts(name)) {
            std::optional<double> start = tcx_.firstLapStart;
            std::optional<std::int32_t> offset = tcx_.offset;
            // The offset is replaced together with the start, so the two always come from the same
            // time text.
            if (!start && tcx_.firstPoint) {
                start = tcx_.firstPoint->utcSeconds;
                offset = tcx_.firstPoint->offsetSeconds;
            }
            // A course or activity without a lap, or without any time to start from, gives no
            // activity.
            if (tcx_.hasLap && start) {
                RecordedActivity activity;
                activity.startUtc = static_cast<std::int64_t>(std::floor(*start));
                activity.localOffsetSeconds = offset;
                activity.elapsedSeconds = tcx_.end ? *tcx_.end - *start : 0;
                if (tcx_.hasDistance) activity.distanceMetres = tcx_.distance;
                activity.sport = tcx_.sport;
                add(activity);
            }
        }
    }

    void add(const RecordedActivity& activity) {
        if (activities_.size() >= 1000) throw Refused{"it holds more than 1000 activities"};
        activities_.push_back(activity);
    }

    enum class Kind { None, Gpx, Tcx };

    XmlInput input_;
    Kind kind_ = Kind::None;
    // The names of the open elements, root first; empty before the root opens.
    std::vector<std::string> path_;
    std::string text_;
    std::string error_;
    GpxTotals gpx_;
    TcxActivity tcx_;
    std::vector<RecordedActivity> activities_;
};

// Clears ok on a missing or non-digit character but never sets it, so a row of calls can share one
// flag that is tested once at the end.
int digitsOf(std::string_view text, std::size_t at, std::size_t count, bool& ok) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            ok = false;
            return 0;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// "2024-05-01T08:30:15.5+02:00" gives an offset of 7200 and 1714545015.5, which is 06:30:15.5 UTC.
// Text after the zone refuses the time.
std::optional<XmlTime> xmlTimeOf(std::string_view text) {
    // yyyy-mm-ddThh:mm:ss[.fff][Z|+hh:mm|-hh:mm]
    bool ok = text.size() >= 19 && text[4] == '-' && text[7] == '-' && (text[10] == 'T' || text[10] == ' ') &&
              text[13] == ':' && text[16] == ':';
    if (!ok) return std::nullopt;
    const int year = digitsOf(text, 0, 4, ok);
    const int month = digitsOf(text, 5, 2, ok);
    const int day = digitsOf(text, 8, 2, ok);
    const int hour = digitsOf(text, 11, 2, ok);
    const int minute = digitsOf(text, 14, 2, ok);
    const int second = digitsOf(text, 17, 2, ok);
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (!ok || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses days the calendar lacks, such as 2023-02-29, and a month or day of 00.
    if (!date.ok()) return std::nullopt;
    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        ++at;
        const std::size_t digitsStart = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            fraction += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == digitsStart) return std::nullopt;
    }
    XmlTime time;
    if (at < text.size()) {
        // Z leaves offsetSeconds unset, as a time without a zone does: both are taken as UTC with
        // no local offset known. "+00:00" sets an offset of 0 instead.
        if (text[at] == 'Z' && at + 1 == text.size()) {
        } else if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6 && text[at + 3] == ':') {
            const int hours = digitsOf(text, at + 1, 2, ok);
            const int minutes = digitsOf(text, at + 4, 2, ok);
            if (!ok || hours > 18 || minutes > 59) return std::nullopt;
            // The sign covers hours and minutes alike: "-03:30" gives -12600.
            const int offset = (hours * 3600 + minutes * 60) * (text[at] == '-' ? -1 : 1);
            time.offsetSeconds = offset;
        } else {
            return std::nullopt;
        }
    }
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    // A zone ahead of UTC has the later clock, so its offset is subtracted to reach UTC.
    time.utcSeconds = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second) + fraction -
                      time.offsetSeconds.value_or(0);
    return time;
}

Sport sportOfName(std::string_view name) {
    const std::string low = lowered(trimmed(name));
    // Unknown means the file names no sport, so a later name may still fill it in; Other is a
    // sport that was named but has no value matched here.
    if (low.empty() || low == "generic" || low == "other" || low == "unknown") return Sport::Unknown;
    // A number is a service's own code for a sport, which says nothing here.
    if (std::all_of(low.begin(), low.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return Sport::Unknown;
    // Parts of words are matched, so "Running" and "trail_run" both fit. The first match wins:
    // "walk/run" gives Running.
    if (low.find("run") != std::string::npos) return Sport::Running;
    if (low.find("walk") != std::string::npos) return Sport::Walking;
    if (low.find("hik") != std::string::npos) return Sport::Hiking;
    if (low.find("bik") != std::string::npos || low.find("cycl") != std::string::npos ||
        low.find("ride") != std::string::npos)
        return Sport::Cycling;
    return Sport::Other;
}

}  // namespace se

namespace se {

XmlActivityReading readXmlActivities(ByteSource& source) {
    XmlActivities reader(source);
    return reader.read();
}

}  // namespace se
