#pragma once

#include <QString>

// The settings name fonts by their Windows names (黑体, 楷体, 宋体 …). Qt would
// silently fall back to a Latin font with borrowed Chinese glyphs, losing the
// intended look; these substitutions map each name to the installed CJK face
// that looks like it (Noto CJK has real bold faces, AR PL UKai is the Kai look).
namespace FontSetup {

// Installs the substitutions; call once after the QGuiApplication exists.
void installSubstitutions();

// True when the family is a Kai look, which has no bold face: bold Kai text
// has to be drawn as an outlined path to look bold.
bool isKaiFamily(const QString& family);

} // namespace FontSetup
