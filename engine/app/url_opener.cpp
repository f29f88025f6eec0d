/*
 * Judges an address by its prefix and characters alone, without looking it up.
 */
#include "engine/app/url_opener.h"

namespace engine {

bool isOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || u >= 0x80) return false;  // spaces, controls, raw bytes: not a plain address
        if (c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
    }
    return true;
}

}  // namespace engine
