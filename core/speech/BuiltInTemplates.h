#pragma once

#include "speech/CommandWordRecognizer.h"

#include <vector>

// The command-word examples made from synthetic speakers when the program
// was built (tools/command-templates). Defined in the generated source of
// the zanfor_speech_templates target.
std::vector<CommandTemplate> BuiltInCommandTemplates();
