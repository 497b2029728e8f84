#pragma once

// The icon of a message box shown to the operator; the caption and buttons go
// with it: Stop and Exclamation are warnings, Question asks Yes or No.
enum class MessageIcon { Stop, Exclamation, Information, Question };
