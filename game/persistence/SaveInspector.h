#pragma once
// A read-only look at a save directory for support and debugging (velmora save dump).
//
//   DumpSaveData(dir, std::cout, std::cerr);
//   // level = 7 (stored)
//   // coin = 0 (default)
//   // unknown file 3f2a...e1 (29 bytes)
//
// Prints every key SaveData knows with its value and whether a file holds it, then every other
// file in "serialize_data" by its name (set-aside damaged copies and leftover temporary files
// are named as such). Uses its own reads, never the game's store, so it changes nothing.

#include <filesystem>
#include <ostream>

namespace Velmora {

// 0 on success (damaged files are reported, not fatal); 1 with a message on `err` when
// `dataDir` does not exist or is not a directory, or its "serialize_data" cannot be read
// (missing included: a dump of nothing must not look like a fresh install).
int DumpSaveData(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

} // namespace Velmora
