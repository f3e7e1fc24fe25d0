#pragma once
// WarmUp: prepares, a little each frame, what later scenes would otherwise prepare in their
// first frame: the physics world, the tables in the data directory (parsed into the Resources cache), the
// picture of every registered sprite and the game's font faces (the CJK face only when the language is
// Japanese, Korean or Chinese; other languages open it when a text first needs it). A loading scene that
// waits anyway adds one:
//
//   root.AddComponent<WarmUp>();
//
// Each Update prepares one sprite and then more while frameBudgetMs of wall time last, so the
// waiting scene keeps its pace;
// what is left when the scene ends is prepared on first use as before. Preparing only fills
// caches, so how far it got never changes what the game does.

#include "engine/core/Component.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class WarmUp : public Component {
public:
    float frameBudgetMs = 3.0f;

    [[nodiscard]] bool Done() const {
        return started_ && next_ >= sprites_.size() && nextTable_ >= tables_.size() && fontsDone_;
    }
    // Sprites not yet prepared (all of them before Start).
    [[nodiscard]] std::size_t RemainingSprites() const { return sprites_.size() - next_; }
    // Tables not yet parsed; they go first, one a frame.
    [[nodiscard]] std::size_t RemainingTables() const { return tables_.size() - nextTable_; }

    void Start() override;
    void Update() override;

private:
    std::vector<std::string> sprites_;
    std::size_t next_ = 0;
    // Table names ("LevelMasterPack", "levels/Kiss") with their extension.
    std::vector<std::pair<std::string, std::string>> tables_;
    std::size_t nextTable_ = 0;
    bool fontsDone_ = false;
    bool started_ = false;
};

} // namespace Engine
