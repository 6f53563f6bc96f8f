#pragma once
// The sync settings the participant writes once, in the file tlxse.dav of
// the product directory: one section per participant.
//
//     [participant 1]
//     url = https://dav.example.org/calendars/anna/races/
//     user = anna
//
// Other lines, blank lines and lines starting with "#" are passed over. The
// password is never kept there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "outcome/result.h"

namespace se {

struct DavSettings {
    std::string url;
    std::string user;  // empty when the section names none
};

// The settings of the participant's section, read from the file's text
// (named fileName in the reasons), or why there are none: the file has no
// section [participant N] ("The sync settings tlxse.dav have no section
// [participant 2]"), or the section names no url.
Result<DavSettings> davSettingsOf(std::string_view text, std::int16_t participantNo, const std::string& fileName);

// The warning for the password file libcurl reads, ~/.netrc, when others
// than its owner may read or change it (any of the permission bits 077), as
// ssh warns of a key file others can read; nothing when only its owner can.
// path names the file as the warning shows it, mode is its st_mode.
std::optional<std::string> netrcWarningOf(const std::string& path, unsigned mode);

}  // namespace se
