/*
 * Builds the graph as one vector of objects and hands out their indices as references. Objects are
 * created first, then members are appended to them in call order. Shapes the save format cannot
 * carry throw std::invalid_argument.
 */
#include "game/frame/BinaryGraph.h"

#include <stdexcept>

namespace gn::game {

// Linear search that returns the first match. The pointer goes into members and is lost when that
// vector changes.
const BinaryMember* BinaryObject::Find(std::string_view memberName) const {
    for (const auto& m : members)
        if (m.name == memberName) return &m;
    return nullptr;
}

BinaryRef BinaryGraph::AddClass(std::string typeName) {
    BinaryObject o;
    o.kind = BinaryKind::Class;
    o.typeName = std::move(typeName);
    // Growing the vector may move the objects: a reference got from At ends with the next AddClass
    // or AddList, while a BinaryRef stays good.
    objects_.push_back(std::move(o));
    BinaryRef ref = static_cast<BinaryRef>(objects_.size() - 1);
    // The first object added becomes the root until SetRoot names another.
    if (root_ == NullRef) root_ = ref;
    return ref;
}

BinaryRef BinaryGraph::AddList(BinaryKind element, std::string elementName, std::vector<BinaryValue> slots,
                               int32_t size, int32_t version) {
    if (element == BinaryKind::List) throw std::invalid_argument("a list of lists is not part of the save format");
    // Size counts the used slots: 3 of 4 passes, 5 of 4 throws.
    if (size < 0 || static_cast<size_t>(size) > slots.size()) throw std::invalid_argument("list size beyond capacity");
    BinaryObject o;
    o.kind = BinaryKind::List;
    o.element = element;
    o.elementName = std::move(elementName);
    o.slots = std::move(slots);
    o.size = size;
    o.version = version;
    objects_.push_back(std::move(o));
    BinaryRef ref = static_cast<BinaryRef>(objects_.size() - 1);
    if (root_ == NullRef) root_ = ref;
    return ref;
}

void BinaryGraph::AddInt32(BinaryRef owner, std::string name, int32_t value) {
    At(owner).members.push_back({std::move(name), BinaryType::Int32(), BinaryValue::Number(value)});
}

void BinaryGraph::AddSingle(BinaryRef owner, std::string name, float value) {
    At(owner).members.push_back({std::move(name), BinaryType::Single(), BinaryValue::Float(value)});
}

void BinaryGraph::AddEnum(BinaryRef owner, std::string name, std::string enumName, int32_t value) {
    At(owner).members.push_back({std::move(name), BinaryType::Enum(std::move(enumName)), BinaryValue::Number(value)});
}

void BinaryGraph::AddReference(BinaryRef owner, std::string name, BinaryType type, BinaryRef target) {
    if (type.kind != BinaryKind::Class && type.kind != BinaryKind::List)
        throw std::invalid_argument("a reference member needs a class or list type");
    // A target has to be added before a member can point at it.
    if (target != NullRef && !Contains(target)) throw std::invalid_argument("reference to an object of another graph");
    At(owner).members.push_back({std::move(name), std::move(type), BinaryValue::Reference(target)});
}

}  // namespace gn::game
