#pragma once
// What an operation that can fail hands back: its value, or why it failed.
// The reason travels with the failure itself, so every report of a failed
// operation can say why ("No space left on device") without asking anyone
// afterwards. Outcomes with a meaning of their own (a record that is in use,
// a refused field) stay enums; this is for what fails with a reason.
#include <optional>
#include <string>
#include <utility>

namespace se {

// Why an operation failed, in the system's words ("No space left on
// device"), or in the program's own where the system has none ("Is a FIFO,
// not a regular file").
struct Failure {
    std::string reason;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : reason_(std::move(failure.reason)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; only when ok().
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Why it failed; only when not ok().
    const std::string& reason() const { return reason_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

// The value of an operation that yields nothing but its success.
struct Done {};
using Status = Result<Done>;

}  // namespace se
