#pragma once

#include <optional>
#include <string>
#include <utility>

// What went wrong, as far as the layer that failed can tell it apart. The
// operator is told the kind in a short phrase of the show's own
// (ErrorTexts::Phrase), the layer's text following it as the detail.
enum class ErrorKind {
    Unspecified,  // only the text tells: failure(text) without a kind
    NotFound,     // the file, or a folder on its path, is missing
    AccessDenied, // the file or its folder may not be read or written
    ReadOnly,     // the disk or the mount is read-only
    NoSpace,      // the disk (or the user's quota) is full
    TooLarge,     // larger than the show takes or the file system allows
    NotAFile,     // a folder (or a device) stands where a file should be
    Malformed,    // the content is not what it should be
    Io,           // any other failure of the platform to read or write
};

// The outcome of an operation that can fail in a way the operator must hear
// of: a value, or the reason there is none. Every such failure in the show
// travels as a Result, and the compiler warns where one is dropped, so none
// can be lost on its way to a message.
//
// The reason is a kind and a text in the words of the layer that failed: base/
// speaks for the platform (UTF-8, as file names and strerror are), the layers
// above turn that into the show's own GBK texts when they tell the operator.
template <typename T = void> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}

    static Result failure(std::string reason) {
        return failure(ErrorKind::Unspecified, std::move(reason));
    }
    static Result failure(ErrorKind kind, std::string reason) {
        Result r;
        r.m_kind = kind;
        r.m_error = std::move(reason);
        return r;
    }
    // The failure of another operation, passed on as it is.
    template <typename U> static Result failureOf(const Result<U>& failed) {
        return failure(failed.kind(), failed.error());
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }

    // Why it failed; empty (and Unspecified) on success.
    const std::string& error() const { return m_error; }
    ErrorKind kind() const { return m_kind; }

private:
    Result() = default;

    std::optional<T> m_value;
    ErrorKind m_kind = ErrorKind::Unspecified;
    std::string m_error;
};

// An outcome without a value: success, or the reason of the failure.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default; // success

    static Result failure(std::string reason) {
        return failure(ErrorKind::Unspecified, std::move(reason));
    }
    static Result failure(ErrorKind kind, std::string reason) {
        Result r;
        r.m_ok = false;
        r.m_kind = kind;
        r.m_error = std::move(reason);
        return r;
    }
    template <typename U> static Result failureOf(const Result<U>& failed) {
        return failure(failed.kind(), failed.error());
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& error() const { return m_error; }
    ErrorKind kind() const { return m_kind; }

private:
    bool m_ok = true;
    ErrorKind m_kind = ErrorKind::Unspecified;
    std::string m_error;
};
