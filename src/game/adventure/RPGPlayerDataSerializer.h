// The adventure save file "RPGsave.rsf" beside the profile in "Save/". Only what the main
// menu needs exists so far: whether there is a saved adventure, and removing it when a
// new adventure starts.
#pragma once
#include <string>

namespace gn::game {

class RPGPlayerDataSerializer {
public:
    static constexpr const char* saveFileName = "RPGsave.rsf";
    static std::string SaveFile();
    static bool SaveExists();
    // Deletes the file if it is there, logging "SAVE DELETED"; false when it is there
    // and could not be removed.
    static bool TryDeletingSaveFile();
};

}  // namespace gn::game
