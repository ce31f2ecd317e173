// A loaded scene: its root objects in order. Objects of a scene that is not running
// (a template holder, or a scene still loading) are never active in the hierarchy.
#pragma once
#include <string>
#include <vector>

namespace gn {

class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name, bool running) : name_(std::move(name)), running_(running) {}
    const std::string& Name() const { return name_; }
    bool IsRunning() const { return running_; }
    const std::vector<Transform*>& Roots() const { return roots_; }
    std::vector<GameObject*> RootGameObjects() const;
    // "Root/Child/Grandchild" from this scene's roots.
    GameObject* FindByPath(const std::string& path) const;
    std::string file;  // the file it was loaded from, for messages

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    std::string name_;
    bool running_;
    std::vector<Transform*> roots_;
};

}  // namespace gn
