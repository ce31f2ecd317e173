// Prefab templates by name, each loaded once and kept inactive in the template holder.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/System.h"

namespace gn {

class PrefabLibrary : public System {
public:
    // The template's root (inactive, in the template holder), loaded on first use: from
    // assets/prefabs/<name>.json, or else from the data record <name> that makes a prefab.
    GameObject* Get(const std::string& name);
    bool Exists(const std::string& name) const;

private:
    std::unordered_map<std::string, Ref<GameObject>> loaded_;
    std::vector<std::string> loading_;
};

}  // namespace gn
