#pragma once

#include <cstdint>

// Start results in the form the menu was written against: a value above 32 says the
// program or document was started, the small values are the reasons a start failed. The
// menu itself only tells success from failure; the reasons keep failures apart in tests.
namespace StartResult {

inline constexpr std::int32_t Started = 42;
inline constexpr std::int32_t Failed = 0;
inline constexpr std::int32_t FileNotFound = 2;
inline constexpr std::int32_t PathNotFound = 3;
inline constexpr std::int32_t AccessDenied = 5;
inline constexpr std::int32_t NoAssociation = 31;

}  // namespace StartResult

typedef struct _GError GError;

// The start result for a failed spawn or a failed launch through the desktop's
// application database.
std::int32_t StartResultFromError(const GError* error);
