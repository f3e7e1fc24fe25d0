/*
 * Holds the list of content table checks, runs it, and decides whether a scene and stage can be
 * played. RunAll walks the list and turns what a check throws into one fault, then reads the data
 * files that no entry names. The level and fake reward checks look scenes up in that same list
 * through Problem, which takes the stage count from the mini-game's entry. Scenes and prefabs must
 * be registered before a run, because the checks ask the engine's registries for them.
 */
#include "game/flow/ContentChecks.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "game/minigames/chat/StageMaster.h"
#include "game/minigames/exitparking/StageMaster.h"
#include "game/minigames/find/FindStageTable.h"
#include "game/minigames/kiss/StageMaster.h"
#include "game/minigames/mealspayment/StageMaster.h"
#include "game/minigames/pickflower/StageMaster.h"
#include "game/minigames/pin/StageMaster.h"
#include "game/minigames/pourdrinks/PourStageMaster.h"
#include "game/minigames/shopping/StageMaster.h"
#include "game/minigames/talk/StageMaster.h"
#include "game/minigames/taxi/DriveStageTable.h"
#include "game/minigames/unlock/StageMaster.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FakeRewardMasterPack.h"
#include "game/progression/RelationMaster.h"
#include "game/room/FurnitureMaster.h"
#include "game/room/SettingLinks.h"
#include "game/room/SkinMaster.h"
#include "game/services/ThirdPartySdkSettings.h"
#include "game/toolkit/LocalizeTextMaster.h"
#include "game/toolkit/StageTable.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace Velmora::Game {
namespace {

std::string FileOf(const std::string& table, const char* ext = "json") {
    return Engine::Resources::PathOf(table, ext).string();
}

// Stops the check at its first problem, so a table with several mistakes shows them one run at a
// time. The line is passed as 0 because the checks work on loaded rows; `place` carries the
// position instead.
[[noreturn]] void Fail(const std::string& table, const std::string& place, const std::string& problem,
                       const char* ext = "json") {
    throw Engine::ContentError(FileOf(table, ext), 0, place + ": " + problem);
}

// Leaves the scene and the stage count empty, which keeps MiniGameEntry from ever returning this
// entry.
TableCheck Table(std::string table, std::function<void()> check) {
    return {std::move(table), std::move(check), {}, {}};
}

// A mini-game with its stage table.
TableCheck StageTable(std::string scene, std::string table, std::function<int()> stages) {
    // One function serves both uses: loading the table is the check, so its result is dropped
    // there, while Problem calls it for the count.
    return {std::move(table), [stages] { static_cast<void>(stages()); }, std::move(scene), stages};
}

// The shipped table, whatever --levels serves in its place.
void CheckLevelTable() {
    const std::string file = FileOf("LevelMasterPack");
    // Once a pack is loaded it may be a replacement, so the branch below builds a separate pack
    // from the data file and leaves the loaded one in place.
    if (!LevelMasterPack::IsLoaded()) {
        // The table the game plays: checked as the game will build it, and built only once.
        ContentChecks::CheckLevels(LevelMasterPack::Instance(), file);
        return;
    }
    ContentChecks::CheckLevels(LevelMasterPack::FromJson(Engine::Resources::Json("LevelMasterPack"), file),
                               file);
}

// Checks every master on its own, since each is a complete table that may be the one chosen. The
// same skin name may therefore stand in two masters, but not twice in one.
void CheckSkins() {
    using Velmora::SkinMasterPack;
    // Without the reset, Instance() could answer with a pack loaded earlier instead of the file as
    // it is now. The furniture, relation and fake reward checks do the same.
    SkinMasterPack::Reset();
    const SkinMasterPack& pack = SkinMasterPack::Instance();
    for (std::size_t m = 0; m < pack.masters.size(); ++m) {
        const std::string place = "masters[" + std::to_string(m) + "]";
        const auto& skins = pack.masters[m].skins;
        std::set<std::string> names;
        for (std::size_t i = 0; i < skins.size(); ++i) {
            const std::string row = place + ".skins[" + std::to_string(i) + "]";
            // insert() reports false in `second` when the name was already there, so the row named
            // in the fault is the later of the two.
            if (!names.insert(skins[i].name).second) {
                Fail("SkinMasterPack", row, "skin \"" + skins[i].name + "\" appears twice");
            }
            if (!Engine::Prefabs::Has(skins[i].modelTemplate)) {
                Fail("SkinMasterPack", row, "no prefab is registered as \"" + skins[i].modelTemplate + "\"");
            }
        }
        // What a fresh install wears must be in every table the tuning may choose.
        for (const char* wornAtStart : {SaveData::DefaultBoySkin, SaveData::DefaultGirlSkin}) {
            // Can only be asked after the loop above, when `names` holds all the skins of this
            // master.
            if (names.count(wornAtStart) == 0) {
                Fail("SkinMasterPack", place, "has no skin \"" + std::string(wornAtStart) + "\"");
            }
        }
    }
}

void CheckFurniture() {
    using Velmora::FurnitureMaster;
    FurnitureMaster::Reset();
    const auto& pieces = FurnitureMaster::Instance().furnitures;
    std::set<std::string> names;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Names are compared with their category key in front, so a table and a chair may share a
        // piece name. The default names looked up below are matched against this joined form too.
        const std::string full = FurnitureEnumExtensions::GetKey(pieces[i].type) + pieces[i].name;
        if (!names.insert(full).second) {
            Fail("FurnitureMaster", "furnitures[" + std::to_string(i) + "]",
                 "\"" + full + "\" appears twice");
        }
    }
    // The room shows each category's default piece on a fresh install.
    for (FurnitureEnum category :
         {FurnitureEnum::Table, FurnitureEnum::Chair, FurnitureEnum::Floor, FurnitureEnum::Wall}) {
        if (names.count(FurnitureEnumExtensions::GetDefaultName(category)) == 0) {
            Fail("FurnitureMaster", "furnitures",
                 "has no default piece \"" + FurnitureEnumExtensions::GetDefaultName(category) + "\"");
        }
    }
}

