#pragma once
// The activity files a path names: the file itself, or every .fit, .gpx and
// .tcx file of a folder and its sub-folders, each also as .gz, in any letter
// case. A folder reached again through a symbolic link is not searched
// twice, so a link that loops ends the search of that branch, and a file
// reached twice (named beside its folder, or linked) is read once.
#include <optional>
#include <string>
#include <vector>

namespace se {

enum class ActivityFormat { Fit, Gpx, Tcx, Xml };

struct ActivityFile {
    std::string path;
    ActivityFormat format = ActivityFormat::Fit;
    bool gzipped = false;
};

struct FoundActivityFiles {
    std::vector<ActivityFile> files;  // in path order within each folder
    // A line for each path or folder that cannot be read, with the reason
    // ('activities/2026: Permission denied').
    std::vector<std::string> unreadable;
};

// The format a file's name gives: .fit, .gpx, .tcx and their .gz, any case;
// .xml (a file named on the command line, not one found in a folder) is GPX
// or TCX, whichever it holds.
struct NamedFormat {
    ActivityFormat format;
    bool gzipped;
};
std::optional<NamedFormat> formatOfName(const std::string& name);

FoundActivityFiles findActivityFiles(const std::vector<std::string>& paths);

}  // namespace se
