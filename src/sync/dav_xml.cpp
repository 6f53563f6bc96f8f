/*
 * Turns a multistatus body into DavEntry values by way of a libxml2 tree, and builds the two
 * request bodies as plain strings. readMultistatus swaps forbidden control characters for
 * three-byte carriers, parses, has entryOf gather each response, frees the tree, and then turns
 * the carriers back. Elements are matched by namespace and local name, so the prefixes a server
 * picks do not matter. The entries hold copies of the text, so they outlive the tree.
 */
#include "sync/dav_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace se {

namespace {

constexpr const char* DavNamespace = "DAV:";
constexpr const char* CalDavNamespace = "urn:ietf:params:xml:ns:caldav";

// A null node is no match, which lets readMultistatus pass the root unchecked. The type is tested
// before ns and name, because other kinds of node stand in the same child list and not all of them
// have these fields.
bool isElement(const xmlNode* node, const char* ns, const char* name) {
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->href != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), ns) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Looks at direct children, not deeper; node itself must not be null.
const xmlNode* firstChild(const xmlNode* node, const char* ns, const char* name) {
    for (const xmlNode* child = node->children; child != nullptr; child = child->next)
        if (isElement(child, ns, name)) return child;
    return nullptr;
}

std::string textOf(const xmlNode* node) {
    if (node == nullptr) return {};
    // libxml2 hands over a fresh copy of the text, nested nodes and CDATA included; it belongs to
    // this function and goes back through xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The code of a status line, "HTTP/1.1 404 Not Found"; 0 when it has none.
int statusCodeOf(const std::string& line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return 0;
    // atoi stops at the first character that is no digit, so "404 Not Found" gives 404, and words
    // without a number give 0.
    const int code = std::atoi(line.c_str() + blank + 1);
    return code >= 100 && code <= 999 ? code : 0;
}

// The status line without its protocol: "404 Not Found".
std::string statusWords(const std::string& line) {
    const std::size_t blank = line.find(' ');
    return blank == std::string::npos ? line : line.substr(blank + 1);
}

// Reads the status of the response itself first, then its propstats, each of which groups
// properties under one status. An element that is missing leaves its field at the default.
DavEntry entryOf(const xmlNode* response) {
    DavEntry entry;
    entry.href = trimmed(textOf(firstChild(response, DavNamespace, "href")));
    if (const xmlNode* status = firstChild(response, DavNamespace, "status")) {
        entry.statusLine = statusWords(trimmed(textOf(status)));
        entry.status = statusCodeOf(trimmed(textOf(status)));
    }
    for (const xmlNode* propstat = response->children; propstat != nullptr; propstat = propstat->next) {
        if (!isElement(propstat, DavNamespace, "propstat")) continue;
        const std::string line = trimmed(textOf(firstChild(propstat, DavNamespace, "status")));
        const int status = statusCodeOf(line);
        const xmlNode* prop = firstChild(propstat, DavNamespace, "prop");
        // A propstat that is not 2xx brings no properties, and its status counts only while none
        // is set. With 404 for one property and 200 for the others the entry ends at 200, in
        // whichever order they come.
        if (status / 100 != 2 || prop == nullptr) {
            if (entry.status == 0) {
                entry.status = status;
                entry.statusLine = statusWords(line);
            }
            continue;
        }
        entry.status = status;
        entry.statusLine = statusWords(line);
        if (const xmlNode* etag = firstChild(prop, DavNamespace, "getetag")) entry.etag = trimmed(textOf(etag));
        // Not trimmed, unlike the ETag: the calendar text is kept as sent. It stays unset when the
        // element is missing, so that differs from an empty one.
        if (const xmlNode* data = firstChild(prop, CalDavNamespace, "calendar-data")) entry.calendarData = textOf(data);
        if (const xmlNode* type = firstChild(prop, DavNamespace, "resourcetype")) {
            entry.collection = firstChild(type, DavNamespace, "collection") != nullptr;
            entry.calendar = firstChild(type, CalDavNamespace, "calendar") != nullptr;
        }
    }
    return entry;
}

// The control characters XML 1.0 does not allow, even as references.
bool isForbiddenControl(unsigned char byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

// U+E000 and on, private to this reader: a control character carried
// through the parser (U+E000 + its code), and given back after it.
constexpr unsigned char CarriedLead = 0xEE;
// In UTF-8, U+E000 to U+E01F are EE 80 80 to EE 80 9F: two fixed bytes, then one whose low five
// bits hold the control character's code.
constexpr unsigned char CarriedSecond = 0x80;

// Asked first so that an ordinary answer is parsed in place, without a copy.
bool holdsForbiddenControls(std::string_view body) {
    for (const char c : body)
        if (isForbiddenControl(static_cast<unsigned char>(c))) return true;
    return false;
}

// The body with each forbidden control character as its carrier.
std::string withControlsCarried(std::string_view body) {
    std::string out;
    // Each carrier adds two bytes, so the 64 spare ones cover 32 of them; more just make the
    // string grow.
    out.reserve(body.size() + 64);
    for (const char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isForbiddenControl(byte)) {
            out += c;
            continue;
        }
        out += static_cast<char>(CarriedLead);
        out += static_cast<char>(CarriedSecond);
        // ESC, 0x1B, goes out as EE 80 9B. The codes are below 0x20, so the result is a valid
        // UTF-8 continuation byte.
        out += static_cast<char>(0x80 | byte);
    }
    return out;
}

// The text with each carrier turned back into its control character.
void giveControlsBack(std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The mask 0xE0 admits third bytes from 80 to 9F, the carriers' range; EE 80 A0 is U+E020
        // and stays as it is. The check on i + 2 keeps a cut-off sequence at the end from being
        // read past.
        if (byte == CarriedLead && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == CarriedSecond &&
            (static_cast<unsigned char>(text[i + 2]) & 0xE0) == 0x80) {
            out += static_cast<char>(static_cast<unsigned char>(text[i + 2]) & 0x1F);
            i += 2;
            continue;
        }
        out += text[i];
    }
    text = std::move(out);
}

