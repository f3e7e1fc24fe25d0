/*
 * Turns the scene's cameras, renderers, particles, fluid and labels into one RenderFrame of sorted
 * per-camera lists and gives it to the attached backend. BuildFrame clears the visibility flags,
 * fills one view per camera through BuildView, then adds the interface and the world text that
 * depends on it. With a backend, the window drives this through Render; headless, a frame hook
 * marks the frame stale and LastFrame builds it when asked. The registered renderers, the frame
 * and the hook id share one state object behind S(), while the backend pointer is kept apart and
 * outlasts Reset.
 */
#include "RenderSystem.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/particles/fluid/FluidSolver.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshots.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/resources/ContentError.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/WorldLabel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace Engine {

// Renderer state that only the render system writes.
struct RenderSystemAccess {
    static void SetVisible(Renderer& r, bool visible) { r.visible_ = visible; }
    static void SetOrder(Renderer& r, std::uint64_t order) { r.order_ = order; }
};

namespace {

struct RenderState {
    std::vector<Renderer*> renderers; // registration order
    // Starts at 1 because a Renderer holds 0 until it first registers. Reset does not rewind it,
    // so numbers stay unique across resets.
    std::uint64_t nextOrder = 1;
    RenderFrame frame;
    RenderSystem::InterfaceSource interfaceSource;
    // Id of the Render-phase hook, 0 while none is installed.
    int hook = 0;
    // Stays true through Reset, unlike the hook id, so the reset callback is registered once.
    bool resetRegistered = false;
    // Headless, a frame ended since the list was last built: the next reader builds it.
    bool stale = false;
};
RenderState& S() {
    // Never destroyed: renderers may still unregister while other statics go at exit.
    static RenderState* state = new RenderState;
    return *state;
}
// Returned by reference so that AttachBackend can assign through it.
IRenderBackend*& AttachedBackend() {
    static IRenderBackend* backend = nullptr;
    return backend;
}

// Drawn for renderers that have no material. As they all share this one instance and its id, those
// with the same mesh and texture still fall into one batch.
const Material& DefaultMaterial() {
    static const Material material("Default");
    return material;
}

// Planes of the view volume (a x + b y + c z + d >= 0 inside), from the view-projection matrix
// in OpenGL clip conventions.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // glm indexes by column first, so m[0..3][0] is the first row. A point is inside when -w <= x
    // <= w, which gives the planes r3 + r0 and r3 - r0, and likewise for y and z.
    const Vector4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vector4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vector4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vector4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// Tests the box by its centre and its reach r along the plane normal. With normal (1,0,0), w = 5
// and extent 2, a centre at x = -6 gives -1, not below -2, so the box stays; x = -8 gives -3 and
// it is culled. The planes need no normalising because both sides scale alike. A box near a corner
// of the volume may pass although it is outside, which costs a draw but loses nothing.
bool InFrustum(const std::array<Vector4, 6>& planes, const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n{p.x, p.y, p.z};
        const float r = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w < -r) {
            return false;
        }
    }
    return true;
}

// The range check has to come before the shift, since shifting by a negative count or by 32 and
// more is undefined. A mask of 5 has bits 0 and 2 set, so layer 2 is seen and layer 1 is not.
bool LayerVisible(int cullingMask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) & (1u << layer)) != 0;
}

FrameLighting BuildLighting() {
    FrameLighting lighting;
    lighting.ambient = RenderSettings::ambientLight;
    lighting.rimColor = RenderSettings::rimColor;
    lighting.rimStrength = RenderSettings::rimStrength;
    lighting.rimPower = RenderSettings::rimPower;
    // Direction and colour used when the scene has no light; Light::First overrides both.
    lighting.lightDirection = Math::Normalized(Math::Euler(50, -30, 0) * Math::Forward);
    lighting.lightColor = Color::Hex(0xFFF8F0);
    if (const Light* light = Light::First()) {
        lighting.lightDirection = Math::Normalized(light->transform().Forward());
        lighting.lightColor = light->color * light->intensity;
        // Set after the product so that alpha is 1 whatever the light's colour and intensity are.
        lighting.lightColor.a = 1.0f;
    }
    return lighting;
}

