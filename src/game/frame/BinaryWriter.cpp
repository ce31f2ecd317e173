/*
 * Turns an object graph into bytes by walking it from the root with a first-in, first-out queue.
 * Asking for an id is what discovers an object: the first request assigns the id and queues the
 * object, and later requests yield the same id, so shared objects are written once and cycles end.
 * A list takes two turns in the queue, one for its fields and one for its backing array. The order
 * of id requests fixes the numbers in the output, so moving a request changes the bytes even where
 * the records stay the same.
 */
#include "game/frame/BinaryWriter.h"

#include <cstring>
#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace gn::game {

namespace {

// Everything one Write call keeps track of.
class StreamWriter {
public:
    // The id tables are indexed directly by ref, and 0 in them means no id yet. Graph and library
    // name are held by reference and must outlive the writer.
    StreamWriter(const BinaryGraph& graph, const std::string& gameLibrary)
        : graph_(graph), gameLibrary_(gameLibrary), objectIds_(graph.Count(), 0), arrayIds_(graph.Count(), 0) {}

    std::vector<uint8_t> Run() {
        BinaryRef root = graph_.Root();
        if (!graph_.Contains(root)) throw std::invalid_argument("graph has no root");
        if (graph_.At(root).kind != BinaryKind::Class) throw std::invalid_argument("the root must be a class");
        Record(BinaryRecord::SerializedStreamHeader);
        // Requested before anything else, so the root takes id 1, and the library record that
        // follows takes 2.
        int32_t rootId = RequestId(ObjectKey(root));
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        queue_.push_back(ObjectKey(root));
        // An object is queued only when its id is new, so this loop ends even if objects refer
        // back to each other.
        while (!queue_.empty()) {
            int64_t key = queue_.front();
            queue_.pop_front();
            BinaryRef ref = static_cast<BinaryRef>(key / 2);
            if (key % 2 == 0)
                WriteObject(ref);
            else
                WriteArray(ref);
        }
        Record(BinaryRecord::MessageEnd);
        // Gives the buffer away while ids and counter stay advanced, so one instance serves for a
        // single Run.
        return std::move(out_);
    }

private:
    // Keys of things that take ids: objects 2*ref, backing arrays 2*ref+1.
    static int64_t ObjectKey(BinaryRef ref) { return int64_t{ref} * 2; }
    static int64_t ArrayKey(BinaryRef ref) { return int64_t{ref} * 2 + 1; }
    static constexpr int64_t NoKey = -1;

    // Ref 3 has keys 6 and 7, and both halve to index 3. NoKey must not get here: -1 % 2 is -1 and
    // -1 / 2 is 0, so it would pick the first array slot.
    int32_t& IdSlot(int64_t key) { return key % 2 == 0 ? objectIds_[key / 2] : arrayIds_[key / 2]; }

    // Every request advances the counter, even for an object that already has an id,
    // unless it is the object asked for just before.
    int32_t RequestId(int64_t key, bool* isNew = nullptr) {
        if (isNew) *isNew = false;
        // NoKey is left out of the shortcut, so two anonymous requests in a row still get
        // different ids.
        if (key != NoKey && key == previousKey_) return previousId_;
        // The value is used up even when the slot below already holds an id. If A has 3 and B has
        // 4, asking for A again returns 3 but consumes 5, and the next new object gets 6.
        int32_t value = counter_++;
        int32_t id = value;
        if (key != NoKey) {
            int32_t& slot = IdSlot(key);
            if (slot == 0) {
                slot = value;
                if (isNew) *isNew = true;
            }
            id = slot;
        }
        previousKey_ = key;
        previousId_ = id;
        return id;
    }

    // Must run before a record that names the library is begun, since it may emit a whole record
    // of its own and would otherwise land in the middle of the other one.
    void EnsureLibrary() {
        if (libraryId_ != 0) return;
        libraryId_ = RequestId(NoKey);
        Record(BinaryRecord::BinaryLibrary);
        Int32(libraryId_);
        String(gameLibrary_);
    }

