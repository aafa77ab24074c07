#pragma once
// Grid columns that show their head and every cell whole: each column is widened to its
// widest text (head or cell) whenever the texts change (a refresh, a language switch, a
// typed value), and never made narrower than the width it was given.

class QTableView;

namespace vc {

// Keeps the columns of view fitted from now on; the current widths are the least widths.
void fitColumnsToTexts(QTableView *view);

} // namespace vc
