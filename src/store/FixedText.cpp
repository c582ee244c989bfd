#include "store/FixedText.h"

QString FixedText(const QString& s, int width) {
    if (width <= 0) return QString();
    if (s.size() >= width) {
        QString cut = s.left(width);
        // Never keep half of a character outside the basic plane: a lone surrogate
        // would not survive the trip to the database intact.
        if (cut.back().isHighSurrogate()) cut.back() = u' ';
        return cut;
    }
    return s + QString(width - s.size(), u' ');
}
