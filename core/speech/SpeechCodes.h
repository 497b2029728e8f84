#pragma once

// The codes the speech client returns, 0 meaning success, and the statuses its
// operations report. A code's symbol and message are in SpeechErrorTable.
namespace SpeechCode {

constexpr int kSuccess = 0; // MSP_SUCCESS
constexpr int kFail = -1;   // MSP_ERROR_FAIL

// The PCM-to-WAV conversion.
constexpr int kWavSuccess = 9000;
constexpr int kWavOutFileError = 9002; // the WAV file cannot be created or written
constexpr int kPcmOutFileError = 9004;
constexpr int kPcmInFileError = 9003; // the PCM file cannot be opened or read

// General codes.
constexpr int kOutOfMemory = 10101;
constexpr int kNotSupport = 10103;
constexpr int kInvalidPara = 10106;      // an unknown or malformed parameter item
constexpr int kInvalidParaValue = 10107; // a known item with a value we cannot take
constexpr int kInvalidHandle = 10108;
constexpr int kInvalidData = 10109;
constexpr int kNotInit = 10111; // a session begun without a login
constexpr int kNullHandle = 10112;
constexpr int kOverflow = 10113;
constexpr int kNoData = 10118;
constexpr int kAlreadyExist = 10121;
constexpr int kBusy = 10123;
constexpr int kLoadModule = 10122;

// Synthesis and recognition.
constexpr int kTtsGeneral = 10600;
constexpr int kTtsTextEmpty = 10602;
constexpr int kRecGeneral = 10700;
constexpr int kRecInactive = 10701;

} // namespace SpeechCode

// Synthesis status of audio get.
namespace SynthStatus {
constexpr int kDataFollows = 1;
constexpr int kDone = 2; // the last chunk has been delivered
} // namespace SynthStatus

// Audio status of audio write.
namespace AudioStatus {
constexpr int kFirst = 1;
constexpr int kContinue = 2;
constexpr int kLast = 4;
} // namespace AudioStatus

// End-point status of audio write.
namespace EndPointStatus {
constexpr int kNone = 0;        // no speech found yet
constexpr int kInSpeech = 1;    // speech has begun
constexpr int kAfterSpeech = 3; // speech has ended
} // namespace EndPointStatus

// Recognition status of audio write, and result status of get result.
namespace RecStatus {
constexpr int kResultReady = 0; // a text is available
constexpr int kIncomplete = 2;  // listening goes on, no text yet
constexpr int kComplete = 5;    // the final text has been given
} // namespace RecStatus
