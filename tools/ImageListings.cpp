/*
 * Turns what xorriso's report_lba and mdir print into records. The disc reader takes one line,
 * splits off its leading numbers and decodes the quoted path; the stick reader walks a whole
 * folder listing, cutting the short name from fixed columns and the rest at spaces. Both consume a
 * string view from the front, and a line that does not fit the expected shape gives no record
 * instead of a partly filled one. No state is kept between calls.
 */
#include "tools/ImageListings.h"

#include <charconv>

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The whole trimmed text has to be digits: "12a" and "-1" fail because from_chars stops before the
// end or at once, and a value beyond 64 bits fails with an error code.
std::optional<std::uint64_t> Number(std::string_view text)
{
    text = Trimmed(text);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Gives -1 for a character that is no digit in `base`: '9' is 9 in base 16 but -1 in base 8.
int DigitValue(char character, int base)
{
    int value = -1;
    if (character >= '0' && character <= '9')
        value = character - '0';
    else if (character >= 'a' && character <= 'f')
        value = character - 'a' + 10;
    else if (character >= 'A' && character <= 'F')
        value = character - 'A' + 10;
    return value < base ? value : -1;
}

// One backslash code from `text` (after the backslash) onto `out`; false when it is none.
bool DecodeEscape(std::string_view& text, std::string& out)
{
    if (text.empty())
        return false;
    const char code = text.front();
    text.remove_prefix(1);
    // The two strings run in parallel: 'n' is at index 4 of the first, and index 4 of the second
    // holds the newline byte.
    constexpr std::string_view kLetters = "abefnrtv\\", kBytes = "\a\b\x1B\f\n\r\t\v\\";
    if (const std::size_t at = kLetters.find(code); at != std::string_view::npos) {
        out += kBytes[at];
        return true;
    }
    if (code == 'c' && !text.empty()) {
        // A control code keeps the low five bits of its letter, so \cA (0x41) becomes byte 0x01.
        out += static_cast<char>(text.front() & 0x1F);
        text.remove_prefix(1);
        return true;
    }
    const bool hex = code == 'x';
    const int base = hex ? 16 : 8;
    constexpr std::size_t digits = 2;  // two hex digits, or two octal ones after the first
    // In an octal code the character already taken is the first digit, while the 'x' of a hex code
    // has no value. So \101 goes 1, 8, 65 and \x41 goes 0, 4, 65, both ending at 'A'.
    int value = hex ? 0 : DigitValue(code, 8);
    if (value < 0 || text.size() < digits)
        return false;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0)
            return false;
        value = value * base + digit;
    }
    // Three octal digits can reach 511, which does not fit a byte; \377 (255) is the largest
    // accepted.
    if (value > 0xFF)
        return false;
    text.remove_prefix(digits);
    out += static_cast<char>(value);
    return true;
}

// A name in xorriso's quoting: pieces in '…' (with backslash codes) and "…" (a quote
// mark among them), one after the other up to the end.
std::optional<std::string> Unquoted(std::string_view text)
{
    std::string out;
    while (!text.empty()) {
        const char quote = text.front();
        if (quote != '\'' && quote != '"')
            return std::nullopt;
        text.remove_prefix(1);
        // Text that ends before the closing quote mark is refused. The pieces are joined without a
        // separator, so 'it'"'"'s' gives it's.
        while (true) {
            if (text.empty())
                return std::nullopt;
            const char character = text.front();
            text.remove_prefix(1);
            if (character == quote)
                break;
            if (character == '\\') {
                if (!DecodeEscape(text, out))
                    return std::nullopt;
            } else {
                out += character;
            }
        }
    }
    return out;
}

}  // namespace

std::optional<IsoListedFile> ReadReportLbaLine(std::string_view line)
{
    constexpr std::string_view kStart = "File data lba:";
    if (line.substr(0, kStart.size()) != kStart)
        return std::nullopt;
    line.remove_prefix(kStart.size());
    std::uint64_t numbers[4] = {};
    // Only the first four commas split the line, so the path may hold commas itself. "File data
    // lba: 0 , 41 , 1 , 1200 , '/a.txt'" gives block 41, size 1200 and path "/a.txt"; the third
    // number only has to be readable.
    for (std::uint64_t& number : numbers) {
        const std::size_t comma = line.find(',');
        const auto value = comma == std::string_view::npos ? std::nullopt : Number(line.substr(0, comma));
        if (!value)
            return std::nullopt;
        number = *value;
        line.remove_prefix(comma + 1);
    }
    // Each further extent of a large file repeats its path.
    if (numbers[0] != 0)
        return std::nullopt;
    auto path = Unquoted(Trimmed(line));
    // Callers rely on the leading "/" and cut it off without looking.
    if (!path || path->empty() || path->front() != '/')
        return std::nullopt;
    return IsoListedFile{numbers[1], numbers[3], std::move(*path)};
}

std::vector<FatListedEntry> ReadMdirListing(std::string_view listing)
{
    std::vector<FatListedEntry> entries;
    while (!listing.empty()) {
        const std::size_t end = listing.find('\n');
        std::string_view line = listing.substr(0, end);
        listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
        // An entry starts with its name; the headings and totals start with a space.
        if (line.size() < 13 || line.front() == ' ' || line.substr(0, 14) == "Directory for ")
            continue;
        FatListedEntry entry;
        // The name takes columns 0 to 7 and the extension columns 9 to 11, so "AUTORUN  SH "
        // becomes "AUTORUN.SH". The length test above keeps these cuts inside the line.
        const std::string_view base = Trimmed(line.substr(0, 8)), extension = Trimmed(line.substr(9, 3));
        entry.shortName = std::string(base) + (extension.empty() ? "" : "." + std::string(extension));
        if (base.empty() || entry.shortName == "." || entry.shortName == "..")
            continue;
        // Then the size or <DIR>, the date, the time and, after them, the long name.
        std::string_view rest = line.substr(12);
        std::string_view fields[3];
        bool complete = true;
        for (std::string_view& field : fields) {
            // With nothing but spaces left the search returns npos; the minimum turns that into an
            // empty field, where substr would throw.
            rest = rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
            const std::size_t space = rest.find(' ');
            field = rest.substr(0, space);
            rest.remove_prefix(space == std::string_view::npos ? rest.size() : space);
            complete = complete && !field.empty();
        }
        if (!complete)
            continue;
        entry.folder = fields[0] == "<DIR>";
        const auto size = entry.folder ? std::optional<std::uint64_t>(0) : Number(fields[0]);
        if (!size)
            continue;
        entry.size = *size;
        // Two spaces part the time from the long name, which may start with a space itself.
        if (rest.size() > 2 && rest.substr(0, 2) == "  ")
            entry.longName = std::string(rest.substr(2));
        // Only carriage returns are dropped, since spaces at either end may belong to the name.
        while (!entry.longName.empty() && entry.longName.back() == '\r')
            entry.longName.pop_back();
        entries.push_back(std::move(entry));
    }
    return entries;
}
