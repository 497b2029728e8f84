#pragma once

#include <optional>
#include <string>
#include <utility>

// The outcome of an operation that can fail in a way the operator must hear
// of: a value, or the reason there is none. Every such failure in the show
// travels as a Result, so none can be dropped unnoticed on its way to a message.
//
// The reason is text in the words of the layer that failed: base/ speaks for the
// platform (UTF-8, as file names and strerror are), the layers above turn that
// into the show's own GBK texts when they tell the operator.
template <typename T = void>
class Result {
public:
    Result(T value) : m_value(std::move(value)) {}

    static Result failure(std::string reason) {
        Result r;
        r.m_error = std::move(reason);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }

    // Why it failed; empty on success.
    const std::string& error() const { return m_error; }

private:
    Result() = default;

    std::optional<T> m_value;
    std::string m_error;
};

// An outcome without a value: success, or the reason of the failure.
template <>
class Result<void> {
public:
    Result() = default; // success

    static Result failure(std::string reason) {
        Result r;
        r.m_ok = false;
        r.m_error = std::move(reason);
        return r;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    bool m_ok = true;
    std::string m_error;
};
