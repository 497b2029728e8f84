#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The settings name fonts by their Windows names (黑体, 楷体, 宋体 …). Qt would
// silently fall back to a Latin font with borrowed Chinese glyphs, losing the
// intended look; these substitutions map each name to the installed CJK face
// that looks like it (Noto CJK has real bold faces, AR PL UKai is the Kai look).
namespace FontSetup {

// Installs the substitutions; call once after the QGuiApplication exists.
void installSubstitutions();

// The font of the settings sheet and the standard dialogs: a clear CJK UI
// face at a readable size, chosen here rather than left to fontconfig, whose
// order can pick a brush-style Kai face for "sans-serif".
QFont uiFont();
// Makes uiFont() the application's font.
void installUiFont();

// The Windows names a settings file may use (黑体, 宋体, 楷体, 微软雅黑 …) whose
// substitute is installed here, in the order the font list offers them.
QStringList windowsNames();

// True when the family is a Kai look, which has no bold face: bold Kai text
// has to be drawn as an outlined path to look bold.
bool isKaiFamily(const QString& family);

} // namespace FontSetup
