#pragma once
// The decoration pieces of the room: one model per name in the saved list of placed interior
// pieces (SaveData::GetInteriorPutData), kept in step with that list every frame. Whoever
// changes the list (the shop, a mini-game handing out a piece) needs to tell nobody.
//
//   root.AddComponent<Room::InteriorPiecesController>();   // models are built under its object

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace Velmora::Room {

class InteriorPiecesController : public Engine::Component {
public:
    // Placed name -> the object built for it; a name the table does not know gets no entry.
    std::map<std::string, Engine::Ref<Engine::GameObject>> generatedInterior;

    void Start() override;
    // Builds the pieces of `list` not built yet (in list order), then destroys every built piece
    // whose name is no longer in the list.
    void SetInterior(const std::vector<std::string>& list);
};

} // namespace Velmora::Room
