#include "speech/VoiceCommands.h"

#include "TempFolder.h"
#include "base/Gbk.h"
#include "speech/SpeechErrorLatch.h"
#include "speech/SpeechTexts.h"
#include "speech/VoiceHost.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

// Hears whatever the test says it hears, and counts what it was given.
class ScriptedRecognition : public RecognitionEngine {
public:
    int recognize(const std::vector<std::int16_t>& samples, std::string& text) override {
        heardSamples = samples.size();
        text = answer;
        return 0;
    }
    std::string answer;
    std::size_t heardSamples = 0;
};

// The window and a draw that only rolls or not, as a log of what they were
// asked to do (UTF-8). Work that the real window's event loop would deliver
// later (the device's returned chunks and its closing) waits in `queued` and
// runs at the next pause, as it does there. (The draw's phases themselves:
// tests/unit/draw/VoicePhaseTest.)
class FakeWindow : public VoiceHost, public SpokenCommands {
public:
    bool openCapture(std::string& reason) override {
        log.push_back("open");
        reason = g("没有声音服务器在运行");
        return microphone;
    }
    void resetCapture() override {
        log.push_back("reset");
        queued.push_back([this] {
            if (returnsChunk) {
                commands->OnWimData(std::string(4096, '\x01').data(), 4096);
            }
            commands->OnWimClose();
        });
    }
    void closeCapture() override { log.push_back("close"); }
    void beep() override { log.push_back("beep"); }
    void showMessage(const std::string& text, const std::string&, MessageIcon) override {
        log.push_back("message " + Gbk::toUtf8(text));
    }
    void announce(const std::string& text) override { log.push_back("say " + Gbk::toUtf8(text)); }
    bool announcementPlaying() const override { return speaking; }
    void pause(int ms) override {
        log.push_back("pause " + std::to_string(ms));
        runQueued();
    }
    void stopRollTimer() override { log.push_back("stop timer"); }
    void resumeRollTimer() override { log.push_back("resume timer"); }
    void invalidateFooter() override { log.push_back("footer"); }
    Answer answerTo(Word word) const override {
        if (isRolling || isExtraRolling) {
            return word == Word::Start ? Answer::Nothing : Answer::Stops;
        }
        return word == Word::Stop ? Answer::Nothing : Answer::Starts;
    }
    void carryOut(Word) override {
        log.push_back("draw announcing");
        isRolling = !isRolling;
    }
    void commandUnderWay(bool on) override { underWay = on; }

    void runQueued() {
        auto work = std::move(queued);
        queued.clear();
        for (auto& w : work) {
            w();
        }
    }

    VoiceCommands* commands = nullptr;
    bool microphone = true;
    bool returnsChunk = true;
    bool speaking = false;
    bool isRolling = false;
    bool isExtraRolling = false;
    bool underWay = false;
    std::vector<std::string> log;
    std::vector<std::function<void()>> queued;
};

struct VoiceRig {
    VoiceRig()
        : client(nullptr,
                 [this] {
                     auto engine = std::make_unique<ScriptedRecognition>();
                     recognition = engine.get();
                     return engine;
                 }()),
          latch([this](const std::string& line) { printed.push_back(Gbk::toUtf8(line)); }),
          commands(client, latch, status, tmp.path(), window, window) {
        window.commands = &commands;
    }

    // Alt+F9, chunks of captured sound, Alt+F10; the log from Alt+F10 on.
    std::vector<std::string> listen(const char* heardUtf8, int chunks = 3) {
        recognition->answer = g(heardUtf8);
        commands.OnStartListeningKey();
        commands.OnWimOpen();
        for (int i = 0; i < chunks; ++i) {
            commands.OnWimData(std::string(4096, char('a' + i)).data(), 4096);
        }
        window.log.clear();
        commands.OnStopListeningKey();
        window.runQueued();
        return window.log;
    }

    TempFolder tmp;
    ScriptedRecognition* recognition = nullptr;
    SpeechClient client;
    std::vector<std::string> printed;
    SpeechErrorLatch latch;
    std::string status;
    FakeWindow window;
    VoiceCommands commands;
};

// Alt+F10: the chunk the reset returns closes the device during the pause;
// the closing is acted on after "我知道了".
const std::vector<std::string> kStopKey{"reset", "pause 1000", "close", "say 我知道了"};

std::vector<std::string> afterStopKey(std::vector<std::string> tail) {
    std::vector<std::string> all = kStopKey;
    all.push_back("stop timer");
    all.insert(all.end(), tail.begin(), tail.end());
    all.push_back("resume timer");
    return all;
}

} // namespace

TEST(VoiceCommands, StartWordWhileNothingRollsStartsOneDrawAfterTheQuietRequest) {
    VoiceRig rig;
    EXPECT_EQ(rig.listen("开始"), afterStopKey({"footer", "say 好的", "pause 100",
                                                "say 请大家保持安静，把手机设置为静音状态。",
                                                "pause 5000", "draw announcing"}));
    EXPECT_EQ(Gbk::toUtf8(rig.commands.voiceText()), "开始");
    EXPECT_EQ(Gbk::toUtf8(rig.status), "识别成功！");
    EXPECT_FALSE(rig.commands.listening());
    // Every chunk captured while listening was heard, and kept raw.
    EXPECT_EQ(rig.recognition->heardSamples, 3u * 2048);
    EXPECT_EQ(ReadBytes(rig.commands.recordFile()),
              std::string(4096, 'a') + std::string(4096, 'b') + std::string(4096, 'c'));
}

