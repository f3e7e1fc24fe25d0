/*
 * Fills Api's function pointers by asking the loader for each listed name with "gl" put in front,
 * so Clear is looked up as glClear, and throws at the first null result.
 */
#include "GlApi.h"

#include <stdexcept>
#include <string>

namespace Engine::Gl {

void Api::Load(Loader loader) {
#define VELMORA_GL_LOAD(ret, name, params)                                                                   \
    name = reinterpret_cast<ret(GLAPIENTRY*) params>(loader("gl" #name));                                    \
    if (name == nullptr) {                                                                                   \
        throw std::runtime_error("OpenGL function gl" #name " is missing");                                  \
    }
    VELMORA_GL_FUNCTIONS(VELMORA_GL_LOAD)
#undef VELMORA_GL_LOAD
}

} // namespace Engine::Gl
