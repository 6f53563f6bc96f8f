#pragma once
// What a file operation hands back: its value, or why it failed. The reason
// travels with the failure itself, so every report of a failed file operation
// can say why ("No space left on device") without asking anyone afterwards.
#include <optional>
#include <string>
#include <utility>

namespace se {

// Why a file operation failed, in the system's words ("No space left on
// device"), or in the program's own where the system has none ("Is a FIFO,
// not a regular file").
struct FileFailure {
    std::string reason;
};

template <typename T>
class [[nodiscard]] FileResult {
public:
    FileResult(T value) : value_(std::move(value)) {}
    FileResult(FileFailure failure) : reason_(std::move(failure.reason)) {}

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
struct FileDone {};
using FileStatus = FileResult<FileDone>;

}  // namespace se
