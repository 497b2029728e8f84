// GBK conversion through glibc's iconv (the Linux build).
#include "base/Gbk.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace {

// An iconv descriptor for one direction, opened once per thread: opening one
// loads and sets up the conversion tables, which costs far more than
// converting a name, and the show converts a hundred names a second.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// One conversion through iconv. `onInvalid` appends the replacement for the
// undecodable input at the given position and returns how many bytes it covers;
// the conversion resumes behind them.
template <typename OnInvalid>
std::string convert(const Converter& converter, std::string_view in, OnInvalid onInvalid) {
    if (!converter.valid()) {
        return std::string(in); // cannot happen with glibc; keep the bytes rather than lose them
    }
    iconv_t cd = converter.get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // a clean state, whatever the last call left
    std::string out;
    out.reserve(in.size() * 3 / 2 + 8);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL (a cut sequence at the end): replace one byte, go on.
            const size_t skip = onInvalid(out, std::string_view(inPtr, inLeft));
            inPtr += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace

namespace Gbk {

std::string fromUtf8(std::string_view utf8) {
    // A character outside GBK (or a broken sequence) becomes one '?',
    // together with the continuation bytes that belong to it.
    thread_local const Converter toGbk("GBK", "UTF-8");
    return convert(toGbk, utf8, [](std::string& o, std::string_view rest) {
        o.push_back('?');
        size_t n = 1;
        while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) {
            ++n;
        }
        return n;
    });
}

std::string toUtf8(std::string_view gbk) {
    thread_local const Converter toUtf8("UTF-8", "GBK");
    return convert(toUtf8, gbk, [](std::string& o, std::string_view) {
        o.append("\xEF\xBF\xBD");
        return size_t{1};
    });
}

} // namespace Gbk
