/*
 * Loads the text table into one shared instance and answers lookups by scanning its rows. The
 * table and the chosen language are filled in on first use and emptied by Reset, which is also
 * registered with the frame loop. Loading rejects empty keys, duplicate keys and missing English,
 * so a loaded row always has its fallback in texts[0].
 */
#include "LocalizeTextMaster.h"

#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"

#include <memory>
#include <set>

namespace Velmora {

namespace {

// An empty instance means the table is not loaded yet, and Unknown means no language has been
// chosen yet.
struct State {
    std::unique_ptr<LocalizeTextMaster> instance;
    Engine::SystemLanguage language = Engine::SystemLanguage::Unknown;
};

State& S() {
    static State state;
    // A static initialiser runs once, so the reset is registered a single time however often S()
    // is called.
    static const bool registered = [] {
        Engine::FrameLoop::RegisterReset([] { LocalizeTextMaster::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

std::unique_ptr<LocalizeTextMaster> Load() {
    const Engine::TsvTable& table = Engine::Resources::Tsv("LocalizeTextMaster");
    // Columns are found by name, so texts follows ColumnNames even if the file orders its columns
    // differently.
    const std::size_t keyColumn = table.RequireColumn("key");
    std::array<std::size_t, LocalizeTextMaster::ColumnNames.size()> columns{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = table.RequireColumn(LocalizeTextMaster::ColumnNames[i]);

    auto master = std::make_unique<LocalizeTextMaster>();
    std::set<std::string, std::less<>> seen;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        LocalizeTextData entry;
        entry.key = table.Cell(row, keyColumn);
        if (entry.key.empty())
            throw table.ErrorAt(row, "empty key");
        // Get stops at the first matching row, so without this check a second row with the same
        // key would never be seen.
        if (!seen.insert(entry.key).second)
            throw table.ErrorAt(row, "key \"" + entry.key + "\" appears twice");
        for (std::size_t column : columns)
            entry.texts.push_back(table.Cell(row, column));
        if (entry.texts[0].empty())
            throw table.ErrorAt(row, "key \"" + entry.key + "\" has no English text");
        master->data.push_back(std::move(entry));
    }
    return master;
}

} // namespace

const LocalizeTextMaster& LocalizeTextMaster::Instance() {
    State& s = S();
    // If Load throws, instance stays empty and the next call tries again.
    if (!s.instance)
        s.instance = Load();
    return *s.instance;
}

std::string LocalizeTextMaster::Get(std::string_view key) {
    State& s = S();
    if (s.language == Engine::SystemLanguage::Unknown)
        s.language = Engine::Application::SystemLanguage();
    return Get(key, s.language);
}

std::string LocalizeTextMaster::Get(std::string_view key, Engine::SystemLanguage language) {
    for (const LocalizeTextData& row : Instance().data) {
        if (row.key != key)
            continue;
        // German is index 4, so texts[4] is returned if filled. If it is empty the loop runs out
        // and texts[0], the English text, is used.
        for (std::size_t i = 0; i < LanguageTable.size(); ++i)
            if (LanguageTable[i] == language && i < row.texts.size() && !row.texts[i].empty())
                return row.texts[i];
        return row.texts.empty() ? std::string() : row.texts[0];
    }
    return {};
}

Engine::SystemLanguage LocalizeTextMaster::Language() {
    return S().language;
}

void LocalizeTextMaster::Reset() {
    State& s = S();
    // References obtained from Instance() end here. The next lookup loads the table and asks for
    // the language again.
    s.instance.reset();
    s.language = Engine::SystemLanguage::Unknown;
}

} // namespace Velmora
