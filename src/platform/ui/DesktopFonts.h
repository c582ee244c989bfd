#pragma once
// The fonts the windows name, on this desktop. The windows were designed with the Japanese
// system fonts of another desktop: "ＭＳ Ｐゴシック", the window font (half-width letters and
// digits proportional), and "ＭＳ ゴシック", the grids' font (fixed pitch). Each name is
// mapped to an installed Japanese face of the same pitch whose full-width letters and
// digits are full width, so "１０００" typed into a box or "ネオサムライ３０" in a label
// never reads as "1000" or "ネオサムライ30". The IPA P Gothic is therefore no stand-in: its
// full-width digits are narrower than its half-width ones.
//
// Knows nothing of the program's windows; the program's start and the tests' start call it.

#include <QFont>
#include <QString>
#include <QStringList>

// Maps both names to their installed faces and makes the window font the proportional one,
// 9 points. Called once after the QApplication is made, before any window.
void SetDesktopFonts();

// The installed faces that stand in for a font name of the windows, best first (none when
// no candidate is installed; the desktop's own fallback draws the texts then).
QStringList DesktopFaces(const QString& windowsName);

// The font of a name the windows use, at `points`: the original face when the desktop has
// it, else its stand-ins (DesktopFaces), so that whatever names the font (a grid, a label)
// draws in the same face whether or not SetDesktopFonts ran. Any other name as it stands.
QFont DesktopFont(const QString& windowsName, qreal points);
