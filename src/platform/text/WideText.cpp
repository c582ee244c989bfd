/*
 * Adds 0xFEE0 to each printable ASCII character; the blank becomes U+3000.
 */
#include "platform/text/WideText.h"

QString ToWide(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == u' ')
            c = QChar(u'\u3000');
        else if (u >= 0x21 && u <= 0x7E)
            c = QChar(char16_t(u + 0xFEE0));
    }
    return out;
}
