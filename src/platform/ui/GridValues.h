#pragma once
// The values of a whole list as a statement gave them, kept compactly for a grid: every
// cell is its kind and eight bytes (the number itself, or where its text lies), and texts
// are kept as their UTF-8 bytes, a text equal to the one above it in its column sharing
// those bytes. A list of a million records then costs neither a QVariant nor a QString
// per cell; value() makes one for the few cells that are shown or read.
//
// Cells are added row after row, each row's columns in order. It knows nothing of the
// database: the reader hands in numbers and bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>
#include <cstdint>
#include <vector>

class GridValues {
public:
    explicit GridValues(int cols = 1);

    int cols() const { return m_cols; }
    // Whole rows added so far.
    qint64 rows() const { return qint64(m_kinds.size()) / m_cols; }

    void addNull() { add(Kind::Null, 0); }
    void addInt(qint64 v) { add(Kind::Int, v); }
    void addDouble(double v);
    void addText(QByteArrayView utf8);

    // A cell's value: null, qint64, double or QString. `row` counts from 0.
    QVariant value(qint64 row, int col) const;

private:
    enum class Kind : std::uint8_t { Null, Int, Double, Text };
    void add(Kind k, qint64 payload) {
        m_kinds.push_back(k);
        m_payload.push_back(payload);
    }

    int m_cols;
    std::vector<Kind> m_kinds;
    std::vector<qint64> m_payload;  // the number, a double's bits, or a text's place in m_texts
    QByteArray m_texts;             // each text: its length (4 bytes), then its bytes
};
