// Layer names (32 layers, as the physics and cameras expect) and bit masks.
#pragma once
#include <string>
#include <vector>

namespace gn {

class Layers {
public:
    // -1 when there is no layer by that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int GetMask(const std::vector<std::string>& names);
    // Replaces the table; names not given keep the built-in ones.
    static void Define(int layer, const std::string& name);

private:
    static std::vector<std::string>& Table();
};

struct LayerMask {
    int value = -1;  // everything
    static LayerMask Everything() { return {-1}; }
    static LayerMask Nothing() { return {0}; }
    bool Contains(int layer) const { return (value >> layer) & 1; }
};

}  // namespace gn
