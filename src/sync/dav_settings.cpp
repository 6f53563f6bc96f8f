/*
 * Picks one participant's section out of the settings text and words a warning about a password
 * file others can reach. davSettingsOf cuts the text line by line, lets sectionParticipant judge
 * each bracketed line, and takes url and user while the last section line named the wanted
 * participant. No file is opened here: the text, the file's name and its mode come from the
 * caller.
 */
#include "sync/dav_settings.h"

#include <cctype>
#include <cstdio>

namespace se {

namespace {

// The view returned points into the caller's text and must not outlive it. A "\r" is cut at the
// end alone, so that CRLF files read the same.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, hence the cast for bytes from
    // 0x80 on.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The participant's number a section line names ("[participant 12]", any
// case and blanks around the words); nothing for any other section.
std::optional<long> sectionParticipant(std::string_view line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    std::string_view inside = trimmed(line.substr(1, line.size() - 2));
    constexpr std::string_view Word = "participant";
    if (lowered(inside.substr(0, Word.size())) != Word) return std::nullopt;
    const std::string_view number = trimmed(inside.substr(Word.size()));
    // At most five digits, so std::stol cannot run out of range. Leading zeros count among them:
    // "[participant 007]" names 7, "[participant 000007]" nobody.
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stol(std::string(number));
}

}  // namespace

Result<DavSettings> davSettingsOf(std::string_view text, std::int16_t participantNo, const std::string& fileName) {
    const std::string section = "[participant " + std::to_string(participantNo) + "]";
    bool found = false;
    bool inSection = false;
    DavSettings settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without "\n" takes all that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::optional<long> number = sectionParticipant(line);
            inSection = number && *number == participantNo;
            found = found || inSection;
            continue;
        }
        // The first "=" splits the line, so a url may hold more of them.
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        const std::string key = lowered(trimmed(line.substr(0, equals)));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (key == "url") settings.url = value;
        else if (key == "user") settings.user = value;
    }
    if (!found) return Failure{"The sync settings " + fileName + " have no section " + section};
    if (settings.url.empty()) return Failure{"The section " + section + " of the sync settings " + fileName + " names no url"};
    return settings;
}

std::optional<std::string> netrcWarningOf(const std::string& path, unsigned mode) {
    const unsigned others = mode & 077U;
    if (others == 0) return std::nullopt;
    char permissions[8];
    std::snprintf(permissions, sizeof permissions, "%04o", mode & 07777U);
    // Mode 0644 leaves 044 and gives "read"; 0620 leaves 020, without a read bit, and gives
    // "changed".
    const std::string may = (others & 044U) != 0 ? "read" : "changed";
    return "Warning: the password file " + path + " can be " + may + " by others (permissions " + permissions +
           "): its passwords are not safe there; chmod 600 " + path + " keeps it to you";
}

}  // namespace se
