/*
 * Copies a FlexGrid's cell texts and text colours into plain lists that tests can compare.
 * rowTexts and allRows include row 0, the header. columnTexts, dataRows and columnColours start at
 * row 1, so a grid with only its header row gives empty lists from them.
 */
#include "support/GridText.h"

#include "platform/ui/FlexGrid.h"

QStringList rowTexts(const FlexGrid& g, int row) {
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(row, c);
    return out;
}

QStringList columnTexts(const FlexGrid& g, int col) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

QList<QStringList> dataRows(const FlexGrid& g) {
    QList<QStringList> out;
    for (int r = 1; r < g.Rows(); ++r) out << rowTexts(g, r);
    return out;
}

QList<QStringList> allRows(const FlexGrid& g) {
    QList<QStringList> out;
    for (int r = 0; r < g.Rows(); ++r) out << rowTexts(g, r);
    return out;
}

std::vector<long> columnColours(const FlexGrid& g, int col) {
    std::vector<long> out;
    for (int r = 1; r < g.Rows(); ++r) out.push_back(g.CellForeColor(r, col));
    return out;
}