    // A class whose full record is written already is named by that record's id alone;
    // true when it was (the caller then writes no class record of its own). Either way
    // the object's values follow.
    bool ReferToWrittenClass(const std::string& name, int32_t id) {
        // Only the name is looked up, so objects sharing a type name must have the same members in
        // the same order: later values are laid out by the first record.
        auto it = metadata_.find(name);
        if (it == metadata_.end()) {
            metadata_[name] = id;
            return false;
        }
        Record(BinaryRecord::ClassWithId);
        Int32(id);
        Int32(it->second);
        return true;
    }

    void WriteObject(BinaryRef ref) {
        const BinaryObject& o = graph_.At(ref);
        // Already assigned when the reference that queued this object was written.
        int32_t id = objectIds_[ref];
        if (o.kind == BinaryKind::List) {
            WriteList(ref, o, id);
            return;
        }
        // Every class of ours names our library, whatever its members.
        EnsureLibrary();
        if (!ReferToWrittenClass(o.typeName, id)) {
            Record(BinaryRecord::ClassWithMembersAndTypes);
            Int32(id);
            String(o.typeName);
            Int32(static_cast<int32_t>(o.members.size()));
            // Names, type codes and type details go out as three separate groups, each in member
            // order, which ties the entries together by position.
            for (const auto& m : o.members) String(m.name);
            for (const auto& m : o.members) Byte(static_cast<uint8_t>(TypeCode(m.type)));
            for (const auto& m : o.members) TypeInfo(m.type);
            Int32(libraryId_);
        }
        // Primitive values carry no tag here; their meaning comes from the member types in the
        // class record, so the order must match it.
        for (const auto& m : o.members) MemberValue(m);
    }

    void WriteList(BinaryRef ref, const BinaryObject& o, int32_t id) {
        bool gameElements = o.element == BinaryKind::Enum || o.element == BinaryKind::Class;
        if (gameElements) EnsureLibrary();
        std::string name = BinaryWriter::ListTypeName(o.element, o.elementName, gameLibrary_);
        if (!ReferToWrittenClass(name, id)) {
            Record(BinaryRecord::SystemClassWithMembersAndTypes);
            Int32(id);
            String(name);
            Int32(3);
            String("_items");
            String("_size");
            String("_version");
            if (gameElements) {
                Byte(static_cast<uint8_t>(BinaryTypeCode::Class));
            } else {
                Byte(static_cast<uint8_t>(BinaryTypeCode::PrimitiveArray));
            }
            Byte(static_cast<uint8_t>(BinaryTypeCode::Primitive));
            Byte(static_cast<uint8_t>(BinaryTypeCode::Primitive));
            if (gameElements) {
                String(o.elementName + "[]");
                Int32(libraryId_);
            } else {
                Byte(static_cast<uint8_t>(Primitive(o.element)));
            }
            Byte(static_cast<uint8_t>(PrimitiveCode::Int32));
            Byte(static_cast<uint8_t>(PrimitiveCode::Int32));
        }
        // The array is only referred to here and its contents follow on its own turn in the queue.
        // Its length comes from the slots, while _size below is the list's own count.
        bool isNew = false;
        int32_t arrayId = RequestId(ArrayKey(ref), &isNew);
        Record(BinaryRecord::MemberReference);
        Int32(arrayId);
        if (isNew) queue_.push_back(ArrayKey(ref));
        Int32(o.size);
        Int32(o.version);
    }

