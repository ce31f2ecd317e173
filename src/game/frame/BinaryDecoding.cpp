/*
 * Checks what a decoder takes out of a BinaryGraph and throws BinaryDecodeFailure on a mismatch,
 * so a decoder can chain reads without testing each one.
 */
#include "game/frame/BinaryDecoding.h"

#include "platform/Log.h"

namespace gn::game {

int32_t ReadInt32Member(const BinaryObject& o, const char* name) {
    const BinaryMember* m = o.Find(name);
    if (!m) return 0;
    if (m->type.kind != BinaryKind::Int32)
        throw BinaryDecodeFailure{std::string("member ") + name + " is not an Int32"};
    return m->value.number;
}

const BinaryObject& WrappedRecord(const BinaryGraph& graph, const WrappedRecordNames& names) {
    const BinaryObject& root = graph.At(graph.Root());
    // The class name comes from the file, so the message takes at most 80 characters of it,
    // escaped.
    if (root.typeName != names.wrapperClass)
        throw BinaryDecodeFailure{"the root is a " + Log::Escape(root.typeName.substr(0, 80)) + ", not a " +
                                  names.wrapperClass};
    const BinaryMember* member = root.Find(names.member);
    // A null reference counts as a missing record. It has to stop here, because At would throw
    // std::out_of_range for NullRef.
    if (!member || member->value.object == NullRef)
        throw BinaryDecodeFailure{std::string("the file holds no ") + names.contents};
    if (member->type.kind != BinaryKind::Class || member->type.name != names.recordClass)
        throw BinaryDecodeFailure{std::string("member ") + names.member + " is not " + names.recordArticle + " " +
                                  names.recordClass};
    return graph.At(member->value.object);
}

}  // namespace gn::game
