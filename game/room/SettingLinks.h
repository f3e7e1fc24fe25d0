#pragma once
// The web addresses behind the settings window's link buttons: settings of the build, kept in
// the content table "SettingLinks" (data/SettingLinks.json):
//
//   {"twitter": "https://...", "instagram": "https://...", "socialPage": "https://...",
//    "youtube": "https://...", "website": "https://..."}
//
// Every address must be an https address; a missing or malformed one throws
// Engine::ContentError naming the file and the key when the table is first read.

#include <string>

namespace Velmora::Room {

struct SettingLinks {
    std::string twitter;
    std::string instagram;
    std::string socialPage;
    std::string youtube;
    std::string website;

    // Read once through Engine::Resources (which caches the parsed file).
    [[nodiscard]] static SettingLinks Load();
};

} // namespace Velmora::Room
