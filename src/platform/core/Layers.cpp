/*
 * Maps layer numbers 0 to 31 to names and back through one table, which is filled on first use
 * from built-in names and the project's settings and can be changed afterwards by Define.
 */
#include "platform/core/Layers.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace gn {

std::vector<std::string>& Layers::Table() {
    static std::vector<std::string> table = [] {
        std::vector<std::string> t(32);
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        // The project's own layers are authored in assets/settings/layers.json.
        std::string path = Files::Join(Files::AssetsPath(), "settings/layers.json");
        if (auto text = Files::ReadAllText(path)) {
            try {
                auto j = nlohmann::json::parse(*text);
                for (auto& [name, index] : j.at("layers").items()) {
                    // A project entry replaces a built-in name at the same index; indexes outside
                    // 0 to 31 are dropped. If parsing or a value throws, the names set so far
                    // stay.
                    int i = index.get<int>();
                    if (i >= 0 && i < 32) t[static_cast<size_t>(i)] = name;
                }
            } catch (const std::exception& e) {
                Log::Error("{}: {}", path, e.what());
            }
        }
        return t;
    }();
    return table;
}

int Layers::NameToLayer(const std::string& name) {
    auto& t = Table();
    // Unused slots are blank and skipped; with a duplicate name the lowest index wins.
    for (size_t i = 0; i < t.size(); ++i)
        if (!t[i].empty() && t[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Table()[static_cast<size_t>(layer)];
}

int Layers::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& n : names) {
        // Unknown names add no bit. With the built-in names, {"Default", "UI"} gives 1 | 32 = 33.
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

void Layers::Define(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) Table()[static_cast<size_t>(layer)] = name;
}

}  // namespace gn
