/*
 * Turns the paths a user names into a list of activity files, plus a line for each path or folder
 * that cannot be read. Finder walks folders depth first and remembers what it met by device and
 * inode rather than by name, so links and repeated paths resolve to one entry. Both sets last for
 * one findActivityFiles call, which is why a file named beside its folder is listed once.
 */
#include "activity/activity_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

namespace se {

namespace {

// Deeper than any export or watch lays its folders out.
constexpr int MaxFolderDepth = 32;

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// A text equal to the tail does not count: a file called just ".fit" has no format.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class Finder {
public:
    FoundActivityFiles found;

    // A path named outright gets a reason when its name has no known ending, while folder passes
    // such entries over silently.
    void path(const std::string& given) {
        struct stat info {};
        if (::stat(given.c_str(), &info) != 0) {
            found.unreadable.push_back(given + ": " + std::strerror(errno));
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            folder(given, info, 0);
            return;
        }
        const std::optional<NamedFormat> format = formatOfName(given);
        if (!format) {
            found.unreadable.push_back(given + ": not a .fit, .gpx or .tcx file");
            return;
        }
        if (seenFiles_.insert({info.st_dev, info.st_ino}).second)
            found.files.push_back(ActivityFile{given, format->format, format->gzipped});
    }

private:
    void folder(const std::string& name, const struct stat& info, int depth) {
        // Marked before the entries are searched, so a link back to this folder from below it
        // stops here.
        if (!seen_.insert({info.st_dev, info.st_ino}).second) return;
        if (depth > MaxFolderDepth) {
            found.unreadable.push_back(name + ": its folders nest deeper than " + std::to_string(MaxFolderDepth));
            return;
        }
        DIR* dir = ::opendir(name.c_str());
        if (dir == nullptr) {
            found.unreadable.push_back(name + ": " + std::strerror(errno));
            return;
        }
        // The names are gathered and the folder closed before any sub-folder is entered, so the
        // recursion holds one folder open at a time.
        std::vector<std::string> entries;
        for (;;) {
            // readdir returns null both at the end and on an error; errno tells them apart only if
            // it was cleared before.
            errno = 0;
            const dirent* entry = ::readdir(dir);
            if (entry == nullptr) break;
            const std::string entryName = entry->d_name;
            if (entryName == "." || entryName == "..") continue;
            entries.push_back(entryName);
        }
        // Saved first, since closedir may change errno. Names read before the error are still
        // searched.
        const int error = errno;
        ::closedir(dir);
        if (error != 0) found.unreadable.push_back(name + ": " + std::strerror(error));
        std::sort(entries.begin(), entries.end());
        const std::string prefix = name.ends_with('/') ? name : name + "/";
        for (const std::string& entryName : entries) {
            const std::string full = prefix + entryName;
            struct stat entryInfo {};
            if (::stat(full.c_str(), &entryInfo) != 0) continue;  // a dangling link
            if (S_ISDIR(entryInfo.st_mode)) {
                folder(full, entryInfo, depth + 1);
            } else if (S_ISREG(entryInfo.st_mode)) {
                const std::optional<NamedFormat> format = formatOfName(entryName);
                // The Xml test comes before the insert, so a skipped .xml file is not marked as
                // seen and can still be taken when it is named outright.
                if (format && format->format != ActivityFormat::Xml &&
                    seenFiles_.insert({entryInfo.st_dev, entryInfo.st_ino}).second)
                    found.files.push_back(ActivityFile{full, format->format, format->gzipped});
            }
        }
    }

    std::set<std::pair<dev_t, ino_t>> seen_;       // folders
    std::set<std::pair<dev_t, ino_t>> seenFiles_;  // files: each read once, however often reached
};

}  // namespace

std::optional<NamedFormat> formatOfName(const std::string& name) {
    std::string low = lowered(name);
    bool gzipped = false;
    if (endsWith(low, ".gz")) {
        gzipped = true;
        // Drops ".gz" so the inner ending decides: "Run.FIT.gz" becomes "run.fit", Fit and
        // gzipped.
        low.resize(low.size() - 3);
    }
    if (endsWith(low, ".fit")) return NamedFormat{ActivityFormat::Fit, gzipped};
    if (endsWith(low, ".gpx")) return NamedFormat{ActivityFormat::Gpx, gzipped};
    if (endsWith(low, ".tcx")) return NamedFormat{ActivityFormat::Tcx, gzipped};
    if (endsWith(low, ".xml")) return NamedFormat{ActivityFormat::Xml, gzipped};
    return std::nullopt;
}

FoundActivityFiles findActivityFiles(const std::vector<std::string>& paths) {
    Finder finder;
    for (const std::string& path : paths) finder.path(path);
    return std::move(finder.found);
}

}  // namespace se
