// Writes a BinaryGraph as a save stream, record for record in the layout every save file
// has had, so stored files and new ones read alike: one id counter, the library record
// before its first use, full class records for the first of each type name and
// ClassWithId after, enum values as nested records with negative ids, objects in
// breadth-first order, runs of nulls as one record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/frame/BinaryGraph.h"

namespace gn::game {

class BinaryWriter {
public:
    // Our library's name in every save; files of earlier builds may carry another one.
    static constexpr const char* ScriptLibraryName = "Gravenight";
    static constexpr const char* StandardLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    static std::string GameLibrary(const std::string& scriptLibraryName = ScriptLibraryName);
    // "System.Collections.Generic.List`1[[<element>, <library>]]"
    static std::string ListTypeName(BinaryKind element, const std::string& elementName, const std::string& gameLibrary);

    explicit BinaryWriter(std::string gameLibrary = GameLibrary());

    // Throws std::invalid_argument if the graph is not well formed (a programming fault:
    // graphs come from our own records).
    std::vector<uint8_t> Write(const BinaryGraph& graph) const;

    // Building blocks, also used by tests.
    static void WriteInt32(std::vector<uint8_t>& out, int32_t value);
    static void WriteString(std::vector<uint8_t>& out, const std::string& text);

private:
    std::string gameLibrary_;
};

}  // namespace gn::game
