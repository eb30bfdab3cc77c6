#pragma once

#include <cstdint>
#include <string>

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

// What a start came to: the start result, and for a failure the system's own words where
// it gave any (the spawn's or the desktop's message).
struct StartOutcome {
    std::int32_t result = StartResult::Failed;
    std::string systemMessage;
};

typedef struct _GError GError;

// The outcome of a failed spawn or a failed launch through the desktop's application
// database.
StartOutcome StartOutcomeFromError(const GError* error);

// Why a start failed, in words for the person who clicked: empty for a start that succeeded.
std::string StartFailureReason(const StartOutcome& outcome);
