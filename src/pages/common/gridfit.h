#pragma once
// Grid columns that show their head and every cell whole: each column is widened to its
// widest text (head or cell) whenever the texts change (a refresh, a language switch, a
// typed value), and never made narrower than the width it was given. A column's texts are
// measured with one font metrics; what the style adds around a text (margins, a check
// indicator) is taken as the same for every cell of a column. A hidden grid is fitted
// when it is shown.

class QTableView;

namespace vc {

// Keeps the columns of view fitted from now on; the current widths are the least widths.
void fitColumnsToTexts(QTableView *view);

} // namespace vc
