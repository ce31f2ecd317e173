// Reads and parses a scene's files ahead of the loader on worker threads: the scene parts,
// prefabs and models it names and, in turn, those they name. Parsing the JSON is most of a
// load; the loader builds objects on the main thread while the workers parse what comes
// next. Nothing changes but when the parsing happens: a document the workers have not got
// (or could not read or parse) is read by the loader as always, with its own messages.
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace gn::AssetPrefetch {

// Starts (or widens) the prefetch from the scene file at `path`.
void Start(const std::string& path);
// The parsed document of `path` when a worker has it or is parsing it (then waits for it);
// nothing when it was never asked for or failed. Each document is handed out once.
std::optional<nlohmann::json> Take(const std::string& path);
// Ends the prefetch: what is queued is not parsed and what nobody took is dropped.
void Stop();

}  // namespace gn::AssetPrefetch
