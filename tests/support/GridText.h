#pragma once
// Reads a grid as the user sees it: the texts of its cells by row and by column, and the
// colour each cell of a column is written in. Row 0 is the header row; the data rows
// start at 1.

#include <QList>
#include <QStringList>
#include <vector>

class FlexGrid;

// Every column of one row (the header row is row 0).
QStringList rowTexts(const FlexGrid& g, int row);
// One column of every data row, top down.
QStringList columnTexts(const FlexGrid& g, int col);
// Every data row, top down.
QList<QStringList> dataRows(const FlexGrid& g);
// Every row, the header row first.
QList<QStringList> allRows(const FlexGrid& g);
// The text colour (BGR) of one column of every data row, top down.
std::vector<long> columnColours(const FlexGrid& g, int col);
