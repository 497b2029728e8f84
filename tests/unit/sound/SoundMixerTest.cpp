// The show's sound queue, judged on what it mixes: which sound is heard in
// every 10 ms of the stream. A reply is a 1000 Hz tone, another reply
// 1500 Hz, the drum 200 Hz, the gong 600 Hz.
#include "MixerRig.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

constexpr double kReply = 1000, kNextReply = 1500, kDrum = 200, kGong = 600;
constexpr int kStep = MixerRig::kStepMs;

// ---- a reply is heard whole, whatever is asked for after it ----

enum class Next { Reply, Drum, Gong };

struct WholeCase {
    Next next;
    const char* name;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << "a reply, then " << c.name;
}

class AReplyIsHeardWhole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(AReplyIsHeardWhole, WhenANewSoundIsAskedForWhileItPlays) {
    MixerRig rig;
    rig.mixer.say(Tone(kReply, 400));
    rig.play(MixerRig::kStepMs * 40); // the lead-in and the first 100 ms of the reply
    switch (GetParam().next) {
    case Next::Reply:
        rig.mixer.say(Tone(kNextReply, 300));
        break;
    case Next::Drum:
        rig.mixer.playLoop(Tone(kDrum, 500));
        break;
    case Next::Gong:
        rig.mixer.playOnce(Tone(kGong, 300));
        break;
    }
    rig.play(2000);

