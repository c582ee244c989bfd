#pragma once
// The values of a whole list as a statement gave them, kept compactly for a grid: every
// cell is its kind and eight bytes (the number itself, or where its text lies), and texts
// are kept as their UTF-8 bytes, a text equal to the one above it in its column sharing
// those bytes. A list of a million records then costs neither a QVariant nor a QString
// per cell; value() makes one for the few cells that are shown or read. Cells and texts
// are kept in blocks that never move, so a long read copies nothing as it grows.
//
// Cells are added row after row, each row's columns in order. It knows nothing of the
// database: the reader hands in numbers and bytes.

#include <QByteArrayView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

class GridValues {
public:
    explicit GridValues(int cols = 1);

    int cols() const { return m_cols; }
    // Whole rows added so far.
    qint64 rows() const { return m_count / m_cols; }

    void addNull() { add(Kind::Null, 0); }
    void addInt(qint64 v) { add(Kind::Int, v); }
    void addDouble(double v);
    void addText(QByteArrayView utf8);

    // A cell's value: null, qint64, double or QString. `row` counts from 0.
    QVariant value(qint64 row, int col) const;

private:
    enum class Kind : std::uint8_t { Null, Int, Double, Text };
    static constexpr int kCellBits = 16;  // cells per block: 65,536
    static constexpr qint64 kTextBlock = 1 << 20;

    struct Cells {
        std::unique_ptr<Kind[]> kinds;
        std::unique_ptr<qint64[]> payload;  // the number, a double's bits, or where a text lies
    };
    void add(Kind k, qint64 payload) {
        const qint64 at = m_count & ((1 << kCellBits) - 1);
        if (at == 0)
            m_cells.push_back({std::make_unique<Kind[]>(1 << kCellBits), std::make_unique<qint64[]>(1 << kCellBits)});
        m_cells.back().kinds[size_t(at)] = k;
        m_cells.back().payload[size_t(at)] = payload;
        ++m_count;
    }
    Kind kindAt(qint64 i) const { return m_cells[size_t(i >> kCellBits)].kinds[size_t(i & ((1 << kCellBits) - 1))]; }
    qint64 payloadAt(qint64 i) const {
        return m_cells[size_t(i >> kCellBits)].payload[size_t(i & ((1 << kCellBits) - 1))];
    }
    // A text's place: its block (high 32 bits) and where in it (low 32 bits) its length
    // (4 bytes) and then its bytes stand.
    QByteArrayView textAt(qint64 place) const;

    int m_cols;
    qint64 m_count = 0;
    std::vector<Cells> m_cells;
    std::vector<std::unique_ptr<char[]>> m_texts;
    qint64 m_textUsed = 0;  // bytes used in the last text block
    qint64 m_textSize = 0;  // its size
};