// One pass over the input, so the "&" that begins a replacement is not escaped again.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

Result<std::vector<DavEntry>> readMultistatus(std::string_view answer) {
    const auto refuse = [&](std::string reason) -> Result<std::vector<DavEntry>> {
        return Failure{std::move(reason)};
    };
    const bool carried = holdsForbiddenControls(answer);
    // Must live until the parse is done, since body is a view into it.
    const std::string carriedBody = carried ? withControlsCarried(answer) : std::string();
    const std::string_view body = carried ? std::string_view(carriedBody) : answer;
    // Checked after the carriers are in, because they lengthen the body, and libxml2 takes the
    // size as an int.
    if (body.size() > static_cast<std::size_t>(INT32_MAX)) return refuse("it is too large");
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (context == nullptr) return refuse("libxml2 could not be started");
    // No entity is expanded, no DTD loaded, nothing fetched, nothing printed.
    xmlDocPtr document = xmlCtxtReadMemory(context, body.data(), static_cast<int>(body.size()), "answer.xml", nullptr,
                                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    std::string reason;
    if (document == nullptr) {
        // The error belongs to the context, so its text is copied into reason before the context
        // is freed.
        const xmlError* error = xmlCtxtGetLastError(context);
        reason = error != nullptr && error->message != nullptr ? trimmed(error->message) : "it is no XML";
        if (error != nullptr) reason += " (line " + std::to_string(error->line) + ")";
    }
    xmlFreeParserCtxt(context);
    if (document == nullptr) return refuse("it is no well-formed XML: " + reason);

    std::vector<DavEntry> entries;
    const xmlNode* root = xmlDocGetRootElement(document);
    // Kept as a bool so that the tree is freed at one place, before any of the refusals below.
    const bool multistatus = isElement(root, DavNamespace, "multistatus");
    if (multistatus) {
        for (const xmlNode* node = root->children; node != nullptr; node = node->next)
            if (isElement(node, DavNamespace, "response")) entries.push_back(entryOf(node));
    }
    xmlFreeDoc(document);
    if (!multistatus) return refuse("it is no DAV:multistatus");
    for (const DavEntry& entry : entries)
        if (entry.href.empty()) return refuse("a response in it names no href");
    // Done only when carriers were put in, so that private-use characters in an ordinary answer
    // stay as the server sent them.
    if (carried) {
        for (DavEntry& entry : entries) {
            giveControlsBack(entry.href);
            giveControlsBack(entry.etag);
            if (entry.calendarData) giveControlsBack(*entry.calendarData);
        }
    }
    return entries;
}

std::string etagListingBody() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:getetag/></d:prop></d:propfind>\n";
}

std::string multigetBody(const std::vector<std::string>& hrefs) {
    std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                       "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    // The hrefs go in as given apart from the XML escaping; an empty list gives a request that
    // names no entry.
    for (const std::string& href : hrefs) body += "<d:href>" + xmlEscaped(href) + "</d:href>";
    body += "</c:calendar-multiget>\n";
    return body;
}

}  // namespace se
