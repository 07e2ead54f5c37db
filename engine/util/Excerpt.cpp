/*
 * Shortens a long text to its first bytes, or to both ends, by moving each cut off UTF-8
 * continuation bytes and then appending the full byte count.
 */
#include "engine/util/Excerpt.h"

namespace engine {

namespace {

bool Continues(std::string_view text, size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// Cut positions never split a UTF-8 sequence: a character is kept whole or left out.
size_t BackToCharacter(std::string_view text, size_t at) {
    while (at > 0 && Continues(text, at)) --at;
    return at;
}

size_t OnToCharacter(std::string_view text, size_t at) {
    while (Continues(text, at)) ++at;
    return at;
}

} // namespace

std::string Excerpt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    const size_t end = BackToCharacter(text, limit);
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ExcerptEnds(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // The head gets a third of the limit and the tail the rest: 66 and 134 bytes for 200. The
    // head's cut moves back and the tail's forward, so together they never exceed the limit; the
    // marker and count come on top.
    const size_t head = BackToCharacter(text, limit / 3);
    const size_t tail = OnToCharacter(text, text.size() - (limit - limit / 3));
    return std::string(text.substr(0, head)) + " ... " + std::string(text.substr(tail)) + " (" +
           std::to_string(text.size()) + " bytes)";
}

} // namespace engine
