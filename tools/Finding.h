#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a finding means for the medium: an error is something the menu gets wrong at run
// time (an error box, a missing picture, an item that can't start), a warning a surprise
// (a key never read, a value cut, a page nobody reaches), a note something that works
// here but is worth knowing (a name found only by ignoring its letter case).
enum class Severity { Error, Warning, Note };

// One line of the lint report. `line` is the settings file's line the finding is about,
// 0 when it is about no line (a missing file, the starter); `subject` is the key as
// written there, or what the finding is about when there is no key.
struct Finding {
    Severity severity = Severity::Warning;
    int line = 0;
    std::string subject;
    std::string message;
};

class FindingList {
public:
    void Add(Severity severity, int line, std::string subject, std::string message)
    {
        findings_.push_back({severity, line, std::move(subject), std::move(message)});
    }
    const std::vector<Finding>& All() const { return findings_; }

private:
    std::vector<Finding> findings_;
};

// A count with its noun in the number it takes: "1 pixel", "3 pixels".
inline std::string Counted(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "a, b and c": a list as a sentence names it.
inline std::string ListedWithAnd(const std::vector<std::string>& items)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i)
        list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return list;
}
