#pragma once

#include <optional>
#include <string>
#include <utility>

namespace codecs {

// Why a reader refused its bytes, as a short phrase a person can act on ("pixel data ends
// at row 12", "width 40000 is over the 32768 limit"); the lint prints it after the file's
// name.
struct Failure {
    std::string reason;
};

// What a reader of outside bytes gives: the value, or the reason there is none.
template <typename T>
class Decoded {
public:
    Decoded(T value) : value_(std::move(value)) {}
    Decoded(Failure failure) : reason_(std::move(failure.reason)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Empty while there is a value.
    const std::string& Reason() const { return reason_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

}  // namespace codecs
