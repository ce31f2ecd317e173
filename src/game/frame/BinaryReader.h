// Reads a save stream into a BinaryGraph. The bytes are untrusted: every length and
// count is checked against what remains before anything is allocated, ids must be
// defined once and be of the right kind, references are resolved after the last record
// (so cycles are harmless), nothing recurses on the input, and any deviation gives a
// message naming the offset and the problem instead of a graph.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/frame/BinaryGraph.h"

namespace gn::game {

class BinaryReader {
public:
    // Null runs let a few bytes stand for many array slots, so slots have a budget.
    static constexpr size_t MaxArrayLength = size_t{1} << 20;
    static constexpr size_t MaxTotalSlots = size_t{1} << 21;

    // Library names are not compared: files of earlier builds may carry another one.
    // A game-typed list with no element records (capacity 0, or only nulls) is read
    // with element kind Class: the stream cannot tell enums from classes there.
    static std::optional<BinaryGraph> Read(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace gn::game
