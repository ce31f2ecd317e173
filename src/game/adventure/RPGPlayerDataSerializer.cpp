/*
 * Locates the adventure save and removes it on request; a file that is already missing counts as a
 * successful removal.
 */
#include "game/adventure/RPGPlayerDataSerializer.h"

#include <filesystem>
#include <system_error>

#include "game/frame/PlayerDataSerializer.h"
#include "platform/Log.h"

namespace gn::game {

std::string RPGPlayerDataSerializer::SaveFile() { return PlayerDataSerializer::SaveFilePath() + saveFileName; }

bool RPGPlayerDataSerializer::SaveExists() {
    std::error_code ec;
    // Looks at a link itself, not at its target, so a dangling link still counts as a save.
    return std::filesystem::exists(std::filesystem::symlink_status(SaveFile(), ec));
}

bool RPGPlayerDataSerializer::TryDeletingSaveFile() {
    if (!SaveExists()) return true;
    std::error_code ec;
    if (!std::filesystem::remove(SaveFile(), ec) || ec) {
        Log::Warn("cannot delete the adventure save {}: {}", SaveFile(), ec.message());
        return false;
    }
    Log::InfoLine("SAVE DELETED");
    return true;
}

}  // namespace gn::game
