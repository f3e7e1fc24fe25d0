/*
 * Loads the stage table on first use and keeps one copy for later lookups. Instance fills the
 * cache through FromJson, Max and Get read it, and SetInstance or Reset replaces or drops it.
 * References handed out by Instance and Get point into that cache, so they must not be kept across
 * either of those two calls.
 */
#include "RelationMaster.h"

#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "game/flow/ContentJson.h"

#include <algorithm>
#include <optional>

namespace Velmora::Relation {
namespace {

constexpr const char* ResourceName = "RelationMaster";

std::optional<RelationMaster>& Cached() {
    static std::optional<RelationMaster> instance;
    // A static initialiser, so the reset hook is registered once, at the first use of the cache,
    // however often this function is called.
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] { RelationMaster::Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

} // namespace

const RelationMaster& RelationMaster::Instance() {
    auto& instance = Cached();
    if (!instance) {
        // If loading throws, the cache stays empty and the next call tries again.
        instance = FromJson(Engine::Resources::Json(ResourceName),
                            Engine::Resources::PathOf(ResourceName, "json").string());
    }
    return *instance;
}

int RelationMaster::Max() {
    return static_cast<int>(Instance().relations.size());
}

const RelationData& RelationMaster::Get(int relation) {
    const auto& rows = Instance().relations;
    // Stage 1 is row 0: with three rows, 0 gives row 0 and 5 gives row 2. The clamp needs at least
    // one row, which FromJson insists on.
    return rows[static_cast<std::size_t>(std::clamp(relation, 1, static_cast<int>(rows.size())) - 1)];
}

RelationMaster RelationMaster::FromJson(const nlohmann::json& json, const std::string& source) {
    const Game::ContentJson check(source);
    check.Object(json, "", {"relations"});
    RelationMaster master;
    const auto& rows = check.NonEmptyArray(json, "relations", "");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = Game::ContentJson::Row("", "relations", i);
        check.Object(rows[i], row, {"name", "dramaTemplate"});
        master.relations.push_back(
            {check.NonEmptyText(rows[i], "name", row), check.NonEmptyText(rows[i], "dramaTemplate", row)});
    }
    return master;
}

void RelationMaster::SetInstance(RelationMaster master) {
    Cached() = std::move(master);
}

void RelationMaster::Reset() {
    Cached().reset();
}

} // namespace Velmora::Relation
