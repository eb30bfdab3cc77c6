/*
 * Measures, checks, repairs, builds and cuts UTF-8 text held as plain bytes. Utf8SequenceLength
 * decides what is well formed: IsValidUtf8 and RepairUtf8 step through the text by the length it
 * returns and take 0 as a bad byte. AppendUtf8 works the other way, from code point to bytes, and
 * also writes the replacement character for RepairUtf8. FirstCharacters checks nothing and relies
 * on valid input.
 */
#include "platform/system/Utf8.h"


namespace {

// Plain char may be signed, so without the cast a byte such as 0xC3 could be negative and pass for
// ASCII.
unsigned char ByteAt(std::string_view text, std::size_t position)
{
    return static_cast<unsigned char>(text[position]);
}

// False past the end, so callers may probe there without a bounds check of their own.
bool IsContinuation(std::string_view text, std::size_t position)
{
    return position < text.size() && (ByteAt(text, position) & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t position)
{
    if (position >= text.size()) {
        return 0;
    }
    const unsigned char lead = ByteAt(text, position);
    if (lead < 0x80) {
        return 1;
    }
    // The allowed range of the second byte excludes overlong forms (E0, F0), surrogates
    // (ED) and code points above U+10FFFF (F4); every later byte is a plain continuation.
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // C0 and C1 could only spell values below 0x80, so they fall through to the last branch with
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (position + 1 >= text.size()) {
        return 0;
    }
    const unsigned char second = ByteAt(text, position + 1);
    if (second < secondLow || second > secondHigh) {
        return 0;
    }
    for (std::size_t offset = 2; offset < length; ++offset) {
        if (!IsContinuation(text, position + offset)) {
            return 0;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, position);
        if (length == 0) {
            return false;
        }
        position += length;
    }
    return true;
}

std::string RepairUtf8(std::string_view text)
{
    std::string repaired;
    repaired.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, position);
        if (length == 0) {
            AppendUtf8(repaired, U'\uFFFD');
            // Skipping a single byte keeps good text after a broken lead: E2 41 becomes U+FFFD and
            // "A", while a cut E2 82 becomes two U+FFFD.
            ++position;
        } else {
            repaired.append(text.substr(position, length));
            position += length;
        }
    }
    return repaired;
}

void AppendUtf8(std::string& text, char32_t codePoint)
{
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = 0xFFFD;
    }
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t position = 0;
    for (std::size_t characters = 0; characters < count && position < text.size(); ++characters) {
        ++position;
        // Passes the rest of the sequence: with a count of 1, C3 A9 41 is cut after A9.
        while (IsContinuation(text, position)) {
            ++position;
        }
    }
    return text.substr(0, position);
}