// Opaque items draw in batches of one material, mesh and texture (one instanced draw each). The
// batches go nearest first and each front to back, so the depth test rejects hidden pixels before
// their fragment shader runs: a software rasteriser spends most of a frame shading.
void SortOpaque(std::vector<RenderItem>& items) {
    using Key = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;
    // Items with equal keys form a batch; an item without a texture uses 0 in the texture's place.
    auto key = [](const RenderItem& r) {
        return Key(r.material->Id(), r.mesh->Id(), r.texture != nullptr ? r.texture->Id() : 0);
    };
    // Smallest depth found in each batch. If batch A has depths 2 and 9 and batch B has 4, A ranks
    // by 2 and B by 4, so the order is A2, A9, B4: A stays whole even though B4 is nearer than A9.
    std::map<Key, float> nearest;
    for (const RenderItem& r : items) {
        const auto [at, added] = nearest.try_emplace(key(r), r.depth);
        if (!added) {
            at->second = std::min(at->second, r.depth);
        }
    }
    std::sort(items.begin(), items.end(), [&](const RenderItem& a, const RenderItem& b) {
        const Key ka = key(a);
        const Key kb = key(b);
        // The key comes right after the nearest depth so that two equally near batches do not
        // interleave. Registration order settles the remaining ties, as std::sort alone does not
        // keep equal items in a fixed order.
        return std::tuple(nearest.at(ka), ka, a.depth, a.renderer->RegistrationOrder()) <
               std::tuple(nearest.at(kb), kb, b.depth, b.renderer->RegistrationOrder());
    });
}

// Resolves what one renderer is drawn with: a value in its property block wins over the
// material's. The item borrows renderer, mesh, material and texture by raw pointer, so a built
// list may be read only while those objects live. The caller has already checked that the mesh is
// set.
RenderItem MakeItem(const MeshRenderer& r, const Vector3& cameraPos, const Vector3& forward) {
    RenderItem item;
    item.renderer = &r;
    item.mesh = r.mesh.get();
    item.material = r.SharedMaterial() ? r.SharedMaterial().get() : &DefaultMaterial();
    item.model = r.transform().LocalToWorldMatrix();
    const MaterialPropertyBlock& block = r.PropertyBlock();
    item.color = block.FindColor(ShaderProperty::Color).value_or(item.material->GetColor());
    item.emission = block.FindColor(ShaderProperty::EmissionColor)
                        .value_or(item.material->GetColor(ShaderProperty::EmissionColor));
    // A null texture stored in the block counts as found, so it removes the material's texture
    // instead of falling back to it.
    const TexturePtr texture =
        block.FindTexture(ShaderProperty::MainTex).value_or(item.material->MainTexture());
    item.texture = texture.get();
    if (item.material->shader == MaterialShader::GlassLine) {
        const Material& m = *item.material;
        // Looks in the block, then in the material, then takes the fallback. With nothing set, the
        // band has width 0 in a range from 0 to 1.
        auto value = [&](const char* name, float fallback) {
            return block.FindFloat(name).value_or(m.Properties().FindFloat(name).value_or(fallback));
        };
        item.line.y = value(ShaderProperty::LineY, 0.0f);
        item.line.yMin = value(ShaderProperty::LineYMin, 0.0f);
        item.line.yMax = value(ShaderProperty::LineYMax, 1.0f);
        item.line.width = value(ShaderProperty::LineWidth, 0.0f);
        item.line.color =
            block.FindColor(ShaderProperty::LineColor).value_or(m.GetColor(ShaderProperty::LineColor));
    }
    // Distance along the view direction, not straight-line distance: larger is farther, and
    // negative is behind the camera.
    item.depth = glm::dot(r.WorldBounds().center - cameraPos, forward);
    return item;
}