TEST(VoiceCommands, StopWordWhileRollingStopsTheRollOnce) {
    VoiceRig rig;
    rig.window.isRolling = true;
    EXPECT_EQ(rig.listen("停"), afterStopKey({"footer", "say 是", "pause 100", "draw announcing"}));
    EXPECT_FALSE(rig.window.isRolling);
}

TEST(VoiceCommands, CommandWordsNeverDoTheOpposite) {
    {
        // std::filesystem::u8path("停") while nothing rolls draws no winners.
        VoiceRig rig;
        EXPECT_EQ(rig.listen("停"), afterStopKey({"footer"}));
    }
    {
        // std::filesystem::u8path("开始") while a roll runs leaves it rolling.
        VoiceRig rig;
        rig.window.isRolling = true;
        EXPECT_EQ(rig.listen("开始"), afterStopKey({"footer"}));
        rig.window.isRolling = false;
        rig.window.isExtraRolling = true;
        EXPECT_EQ(rig.listen("开始"), afterStopKey({"footer"}));
    }
}

TEST(VoiceCommands, OtherTextTogglesTheDraw) {
    VoiceRig rig;
    EXPECT_EQ(rig.listen("抽奖"), afterStopKey({"footer", "say 好的", "pause 100",
                                                "say 请大家保持安静，把手机设置为静音状态。",
                                                "pause 5000", "draw announcing"}));
    EXPECT_EQ(rig.listen("抽奖"),
              afterStopKey({"footer", "say 是", "pause 100", "draw announcing"}));
}

TEST(VoiceCommands, NothingHeardOrNothingCapturedDoesNothing) {
    VoiceRig rig;
    EXPECT_EQ(rig.listen(""), afterStopKey({}));
    EXPECT_EQ(Gbk::toUtf8(rig.status), "识别成功！");
    // Stopped before the device returned a chunk: no reaction to anything.
    rig.window.isRolling = true;
    rig.window.returnsChunk = false;
    EXPECT_EQ(rig.listen("停", 0), (std::vector<std::string>{"reset", "pause 1000", "say 我知道了",
                                                             "stop timer", "resume timer"}));
    EXPECT_TRUE(rig.window.isRolling);
}

TEST(VoiceCommands, TheShowsOwnVoiceIsNotHeard) {
    VoiceRig rig;
    rig.recognition->answer = g("开始");
    rig.commands.OnStartListeningKey();
    rig.window.speaking = true; // std::filesystem::u8path("开始说话吧,我在听着呢") still plays
    rig.commands.OnWimData(std::string(4096, 'x').data(), 4096);
    rig.window.speaking = false;
    rig.commands.OnWimData(std::string(4096, 'y').data(), 4096);
    rig.commands.OnStopListeningKey();
    rig.window.runQueued();
    EXPECT_EQ(rig.recognition->heardSamples, 2048u);
    EXPECT_EQ(ReadBytes(rig.commands.recordFile()).size(), 2u * 4096);
}

TEST(VoiceCommands, NoMicrophoneSaysSoAndTheStopKeyStillAnswers) {
    VoiceRig rig;
    rig.window.microphone = false;
    rig.commands.OnStartListeningKey();
    EXPECT_EQ(rig.window.log,
              (std::vector<std::string>{"say 开始说话吧,我在听着呢", "open", "beep",
                                        "message Audio can not be open!\n没有可用的话筒（麦克风），"
                                        "不能听语音命令：没有声音服务器在运行"}));
    EXPECT_TRUE(rig.commands.listening());
    rig.window.log.clear();
    rig.commands.OnStopListeningKey();
    EXPECT_EQ(rig.window.log, (std::vector<std::string>{"pause 1000", "say 我知道了"}));
    EXPECT_TRUE(rig.printed.empty()); // no session, so no error line
    EXPECT_FALSE(rig.commands.listening());
}

// The sound server went away in the middle of listening: nothing of what was
// captured is recognised or acted on, and the show says the microphone is gone.
TEST(VoiceCommands, ALostMicrophoneIsSaidAndNothingHalfHeardIsActedOn) {
    VoiceRig rig;
    rig.window.isRolling = true;
    rig.recognition->answer = g("停");
    rig.commands.OnStartListeningKey();
    EXPECT_TRUE(rig.window.underWay);
    rig.commands.OnWimOpen();
    rig.commands.OnWimData(std::string(4096, 'h').data(), 4096); // "停" half said
    rig.window.log.clear();

    rig.commands.OnWimLost();
    rig.commands.OnWimClose(); // the capture's closing follows its loss
    EXPECT_EQ(rig.window.log, (std::vector<std::string>{"footer", "say 话筒断开"}));
    EXPECT_EQ(rig.recognition->heardSamples, 0u);
    EXPECT_TRUE(rig.window.isRolling);
    EXPECT_FALSE(rig.commands.listening());
    EXPECT_FALSE(rig.window.underWay);
    EXPECT_EQ(Gbk::toUtf8(rig.status), "话筒断开");
    EXPECT_EQ(Gbk::toUtf8(rig.commands.footerText()), "话筒断开");
    EXPECT_TRUE(rig.commands.voiceText().empty());
    EXPECT_EQ(ReadBytes(rig.commands.recordFile()), std::string(4096, 'h'));

    // Alt+F10 has nothing left to stop; the next Alt+F9 listens anew.
    rig.window.log.clear();
    rig.commands.OnStopListeningKey();
    EXPECT_TRUE(rig.window.log.empty());
    EXPECT_EQ(rig.listen("停"), afterStopKey({"footer", "say 是", "pause 100", "draw announcing"}));
    EXPECT_EQ(Gbk::toUtf8(rig.commands.footerText()), "停");
    EXPECT_FALSE(rig.window.isRolling);
}