    // 400 ms of the reply in one piece: 40 steps, give or take the edges.
    const ToneRun reply = LongestRun(rig.present(kReply));
    EXPECT_GE(reply.length, 39);
    EXPECT_LE(reply.length, 41);
    EXPECT_EQ(CountPresent(rig.present(kReply)), reply.length) << "the reply comes back in pieces";
    const int replyEnd = reply.first + reply.length;
    switch (GetParam().next) {
    case Next::Reply: {
        // The next reply follows it, whole, and never sounds over it.
        const ToneRun next = LongestRun(rig.present(kNextReply));
        EXPECT_GE(next.first, replyEnd - 1);
        EXPECT_GE(next.length, 29);
        break;
    }
    case Next::Drum:
        // The drum waits for the reply and a moment after it.
        EXPECT_GE(FirstPresent(rig.present(kDrum)),
                  replyEnd + SoundMixer::kLoopAfterSpeechMs / kStep - 2);
        break;
    case Next::Gong:
        // The gong rings at once, over the reply.
        EXPECT_LE(FirstPresent(rig.present(kGong)), 41);
        EXPECT_GE(LongestRun(rig.present(kGong)).length, 29);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Queue, AReplyIsHeardWhole,
                         ::testing::Values(WholeCase{Next::Reply, "another reply"},
                                           WholeCase{Next::Drum, "the drum"},
                                           WholeCase{Next::Gong, "the gong"}),
                         [](const ::testing::TestParamInfo<WholeCase>& info) {
                             return std::string(info.param.next == Next::Reply  ? "AnotherReply"
                                                : info.param.next == Next::Drum ? "TheDrum"
                                                                                : "TheGong");
                         });

// ---- the drum and the show's voice ----

TEST(SoundQueue, AnAnnouncementFinishesBeforeTheDrumStarts) {
    MixerRig rig;
    rig.mixer.say(Tone(kReply, 1500)); // a long prize name
    rig.mixer.playLoop(Tone(kDrum, 300));
    rig.play(3000);
    const ToneRun announcement = LongestRun(rig.present(kReply));
    EXPECT_GE(announcement.length, 149);
    const int end = announcement.first + announcement.length;
    const int drum = FirstPresent(rig.present(kDrum));
    EXPECT_GE(drum, end + SoundMixer::kLoopAfterSpeechMs / kStep - 2);
    EXPECT_LE(drum, end + SoundMixer::kLoopAfterSpeechMs / kStep + 2);
    // Then it rolls on, round and round past the end of its 300 ms.
    EXPECT_EQ(CountPresent(rig.present(kDrum)), static_cast<int>(rig.steps()) - drum);
}

TEST(SoundQueue, TheDrumComesBackAfterListeningWhileTheRollRuns) {
    MixerRig rig;
    rig.mixer.playLoop(Tone(kDrum, 300));
    rig.play(800);
    const std::size_t listening = rig.steps();
    rig.mixer.holdLoop(true);
    rig.mixer.say(Tone(kReply, 500)); // 开始说话吧,我在听着呢
    rig.play(2500);                   // the host speaks: the drum stays away
    const std::size_t released = rig.steps();
    rig.mixer.holdLoop(false);
    rig.play(1000);

    const std::vector<bool> drum = rig.present(kDrum);
    const std::vector<bool> prompt = rig.present(kReply);
    EXPECT_TRUE(drum[listening - 1]);
    EXPECT_EQ(
        CountPresent(std::vector<bool>(drum.begin() + listening + 2, drum.begin() + released)), 0);
    EXPECT_GE(LongestRun(prompt).length, 49); // the prompt heard whole
    // Back within a fade of the release, and on to the end.
    EXPECT_LE(FirstPresent(drum, released), static_cast<int>(released) + 2);
    EXPECT_TRUE(drum.back());
}

TEST(SoundQueue, TheGongEndsTheDrumAndTheWinnersAreReadAfterIt) {
    MixerRig rig;
    rig.mixer.playLoop(Tone(kDrum, 300));
    rig.play(600);
    const int stop = static_cast<int>(rig.steps());
    rig.mixer.playOnce(Tone(kGong, 800));
    rig.mixer.say(Tone(kReply, 500)); // 获奖人员名单如下：
    rig.play(3000);

    const std::vector<bool> drum = rig.present(kDrum);
    EXPECT_EQ(FirstPresent(drum, stop + 2), -1) << "the drum outlives the stop";
    const ToneRun gong = LongestRun(rig.present(kGong));
    EXPECT_LE(gong.first, stop + 1);
    EXPECT_GE(gong.length, 79); // whole
    const ToneRun reply = LongestRun(rig.present(kReply));
    EXPECT_GE(reply.first, gong.first + gong.length - 1);
    EXPECT_GE(reply.length, 49);
}

// ---- the output: lead-in, idling, ends ----

TEST(SoundQueue, AnIdleOutputStartsWithSilenceAndABusyOneDoesNot) {
    MixerRig rig;
    rig.mixer.say(Tone(kReply, 200));
    rig.play(1000);
    const int first = FirstPresent(rig.present(kReply));
    EXPECT_GE(first, SoundMixer::kLeadInMs / kStep);
    EXPECT_LE(first, SoundMixer::kLeadInMs / kStep + 1);

    // Within the linger the output still runs: the next sound at once.
    const int asked = static_cast<int>(rig.steps());
    rig.mixer.say(Tone(kNextReply, 200));
    rig.play(500);
    EXPECT_LE(FirstPresent(rig.present(kNextReply)), asked + 1);

    // Once idle the output stops; the next sound after it has its lead-in again.
    EXPECT_FALSE(rig.play(SoundMixer::kLingerMs + 100));
    EXPECT_TRUE(rig.mixer.idle());
    rig.stopOutput();
    const int again = static_cast<int>(rig.steps());
    rig.mixer.playOnce(Tone(kGong, 200));
    EXPECT_TRUE(rig.mixer.outputWanted());
    rig.play(800);
    EXPECT_GE(FirstPresent(rig.present(kGong)), again + SoundMixer::kLeadInMs / kStep);
}

TEST(SoundQueue, ASoundEndsWhenTheRoomHasHeardItsLastFrame) {
    MixerRig rig(150); // the server plays each frame 150 ms after it is handed over
    const SoundMixer::Id reply = rig.mixer.say(Tone(kReply, 400));
    EXPECT_FALSE(rig.mixer.heard(reply));
    EXPECT_GE(rig.mixer.msUntilSpeechHeard(), 400 + SoundMixer::kLeadInMs);
    // Rendered to its end, but not yet played.
    rig.play(SoundMixer::kLeadInMs + 420);
    EXPECT_FALSE(rig.mixer.heard(reply));
    EXPECT_FALSE(rig.mixer.speechHeard());
    EXPECT_GT(rig.mixer.msUntilSpeechHeard(), 100);
    rig.play(150);
    EXPECT_TRUE(rig.mixer.heard(reply));
    EXPECT_TRUE(rig.mixer.speechHeard());
    EXPECT_EQ(rig.mixer.msUntilSpeechHeard(), 0);
}

TEST(SoundQueue, ClearingStopsEverythingAndEndsEverySound) {
    MixerRig rig;
    rig.mixer.playLoop(Tone(kDrum, 300));
    const SoundMixer::Id reply = rig.mixer.say(Tone(kReply, 2000));
    rig.play(600);
    rig.mixer.clear();
    EXPECT_TRUE(rig.mixer.heard(reply));
    EXPECT_TRUE(rig.mixer.speechHeard());
    const int cleared = static_cast<int>(rig.steps());
    rig.play(500);
    EXPECT_EQ(FirstPresent(rig.present(kReply, 0.01), cleared + 1), -1);
    EXPECT_EQ(FirstPresent(rig.present(kDrum, 0.01), cleared + 1), -1);
}

// ---- nothing clips ----

TEST(SoundQueue, TheLimiterKeepsTheMixUnderFullScale) {
    MixerRig rig;
    // A loud sentence, a full-scale drum and a full-scale gong all at once.
    rig.mixer.playLoop(Tone(kDrum, 300, 1.0));
    rig.play(400);
    rig.mixer.say(Tone(kReply, 600, 1.0));
    rig.mixer.playOnce(Tone(kGong, 600, 1.0));
    rig.play(1500);
    int peak = 0;
    for (std::int16_t s : rig.out()) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_LE(peak, static_cast<int>(SoundMixer::kCeiling * 32767) + 1);
    EXPECT_GT(peak, 20000); // limited, not silenced
}

} // namespace
