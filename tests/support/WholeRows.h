#pragma once
// Moves up and down a long list every way a user can (the keys, the wheel, the scroll bar's
// arrows, pages and thumb, a new window size) and checks after each way that the top of the
// scrolling part shows a row from its top edge, never the lower part of a row cut by the
// header, and that the current row, where a key moved it, is shown whole. At the end of
// the scroll the last row is whole as well.
//
// The grid must be shown in the active window, with more rows than fit.

class FlexGrid;
class QWidget;

// `window` holds `grid` and is resized by the test (then given its old size back).
void ExpectWholeRowsEveryWay(FlexGrid& grid, QWidget& window);