// Makes one batch per visible particle system, so systems are sorted against each other while the
// particles inside one keep their own order.
void CollectBillboards(RenderView& view, int cullingMask, const Vector3& cameraPos, const Vector3& forward) {
    for (const ParticleSystem* system : ParticleSystem::ActiveSystems()) {
        if (!system->renderer.enabled || !system->IsActiveAndEnabled() ||
            !LayerVisible(cullingMask, system->gameObject().Layer())) {
            continue;
        }
        const std::vector<ParticleView>& particles = system->Particles();
        // Leaving here also keeps the average below from dividing by zero.
        if (particles.empty()) {
            continue;
        }
        BillboardBatch batch;
        const std::string& spriteName = system->renderer.spriteName;
        if (!spriteName.empty()) {
            try {
                if (const SpritePtr sprite = Sprites::Get(spriteName); sprite && sprite->texture) {
                    batch.texture = sprite->texture.get();
                    batch.uvRect = sprite->UvRect();
                }
            } catch (const ContentError&) {
                // An unknown sprite draws as the soft default dot rather than not at all.
            }
        }
        batch.additive = system->renderer.blendMode == ParticleBlendMode::Additive;
        batch.sortingOrder = system->renderer.sortingOrder;
        batch.billboards.reserve(particles.size());
        Vector3 sum(0);
        for (const ParticleView& p : particles) {
            batch.billboards.push_back({p.position, p.size, p.rotation, p.color});
            sum += p.position;
        }
        // The batch sorts by the mean position of its particles: two at depths 2 and 6 place the
        // whole system at 4.
        batch.depth = glm::dot(sum / static_cast<float>(particles.size()) - cameraPos, forward);
        view.billboards.push_back(std::move(batch));
    }
    // Lower sortingOrder first, then far to near, so nearer batches blend over farther ones. The
    // stable sort leaves equal batches in the order of ActiveSystems.
    std::stable_sort(view.billboards.begin(), view.billboards.end(),
                     [](const BillboardBatch& a, const BillboardBatch& b) {
                         if (a.sortingOrder != b.sortingOrder) {
                             return a.sortingOrder < b.sortingOrder;
                         }
                         return a.depth > b.depth;
                     });
}

// Spheres a little larger than the solver's particles, so neighbours melt into one surface.
constexpr float FluidOverlap = 1.5f;

// Appends the particles of each active solver on a visible layer to one unsorted list of spheres.
void CollectFluid(RenderView& view, int cullingMask) {
    for (const FluidSolver* solver : FluidSolver::ActiveSolvers()) {
        if (!solver->IsActiveAndEnabled() || !LayerVisible(cullingMask, solver->gameObject().Layer())) {
            continue;
        }
        const int count = solver->ParticleCount();
        const auto particles = solver->Particles();
        // Look the renderer up once per emitter slot, not once per particle.
        std::vector<std::pair<int, float>> scales;
        for (int i = 0; i < count; ++i) {
            const int slot = particles[static_cast<std::size_t>(i)].emitterSlot;
            float scale = 1.0f;
            // A linear search, suited to a short list of slots. The list starts anew for each
            // solver, because a slot number has meaning only within its own solver.
            auto known =
                std::find_if(scales.begin(), scales.end(), [&](const auto& e) { return e.first == slot; });
            if (known != scales.end()) {
                scale = known->second;
            } else {
                // A slot without an emitter, or whose emitter has no FluidParticleRenderer, gets
                // scale 1, and that answer is remembered too.
                const FluidEmitter* emitter = solver->EmitterAt(slot);
                const auto* look = emitter ? emitter->GetComponent<FluidParticleRenderer>() : nullptr;
                scale = look ? look->radiusScale : 1.0f;
                scales.emplace_back(slot, scale);
            }
            // A solver radius of 0.1 with a look scale of 2 is drawn at 0.1 * 2 * 1.5 = 0.3.
            view.fluid.push_back({solver->ParticlePosition(i),
                                  solver->ParticleRadius() * scale * FluidOverlap, solver->ParticleColor(i)});
        }
    }
}

