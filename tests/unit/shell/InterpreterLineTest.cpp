#include <gtest/gtest.h>

#include <string>

#include "platform/shell/InterpreterLine.h"

namespace {

std::span<const std::byte> Bytes(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

struct LineCase {
    std::string fileStart;
    bool valid;
    std::string interpreter;
    std::optional<std::string> argument;
};

TEST(InterpreterLineTest, SplitsLikeTheKernel)
{
    const std::string longArgument(300, 'a');
    const std::string longName(300, 'b');
    const LineCase cases[] = {
        {"#!/bin/sh\necho hi\n", true, "/bin/sh", std::nullopt},
        {"#!/bin/sh", true, "/bin/sh", std::nullopt},
        {"#! /bin/bash\n", true, "/bin/bash", std::nullopt},
        {"#!/bin/sh -e\n", true, "/bin/sh", "-e"},
        // Everything after the interpreter is one argument, blanks inside and all.
        {"#!/usr/bin/env  python3 -u \t\n", true, "/usr/bin/env", "python3 -u"},
        {"#!/bin/sh\t-eu\t\n", true, "/bin/sh", "-eu"},
        {"#!sh\n", true, "sh", std::nullopt},
        // A line written on Windows keeps its carriage return, which the kernel treats as
        // part of the name (and then finds no such interpreter).
        {"#!/bin/sh\r\n", true, "/bin/sh\r", std::nullopt},
        {std::string("#!/bin/sh\0 -x\n", 14), true, "/bin/sh", std::nullopt},
        // An overlong line: the argument is cut at the kernel's limit, a name is refused.
        {"#!/bin/sh " + longArgument + "\n", true, "/bin/sh", std::string(245, 'a')},
        {"#!/" + longName + "\n", false, "", std::nullopt},
        {"#!\n/bin/sh\n", false, "", std::nullopt},
        {"#!  \t\n", false, "", std::nullopt},
        {"#!", false, "", std::nullopt},
        {"# /bin/sh\n", false, "", std::nullopt},
        {"", false, "", std::nullopt},
    };
    for (const LineCase& line : cases) {
        SCOPED_TRACE(testing::PrintToString(line.fileStart.substr(0, 40)));
        const auto parsed = ParseInterpreterLine(Bytes(line.fileStart));
        ASSERT_EQ(parsed.has_value(), line.valid);
        if (parsed) {
            EXPECT_EQ(parsed->interpreter, line.interpreter);
            EXPECT_EQ(parsed->argument, line.argument);
        }
    }
}

}  // namespace