    void WriteArray(BinaryRef ref) {
        const BinaryObject& o = graph_.At(ref);
        int32_t id = arrayIds_[ref];
        int32_t length = static_cast<int32_t>(o.slots.size());
        // Primitive elements go out as bare values after one type byte, with no record for each.
        if (o.element == BinaryKind::Int32 || o.element == BinaryKind::Single) {
            Record(BinaryRecord::ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(static_cast<uint8_t>(Primitive(o.element)));
            for (const auto& v : o.slots) {
                if (o.element == BinaryKind::Int32)
                    Int32(v.number);
                else
                    Float(v.single);
            }
            return;
        }
        EnsureLibrary();
        Record(BinaryRecord::BinaryArray);
        Int32(id);
        Byte(0);  // single-dimensional
        Int32(1);
        Int32(length);
        Byte(static_cast<uint8_t>(BinaryTypeCode::Class));
        String(o.elementName);
        Int32(libraryId_);
        if (o.element == BinaryKind::Enum) {
            for (const auto& v : o.slots) EnumValue(o.elementName, v.number);
            return;
        }
        // Nulls are counted and held back until a reference needs them out of the way. Slots A,
        // null, null, B, null give a reference, a run of 2, a reference and a single null.
        int32_t nulls = 0;
        for (const auto& v : o.slots) {
            if (v.object == NullRef) {
                ++nulls;
                continue;
            }
            NullRun(nulls);
            nulls = 0;
            Reference(v.object, BinaryKind::Class, o.elementName);
        }
        // Writes the nulls at the end of the array, which no later reference would flush.
        NullRun(nulls);
    }

    void MemberValue(const BinaryMember& m) {
        switch (m.type.kind) {
            case BinaryKind::Int32: Int32(m.value.number); break;
            case BinaryKind::Single: Float(m.value.single); break;
            case BinaryKind::Enum: EnumValue(m.type.name, m.value.number); break;
            case BinaryKind::Class:
            case BinaryKind::List:
                if (m.value.object == NullRef)
                    Record(BinaryRecord::ObjectNull);
                else
                    Reference(m.value.object, m.type.kind, m.type.name);
                break;
        }
    }

    // Checks the target before requesting an id, so a mismatch throws without queueing it. The
    // bytes gathered so far are lost with the writer.
    void Reference(BinaryRef target, BinaryKind kind, const std::string& typeName) {
        if (!graph_.Contains(target)) throw std::invalid_argument("reference to a missing object");
        const BinaryObject& t = graph_.At(target);
        if (t.kind != kind || (kind == BinaryKind::Class && t.typeName != typeName))
            throw std::invalid_argument("member of type " + typeName + " refers to an object of another type");
        bool isNew = false;
        int32_t id = RequestId(ObjectKey(target), &isNew);
        Record(BinaryRecord::MemberReference);
        Int32(id);
        if (isNew) queue_.push_back(ObjectKey(target));
    }

    void EnumValue(const std::string& enumName, int32_t value) {
        // A request that yields 7 gives the record id -7. Each value uses up a number, even when
        // its type is already known, and also ends the same-object shortcut for the next
        // reference.
        int32_t id = -RequestId(NoKey);
        if (!ReferToWrittenClass(enumName, id)) {
            Record(BinaryRecord::ClassWithMembersAndTypes);
            Int32(id);
            String(enumName);
            Int32(1);
            String("value__");
            Byte(static_cast<uint8_t>(BinaryTypeCode::Primitive));
            Byte(static_cast<uint8_t>(PrimitiveCode::Int32));
            Int32(libraryId_);
        }
        Int32(value);
    }

    // Picks the smallest form: 255 nulls fit the one-byte count, 256 need the four-byte one, and
    // zero writes nothing.
    void NullRun(int32_t count) {
        if (count == 0) return;
        if (count == 1) {
            Record(BinaryRecord::ObjectNull);
        } else if (count < 256) {
            Record(BinaryRecord::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(count));
        } else {
            Record(BinaryRecord::ObjectNullMultiple);
            Int32(count);
        }
    }

    static BinaryTypeCode TypeCode(const BinaryType& t) {
        switch (t.kind) {
            case BinaryKind::Int32:
            case BinaryKind::Single: return BinaryTypeCode::Primitive;
            case BinaryKind::Enum:
            case BinaryKind::Class: return BinaryTypeCode::Class;
            case BinaryKind::List: return BinaryTypeCode::SystemClass;
        }
        return BinaryTypeCode::Primitive;
    }
    // Anything but Single maps to Int32, so callers must pass primitive kinds only.
    static PrimitiveCode Primitive(BinaryKind k) {
        return k == BinaryKind::Single ? PrimitiveCode::Single : PrimitiveCode::Int32;
    }

    // What is written must agree with the code TypeCode gave for the same member. The library id
    // has to be set by then, which WriteObject sees to by calling EnsureLibrary first.
    void TypeInfo(const BinaryType& t) {
        switch (t.kind) {
            case BinaryKind::Int32:
            case BinaryKind::Single: Byte(static_cast<uint8_t>(Primitive(t.kind))); break;
            case BinaryKind::Enum:
            case BinaryKind::Class:
                String(t.name);
                Int32(libraryId_);
                break;
            case BinaryKind::List: String(BinaryWriter::ListTypeName(t.element, t.name, gameLibrary_)); break;
        }
    }

    void Record(BinaryRecord r) { Byte(static_cast<uint8_t>(r)); }
    void Byte(uint8_t b) { out_.push_back(b); }
    void Int32(int32_t v) { BinaryWriter::WriteInt32(out_, v); }
    void Float(float f) {
        uint32_t bits;
        // Copies the bit pattern, so negative zero and NaN keep their exact bits.
        std::memcpy(&bits, &f, 4);
        Int32(static_cast<int32_t>(bits));
    }
    void String(const std::string& s) { BinaryWriter::WriteString(out_, s); }

    const BinaryGraph& graph_;
    const std::string& gameLibrary_;
    std::vector<int32_t> objectIds_;
    std::vector<int32_t> arrayIds_;
    std::unordered_map<std::string, int32_t> metadata_;  // type name -> id of its full record
    std::deque<int64_t> queue_;
    std::vector<uint8_t> out_;
    // Starts at 1 because 0 marks an unassigned id in the tables and in libraryId_.
    int32_t counter_ = 1;
    int32_t libraryId_ = 0;
    int64_t previousKey_ = NoKey;
    int32_t previousId_ = 0;
};

}  // namespace

std::string BinaryWriter::GameLibrary(const std::string& scriptLibraryName) {
    return scriptLibraryName + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

// For Int32 and Single the element name is ignored. The result is also the key under which list
// types are remembered, so equal element types must give equal text.
std::string BinaryWriter::ListTypeName(BinaryKind element, const std::string& elementName,
                                       const std::string& gameLibrary) {
    std::string inner;
    switch (element) {
        case BinaryKind::Int32: inner = std::string("System.Int32, ") + StandardLibrary; break;
        case BinaryKind::Single: inner = std::string("System.Single, ") + StandardLibrary; break;
        default: inner = elementName + ", " + gameLibrary; break;
    }
    return "System.Collections.Generic.List`1[[" + inner + "]]";
}

BinaryWriter::BinaryWriter(std::string gameLibrary) : gameLibrary_(std::move(gameLibrary)) {}

// A fresh StreamWriter for each call starts the numbering over, so one graph gives the same bytes
// each time.
std::vector<uint8_t> BinaryWriter::Write(const BinaryGraph& graph) const { return StreamWriter(graph, gameLibrary_).Run(); }

// Shifts put the lowest byte first whatever the machine's byte order: 258 becomes 02 01 00 00.
void BinaryWriter::WriteInt32(std::vector<uint8_t>& out, int32_t value) {
    auto u = static_cast<uint32_t>(value);
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
    out.push_back(static_cast<uint8_t>(u >> 16));
    out.push_back(static_cast<uint8_t>(u >> 24));
}

// The prefix counts bytes, not characters, in groups of seven bits, lowest first, with the top bit
// set while more follow: 300 becomes AC 02. The loop tests at the end so that an empty string
// still writes its single 0 byte.
void BinaryWriter::WriteString(std::vector<uint8_t>& out, const std::string& text) {
    auto length = static_cast<uint32_t>(text.size());
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        if (length) b |= 0x80;
        out.push_back(b);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace gn::game
