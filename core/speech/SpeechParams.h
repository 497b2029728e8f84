#pragma once

#include <map>
#include <string>
#include <string_view>

// The parameter strings of the speech calls: comma-separated name=value items.
// The show passes them as they have always been written; the client parses and
// checks them, so a mistyped item gives a code of the error table, never a crash.
namespace SpeechParams {

// What the show passes.
const std::string& Login();       // server_url=…,appid=0f3f8f24,timeout=10000
const std::string& Synthesis();   // ssm=1,ent=intp65,vcn=xiaoyu,auf=audio/L16;rate=16000
const std::string& Recognition(); // the recognition string, blanks included

// The items of a string, names and values with the blanks around them trimmed.
using Items = std::map<std::string, std::string>;

// Splits the string into items: 0, or MSP_ERROR_INVALID_PARA for an item with
// no '=' or no name, an empty item, or a name given twice.
int Parse(std::string_view text, Items& items);

// Parse, then check every item against what the call takes: 0;
// MSP_ERROR_INVALID_PARA for a malformed or unknown item or a missing required
// one; MSP_ERROR_INVALID_PARA_VALUE for a known item whose value is not taken.
int CheckLogin(std::string_view text, Items& items);
int CheckSynthesis(std::string_view text, Items& items);
int CheckRecognition(std::string_view text, Items& items);

} // namespace SpeechParams
