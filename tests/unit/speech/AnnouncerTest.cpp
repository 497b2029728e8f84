/*
 * Tests Announcer against a real SpeechClient. AnnounceRig wires together a client with a
 * synthesis engine, or with none, an error latch that collects printed lines, a status string and
 * a player callback that records each path it is handed. Announce is expected to write temp.pcm
 * and temp.wav into the folder it is given, the WAV being the PCM behind a 44-byte header, and
 * then pass the WAV to the player. The cases cover success, a failed login, empty text and a
 * folder that does not exist.
 */
#include "speech/Announcer.h"

#include "TempFolder.h"
#include "base/Gbk.h"
#include "speech/EspeakSynthesis.h"
#include "speech/SpeechClient.h"
#include "speech/SpeechErrorLatch.h"

#include <gtest/gtest.h>

namespace {

// Status and printed lines hold GBK, so inputs are converted from UTF-8 and results converted back
// before comparison.
std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

struct AnnounceRig {
    // Members are built in declaration order: tmp exists before tmp.path() is read here, and
    // printed and played exist before the lambdas that fill them.
    explicit AnnounceRig(std::unique_ptr<SynthesisEngine> engine, std::filesystem::path folder = {})
        : client(std::move(engine), nullptr),
          latch([this](const std::string& line) { printed.push_back(line); }),
          announcer(client, latch, status, folder.empty() ? tmp.path() : folder,
                    [this](const std::filesystem::path& wav) { played.push_back(wav); }) {}

    TempFolder tmp;
    SpeechClient client;
    std::vector<std::string> printed;
    SpeechErrorLatch latch;
    std::string status;
    std::vector<std::filesystem::path> played;
    Announcer announcer;
};

} // namespace

TEST(Announcer, WritesTheSoundIntoTheProgramFolderAndPlaysIt) {
    AnnounceRig rig(std::make_unique<EspeakSynthesis>());
    rig.announcer.Announce(g("即将抽取的奖项是一等奖"));

    const std::string pcm = ReadBytes(rig.tmp / "temp.pcm");
    const std::string wav = ReadBytes(rig.tmp / "temp.wav");
    // 16000 samples a second at 2 bytes each make 32000 bytes a second.
    EXPECT_GT(pcm.size(), 32000u); // more than a second of sound
    ASSERT_EQ(wav.size(), pcm.size() + 44);
    // The WAV body must be byte for byte the PCM.
    EXPECT_EQ(wav.substr(44), pcm);
    EXPECT_EQ(rig.played, std::vector<std::filesystem::path>{rig.tmp / "temp.wav"});
    EXPECT_EQ(Gbk::toUtf8(rig.status), "合成成功！");
    ASSERT_EQ(rig.printed.size(), 1u);
    EXPECT_EQ(Gbk::toUtf8(rig.printed[0]), "error 9000:line 1587 , WAV_SUCCESS , WAV转换成功！");

    // The next text overwrites both files.
    rig.announcer.Announce(g("是"));
    const std::size_t shorter = ReadBytes(rig.tmp / "temp.pcm").size();
    // A shorter result proves the file was rewritten rather than appended to.
    EXPECT_LT(shorter, pcm.size());
    EXPECT_EQ(ReadBytes(rig.tmp / "temp.wav").size(), shorter + 44);
    EXPECT_EQ(rig.played.size(), 2u);
}

TEST(Announcer, FailedLoginIsTheOneLineAndAnEmptyWavStillPlays) {
    // A null engine makes the login fail.
    AnnounceRig rig(nullptr); // no engine: the login fails
    rig.announcer.Announce(g("好的"));
    EXPECT_EQ(Gbk::toUtf8(rig.status),
              "error 10122:line 1536 , MSP_ERROR_LOAD_MODULE , 加载模块失败！");
    EXPECT_EQ(rig.printed.size(), 1u); // the failures after it are suppressed
    // A header-only WAV is still written and handed to the player.
    EXPECT_EQ(ReadBytes(rig.tmp / "temp.wav").size(), 44u);
    EXPECT_EQ(rig.played.size(), 1u);
}

TEST(Announcer, EmptyTextIsReportedAtTextPut) {
    AnnounceRig rig(std::make_unique<EspeakSynthesis>());
    rig.announcer.Announce("");
    EXPECT_EQ(Gbk::toUtf8(rig.status),
              "error 10602:line 1550 , MSP_ERROR_TTS_TEXT_EMPTY , 合成文本为空！");
    EXPECT_EQ(ReadBytes(rig.tmp / "temp.wav").size(), 44u);
}

TEST(Announcer, UnwritableFolderSaysSoAndPlaysNothing) {
    TempFolder tmp;
    // A subfolder that is never created, so opening the files fails.
    AnnounceRig rig(std::make_unique<EspeakSynthesis>(), tmp / "missing");
    rig.announcer.Announce(g("好的"));
    EXPECT_EQ(Gbk::toUtf8(rig.status), "error : 1558 ,文件打开失败！");
    EXPECT_TRUE(rig.played.empty());
    // The session was ended and logged out: the next call logs in afresh.
    EXPECT_EQ(rig.client.LogoutAfterSynthesis(), 10111);
}