// Fills a fresh view for one camera. The lists are appended to, not cleared, so the view must come
// in empty, as BuildFrame provides it.
void BuildView(RenderView& view, const Camera& camera) {
    view.camera = &camera;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.cameraPosition = camera.transform().Position();
    view.pixelRect = camera.PixelRect();
    view.clearColor = camera.clearColor;
    view.backgroundColor = camera.backgroundColor;
    const Vector3 forward = camera.transform().Forward();
    // Taken from projection times view, the planes are in world space and can be tested against
    // WorldBounds directly.
    const auto planes = FrustumPlanes(view.projection * view.view);

    for (Renderer* r : S().renderers) {
        auto* meshRenderer = ComponentCast<MeshRenderer>(static_cast<Component*>(r));
        if (meshRenderer == nullptr || !meshRenderer->mesh || !r->IsActiveAndEnabled() ||
            !LayerVisible(camera.cullingMask, r->gameObject().Layer()) ||
            !InFrustum(planes, r->WorldBounds())) {
            continue;
        }
        // Only ever raised here, so a renderer seen by any camera ends up visible; BuildFrame
        // lowers the flags once before the first view.
        RenderSystemAccess::SetVisible(*r, true);
        // Alpha below 1 is enough to move an item to the transparent list even if its material is
        // opaque, for example when a property block fades it to 0.5.
        RenderItem item = MakeItem(*meshRenderer, view.cameraPosition, forward);
        (item.material->IsTransparent() || item.color.a < 1.0f ? view.transparent : view.opaque)
            .push_back(item);
    }
    SortOpaque(view.opaque);
    // The explicit sortingOrder outranks distance; within one order the farthest draws first, as
    // blending needs. Registration order makes ties repeatable from frame to frame.
    std::sort(view.transparent.begin(), view.transparent.end(), [](const RenderItem& a, const RenderItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.renderer->RegistrationOrder() < b.renderer->RegistrationOrder();
    });
    CollectBillboards(view, camera.cullingMask, view.cameraPosition, forward);
    CollectFluid(view, camera.cullingMask);
}

// Labels placed in the scene, for every view that sees their layer. Their glyphs exist only after
// the interface pass rasterised them, so this follows Ui::BuildDrawList.
void CollectWorldText(RenderFrame& frame) {
    std::vector<WorldLabelDraw> labels;
    WorldLabel::CollectDraws(labels);
    if (labels.empty()) {
        return;
    }
    for (RenderView& view : frame.views) {
        const Vector3 forward{view.view[0][2], view.view[1][2], view.view[2][2]};
        for (const WorldLabelDraw& label : labels) {
            if (label.batches == nullptr || !LayerVisible(view.camera->cullingMask, label.layer)) {
                continue;
            }
            // Column 3 of the matrix holds the translation, which is the label's world position.
            const Vector3 position{label.localToWorld[3]};
            const float depth = glm::dot(position - view.cameraPosition, forward);
            for (const WorldGlyphBatch& batch : *label.batches) {
                if (!batch.indices.empty()) {
                    // Vertices and indices are passed as pointers into the label's batches, so
                    // those must stay unchanged until the frame is drawn.
                    view.worldText.push_back(
                        {label.localToWorld, batch.texture.get(), &batch.vertices, &batch.indices, depth});
                }
            }
        }
        std::stable_sort(view.worldText.begin(), view.worldText.end(),
                         [](const WorldTextItem& a, const WorldTextItem& b) { return a.depth > b.depth; });
    }
}

} // namespace

const RenderFrame& RenderSystem::BuildFrame() {
    RenderState& s = S();
    RenderFrame& frame = s.frame;
    frame.width = Screen::Width();
    frame.height = Screen::Height();
    frame.frameCount = Time::FrameCount();
    frame.lighting = BuildLighting();
    frame.views.clear();
    // Cleared before the work starts, so a LastFrame call made during the build returns the frame
    // in progress instead of starting another build.
    s.stale = false;
    for (Renderer* r : s.renderers) {
        RenderSystemAccess::SetVisible(*r, false);
    }
    // Each camera gets its own view, in the order AllCameras lists them; without cameras the frame
    // has no views.
    for (const Camera* camera : Camera::AllCameras()) {
        BuildView(frame.views.emplace_back(), *camera);
    }
    frame.ui.Clear();
    // A custom source runs headless as well, and world labels are then not collected. Without a
    // source or a backend the list stays empty, since it was just cleared.
    if (s.interfaceSource) {
        s.interfaceSource(frame.ui);
    } else if (AttachedBackend() != nullptr) {
        // Headless frames leave the interface out: the UI module's own tests read its draw list,
        // and game tests need not rasterise text every frame.
        Ui::BuildDrawList(frame.ui);
        CollectWorldText(frame);
    }
    return frame;
}

