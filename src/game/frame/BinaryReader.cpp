/*
 * Parses a save stream into a BinaryGraph in two passes. The first reads the records front to back
 * into flat tables of classes and arrays and leaves references as plain ids, since a reference may
 * name a record that comes later. At the MessageEnd record, Build resolves the ids, compares each
 * target with its declared type and fills the graph. A problem in either pass is thrown as a
 * Failure with a byte offset, which BinaryReader::Read turns into the error text.
 */
#include "game/frame/BinaryReader.h"

#include <fmt/format.h>

#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gn::game {

namespace {

// How a list's type name begins; the element's name follows directly, and ListElementName cuts it
// out.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

struct Failure {
    std::string message;
};

// Names from a file may hold anything; keep messages short and printable.
std::string Printable(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 80)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (s.size() > 80) out += "...";
    return "\"" + out + "\"";
}

// Takes the raw byte because a file may hold a value outside the enumeration; such a byte passes
// the switch and yields null, which DescribeRecord replaces with the number.
const char* RecordName(uint8_t r) {
    switch (static_cast<BinaryRecord>(r)) {
        case BinaryRecord::SerializedStreamHeader: return "SerializedStreamHeader";
        case BinaryRecord::ClassWithId: return "ClassWithId";
        case BinaryRecord::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case BinaryRecord::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case BinaryRecord::BinaryArray: return "BinaryArray";
        case BinaryRecord::MemberReference: return "MemberReference";
        case BinaryRecord::ObjectNull: return "ObjectNull";
        case BinaryRecord::MessageEnd: return "MessageEnd";
        case BinaryRecord::BinaryLibrary: return "BinaryLibrary";
        case BinaryRecord::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case BinaryRecord::ObjectNullMultiple: return "ObjectNullMultiple";
        case BinaryRecord::ArraySinglePrimitive: return "ArraySinglePrimitive";
    }
    return nullptr;
}

std::string DescribeRecord(uint8_t r) {
    const char* n = RecordName(r);
    return n ? std::string(n) + " record" : fmt::format("unknown record type {}", r);
}

// A member as its class record declares it. The primitive field has a meaning only for Primitive
// and PrimitiveArray.
struct MemberInfo {
    std::string name;
    BinaryTypeCode code = BinaryTypeCode::Primitive;
    PrimitiveCode primitive = PrimitiveCode::Int32;
    std::string typeName;  // Class and SystemClass
};

// A class description, shared by pointer between its instances: later ClassWithId records refer to
// it instead of repeating it.
struct ClassInfo {
    std::string name;
    bool system = false;
    std::vector<MemberInfo> members;

    // Enumeration values have no record kind of their own in the stream. They look like a class
    // outside the system library whose one member is an Int32 named value__.
    bool IsEnumValue() const {
        return !system && members.size() == 1 && members[0].name == "value__" &&
               members[0].code == BinaryTypeCode::Primitive && members[0].primitive == PrimitiveCode::Int32;
    }
};

enum class ValueTag : uint8_t { Null, Number, Single, Enum, Ref };

// A member value or array element before its references are resolved. For Null, number holds how
// many nulls the record stood for; for Ref it holds an id of the stream, not an index in the
// graph.
struct Value {
    ValueTag tag = ValueTag::Null;
    int32_t number = 0;  // Number, Enum, or the id of Ref
    float single = 0.0f;
    const ClassInfo* enumInfo = nullptr;
};

// An object as read from the stream; values[i] belongs to info->members[i]. The offset is that of
// the record's type byte, kept so that Build can still point at the place in the file.
struct ClassRecord {
    int32_t id = 0;
    size_t offset = 0;
    const ClassInfo* info = nullptr;
    std::vector<Value> values;
};

// An array with its null runs already expanded, so elements.size() is the declared length and
// later the list's capacity.
struct ArrayRecord {
    int32_t id = 0;
    size_t offset = 0;
    bool primitive = false;
    PrimitiveCode primitiveCode = PrimitiveCode::Int32;
    std::string elementName;  // BinaryArray of a game type
    std::vector<Value> elements;
};

// What an id stands for. The index stored beside it points into classes_ or arrays_; for Library
// and EnumValue it is 0 and not used.
enum class IdKind : uint8_t { Library, Class, Array, EnumValue };

const char* KindName(IdKind k) {
    switch (k) {
        case IdKind::Library: return "a library";
        case IdKind::Class: return "an object";
        case IdKind::Array: return "an array";
        case IdKind::EnumValue: return "an inline enumeration value";
    }
    return "?";
}

