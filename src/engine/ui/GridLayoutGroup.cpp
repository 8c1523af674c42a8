/*
 * Turns a child count into columns and rows, then into equal cells. GridSize is the shared step:
 * SetLayout places children from it, PreferredSize adds up the space they need. Under Flexible the
 * counts come from the current rect, so that size must be set before either is called.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace vesk {

void GridLayoutGroup::GridSize(int n, int& columns, int& rows) const {
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = count;
      // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
      rows = n == 0 ? 0 : (n + columns - 1) / columns;
      return;
    case Constraint::FixedRowCount:
      rows = count;
      columns = n == 0 ? 0 : (n + rows - 1) / rows;
      return;
    case Constraint::Flexible:
      break;
  }
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2{};
  if (startAxis == Axis::Horizontal) {
    // A row has one gap fewer than cells, so one spacing is added back; 0.001 keeps an exact fit
    // from rounding down. Width 320, no padding, cells 100, spacing 10: 330.001 / 110 gives 3
    // columns.
    float room = size.x - padding.horizontal() + spacing.x + 0.001f;
    columns = std::max(1, int(std::floor(room / std::max(1e-3f, cellSize.x + spacing.x))));
    rows = n == 0 ? 0 : (n + columns - 1) / columns;
  } else {
    float room = size.y - padding.vertical() + spacing.y + 0.001f;
    rows = std::max(1, int(std::floor(room / std::max(1e-3f, cellSize.y + spacing.y))));
    columns = n == 0 ? 0 : (n + rows - 1) / rows;
  }
}

void GridLayoutGroup::SetLayout() {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int cols, rows;
  GridSize(n, cols, rows);
  // Cells actually used (a single short row is narrower than the full grid).
  int usedCols, usedRows;
  if (startAxis == Axis::Horizontal) {
    // Two children in a 5-column grid make a block 2 cells wide, and alignment uses that.
    usedCols = std::clamp(cols, 1, n);
    usedRows = (n + usedCols - 1) / usedCols;
  } else {
    usedRows = std::clamp(rows, 1, n);
    usedCols = (n + usedRows - 1) / usedRows;
  }
  Vector2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, usedRows * cellSize.y + (usedRows - 1) * spacing.y};
  Vector2 origin = AlignmentOffset(block);
  bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int cx, cy;
    if (startAxis == Axis::Horizontal) {
      cx = i % usedCols;
      cy = i / usedCols;
    } else {
      cx = i / usedRows;
      cy = i % usedRows;
    }
    // Mirrors within the used cells: of 3 columns, 0 becomes 2.
    if (flipX) cx = usedCols - 1 - cx;
    if (flipY) cy = usedRows - 1 - cy;
    PlaceChild(children[i], origin.x + cx * (cellSize.x + spacing.x), origin.y + cy * (cellSize.y + spacing.y), cellSize.x,
               cellSize.y);
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LayoutChildren().size());
  int cols, rows;
  GridSize(n, cols, rows);
  // Only Flexible shrinks to the children; a fixed count keeps its full extent.
  if (constraint == Constraint::Flexible && startAxis == Axis::Horizontal) cols = std::min(cols, std::max(n, 1));
  if (constraint == Constraint::Flexible && startAxis == Axis::Vertical) rows = std::min(rows, std::max(n, 1));
  float w = padding.horizontal() + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  float h = padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {w, h};
}

}  // namespace vesk