void RenderSystem::Render() {
    EnsureInstalled();
    const RenderFrame& frame = BuildFrame();
    if (IRenderBackend* backend = AttachedBackend()) {
        backend->Draw(frame);
    }
    // Has to follow Draw, because due shots read back the picture just drawn. With a null backend
    // they are dropped.
    Screenshots::Process(AttachedBackend());
}

// With a backend attached the frame is returned as Render left it, even if the stale flag is still
// set from a headless frame.
const RenderFrame& RenderSystem::LastFrame() {
    RenderState& s = S();
    if (s.stale && AttachedBackend() == nullptr) {
        BuildFrame();
    }
    return s.frame;
}

// The hook looks up the backend each time it runs, so attaching and detaching need no change to
// it.
void RenderSystem::AttachBackend(IRenderBackend* backend) {
    AttachedBackend() = backend;
    if (backend != nullptr) {
        EnsureInstalled();
    }
}

IRenderBackend* RenderSystem::Backend() {
    return AttachedBackend();
}

void RenderSystem::SetInterfaceSource(InterfaceSource source) {
    EnsureInstalled();
    S().interfaceSource = std::move(source);
}

// Registering twice has no effect and keeps the first number. A renderer that was unregistered in
// between gets a new, higher number and so moves behind the others in ties.
void RenderSystem::Register(Renderer& renderer) {
    EnsureInstalled();
    RenderState& s = S();
    if (std::find(s.renderers.begin(), s.renderers.end(), &renderer) == s.renderers.end()) {
        RenderSystemAccess::SetOrder(renderer, s.nextOrder++);
        s.renderers.push_back(&renderer);
    }
}

// Does nothing if the renderer is not in the list, so OnDisable and the destructor may both call
// it, also after Reset has emptied the list.
void RenderSystem::Unregister(Renderer& renderer) {
    std::erase(S().renderers, &renderer);
}

std::size_t RenderSystem::RegisteredCount() {
    return S().renderers.size();
}

// The two parts are checked separately because Reset removes the hook but leaves the reset
// callback registered.
void RenderSystem::EnsureInstalled() {
    RenderState& s = S();
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        FrameLoop::RegisterReset([] { RenderSystem::Reset(); });
    }
    if (s.hook == 0) {
        // With a backend the window calls Render right before it shows the frame. Headless, nobody
        // draws: the hook only marks the list out of date, and the first reader of the list or of
        // a renderer's visibility builds it (most headless frames have no reader at all).
        s.hook = FrameLoop::AddHook(FramePhase::Render, [] {
            if (AttachedBackend() == nullptr) {
                S().stale = true;
                Screenshots::Process(nullptr);
            }
        });
    }
}

// Empties the registry without touching the renderers themselves. The attached backend, the order
// counter and the callback registration are kept.
void RenderSystem::Reset() {
    RenderState& s = S();
    // The next use adds the hook again (ResetAll drops every hook anyway).
    if (s.hook != 0) {
        FrameLoop::RemoveHook(s.hook);
        s.hook = 0;
    }
    s.renderers.clear();
    // Drops the raw pointers that the last frame holds into the world.
    s.frame = RenderFrame{};
    s.interfaceSource = nullptr;
    RenderSettings::Reset();
    Screenshots::Reset();
}

// Repeats the initial values declared in the class, so a changed default has to be changed in both
// places.
void RenderSettings::Reset() {
    ambientLight = Color::Hex(0x9C94B8);
    rimColor = Color::Hex(0xFFF2F6);
    rimStrength = 0.35f;
    rimPower = 3.0f;
}

} // namespace Engine
