/*
 * Holds the fixed parameter strings the speech calls are given, and validates such strings. Parse
 * splits comma-separated name=value items into a map. check runs Parse, then matches each item
 * against a per-call list of Rule entries, and finally looks for required names that are absent.
 * CheckLogin, CheckSynthesis and CheckRecognition differ only in their static rule lists, built
 * once on first call.
 */
#include "speech/SpeechParams.h"

#include "speech/SpeechCodes.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace SpeechParams {
namespace {

// The service this client stands for runs in the program itself.
constexpr const char* kServerUrl = "server_url=inproc://zanfor-speech";

// Strips only spaces and tabs from both ends, so " acous=anhui" yields the name acous; other
// whitespace such as a newline stays part of the name or value.
std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isToken(std::string_view value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// At most nine digits and no sign, so the value always fits a long and std::stol cannot throw:
// "10000" passes the timeout range 1 to 600000, while "-5" and "1e3" fail the digit test.
bool isNumberIn(std::string_view value, long low, long high) {
    if (value.empty() || value.size() > 9 || !std::all_of(value.begin(), value.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return false;
    }
    const long n = std::stol(std::string(value));
    return n >= low && n <= high;
}

struct Rule {
    const char* name;
    bool required;
    std::function<bool(std::string_view)> accepts;
};

// Items are visited in map order, sorted by name, and the first unknown or rejected one decides
// the code, so an unknown name sorting before a bad value yields kInvalidPara. Required names are
// checked only after every present item has passed.
int check(std::string_view text, Items& items, const std::vector<Rule>& rules) {
    // A Parse failure is returned as it is; items may then hold only the items parsed before the
    // bad one.
    if (const int code = Parse(text, items)) {
        return code;
    }
    for (const auto& item : items) {
        const std::string& name = item.first;
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&name](const Rule& r) { return name == r.name; });
        if (rule == rules.end()) {
            return SpeechCode::kInvalidPara;
        }
        if (!rule->accepts(item.second)) {
            return SpeechCode::kInvalidParaValue;
        }
    }
    for (const Rule& rule : rules) {
        if (rule.required && items.count(rule.name) == 0) {
            return SpeechCode::kInvalidPara;
        }
    }
    return SpeechCode::kSuccess;
}

// Only this exact text is taken; it contains '=' itself, which works because Parse splits an item
// at its first '='.
const auto kAudioFormat = [](std::string_view v) { return v == "audio/L16;rate=16000"; };
const auto kSessionMode = [](std::string_view v) { return v == "0" || v == "1"; };

} // namespace

const std::string& Login() {
    // Built on first call and kept; every caller gets a reference to the same string.
    static const std::string text = std::string(kServerUrl) + ",appid=0f3f8f24,timeout=10000";
    return text;
}

const std::string& Synthesis() {
    static const std::string text = "ssm=1,ent=intp65,vcn=xiaoyu,auf=audio/L16;rate=16000";
    return text;
}

// Passes CheckRecognition: Parse trims the blanks in "lang =sms, acous=anhui", and "speex-wb;7"
// takes the aue branch with 7 inside 0 to 10.
const std::string& Recognition() {
    static const std::string text = "ssm=1,sub=iat,aue=speex-wb;7,auf=audio/L16;rate=16000,lang "
                                    "=sms, acous=anhui, rate=16k, rst=plain";
    return text;
}

// Walks the text one comma at a time: "a=1,,b=2" fails at the empty middle item, which has no '='.
// A trailing comma or an empty text fails the same way.
int Parse(std::string_view text, Items& items) {
    items.clear();
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return SpeechCode::kInvalidPara;
        }
        const std::string_view name = trim(item.substr(0, equals));
        // emplace returns false for a repeated name, so "ssm=1,ssm=0" fails instead of one value
        // winning. A value may be empty ("ent=" parses), and the rule then decides.
        if (name.empty() || !items.emplace(name, trim(item.substr(equals + 1))).second) {
            return SpeechCode::kInvalidPara;
        }
        if (comma == std::string_view::npos) {
            return SpeechCode::kSuccess;
        }
        // The text shrinks past each comma, so the loop ends when the last item, which has no
        // comma, has been taken.
        text.remove_prefix(comma + 1);
    }
}

int CheckLogin(std::string_view text, Items& items) {
    // server_url and appid must both be present; timeout may be left out.
    static const std::vector<Rule> rules{
        {"server_url", true, [](std::string_view v) { return !v.empty(); }},
        {"appid", true, isToken},
        {"timeout", false, [](std::string_view v) { return isNumberIn(v, 1, 600000); }},
    };
    return check(text, items, rules);
}

int CheckSynthesis(std::string_view text, Items& items) {
    static const std::vector<Rule> rules{
        {"ssm", false, kSessionMode},
        {"ent", false, isToken},
        // The one voice there is: Mandarin read from tone-numbered pinyin.
        {"vcn", false, [](std::string_view v) { return v == "xiaoyu"; }},
        {"auf", false, kAudioFormat},
        {"spd", false, [](std::string_view v) { return isNumberIn(v, 0, 100); }},
        {"vol", false, [](std::string_view v) { return isNumberIn(v, 0, 100); }},
    };
    return check(text, items, rules);
}

int CheckRecognition(std::string_view text, Items& items) {
    static const std::vector<Rule> rules{
        {"ssm", false, kSessionMode},
        {"sub", false, [](std::string_view v) { return v == "iat"; }},
        // The upload coding of a remote service; audio here never leaves the
        // program, so it is checked and otherwise not used.
        {"aue", false,
         [](std::string_view v) {
             // "speex-wb;" is nine characters, so substr(9) is the number after it; "speex-wb;"
             // alone fails because isNumberIn rejects the empty rest.
             return v == "raw" || v == "speex-wb" ||
                    (v.substr(0, 9) == "speex-wb;" && isNumberIn(v.substr(9), 0, 10));
         }},
        {"auf", false, kAudioFormat},
        {"lang", false, [](std::string_view v) { return v == "sms"; }},
        {"acous", false, isToken},
        {"rate", false, [](std::string_view v) { return v == "16k"; }},
        {"rst", false, [](std::string_view v) { return v == "plain"; }},
    };
    return check(text, items, rules);
}

} // namespace SpeechParams