// The drama prefabs are looked up by name in the engine's registry, so running this before the
// content has registered them would report good rows as faults.
void CheckRelations() {
    Relation::RelationMaster::Reset();
    const auto& rows = Relation::RelationMaster::Instance().relations;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!Engine::Prefabs::Has(rows[i].dramaTemplate)) {
            Fail("RelationMaster", "relations[" + std::to_string(i) + "]",
                 "no prefab is registered as \"" + rows[i].dramaTemplate + "\"");
        }
    }
}

// Checks that each reward row can be shown and played: its prefab, its text and its mini-game
// scene. The text and scene lookups lean on other tables, which is why this entry stands after
// them in the list.
void CheckFakeRewards() {
    using Scenes::FakeReward::FakeRewardMasterPack;
    FakeRewardMasterPack::Reset();
    const FakeRewardMasterPack& pack = FakeRewardMasterPack::Instance();
    for (std::size_t m = 0; m < pack.masters.size(); ++m) {
        const auto& rows = pack.masters[m].data;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string row = "masters[" + std::to_string(m) + "].data[" + std::to_string(i) + "]";
            if (!Engine::Prefabs::Has(rows[i].modelTemplate)) {
                Fail("FakeRewardMasterPack", row,
                     "no prefab is registered as \"" + rows[i].modelTemplate + "\"");
            }
            // An empty result counts as a missing key, so a key whose English text is empty is
            // refused as well. Other languages are not looked at here.
            if (LocalizeTextMaster::Get(rows[i].localizeKey, Engine::SystemLanguage::English).empty()) {
                Fail("FakeRewardMasterPack", row, "no text has the key \"" + rows[i].localizeKey + "\"");
            }
            // A reward row names no stage, so the scene is tried with stage 1, the lowest that
            // Problem accepts.
            if (ContentChecks::LevelProblem(rows[i].scene, 1)) {
                Fail("FakeRewardMasterPack", row, "\"" + rows[i].scene + "\" is not a mini-game scene");
            }
        }
    }
}

// The pointer stays valid for the rest of the program, as it points into the static list, which is
// not changed after it is built.
const TableCheck* MiniGameEntry(const std::string& scene) {
    for (const TableCheck& entry : ContentChecks::Tables()) {
        // Plain tables have an empty scene; without the first test, a level with an empty scene
        // name would match one of them and pass as a mini-game.
        if (!entry.scene.empty() && entry.scene == scene) {
            return &entry;
        }
    }
    return nullptr;
}

