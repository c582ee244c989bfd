#include "platform/ui/GridValues.h"

#include <algorithm>
#include <cstring>

GridValues::GridValues(int cols) : m_cols(std::max(cols, 1)) {}

void GridValues::addDouble(double v) {
    qint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    add(Kind::Double, bits);
}

void GridValues::addText(QByteArrayView utf8) {
    // The same text as the cell above shares its bytes: dates, codes and names repeat
    // down their columns.
    const size_t above = m_kinds.size() >= size_t(m_cols) ? m_kinds.size() - size_t(m_cols) : size_t(-1);
    if (above != size_t(-1) && m_kinds[above] == Kind::Text) {
        const qint64 at = m_payload[above];
        quint32 length;
        std::memcpy(&length, m_texts.constData() + at, sizeof length);
        if (length == quint32(utf8.size()) && std::memcmp(m_texts.constData() + at + 4, utf8.data(), length) == 0)
            return add(Kind::Text, at);
    }
    const qint64 at = m_texts.size();
    const quint32 length = quint32(utf8.size());
    m_texts.append(reinterpret_cast<const char*>(&length), sizeof length);
    m_texts.append(utf8.data(), utf8.size());
    add(Kind::Text, at);
}

QVariant GridValues::value(qint64 row, int col) const {
    const size_t i = size_t(row) * size_t(m_cols) + size_t(col);
    if (row < 0 || col < 0 || col >= m_cols || i >= m_kinds.size()) return {};
    switch (m_kinds[i]) {
    case Kind::Int: return QVariant(m_payload[i]);
    case Kind::Double: {
        double d;
        std::memcpy(&d, &m_payload[i], sizeof d);
        return QVariant(d);
    }
    case Kind::Text: {
        quint32 length;
        std::memcpy(&length, m_texts.constData() + m_payload[i], sizeof length);
        return QVariant(QString::fromUtf8(m_texts.constData() + m_payload[i] + 4, qsizetype(length)));
    }
    default: return {};
    }
}
