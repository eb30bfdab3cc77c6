#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Start results in the form the menu was written against: a value above 32 says the
// program or document was started, the small values are the reasons a start failed. The
// menu itself only tells success from failure; the reasons keep failures apart in tests.
namespace StartResult {

inline constexpr std::int32_t Started = 42;
inline constexpr std::int32_t Failed = 0;
inline constexpr std::int32_t FileNotFound = 2;
inline constexpr std::int32_t PathNotFound = 3;
inline constexpr std::int32_t AccessDenied = 5;
// A program on a medium mounted noexec: nothing may run from it, not even through the loader.
inline constexpr std::int32_t NotAllowedToRun = 26;
inline constexpr std::int32_t NoAssociation = 31;

}  // namespace StartResult

// What a command named, as the "open" action found it; the reason for a failed start is
// worded for it.
enum class StartSubject {
    Nothing,   // no file or folder by that name, or none that can be read
    Program,   // an ELF program, or a program found on PATH
    Script,    // a file run through its interpreter
    Document,  // a file opened in the application for its type
    Folder,
    Address,   // a URI, opened in the application for its scheme
    Special,   // a FIFO, a device or a socket: nothing to start or open
};

// What a start came to: the start result, what the command named, and what the start
// relied on besides the named file: the interpreter or loader that runs it, or the scheme
// an application must handle.
struct StartOutcome {
    StartOutcome(std::int32_t startResult = StartResult::Failed, StartSubject startSubject = StartSubject::Nothing,
                 std::string startNeeds = {})
        : result(startResult), subject(startSubject), needed(std::move(startNeeds))
    {
    }

    std::int32_t result;
    StartSubject subject;
    std::string needed;
};

typedef struct _GError GError;

// The start result of a failed spawn or a failed launch through the desktop's application
// database. The error's own words are another library's, so only its kind is kept.
std::int32_t StartResultFromError(const GError* error);

// Why a start failed, in words for the person who clicked: empty for a start that succeeded.
std::string StartFailureReason(const StartOutcome& outcome);
