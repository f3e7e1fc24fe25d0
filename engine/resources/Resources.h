#pragma once
// Content resources by name. A name is a path below the data root without its extension:
// "LevelMasterPack" is <root>/LevelMasterPack.json, "LocalizeTextMaster" is
// <root>/LocalizeTextMaster.tsv, "levels/Kiss" is <root>/levels/Kiss.json.
//
//   const nlohmann::json& levels = Resources::Json("LevelMasterPack");
//   const TsvTable& texts = Resources::Tsv("LocalizeTextMaster");
//
// Tables are parsed on first use and cached; the returned references stay valid until Reset().
// Every failure (missing file, malformed JSON, a TSV row of the wrong width) throws ContentError
// naming the file, the line (and column) and the problem; a failed load is not cached, so the
// next call reports it again. Json, Tsv and the path queries may be called from any thread;
// SetDataRoot and Reset only while no other thread reads.
//
// The data root is, in order: SetDataRoot(); the environment variable VELMORA_DATA_DIR; a `data`
// directory beside the executable or in any directory above it; `data` in the source tree the
// engine was built from (when built with VELMORA_SOURCE_DIR defined).

#include "engine/resources/ContentError.h"
#include "engine/resources/TsvTable.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // Throws ContentError when no root can be found (nothing set, no environment variable and
    // no `data` directory anywhere the search looks).
    [[nodiscard]] static const std::filesystem::path& DataRoot();
    // Also drops the caches: tables loaded from the old root are not served from the new one.
    static void SetDataRoot(std::filesystem::path root);

    [[nodiscard]] static const nlohmann::json& Json(std::string_view name);
    [[nodiscard]] static const TsvTable& Tsv(std::string_view name);
    // The raw bytes of <root>/<name>.<ext> (ext with or without its dot); not cached.
    [[nodiscard]] static std::string Text(std::string_view name, std::string_view ext);

    // <root>/<name>.<ext>, whether or not the file exists.
    [[nodiscard]] static std::filesystem::path PathOf(std::string_view name, std::string_view ext);
    // With an extension: that file exists. Without: a JSON or a TSV table of that name exists.
    [[nodiscard]] static bool Exists(std::string_view name, std::string_view ext = {});

    // Forgets the caches and the data root set by SetDataRoot.
    static void Reset();
};

} // namespace Engine
