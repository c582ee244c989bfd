/*
 * Keeps cells in blocks of 65,536 kinds and payloads, addressed as row × cols + col, and texts in
 * 1 MiB byte blocks, each text preceded by its 4-byte length. value() turns the cell back into a
 * QVariant.
 */
#include "platform/ui/GridValues.h"

#include <algorithm>
#include <cstring>

// Fewer than one column becomes one, so rows() never divides by zero.
GridValues::GridValues(int cols) : m_cols(std::max(cols, 1)) {}

void GridValues::addDouble(double v) {
    qint64 bits;
    // The double's bits are moved unchanged, and value() copies them back the same way.
    std::memcpy(&bits, &v, sizeof bits);
    add(Kind::Double, bits);
}

QByteArrayView GridValues::textAt(qint64 place) const {
    // The place (2 << 32) | 100 means block 2, at byte offset 100.
    const char* at = m_texts[size_t(place >> 32)].get() + (place & 0xFFFFFFFF);
    quint32 length;
    std::memcpy(&length, at, sizeof length);
    return QByteArrayView(at + sizeof length, qsizetype(length));
}

void GridValues::addText(QByteArrayView utf8) {
    // The same text as the cell above shares its bytes: dates, codes and names repeat
    // down their columns.
    if (m_count >= m_cols && kindAt(m_count - m_cols) == Kind::Text) {
        const qint64 above = payloadAt(m_count - m_cols);
        if (textAt(above) == utf8) return add(Kind::Text, above);
    }
    const quint32 length = quint32(utf8.size());
    const qint64 need = qint64(sizeof length) + utf8.size();
    // A text bigger than a block gets a block of its own size. Whatever space the old block still
    // had is left unused.
    if (m_texts.empty() || m_textUsed + need > m_textSize) {
        m_textSize = std::max(kTextBlock, need);
        m_texts.push_back(std::make_unique<char[]>(size_t(m_textSize)));
        m_textUsed = 0;
    }
    char* at = m_texts.back().get() + m_textUsed;
    std::memcpy(at, &length, sizeof length);
    std::memcpy(at + sizeof length, utf8.data(), size_t(utf8.size()));
    add(Kind::Text, (qint64(m_texts.size() - 1) << 32) | m_textUsed);
    m_textUsed += need;
}

QVariant GridValues::value(qint64 row, int col) const {
    const qint64 i = row * m_cols + col;
    // Cells beyond the last one added give an invalid QVariant, while the cells of a partly filled
    // last row can still be read.
    if (row < 0 || col < 0 || col >= m_cols || i >= m_count) return {};
    const qint64 payload = payloadAt(i);
    switch (kindAt(i)) {
    case Kind::Int: return QVariant(payload);
    case Kind::Double: {
        double d;
        std::memcpy(&d, &payload, sizeof d);
        return QVariant(d);
    }
    case Kind::Text: return QVariant(QString::fromUtf8(textAt(payload)));
    default: return {};
    }
}
