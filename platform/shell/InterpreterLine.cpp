#include "platform/shell/InterpreterLine.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsBlank(char character)
{
    return character == ' ' || character == '\t';
}

}  // namespace

bool StartsWithInterpreterLine(std::span<const std::byte> fileStart)
{
    return fileStart.size() >= 2 && fileStart[0] == std::byte{'#'} && fileStart[1] == std::byte{'!'};
}

std::optional<InterpreterLine> ParseInterpreterLine(std::span<const std::byte> fileStart)
{
    if (!StartsWithInterpreterLine(fileStart)) {
        return std::nullopt;
    }
    const std::span<const std::byte> head = fileStart.first(std::min(fileStart.size(), InterpreterLineLimit));
    std::string_view line(reinterpret_cast<const char*>(head.data()), head.size());
    // Without a newline in its buffer the kernel keeps the buffer's last byte for the
    // terminator it writes, so such a line is one byte shorter than the limit.
    const std::size_t newline = line.find('\n');
    line = line.substr(0, newline == std::string_view::npos ? InterpreterLineLimit - 1 : newline).substr(2);
    // The kernel reads the line as a C string: a NUL byte ends it like a newline, and the
    // end of a short file is such a NUL too. Only a line cut at the limit leaves the
    // interpreter's name in doubt.
    const std::size_t nul = line.find('\0');
    const bool complete = newline != std::string_view::npos || nul != std::string_view::npos ||
                          fileStart.size() < InterpreterLineLimit - 1;
    line = line.substr(0, nul);

    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) {
        ++end;
    }
    // An interpreter name that reaches the cut end of an overlong line may itself be cut.
    if (start == end || (!complete && end == line.size())) {
        return std::nullopt;
    }
    InterpreterLine parsed{std::string(line.substr(start, end - start)), std::nullopt};

    std::size_t argumentStart = end;
    while (argumentStart < line.size() && IsBlank(line[argumentStart])) {
        ++argumentStart;
    }
    std::size_t argumentEnd = line.size();
    while (argumentEnd > argumentStart && IsBlank(line[argumentEnd - 1])) {
        --argumentEnd;
    }
    if (argumentEnd > argumentStart) {
        parsed.argument = std::string(line.substr(argumentStart, argumentEnd - argumentStart));
    }
    return parsed;
}
