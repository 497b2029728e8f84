/*
 * Pins the parameter strings sent with login, synthesis and recognition, along with the checkers
 * that split such a string at commas into name=value Items. Each fixed string must pass its own
 * checker and fill Items. Bad strings must fail with kInvalidPara when an item is malformed or
 * unknown, and with kInvalidParaValue when a known item has a value the checker refuses.
 */
#include "speech/SpeechParams.h"

#include "speech/SpeechCodes.h"

#include <gtest/gtest.h>

using SpeechParams::Items;

TEST(SpeechParams, TheShowsStringsAreTheOnesItHasAlwaysSent) {
    EXPECT_EQ(SpeechParams::Synthesis(), "ssm=1,ent=intp65,vcn=xiaoyu,auf=audio/L16;rate=16000");
    EXPECT_EQ(SpeechParams::Recognition(),
              "ssm=1,sub=iat,aue=speex-wb;7,auf=audio/L16;rate=16000,lang =sms, acous=anhui, "
              "rate=16k, rst=plain");
    const std::string& login = SpeechParams::Login();
    // The server address in the middle is not fixed here, only its start and the appid and timeout
    // at the end.
    EXPECT_EQ(login.rfind("server_url=", 0), 0u);
    const std::string tail = ",appid=0f3f8f24,timeout=10000";
    ASSERT_GT(login.size(), tail.size());
    EXPECT_EQ(login.substr(login.size() - tail.size()), tail);

    Items items;
    EXPECT_EQ(SpeechParams::CheckLogin(login, items), 0);
    EXPECT_EQ(items.at("appid"), "0f3f8f24");
    EXPECT_EQ(SpeechParams::CheckSynthesis(SpeechParams::Synthesis(), items), 0);
    // The item is cut at its first '=' only, so auf keeps its inner ';' and '='.
    EXPECT_EQ(items.at("auf"), "audio/L16;rate=16000");
    EXPECT_EQ(SpeechParams::CheckRecognition(SpeechParams::Recognition(), items), 0);
    // Blanks around names and values are not part of them.
    EXPECT_EQ(items.at("lang"), "sms");
    EXPECT_EQ(items.at("acous"), "anhui");
    // A value keeps its ';' and everything after it.
    EXPECT_EQ(items.at("aue"), "speex-wb;7");
}

struct BadParams {
    const char* name;
    // Any of the three checkers fits this pointer, so one suite covers login, synthesis and
    // recognition strings.
    int (*check)(std::string_view, Items&);
    const char* text;
    int code;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const BadParams& p, std::ostream* os) {
    *os << p.name;
}

class SpeechParamsRejects : public testing::TestWithParam<BadParams> {};

TEST_P(SpeechParamsRejects, WithACodeOfTheTable) {
    Items items;
    EXPECT_EQ(GetParam().check(GetParam().text, items), GetParam().code);
}

// Empty text, empty items, a missing '=', or a repeated or unknown name break the form. A known
// name with a refused value, such as rate 8000 or a timeout too large to parse, is a value error.
// Recognition treats the synthesis item vcn as unknown.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SpeechParamsRejects,
    testing::Values(BadParams{"empty", SpeechParams::CheckSynthesis, "", SpeechCode::kInvalidPara},
                    BadParams{"itemWithoutEquals", SpeechParams::CheckSynthesis, "ssm=1,vcn",
                              SpeechCode::kInvalidPara},
                    BadParams{"emptyItem", SpeechParams::CheckSynthesis, "ssm=1,,vcn=xiaoyu",
                              SpeechCode::kInvalidPara},
                    BadParams{"trailingComma", SpeechParams::CheckSynthesis, "ssm=1,",
                              SpeechCode::kInvalidPara},
                    BadParams{"noName", SpeechParams::CheckSynthesis, " =1",
                              SpeechCode::kInvalidPara},
                    BadParams{"nameTwice", SpeechParams::CheckSynthesis, "ssm=1,ssm=0",
                              SpeechCode::kInvalidPara},
                    BadParams{"unknownItem", SpeechParams::CheckSynthesis, "ssm=1,colour=red",
                              SpeechCode::kInvalidPara},
                    BadParams{"unknownVoice", SpeechParams::CheckSynthesis, "vcn=nobody",
                              SpeechCode::kInvalidParaValue},
                    BadParams{"otherRate", SpeechParams::CheckSynthesis, "auf=audio/L16;rate=8000",
                              SpeechCode::kInvalidParaValue},
                    BadParams{"loginWithoutAppid", SpeechParams::CheckLogin,
                              "server_url=x,timeout=10", SpeechCode::kInvalidPara},
                    BadParams{"loginTimeoutNotANumber", SpeechParams::CheckLogin,
                              "server_url=x,appid=1,timeout=ten", SpeechCode::kInvalidParaValue},
                    BadParams{"loginHugeTimeout", SpeechParams::CheckLogin,
                              "server_url=x,appid=1,timeout=99999999999999999999",
                              SpeechCode::kInvalidParaValue},
                    BadParams{"recognitionOtherLanguage", SpeechParams::CheckRecognition, "lang=en",
                              SpeechCode::kInvalidParaValue},
                    BadParams{"recognitionBadCoding", SpeechParams::CheckRecognition,
                              "aue=speex-wb;x", SpeechCode::kInvalidParaValue},
                    BadParams{"recognitionSynthesisItem", SpeechParams::CheckRecognition,
                              "vcn=xiaoyu", SpeechCode::kInvalidPara}),
    [](const testing::TestParamInfo<BadParams>& info) { return info.param.name; });