class StreamReader {
public:
    // Only a view is kept, so the bytes must outlive the reader. One instance serves one Run,
    // since the position and the id tables are not reset.
    explicit StreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    BinaryGraph Run() {
        ReadHeader();
        for (;;) {
            if (pos_ >= bytes_.size()) Fail("the stream ends before its MessageEnd record");
            // The offset of the type byte goes down to the record's reader, so that messages name
            // the start of the faulty record and not the byte where reading stopped.
            size_t start = pos_;
            uint8_t r = Byte();
            switch (static_cast<BinaryRecord>(r)) {
                case BinaryRecord::BinaryLibrary: ReadLibrary(); break;
                case BinaryRecord::ClassWithMembersAndTypes:
                case BinaryRecord::SystemClassWithMembersAndTypes:
                case BinaryRecord::ClassWithId: ReadClassRecord(r, start); break;
                case BinaryRecord::BinaryArray: ReadBinaryArray(start); break;
                case BinaryRecord::ArraySinglePrimitive: ReadPrimitiveArray(start); break;
                case BinaryRecord::MessageEnd:
                    // MessageEnd has to be the very last byte; trailing data means the stream is
                    // not what it claims to be.
                    if (pos_ != bytes_.size()) Fail(fmt::format("{} bytes follow the MessageEnd record", bytes_.size() - pos_));
                    return Build();
                // References and nulls are refused here because they stand for a value inside
                // another record and mean nothing on their own.
                default: FailAt(start, DescribeRecord(r) + " is not expected here");
            }
        }
    }

private:
    // ------------------------------------------------------------------ bytes
    [[noreturn]] void Fail(const std::string& problem) const { FailAt(pos_, problem); }
    [[noreturn]] static void FailAt(size_t offset, const std::string& problem) {
        throw Failure{fmt::format("offset {}: {}", offset, problem)};
    }
    // Cannot wrap below zero: pos_ moves forward only after a check that the bytes are there.
    size_t Remaining() const { return bytes_.size() - pos_; }
    void Need(size_t n) const {
        if (Remaining() < n) Fail("the stream ends in the middle of a record");
    }
    uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }
    int32_t Int32() {
        Need(4);
        // Little-endian, put together byte by byte so the host's byte order does not matter: 01 02
        // 00 00 gives 1 + 2 * 256 = 513. The arithmetic is unsigned so that shifting the top byte
        // never touches a sign bit.
        uint32_t u = uint32_t{bytes_[pos_]} | uint32_t{bytes_[pos_ + 1]} << 8 | uint32_t{bytes_[pos_ + 2]} << 16 |
                     uint32_t{bytes_[pos_ + 3]} << 24;
        pos_ += 4;
        return static_cast<int32_t>(u);
    }
    float Single() {
        auto bits = static_cast<uint32_t>(Int32());
        float f;
        // The four bytes are the float's bit pattern, so they are copied and not converted as a
        // number.
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // The length comes first, seven bits per byte with the lowest group first; a set high bit says
    // that another byte follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string String() {
        size_t start = pos_;
        uint64_t length = 0;
        for (int i = 0;; ++i) {
            // Five bytes already carry 35 bits, more than a length may use, which is also why the
            // sum is kept in 64 bits.
            if (i == 5) FailAt(start, "a string length takes more than 5 bytes");
            uint8_t b = Byte();
            length |= uint64_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > 0x7FFFFFFF) FailAt(start, "a string length is out of range");
        // Compared with what is left before the string is built, so a damaged length cannot cause
        // a huge allocation.
        if (length > Remaining()) FailAt(start, fmt::format("a string of {} bytes runs past the end of the stream", length));
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<size_t>(length));
        pos_ += static_cast<size_t>(length);
        return s;
    }

    // ------------------------------------------------------------------ ids
    void Define(int32_t id, IdKind kind, size_t index, size_t offset) {
        // Libraries, objects, arrays and inline enumeration values share one id space, so an id
        // used by one kind is taken for the others too. Zero is refused; negative ids are
        // accepted.
        if (id == 0) FailAt(offset, "an id of 0");
        if (!ids_.emplace(id, std::make_pair(kind, index)).second) FailAt(offset, fmt::format("id {} is defined twice", id));
    }
    void RequireLibrary(int32_t id, size_t offset) {
        // Looked up at once, so a library must come before the record that names it. References
        // between objects differ: they wait for Build and may point forward.
        auto it = ids_.find(id);
        if (it == ids_.end() || it->second.first != IdKind::Library)
            FailAt(offset, fmt::format("library id {} names no earlier library", id));
    }

    // ------------------------------------------------------------------ records
    void ReadHeader() {
        if (bytes_.empty()) Fail("the stream is empty");
        if (Byte() != static_cast<uint8_t>(BinaryRecord::SerializedStreamHeader))
            FailAt(0, "the stream does not start with a SerializedStreamHeader record");
        // Only remembered here; the record it names has not been read yet, so Build checks it.
        rootId_ = Int32();
        Int32();  // header id, unused
        int32_t major = Int32();
        int32_t minor = Int32();
        if (major != 1 || minor != 0) FailAt(0, fmt::format("unsupported stream version {}.{}", major, minor));
    }

    void ReadLibrary() {
        // The caller has already taken the type byte, so the record began one byte back.
        size_t start = pos_ - 1;
        int32_t id = Int32();
        String();  // not compared
        Define(id, IdKind::Library, 0, start);
    }

    // The part of a class record before its values: id and description.
    std::pair<int32_t, const ClassInfo*> ReadClassHead(uint8_t r, size_t start) {
        int32_t id = Int32();
        if (r == static_cast<uint8_t>(BinaryRecord::ClassWithId)) {
            // The short form carries its own id and the id of a record that was written with its
            // description. Only full records enter metadata_, so pointing at another ClassWithId
            // fails.
            int32_t metadataId = Int32();
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end())
                FailAt(start, fmt::format("ClassWithId refers to id {}, which holds no class description", metadataId));
            return {id, it->second};
        }
        auto info = std::make_unique<ClassInfo>();
        info->system = r == static_cast<uint8_t>(BinaryRecord::SystemClassWithMembersAndTypes);
        info->name = String();
        int32_t count = Int32();
        // Each member needs at least a name length byte and a type byte.
        if (count < 0 || static_cast<size_t>(count) > Remaining() / 2)
            FailAt(start, fmt::format("class {} declares {} members, more than the stream holds", Printable(info->name), count));
        // The check above bounds this allocation: with 20 bytes left, at most 10 members get
        // through.
        info->members.resize(static_cast<size_t>(count));
        // Names must be unique because BinaryObject::Find returns the first match, and because
        // CheckListShape takes three known names among three members to mean one of each.
        std::unordered_set<std::string> seen;
        for (auto& m : info->members) {
            m.name = String();
            if (!seen.insert(m.name).second)
                FailAt(start, fmt::format("class {} names member {} twice", Printable(info->name), Printable(m.name)));
        }
        // The description is stored by column: all the names, then all the type codes, then the
        // extra data of each type. The three loops have to stay separate and in this order.
        for (auto& m : info->members) {
            uint8_t code = Byte();
            switch (static_cast<BinaryTypeCode>(code)) {
                case BinaryTypeCode::Primitive:
                case BinaryTypeCode::SystemClass:
                case BinaryTypeCode::Class:
                case BinaryTypeCode::PrimitiveArray: m.code = static_cast<BinaryTypeCode>(code); break;
                default:
                    FailAt(start, fmt::format("member {} of {} has unsupported type code {}", Printable(m.name),
                                              Printable(info->name), code));
            }
        }
        // What follows depends on the code: one byte for the primitive codes, a type name for a
        // system class, a type name and a library id for a game class.
        for (auto& m : info->members) {
            switch (m.code) {
                case BinaryTypeCode::Primitive:
                case BinaryTypeCode::PrimitiveArray: m.primitive = ReadPrimitiveCode(start); break;
                case BinaryTypeCode::SystemClass: m.typeName = String(); break;
                case BinaryTypeCode::Class:
                    m.typeName = String();
                    RequireLibrary(Int32(), start);
                    break;
            }
        }
        // The class itself names its library last; a system class has no such field.
        if (!info->system) RequireLibrary(Int32(), start);
        const ClassInfo* raw = info.get();
        // Held through unique_ptr so that the description stays in place when infos_ grows;
        // metadata_, the class records and enumeration values all keep the raw pointer.
        infos_.push_back(std::move(info));
        // This would replace an earlier entry without notice, but both callers go on to Define the
        // id, which stops a duplicate.
        metadata_[id] = raw;
        return {id, raw};
    }

    PrimitiveCode ReadPrimitiveCode(size_t start) {
        uint8_t p = Byte();
        // Only the two number types that BinaryValue can hold are let through, so later code may
        // treat "not Int32" as Single.
        if (p != static_cast<uint8_t>(PrimitiveCode::Int32) && p != static_cast<uint8_t>(PrimitiveCode::Single))
            FailAt(start, fmt::format("unsupported primitive type {}", p));
        return static_cast<PrimitiveCode>(p);
    }

    void ReadClassRecord(uint8_t r, size_t start) {
        auto [id, info] = ReadClassHead(r, start);
        // The index is the place the record takes at the push_back below. That holds because
        // reading the values adds nothing to classes_: an object inside an object appears as a
        // reference, and just enumeration values are written inline.
        Define(id, IdKind::Class, classes_.size(), start);
        ClassRecord rec;
        rec.id = id;
        rec.offset = start;
        rec.info = info;
        // Primitive values are stored bare, without a type byte, so the description alone decides
        // how many bytes to take; all other members have a record of their own.
        for (const auto& m : info->members) {
            switch (m.code) {
                case BinaryTypeCode::Primitive:
                    if (m.primitive == PrimitiveCode::Int32)
                        rec.values.push_back({ValueTag::Number, Int32(), 0.0f, nullptr});
                    else
                        rec.values.push_back({ValueTag::Single, 0, Single(), nullptr});
                    break;
                default: rec.values.push_back(ReadMemberValue()); break;
            }
        }
        classes_.push_back(std::move(rec));
    }

    // An enumeration value written inline; its description allows no further nesting.
    Value ReadEnumValue(uint8_t r, size_t start) {
        auto [id, info] = ReadClassHead(r, start);
        // Has to come before the value is read, since the next step takes exactly one Int32
        // whatever the description says.
        if (!info->IsEnumValue())
            FailAt(start, fmt::format("the inline record of {} is not an enumeration value", Printable(info->name)));
        // The id is claimed so that nothing else can reuse it. A reference to it still fails in
        // Build, because it is not an object.
        Define(id, IdKind::EnumValue, 0, start);
        return {ValueTag::Enum, Int32(), 0.0f, info};
    }

    // One record standing for a member value or array element. Null runs are returned
    // with their count in number.
    Value ReadValueRecord(bool allowRuns) {
        // Loops only for library records, which may stand in front of a value without being one;
        // every other record returns or fails.
        for (;;) {
            size_t start = pos_;
            uint8_t r = Byte();
            switch (static_cast<BinaryRecord>(r)) {
                case BinaryRecord::BinaryLibrary: ReadLibrary(); continue;
                case BinaryRecord::MemberReference: {
                    int32_t id = Int32();
                    if (id == 0) FailAt(start, "a reference to id 0");
                    return {ValueTag::Ref, id, 0.0f, nullptr};
                }
                // A single null counts as a run of one, so the array loop can add number to its
                // progress for any null.
                case BinaryRecord::ObjectNull: return {ValueTag::Null, 1, 0.0f, nullptr};
                case BinaryRecord::ClassWithMembersAndTypes:
                // The record kind for system classes is left out of this switch on purpose of the
                // format: a list is reached by reference, not written inline.
                case BinaryRecord::ClassWithId: return ReadEnumValue(r, start);
                case BinaryRecord::ObjectNullMultiple256:
                    // Runs make sense only among array elements. For a member the case falls out
                    // of the switch to the failure below, since a member has exactly one value.
                    if (allowRuns) {
                        uint8_t n = Byte();
                        // A run of nothing would leave the array loop where it was, so it is
                        // refused.
                        if (n == 0) FailAt(start, "a null run of 0 elements");
                        return {ValueTag::Null, n, 0.0f, nullptr};
                    }
                    break;
                case BinaryRecord::ObjectNullMultiple:
                    if (allowRuns) {
                        int32_t n = Int32();
                        if (n <= 0) FailAt(start, fmt::format("a null run of {} elements", n));
                        return {ValueTag::Null, n, 0.0f, nullptr};
                    }
                    break;
                default: break;
            }
            FailAt(start, DescribeRecord(r) + " cannot stand for a value");
        }
    }

    Value ReadMemberValue() { return ReadValueRecord(false); }

    void CountSlots(int64_t length, size_t start) {
        // Tested before the casts below, which would turn a negative length into an enormous one.
        if (length < 0) FailAt(start, fmt::format("an array length of {}", length));
        // The byte count alone does not bound an array, because one null run of five bytes can
        // stand for any number of slots. So each array has a limit, and so has the sum over the
        // whole stream.
        if (static_cast<size_t>(length) > BinaryReader::MaxArrayLength || totalSlots_ + static_cast<size_t>(length) > BinaryReader::MaxTotalSlots)
            FailAt(start, fmt::format("an array of {} elements is larger than a save can hold", length));
        totalSlots_ += static_cast<size_t>(length);
    }

    void ReadBinaryArray(size_t start) {
        ArrayRecord rec;
        rec.id = Int32();
        rec.offset = start;
        uint8_t arrayType = Byte();
        // Only shape 0 with rank 1 is read: a plain array with a single length.
        if (arrayType != 0) FailAt(start, fmt::format("unsupported array shape {}", arrayType));
        int32_t rank = Int32();
        if (rank != 1) FailAt(start, fmt::format("an array of rank {}", rank));
        int32_t length = Int32();
        CountSlots(length, start);
        uint8_t code = Byte();
        // Arrays of numbers have their own record kind, so the elements here are of a game type,
        // which also means that a library id follows the name.
        if (code != static_cast<uint8_t>(BinaryTypeCode::Class))
            FailAt(start, fmt::format("unsupported array element type code {}", code));
        rec.elementName = String();
        RequireLibrary(Int32(), start);
        // Defined before the elements are read, so an inline enumeration value among them cannot
        // take the array's own id.
        Define(rec.id, IdKind::Array, arrays_.size(), start);
        // Counts the slots filled, not the records read. With length 4, a reference followed by a
        // null run of 3 ends at 1 + 3 = 4, while a run of 4 would reach 5 and fail. It has 64 bits
        // so that adding a run close to the Int32 limit cannot overflow.
        int64_t covered = 0;
        while (covered < length) {
            size_t at = pos_;
            Value v = ReadValueRecord(true);
            if (v.tag == ValueTag::Null) {
                if (covered + v.number > length) FailAt(at, "a null run runs past the end of its array");
                // The run is spread into single nulls, each a fresh Value, so the run's count does
                // not survive in the table.
                rec.elements.insert(rec.elements.end(), static_cast<size_t>(v.number), Value{});
                covered += v.number;
            } else {
                rec.elements.push_back(v);
                ++covered;
            }
        }
        arrays_.push_back(std::move(rec));
    }

    void ReadPrimitiveArray(size_t start) {
        ArrayRecord rec;
        rec.id = Int32();
        rec.offset = start;
        rec.primitive = true;
        int32_t length = Int32();
        rec.primitiveCode = ReadPrimitiveCode(start);
        // Each number takes four bytes, so 16 bytes left allow at most 4 elements. The element
        // code is read first so that Remaining covers the elements alone.
        if (length < 0 || static_cast<size_t>(length) > Remaining() / 4)
            FailAt(start, fmt::format("an array of {} numbers runs past the end of the stream", length));
        CountSlots(length, start);
        Define(rec.id, IdKind::Array, arrays_.size(), start);
        rec.elements.reserve(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i) {
            if (rec.primitiveCode == PrimitiveCode::Int32)
                rec.elements.push_back({ValueTag::Number, Int32(), 0.0f, nullptr});
            else
                rec.elements.push_back({ValueTag::Single, 0, Single(), nullptr});
        }
        arrays_.push_back(std::move(rec));
    }

    // ------------------------------------------------------------------ graph
    [[noreturn]] static void FailObject(const ClassRecord& rec, const std::string& problem) {
        // Used once the stream has been read, when pos_ says nothing about the cause; the record's
        // own offset is reported instead.
        FailAt(rec.offset, fmt::format("object {} ({}): {}", rec.id, Printable(rec.info->name), problem));
    }

    std::pair<IdKind, size_t> Lookup(const ClassRecord& owner, int32_t id) const {
        auto it = ids_.find(id);
        // By now all records are in, so an unknown id is a real error and not a forward reference.
        if (it == ids_.end()) FailObject(owner, fmt::format("refers to id {}, which no record defines", id));
        return it->second;
    }

    // The element named inside a list's type name: "System.Int32", "PlayerData", ...
    static std::string ListElementName(const std::string& listName) {
        if (listName.compare(0, kListPrefix.size(), kListPrefix) != 0) return {};
        std::string rest = listName.substr(kListPrefix.size());
        size_t comma = rest.find(',');
        size_t close = rest.find("]]");
        // Cuts at whichever comes first, the comma before the library's name or the closing
        // brackets: "System.Int32, mscorlib" gives "System.Int32", and "PlayerData]]" gives
        // "PlayerData". An end that is not found is npos and loses to the other.
        return rest.substr(0, std::min(comma, close));
    }

    BinaryGraph Build() {
        auto root = ids_.find(rootId_);
        if (root == ids_.end()) FailAt(0, fmt::format("the root id {} names no record", rootId_));
        // The root has to be an object of a game class; a library, an array, an enumeration value
        // or a list is refused.
        if (root->second.first != IdKind::Class) FailAt(0, fmt::format("the root id {} is {}", rootId_, KindName(root->second.first)));
        if (classes_[root->second.second].info->system) FailAt(0, fmt::format("the root id {} is a list", rootId_));

        BinaryGraph graph;
        // Runs parallel to classes_: refs[i] is the graph object made for record i. All objects
        // are created empty before any is filled, so that references forward, or in a circle, have
        // a target.
        std::vector<BinaryRef> refs(classes_.size());
        for (size_t i = 0; i < classes_.size(); ++i) {
            const ClassRecord& rec = classes_[i];
            if (rec.info->system) {
                // Has to pass before FillList, which reads the three members without testing their
                // types again.
                CheckListShape(rec);
                // A placeholder with no slots; FillList sets its element type, slots, size and
                // version in place.
                refs[i] = graph.AddList(BinaryKind::Class, {}, {}, 0, 0);
            } else {
                refs[i] = graph.AddClass(rec.info->name);
            }
        }
        // Lists first: a class member that refers to a list takes the list's element type.
        for (size_t i = 0; i < classes_.size(); ++i)
            if (classes_[i].info->system) FillList(graph, refs, classes_[i], graph.At(refs[i]));
        // Neither fill loop adds objects to the graph, so the references from At stay valid while
        // they run.
        for (size_t i = 0; i < classes_.size(); ++i)
            if (!classes_[i].info->system) FillClass(graph, refs, classes_[i], graph.At(refs[i]));
        // Needed because the graph took its first object as the root, and the stream may list
        // another one first.
        graph.SetRoot(refs[root->second.second]);
        return graph;
    }

    void CheckListShape(const ClassRecord& rec) const {
        const ClassInfo& info = *rec.info;
        if (ListElementName(info.name).empty()) FailObject(rec, "is a system class other than a list");
        int found = 0;
        for (const auto& m : info.members) {
            if (m.name == "_items") {
                // A name has to stand before the "[]", since FillList cuts those two characters
                // off to get the element type.
                bool game = m.code == BinaryTypeCode::Class && m.typeName.size() > 2 &&
                            m.typeName.compare(m.typeName.size() - 2, 2, "[]") == 0;
                if (!game && m.code != BinaryTypeCode::PrimitiveArray) FailObject(rec, "_items is not an array");
                ++found;
            } else if (m.name == "_size" || m.name == "_version") {
                if (m.code != BinaryTypeCode::Primitive || m.primitive != PrimitiveCode::Int32)
                    FailObject(rec, m.name + " is not an Int32");
                ++found;
            }
        }
        // The members may come in any order. Names are unique within a class, so three hits among
        // three members mean that each is there once.
        if (found != 3 || info.members.size() != 3) FailObject(rec, "a list needs exactly _items, _size and _version");
    }

    void FillList(BinaryGraph& graph, const std::vector<BinaryRef>& refs, const ClassRecord& rec, BinaryObject& list) {
        const MemberInfo* items = nullptr;
        Value itemsValue;
        for (size_t i = 0; i < rec.info->members.size(); ++i) {
            const MemberInfo& m = rec.info->members[i];
            const Value& v = rec.values[i];
            if (m.name == "_items") {
                items = &m;
                itemsValue = v;
            } else if (m.name == "_size") {
                list.size = v.number;
            } else {
                list.version = v.number;
            }
        }
        std::string elementName = ListElementName(rec.info->name);
        if (itemsValue.tag == ValueTag::Null) FailObject(rec, "a list without its array");
        if (itemsValue.tag != ValueTag::Ref) FailObject(rec, "_items holds an inline value");
        // The array is a record of its own and may lie anywhere in the stream, so it is fetched
        // through its id.
        auto [kind, index] = Lookup(rec, itemsValue.number);
        if (kind != IdKind::Array) FailObject(rec, fmt::format("_items refers to {}", KindName(kind)));
        const ArrayRecord& array = arrays_[index];
        if (items->code == BinaryTypeCode::PrimitiveArray) {
            // Three statements about the element type must agree: the declaration of _items, the
            // array's own record and the type name of the list.
            if (!array.primitive || array.primitiveCode != items->primitive)
                FailObject(rec, "_items refers to an array of another element type");
            bool isInt = items->primitive == PrimitiveCode::Int32;
            if (elementName != (isInt ? "System.Int32" : "System.Single")) FailObject(rec, "the list's name and array disagree");
            list.element = isInt ? BinaryKind::Int32 : BinaryKind::Single;
            list.slots.reserve(array.elements.size());
            for (const auto& e : array.elements)
                list.slots.push_back(isInt ? BinaryValue::Number(e.number) : BinaryValue::Float(e.single));
        } else {
            // "Weapons[]" becomes "Weapons", the form in which the array and the list name their
            // element.
            std::string declared = items->typeName.substr(0, items->typeName.size() - 2);
            if (array.primitive || array.elementName != declared)
                FailObject(rec, "_items refers to an array of another element type");
            if (elementName != declared) FailObject(rec, "the list's name and array disagree");
            list.elementName = declared;
            FillGameSlots(graph, refs, rec, array, list);
        }
        // Checked last because the capacity is known only now; AddList tested nothing but the
        // empty placeholder. A size of 3 with 4 slots is fine, the rest being spare capacity.
        if (list.size < 0 || static_cast<size_t>(list.size) > list.slots.size())
            FailObject(rec, fmt::format("a list of {} elements with a capacity of {}", list.size, list.slots.size()));
    }

    void FillGameSlots(BinaryGraph& graph, const std::vector<BinaryRef>& refs, const ClassRecord& rec,
                       const ArrayRecord& array, BinaryObject& list) {
        // The stream does not say whether a game type is a class or an enumeration; the elements
        // show it, as enumeration values are inline and objects are references or nulls. An array
        // that is empty or all null therefore counts as Class.
        bool anyEnum = false, anyOther = false;
        // Nulls set anyOther, so an enumeration array with a null in it is refused as mixed.
        for (const auto& e : array.elements) (e.tag == ValueTag::Enum ? anyEnum : anyOther) = true;
        if (anyEnum && anyOther) FailObject(rec, "its array mixes enumeration values with other elements");
        list.element = anyEnum ? BinaryKind::Enum : BinaryKind::Class;
        list.slots.reserve(array.elements.size());
        for (const auto& e : array.elements) {
            if (e.tag == ValueTag::Enum) {
                if (e.enumInfo->name != list.elementName)
                    FailObject(rec, fmt::format("an element of type {} in a list of {}", Printable(e.enumInfo->name),
                                                Printable(list.elementName)));
                list.slots.push_back(BinaryValue::Number(e.number));
            } else if (e.tag == ValueTag::Null) {
                list.slots.push_back(BinaryValue::Reference(NullRef));
            } else {
                list.slots.push_back(BinaryValue::Reference(ResolveClass(graph, refs, rec, e.number, list.elementName)));
            }
        }
    }

    BinaryRef ResolveClass(const BinaryGraph& graph, const std::vector<BinaryRef>& refs, const ClassRecord& rec,
                           int32_t id, const std::string& typeName) const {
        auto [kind, index] = Lookup(rec, id);
        if (kind != IdKind::Class) FailObject(rec, fmt::format("refers to id {}, which is {}", id, KindName(kind)));
        const ClassRecord& target = classes_[index];
        // The names must match exactly, so an object of a derived type would not be accepted in
        // place of its declared type.
        if (target.info->system || target.info->name != typeName)
            FailObject(rec, fmt::format("refers to id {} of type {} where {} is declared", id, Printable(target.info->name),
                                        Printable(typeName)));
        // Already set for every record by Build's first loop, even if the target itself has not
        // been filled yet.
        return refs[index];
    }

    void FillClass(BinaryGraph& graph, const std::vector<BinaryRef>& refs, const ClassRecord& rec, BinaryObject& obj) {
        obj.members.reserve(rec.info->members.size());
        for (size_t i = 0; i < rec.info->members.size(); ++i) {
            const MemberInfo& m = rec.info->members[i];
            const Value& v = rec.values[i];
            BinaryMember out;
            out.name = m.name;
            switch (m.code) {
                case BinaryTypeCode::Primitive:
                    if (m.primitive == PrimitiveCode::Int32) {
                        out.type = BinaryType::Int32();
                        out.value = BinaryValue::Number(v.number);
                    } else {
                        out.type = BinaryType::Single();
                        out.value = BinaryValue::Float(v.single);
                    }
                    break;
                // FailObject does not return, so control cannot run on into the next case. Arrays
                // are accepted only as the _items of a list.
                case BinaryTypeCode::PrimitiveArray: FailObject(rec, "member " + Printable(m.name) + " is a bare array");
                case BinaryTypeCode::Class:
                    // A declared game type may be an enumeration or a class, and the value decides
                    // which: inline means Enum, a reference or a null means Class.
                    if (v.tag == ValueTag::Enum) {
                        if (v.enumInfo->name != m.typeName)
                            FailObject(rec, fmt::format("member {} of type {} holds a value of {}", Printable(m.name),
                                                        Printable(m.typeName), Printable(v.enumInfo->name)));
                        out.type = BinaryType::Enum(m.typeName);
                        out.value = BinaryValue::Number(v.number);
                    } else {
                        out.type = BinaryType::Class(m.typeName);
                        out.value = BinaryValue::Reference(
                            v.tag == ValueTag::Null ? NullRef : ResolveClass(graph, refs, rec, v.number, m.typeName));
                    }
                    break;
                case BinaryTypeCode::SystemClass: {
                    std::string elementName = ListElementName(m.typeName);
                    if (elementName.empty()) FailObject(rec, "member " + Printable(m.name) + " is a system class other than a list");
                    if (v.tag == ValueTag::Enum) FailObject(rec, "member " + Printable(m.name) + " holds an inline value");
                    if (v.tag == ValueTag::Null) {
                        // With no list to look at, the element kind has to come from the type
                        // name. Any name but the two number types gives Class, so a null list of
                        // enumeration values is described as a list of a class.
                        BinaryKind element = elementName == "System.Int32"    ? BinaryKind::Int32
                                             : elementName == "System.Single" ? BinaryKind::Single
                                                                              : BinaryKind::Class;
                        out.type = BinaryType::List(element, element == BinaryKind::Class ? elementName : std::string());
                        out.value = BinaryValue::Reference(NullRef);
                        break;
                    }
                    auto [kind, index] = Lookup(rec, v.number);
                    // The full type names are compared, not just the elements, so both have to be
                    // written the same way.
                    if (kind != IdKind::Class || !classes_[index].info->system || classes_[index].info->name != m.typeName)
                        FailObject(rec, fmt::format("member {} refers to id {}, which is not a list of its type",
                                                    Printable(m.name), v.number));
                    // Lists were filled before classes, so the target's element kind is final
                    // here, Enum included.
                    const BinaryObject& target = graph.At(refs[index]);
                    out.type = BinaryType::List(target.element, target.elementName);
                    out.value = BinaryValue::Reference(refs[index]);
                    break;
                }
            }
            obj.members.push_back(std::move(out));
        }
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    int32_t rootId_ = 0;
    // Sum of the lengths of all arrays so far, which CountSlots holds below the limit for the
    // whole stream.
    size_t totalSlots_ = 0;
    std::vector<std::unique_ptr<ClassInfo>> infos_;
    // From the id of a record written with its description to that description; this is what
    // ClassWithId looks up.
    std::unordered_map<int32_t, const ClassInfo*> metadata_;
    std::unordered_map<int32_t, std::pair<IdKind, size_t>> ids_;
    std::vector<ClassRecord> classes_;
    std::vector<ArrayRecord> arrays_;
};

}  // namespace

// Gives either the complete graph with an empty error, or no graph and a message; a partly built
// graph does not get out.
std::optional<BinaryGraph> BinaryReader::Read(std::span<const uint8_t> bytes, std::string& error) {
    try {
        StreamReader reader(bytes);
        BinaryGraph graph = reader.Run();
        error.clear();
        return graph;
    } catch (const Failure& f) {
        error = f.message;
    } catch (const std::bad_alloc&) {
        // Running out of memory while parsing is reported in the same way as a malformed stream.
        error = "the stream is too large to read";
    }
    return std::nullopt;
}

}  // namespace gn::game