// `counts` keeps each scene's stage count for the checks of a whole level table, which would
// otherwise load a stage table again for every level naming it.
std::optional<std::string> Problem(const std::string& scene, int stage, std::map<std::string, int>* counts) {
    // The tests run from the cheapest to the dearest, and the stage table is loaded only for a
    // known, registered scene with a stage of at least 1. With 12 stages, 0 is refused as below 1,
    // 12 passes and 13 is beyond the end.
    const TableCheck* entry = MiniGameEntry(scene);
    if (entry == nullptr) {
        return "\"" + scene + "\" is not a mini-game scene";
    }
    if (!Engine::SceneManager::IsRegistered(scene)) {
        return "no scene named \"" + scene + "\" is registered";
    }
    if (stage < 1) {
        return "stage " + std::to_string(stage) + " of \"" + scene + "\" is below 1";
    }
    // An entry without a count function has no upper limit, so any stage from 1 passes.
    if (entry->stages) {
        int stages = 0;
        if (counts == nullptr) {
            stages = entry->stages();
        } else if (const auto known = counts->find(scene); known != counts->end()) {
            stages = known->second;
        } else {
            // The count is worked out before anything is stored, so a stage table that fails to
            // load leaves no entry in `counts` and its exception goes on to the caller.
            stages = counts->emplace(scene, entry->stages()).first->second;
        }
        if (stage > stages) {
            return "stage " + std::to_string(stage) + " is beyond the " + std::to_string(stages) +
                   " stages of \"" + scene + "\" (" + FileOf(entry->table) + ")";
        }
    }
    return std::nullopt;
}

} // namespace

const std::vector<TableCheck>& ContentChecks::Tables() {
    // Building the list only stores the functions. None may run here, because the level and reward
    // checks call Tables() themselves and would enter this initialisation again.
    static const std::vector<TableCheck> tables = {
        Table("LocalizeTextMaster",
              [] {
                  LocalizeTextMaster::Reset();
                  static_cast<void>(LocalizeTextMaster::Instance());
              }),
        Table("ThirdPartySdkSettings",
              [] {
                  Orrisk::Sdks::ThirdPartySdkSettings::Reset();
                  static_cast<void>(Orrisk::Sdks::ThirdPartySdkSettings::Instance());
              }),
        Table("SkinMasterPack", CheckSkins),
        Table("FurnitureMaster", CheckFurniture),
        Table("RelationMaster", CheckRelations),
        Table("SettingLinks", [] { static_cast<void>(Room::SettingLinks::Load()); }),
        // Mini-games, one line each (see the header): the scene and its stage table.
        StageTable("Kiss", "KissStageMaster", [] { return Kiss::StageMaster::Load().Max(); }),
        StageTable("PickFlower", "PickFlowerStageMaster",
                   [] { return PickFlower::StageMaster::Load().Max(); }),
        StageTable("PourDrinks", "PourDrinksStageMaster",
                   [] { return PourDrinks::LoadStageMaster("PourDrinksStageMaster").Max(); }),
        StageTable("Pin", "PinStageMaster", [] { return Pin::StageMaster::Load().Max(); }),
        StageTable("MealsPayment", "MealsPaymentStageMaster",
                   [] { return MealsPayment::StageMaster::Load().Max(); }),
        StageTable("Shopping", "ShoppingStageMaster", [] { return Shopping::StageMaster::Load().Max(); }),
        StageTable("Talk", "TalkStageMaster", [] { return Talk::StageMaster::Load().Max(); }),
        StageTable("Chat", "ChatStageMaster", [] { return Chat::StageMaster::Load().Max(); }),
        StageTable(
            "Taxi", "TaxiStageMaster",
            [] { return static_cast<int>(Taxi::DriveStageTable::Load("TaxiStageMaster").stages.size()); }),
        StageTable("TaxiToPark", "TaxiToParkStageMaster",
                   [] {
                       return static_cast<int>(
                           Taxi::DriveStageTable::Load("TaxiToParkStageMaster").stages.size());
                   }),
        StageTable("ExitParking", "ExitParkingStageMaster",
                   [] { return ExitParking::StageMaster::Load().Max(); }),
        StageTable("Find", "FindStageMaster",
                   [] {
                       // The remote switch picks one of three tables; a level must exist in each.
                       std::size_t stages = SIZE_MAX;
                       // Takes the shortest table as the limit: with 30, 28 and 35 stages the
                       // answer is 28. SIZE_MAX is only a start value that the first table's size
                       // replaces.
                       for (const auto& table : Find::FindStageTables::Load().tables) {
                           stages = std::min(stages, table.size());
                       }
                       return static_cast<int>(stages);
                   }),
        StageTable("Vendor", "VendorStageMaster", [] { return LoadStageMaster("VendorStageMaster").Max(); }),
        StageTable("Bee", "BeeStageMaster", [] { return LoadStageMaster("BeeStageMaster").Max(); }),
        StageTable("Can", "CanStageMaster", [] { return LoadStageMaster("CanStageMaster").Max(); }),
        StageTable("UnLock", "UnLockStageMaster", [] { return UnLock::StageMaster::Load().Max(); }),
        // These name mini-game scenes and stages, so they come after the stage tables.
        Table("FakeRewardMasterPack", CheckFakeRewards),
        Table("LevelMasterPack", CheckLevelTable),
    };
    return tables;
}

