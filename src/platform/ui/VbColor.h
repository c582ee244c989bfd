#pragma once
// Colour numbers of the classic form: &HBBGGRR, so 255 is red and &HFF0000 is blue.

#include <QColor>

inline QColor VbColor(long bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
inline long ToVbColor(const QColor& c) { return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16); }

namespace VbColors {
inline constexpr long Black = 0;
inline constexpr long Red = 255;
inline constexpr long Blue = 0xFF0000;
}  // namespace VbColors
