#pragma once

#include "sound/MixFormat.h"

// The show's voice at one loudness, with headroom: a synthesised sentence is
// brought to a speaking level measured over its voiced part (pauses between
// words do not count), then limited so that no sample comes near full scale.
// A quiet voice is raised at most kMaxGain; a loud one is lowered.
namespace SpeechLevel {

// RMS of the voiced part: about the loudness of our drum, so the room hears
// speech and drum alike without touching the volume.
constexpr float kTargetRms = 0.14f;
// Peaks stay 3 dB below full scale: room for the gong or a drum mixed over it.
constexpr float kCeiling = 0.7079f;
constexpr float kMaxGain = 4.0f;

// Levels interleaved mix-format frames in place; the length stays.
void Level(MixFormat::Samples& speech);

// The RMS over the voiced part: 20 ms stretches no more than 30 dB below the
// loudest stretch. 0 for silence.
float VoicedRms(const MixFormat::Samples& speech);

} // namespace SpeechLevel
