// Children in a grid of equal cells, filled row by row from the top left. The column
// count follows the width (Flexible) or is fixed by column or row count.
#pragma once
#include "platform/ui/LayoutGroup.h"

namespace gn {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct EnumTraits<GridConstraint> {
    static const std::vector<std::pair<std::string, GridConstraint>>& Values();
};

class GridLayoutGroup : public LayoutGroup {
    GN_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    static void Fields(FieldList& f);
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    int ColumnsFor(float width, int childCount) const;
    Vector2 PreferredSize(const std::vector<Child>& children, float availableWidth) const override;
    void Arrange(const Vector2& size, std::vector<Child>& children) const override;
    void OnValidate() override;
};

}  // namespace gn
