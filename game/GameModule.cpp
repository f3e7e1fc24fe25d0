// The game library's anchor: the subsystems arrive in their own folders.
namespace Velmora::Game {
int ModuleVersion() {
    return 1;
}
} // namespace Velmora::Game
