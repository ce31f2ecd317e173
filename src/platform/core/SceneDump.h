// A readable dump of live objects with every authored field, in the scene file's shape.
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace gn {

class GameObject;
class Scene;

nlohmann::json DumpObject(const GameObject* object);
nlohmann::json DumpScene(const Scene* scene);

}  // namespace gn
