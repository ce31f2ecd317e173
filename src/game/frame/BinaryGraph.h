// The object model of the save streams: classes with ordered members, enumeration values,
// lists with their capacity and modification counter, and references between objects.
// Save code builds a graph from a record and hands it to BinaryWriter; BinaryReader
// gives one back, and the save code checks it against the record's fields.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gn::game {

// Record kinds of the stream (the first byte of every record).
enum class BinaryRecord : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
};

// How a member's type is described in a class record.
enum class BinaryTypeCode : uint8_t { Primitive = 0, SystemClass = 3, Class = 4, PrimitiveArray = 7 };
enum class PrimitiveCode : uint8_t { Int32 = 8, Single = 11 };

enum class BinaryKind : uint8_t { Int32, Single, Enum, Class, List };

// The declared type of a member. Enum and Class carry the game type's plain name; a List
// carries the kind and plain name of its elements (no name for Int32 and Single).
struct BinaryType {
    BinaryKind kind = BinaryKind::Int32;
    BinaryKind element = BinaryKind::Int32;
    std::string name;

    static BinaryType Int32() { return {BinaryKind::Int32, BinaryKind::Int32, {}}; }
    static BinaryType Single() { return {BinaryKind::Single, BinaryKind::Int32, {}}; }
    static BinaryType Enum(std::string name) { return {BinaryKind::Enum, BinaryKind::Int32, std::move(name)}; }
    static BinaryType Class(std::string name) { return {BinaryKind::Class, BinaryKind::Int32, std::move(name)}; }
    // element is Int32, Single, Enum or Class.
    static BinaryType List(BinaryKind element, std::string elementName = {}) {
        return {BinaryKind::List, element, std::move(elementName)};
    }
    bool operator==(const BinaryType&) const = default;
};

// Index of an object in its graph, or NullRef.
using BinaryRef = int32_t;
inline constexpr BinaryRef NullRef = -1;

// One value: number for Int32 and Enum, single for Single, object for Class and List.
struct BinaryValue {
    int32_t number = 0;
    float single = 0.0f;
    BinaryRef object = NullRef;

    static BinaryValue Number(int32_t v) { return {v, 0.0f, NullRef}; }
    static BinaryValue Float(float v) { return {0, v, NullRef}; }
    static BinaryValue Reference(BinaryRef r) { return {0, 0.0f, r}; }
    bool operator==(const BinaryValue&) const = default;
};

struct BinaryMember {
    std::string name;
    BinaryType type;
    BinaryValue value;
    bool operator==(const BinaryMember&) const = default;
};

// A class instance (typeName, members) or a list (element, elementName, slots, size,
// version). A list's slots are its whole backing array: slots.size() is its capacity.
struct BinaryObject {
    BinaryKind kind = BinaryKind::Class;
    std::string typeName;
    std::vector<BinaryMember> members;
    BinaryKind element = BinaryKind::Int32;
    std::string elementName;
    std::vector<BinaryValue> slots;
    int32_t size = 0;
    int32_t version = 0;

    const BinaryMember* Find(std::string_view memberName) const;
    bool operator==(const BinaryObject&) const = default;
};

class BinaryGraph {
public:
    BinaryRef AddClass(std::string typeName);
    BinaryRef AddList(BinaryKind element, std::string elementName, std::vector<BinaryValue> slots, int32_t size,
                      int32_t version);

    // Members are written in the order they are added.
    void AddInt32(BinaryRef owner, std::string name, int32_t value);
    void AddSingle(BinaryRef owner, std::string name, float value);
    void AddEnum(BinaryRef owner, std::string name, std::string enumName, int32_t value);
    // target may be NullRef; type is a Class or List type.
    void AddReference(BinaryRef owner, std::string name, BinaryType type, BinaryRef target);

    BinaryObject& At(BinaryRef ref) { return objects_.at(static_cast<size_t>(ref)); }
    const BinaryObject& At(BinaryRef ref) const { return objects_.at(static_cast<size_t>(ref)); }
    bool Contains(BinaryRef ref) const { return ref >= 0 && static_cast<size_t>(ref) < objects_.size(); }
    size_t Count() const { return objects_.size(); }

    BinaryRef Root() const { return root_; }
    void SetRoot(BinaryRef root) { root_ = root; }

    bool operator==(const BinaryGraph&) const = default;

private:
    std::vector<BinaryObject> objects_;
    BinaryRef root_ = NullRef;
};

}  // namespace gn::game
