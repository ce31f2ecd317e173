/*
 * Lays children out in equal cells, row by row. Measuring and arranging both take their column
 * count from ColumnsFor and round the row count up, so the two agree when given the same width.
 * Positions come out as offsets from the group's top left with y growing down, the form
 * LayoutGroup::Apply expects.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <cmath>

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"

namespace gn {

GN_REGISTER(GridLayoutGroup)

const std::vector<std::pair<std::string, GridConstraint>>& EnumTraits<GridConstraint>::Values() {
    static const std::vector<std::pair<std::string, GridConstraint>> v = {
        {"Flexible", GridConstraint::Flexible},
        {"FixedColumnCount", GridConstraint::FixedColumnCount},
        {"FixedRowCount", GridConstraint::FixedRowCount}};
    return v;
}

void GridLayoutGroup::Fields(FieldList& f) {
    f.Add("cellSize", &GridLayoutGroup::cellSize)
        .Add("spacing", &GridLayoutGroup::spacing)
        .Add("constraint", &GridLayoutGroup::constraint)
        .Add("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::OnValidate() {
    if (constraintCount < 1) throw ValidationFailure("constraintCount must be at least 1");
    if (cellSize.x < 0.0f || cellSize.y < 0.0f) throw ValidationFailure("cellSize must not be negative");
}

int GridLayoutGroup::ColumnsFor(float width, int n) const {
    // Keeps the division below from dividing by zero if the count was set without passing
    // OnValidate.
    int count = std::max(constraintCount, 1);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return count;
        case GridConstraint::FixedRowCount:
            // Rounds up so the children fit the row count: 7 children in 3 rows give (7 + 2) / 3 =
            // 3 columns.
            return std::max(1, (n + count - 1) / count);
        case GridConstraint::Flexible:
        default: {
            float inner = width - padding.Horizontal();
            float step = cellSize.x + spacing.x;
            // A row of k cells has only k - 1 gaps, hence the added spacing: inner width 320,
            // cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps an exact fit
            // from being floored to one less. A step of zero or below, possible with negative
            // spacing, puts all children in one row.
            int cols = step > 0.0f ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : n;
            return std::max(1, cols);
        }
    }
}

Vector2 GridLayoutGroup::PreferredSize(const std::vector<Child>& children, float availableWidth) const {
    int n = static_cast<int>(children.size());
    int cols = ColumnsFor(availableWidth, n);
    // Only occupied columns count towards the width; with no children it is still one cell wide,
    // but no rows high.
    int usedCols = std::min(cols, std::max(n, 1));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    float w = padding.Horizontal() + usedCols * cellSize.x + std::max(usedCols - 1, 0) * spacing.x;
    float h = padding.Vertical() + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
    return Vector2(w, h);
}

void GridLayoutGroup::Arrange(const Vector2& size, std::vector<Child>& children) const {
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = ColumnsFor(size.x, n);
    int usedCols = std::min(cols, n);
    int rows = (n + cols - 1) / cols;
    Vector2 needed(usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    Vector2 inner(size.x - padding.Horizontal(), size.y - padding.Vertical());
    // Alignment shares out leftover space only; cells that overflow start at the padding corner.
    Vector2 start(padding.left + std::max(0.0f, inner.x - needed.x) * AlignX(),
                  padding.top + std::max(0.0f, inner.y - needed.y) * AlignY());
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        children[i].size = cellSize;
        children[i].position = start + Vector2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y));
    }
}

}  // namespace gn
