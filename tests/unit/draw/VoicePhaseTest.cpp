// Voice commands through the draw's phases: a spoken 开始 or 停 (or any other
// text) is answered by the phase, as the draw keys are, and carried out by
// the same actions, in every phase and nowhere else. The faults this table
// keeps away: 停 ignored while an absent winner's place is drawn again (and
// that roll frozen after listening), 开始 stopping that roll, and an absent
// mark running out during the show's own answer so that 开始 began a new turn.
#include "DrawRig.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "settings/Templates.h"
#include "speech/SpeechClient.h"
#include "speech/SpeechErrorLatch.h"
#include "speech/VoiceCommands.h"
#include "speech/VoiceHost.h"

#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Word = SpokenCommands::Word;

// Hears what the test says was said.
class HeardWord : public RecognitionEngine {
public:
    int recognize(const std::vector<std::int16_t>&, std::string& text) override {
        text = answer;
        return 0;
    }
    std::string answer;
};

// The show around the voice commands: the draw's own recording host keeps
// the roll timer; the microphone returns its chunks and closes at the next
// pause, as the window's event loop delivers them. A pause of the show's
// spoken answer long enough for a running absent mark's ten seconds (it was
// started before listening) lets that timer run out, as it would.
class ShowAround : public VoiceHost {
public:
    explicit ShowAround(DrawRig& rig) : m_rig(rig) {}

    bool openCapture(std::string&) override { return true; }
    void resetCapture() override { m_closing = true; }
    void closeCapture() override {}
    void beep() override {}
    void showMessage(const std::string&, const std::string&, MessageIcon) override {}
    void announce(const std::string& text) override { said.push_back(Gbk::toUtf8(text)); }
    bool announcementPlaying() const override { return false; }
    void pause(int milliseconds) override {
        if (milliseconds >= 5000 && m_rig.host.phaseTimerMs > 0 &&
            m_rig.cycle.phase() == DrawPhase::Marking) {
            m_rig.cycle.OnPhaseTimeout();
        }
        if (std::exchange(m_closing, false)) {
            commands->OnWimData(std::string(4096, '\x02').data(), 4096);
            commands->OnWimClose();
        }
    }
    void stopRollTimer() override { m_rig.host.stopRollTimer(); }
    void resumeRollTimer() override {
        if (m_rig.cycle.rollMoves() && !m_rig.host.rollTimerRunning) {
            m_rig.host.startRollTimer();
        }
    }
    void invalidateFooter() override {}

    VoiceCommands* commands = nullptr;
    std::vector<std::string> said;

private:
    DrawRig& m_rig;
    bool m_closing = false;
};

struct VoiceCase {
    DrawPhase before;
    Word word;
    const char* reply; // the show's first answer after "我知道了"; "" for none
    DrawPhase after;
    bool dataChanges; // the list, the prize file or the winners file
};

void PrintTo(const VoiceCase& c, std::ostream* os) {
    *os << c.before << " + " << c.word << " -> " << (*c.reply ? c.reply : "(no answer)") << ", "
        << c.after << (c.dataChanges ? ", data changes" : ", data stays");
}

std::string CaseName(const ::testing::TestParamInfo<VoiceCase>& info) {
    std::ostringstream name;
    name << phaseName(info.param.before) << "_" << info.param.word;
    return name.str();
}

const char* heardText(Word word) {
    switch (word) {
    case Word::Start:
        return "开始";
    case Word::Stop:
        return "停";
    case Word::Other:
        return "抽奖";
    }
    return "";
}

class VoiceInEveryPhase : public ::testing::TestWithParam<VoiceCase> {
protected:
    // A show in the phase of the case, the first turn's winners on screen.
    void enter(DrawPhase phase) {
        WriteShow(dir.path(), PrizeIni({{"鼓励奖", 20, 2}, {"一等奖", 2, 1}}), ListText(Names(30)),
                  Templates::StyleTemplate());
        rig = std::make_unique<DrawRig>(dir.path());
        ASSERT_TRUE(rig->start());
        show = std::make_unique<ShowAround>(*rig);
        client = std::make_unique<SpeechClient>(nullptr, [this] {
            auto engine = std::make_unique<HeardWord>();
            heard = engine.get();
            return engine;
        }());
        commands =
            std::make_unique<VoiceCommands>(*client, latch, status, dir.path(), *show, rig->cycle);
        show->commands = commands.get();
        DrawCycle& c = rig->cycle;
        if (phase == DrawPhase::ResultsWaiting) {
            fs::create_directory(WinnersFile(dir.path())); // a folder where the file goes
        }
        rig->drawTurnAt(0);
        switch (phase) {
        case DrawPhase::Rolling:
            c.OnDraw(false);
            break;
        case DrawPhase::ExtraRolling:
            c.OnExtraDraw();
            break;
        case DrawPhase::Marking:
            c.OnMarkAbsent();
            break;
        case DrawPhase::Redrawing:
            c.OnMarkAbsent();
            c.OnDraw(false);
            break;
        default:
            break;
        }
        ASSERT_EQ(c.phase(), phase);
    }

