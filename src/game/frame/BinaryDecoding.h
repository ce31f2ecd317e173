// What the save decoders share when they read a record out of a graph: the failure that
// stops a decode with its message, an Int32 member, and the record a save file wraps.
#pragma once
#include <cstdint>
#include <string>

#include "game/frame/BinaryGraph.h"

namespace gn::game {

// Thrown inside a decode; the decoder turns it into its error text.
struct BinaryDecodeFailure {
    std::string message;
};

// An Int32 member's value, 0 when the member is absent; another type fails.
int32_t ReadInt32Member(const BinaryObject& o, const char* name);

// How a save file wraps its one record, and how the messages name them.
struct WrappedRecordNames {
    const char* wrapperClass;  // the root's class, "PlayerDataSerializer"
    const char* member;        // the root's member holding the record, "playerData"
    const char* recordClass;   // the record's class, "PlayerData"
    const char* recordArticle; // "a" or "an", as the class's name is said
    const char* contents;      // what the file holds, in words: "profile"
};

// The record inside the root wrapper; fails when the root, the member or its class is
// not what the names say.
const BinaryObject& WrappedRecord(const BinaryGraph& graph, const WrappedRecordNames& names);

}  // namespace gn::game