// Collects problems instead of stopping: a failing check adds one fault and the next entry still
// runs. Files without an entry are read last, and end up either as a note or as a fault.
ContentChecks::Report ContentChecks::RunAll() {
    Report report;
    std::vector<std::string>& faults = report.faults;
    std::set<std::string> checked;
    for (const TableCheck& entry : Tables()) {
        // An entry without a check is not put in `checked` either, so its file is still read by
        // the second pass.
        if (!entry.check) {
            continue;
        }
        // Recorded before the check runs, so a table that fails is not read a second time below
        // and reported twice.
        checked.insert(entry.table);
        try {
            entry.check();
        } catch (const std::exception& failure) {
            faults.emplace_back(failure.what());
        }
    }
    // A table no line names is at least read: malformed JSON or TSV still stops the game.
    std::error_code error;
    // Directory order is unspecified; the set sorts the names, so the report has the same order on
    // each run. It keeps the extension, so a .json and a .tsv file with one stem both stay.
    std::set<std::string> others;
    // With the error code, a data root that cannot be opened gives an empty loop rather than an
    // exception, and the test below turns it into a fault.
    for (const auto& file : std::filesystem::directory_iterator(Engine::Resources::DataRoot(), error)) {
        const std::string ext = file.path().extension().string();
        if ((ext == ".json" || ext == ".tsv") && checked.count(file.path().stem().string()) == 0) {
            others.insert(file.path().filename().string());
        }
    }
    if (error) {
        faults.push_back(Engine::Resources::DataRoot().string() + ": cannot be read (" + error.message() +
                         ")");
    }
    for (const std::string& name : others) {
        const std::filesystem::path path(name);
        try {
            if (path.extension() == ".json") {
                static_cast<void>(Engine::Resources::Json(path.stem().string()));
            } else {
                static_cast<void>(Engine::Resources::Tsv(path.stem().string()));
            }
            // Reached only when the parse succeeded; a malformed file jumps to the handler and
            // gives a fault without a note.
            report.notes.push_back((Engine::Resources::DataRoot() / name).string() +
                                   ": only read, no check is registered for it (ContentChecks::Tables)");
        } catch (const std::exception& failure) {
            faults.emplace_back(failure.what());
        }
    }
    return report;
}

// Passes no cache, so each call for a scene with a count function loads its stage table again. If
// that load fails, the exception comes out of this call instead of a returned text.
std::optional<std::string> ContentChecks::LevelProblem(const std::string& scene, int stage) {
    return Problem(scene, stage, nullptr);
}

void ContentChecks::CheckLevels(const LevelMasterPack& pack, const std::string& source) {
    // Lives for one call: a hundred levels of one scene load its stage table once, and the next
    // call counts afresh.
    std::map<std::string, int> counts;
    for (std::size_t m = 0; m < pack.masters.size(); ++m) {
        const auto& dates = pack.masters[m].dates;
        for (std::size_t d = 0; d < dates.size(); ++d) {
            const auto& levels = dates[d].levels;
            for (std::size_t l = 0; l < levels.size(); ++l) {
                // The first bad level ends the check. Indexes in the message count from 0, as in
                // the JSON arrays.
                if (auto problem = Problem(levels[l].scene, levels[l].stage, &counts)) {
                    throw Engine::ContentError(source, 0,
                                               "masters[" + std::to_string(m) + "].dates[" +
                                                   std::to_string(d) + "].levels[" + std::to_string(l) +
                                                   "]: " + *problem);
                }
            }
        }
    }
}

} // namespace Velmora::Game