    std::string data() const {
        const fs::path winners = WinnersFile(dir.path());
        return ReadBytes(ListFile(dir.path())) + ReadBytes(PrizeFile(dir.path())) +
               (fs::is_regular_file(winners) ? ReadBytes(winners) : std::string());
    }

    // Alt+F9, the word, Alt+F10, and the show's whole answer.
    void hear(Word word) {
        heard->answer = Gbk::fromUtf8(heardText(word));
        commands->OnStartListeningKey();
        commands->OnWimOpen();
        commands->OnWimData(std::string(4096, '\x01').data(), 4096);
        show->said.clear();
        commands->OnStopListeningKey();
    }

    TempFolder dir;
    std::unique_ptr<DrawRig> rig;
    std::unique_ptr<ShowAround> show;
    HeardWord* heard = nullptr;
    std::unique_ptr<SpeechClient> client;
    SpeechErrorLatch latch{[](const std::string&) {}};
    std::string status;
    std::unique_ptr<VoiceCommands> commands;
};

using P = DrawPhase;
using W = Word;

TEST_P(VoiceInEveryPhase, ActsAsTheKeysWouldAndNowhereElse) {
    const VoiceCase& c = GetParam();
    enter(c.before);
    if (HasFatalFailure()) {
        return;
    }
    const std::string before = data();
    hear(c.word);

    ASSERT_GE(show->said.size(), 1u);
    EXPECT_EQ(show->said.front(), "我知道了");
    EXPECT_EQ(show->said.size() > 1 ? show->said[1] : std::string(), std::string(c.reply));
    EXPECT_EQ(rig->cycle.phase(), c.after);
    EXPECT_EQ(data() != before, c.dataChanges);
    // A roll that still runs goes on after listening; one that ended stays ended.
    const bool rolls =
        c.after == P::Rolling || c.after == P::ExtraRolling || c.after == P::Redrawing;
    EXPECT_EQ(rig->host.rollTimerRunning, rolls);
    // A mark still on runs out by itself again.
    if (rig->cycle.phase() == DrawPhase::Marking) {
        EXPECT_EQ(rig->host.phaseTimerMs, DrawCycle::kMarkTimeoutMs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DrawPhases, VoiceInEveryPhase,
    ::testing::Values(
        // Nothing rolls: 开始 starts a turn after the quiet request; 停 does nothing.
        VoiceCase{P::Ready, W::Start, "好的", P::Rolling, false},
        VoiceCase{P::Ready, W::Stop, "", P::Ready, false},
        VoiceCase{P::Ready, W::Other, "好的", P::Rolling, false},
        // A turn rolls: 停 stops it and its winners are recorded.
        VoiceCase{P::Rolling, W::Start, "", P::Rolling, false},
        VoiceCase{P::Rolling, W::Stop, "是", P::Ready, true},
        VoiceCase{P::Rolling, W::Other, "是", P::Ready, true},
        // An extra draw rolls: 停 stops it, as the extra-draw key does.
        VoiceCase{P::ExtraRolling, W::Start, "", P::ExtraRolling, false},
        VoiceCase{P::ExtraRolling, W::Stop, "是", P::Ready, true},
        VoiceCase{P::ExtraRolling, W::Other, "是", P::Ready, true},
        // A winner is marked absent: 开始 rolls the replacement, as the draw key
        // confirms the mark; the mark does not run out meanwhile.
        VoiceCase{P::Marking, W::Start, "好的", P::Redrawing, false},
        VoiceCase{P::Marking, W::Stop, "", P::Marking, false},
        VoiceCase{P::Marking, W::Other, "好的", P::Redrawing, false},
        // A replacement rolls: 停 stops it and records it; 开始 leaves it rolling.
        VoiceCase{P::Redrawing, W::Start, "", P::Redrawing, false},
        VoiceCase{P::Redrawing, W::Stop, "是", P::Ready, true},
        VoiceCase{P::Redrawing, W::Other, "是", P::Ready, true},
        // Results wait and still cannot be written: nothing new starts.
        VoiceCase{P::ResultsWaiting, W::Start, "好的", P::ResultsWaiting, false},
        VoiceCase{P::ResultsWaiting, W::Stop, "", P::ResultsWaiting, false}),
    CaseName);

// The phase is asked again when the show has answered: a roll that ended
// meanwhile (its stop asked early by key, carried out by the phase timer)
// is not stopped a second time, and nothing else is started in its place.
TEST_F(VoiceInEveryPhase, AWordIsCarriedOutOnlyIfItStillMeansSomething) {
    enter(DrawPhase::Rolling);
    ASSERT_EQ(rig->cycle.answerTo(Word::Stop), SpokenCommands::Answer::Stops);
    rig->cycle.OnDraw(false); // the key stops the turn first
    ASSERT_EQ(rig->cycle.phase(), DrawPhase::Ready);
    const std::string before = data();
    rig->cycle.carryOut(Word::Stop);
    EXPECT_EQ(rig->cycle.phase(), DrawPhase::Ready);
    EXPECT_EQ(data(), before);
}

} // namespace
