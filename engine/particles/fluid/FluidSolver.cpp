/*
 * Steps a liquid in the plane at the solver object's z and reports its contacts with colliders. A
 * shared fixed-step hook calls Step on the enabled solvers; Step emits, gathers collider outlines,
 * runs the substeps, removes old or lost particles and then reports. Within a substep, particles_,
 * predicted_ and start_ are parallel arrays, and BuildPairs reorders all of them together. A
 * particle index is therefore good only until the next sort or removal, while emitter slots and
 * collider indices stay the same because those lists are only appended to here.
 */
#include "FluidSolver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/fluid/FluidEmitter.h"
#include "engine/particles/fluid/FluidParticleRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

// The method: position-based fluids. Each substep predicts positions from the velocities, then
// a few Jacobi passes move the particles so that no particle's neighbourhood is denser than the
// rest density (a one-sided constraint: the free surface neither clumps nor sticks), colliders
// push particles out after each pass, and velocities are taken from the corrected positions,
// blended towards the neighbours' (viscosity). Neighbours come from a spatial hash rebuilt once
// per substep and are kept as a list of pairs, so every kernel is evaluated once per pair.

namespace Engine {

// Enabled solvers and emitters, and the fixed-step hook. Installed on first use; the reset
// registered with the frame loop drops it so the next use installs the hook again.
struct FluidService {
    // Kept in the order of enabling; an emitter that finds no solver on its object or a parent
    // takes the first.
    std::vector<FluidSolver*> solvers;
    std::vector<FluidEmitter*> emitters;
    // Zero means that no hook is installed.
    int hook = 0;

    static FluidService& Get() {
        static FluidService service;
        // The static makes the registration happen once, on first use, however often the reset
        // itself runs.
        static const bool registered = [] {
            FrameLoop::RegisterReset([] {
                Get().solvers.clear();
                Get().emitters.clear();
                Get().hook = 0;
            });
            return true;
        }();
        (void)registered;
        return service;
    }

    void EnsureHook() {
        if (hook != 0) {
            return;
        }
        hook = FrameLoop::AddHook(FramePhase::FixedStep, [] {
            // A copy, because listeners called from within Step may enable or disable solvers and
            // so change the service's list during the loop.
            const std::vector<FluidSolver*> list = Get().solvers;
            const float dt = Time::FixedDeltaTime();
            for (FluidSolver* solver : list) {
                solver->Step(dt);
            }
        });
    }
};

// FluidEmitter's registration lives here, next to the service it joins.
void FluidEmitter::OnEnable() {
    FluidService::Get().emitters.push_back(this);
}
void FluidEmitter::OnDisable() {
    std::erase(FluidService::Get().emitters, this);
}

namespace {

constexpr float FarAway = 1e4f;

float Square(float x) {
    return x * x;
}

} // namespace

FluidSolver::FluidSolver() = default;
FluidSolver::~FluidSolver() = default;

void FluidSolver::OnEnable() {
    auto& service = FluidService::Get();
    service.solvers.push_back(this);
    service.EnsureHook();
}

void FluidSolver::OnDisable() {
    std::erase(FluidService::Get().solvers, this);
}

std::vector<FluidSolver*> FluidSolver::ActiveSolvers() {
    return FluidService::Get().solvers;
}

float FluidSolver::PlaneZ() const {
    return transform().Position().z;
}

// The index is not range checked and refers to the current order of particles_.
Vector3 FluidSolver::ParticlePosition(int index) const {
    const Vector2 p = particles_[static_cast<std::size_t>(index)].position;
    return {p.x, p.y, PlaneZ()};
}

// Gives nullptr for -1 and other slots out of range, and also when the stored reference no longer
// resolves, so callers have to test the result.
FluidEmitter* FluidSolver::EmitterAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(emitterSlots_.size())) {
        return nullptr;
    }
    return emitterSlots_[static_cast<std::size_t>(slot)].Get();
}

Color FluidSolver::ParticleColor(int index) const {
    const FluidEmitter* emitter = EmitterAt(particles_[static_cast<std::size_t>(index)].emitterSlot);
    return emitter ? emitter->ParticleColor() : Color::White;
}

// Finds the emitter's slot by Id or appends a new one. Entries are not removed or reused, because
// particles store the slot number and would otherwise change owner.
int FluidSolver::SlotOf(FluidEmitter& emitter) {
    for (std::size_t i = 0; i < emitterSlots_.size(); ++i) {
        if (emitterSlots_[i].Id() == emitter.Id()) {
            return static_cast<int>(i);
        }
    }
    emitterSlots_.emplace_back(emitter);
    return static_cast<int>(emitterSlots_.size()) - 1;
}

// Refuses the particle when the solver is full or a value is not finite; a NaN or infinity would
// spoil the grid extent in BuildPairs. The z components are dropped. A slot of zero or more must
// come from SlotOf, since Step uses it as an index without a check.
bool FluidSolver::AddParticle(const Vector3& position, const Vector3& velocity, int emitterSlot) {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles || !std::isfinite(position.x) ||
        !std::isfinite(position.y) || !std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        return false;
    }
    particles_.push_back({{position.x, position.y}, {velocity.x, velocity.y}, 0.0f, emitterSlot});
    return true;
}

// Emitter slots and collider indices survive, so numbers handed out earlier keep their meaning.
void FluidSolver::Clear() {
    particles_.clear();
}

// Removal closes the gaps and keeps the order of the remaining particles, so their indices shift.
void FluidSolver::KillParticlesOf(const FluidEmitter& emitter) {
    for (std::size_t slot = 0; slot < emitterSlots_.size(); ++slot) {
        if (emitterSlots_[slot].Id() == emitter.Id()) {
            const int s = static_cast<int>(slot);
            std::erase_if(particles_, [s](const FluidParticle& p) { return p.emitterSlot == s; });
        }
    }
}

// Accepts indices from earlier steps too, since entries of colliders_ keep their place; the result
// is nullptr when the reference no longer resolves.
Collider* FluidSolver::FindCollider(int index) const {
    if (index < 0 || index >= static_cast<int>(colliders_.size())) {
        return nullptr;
    }
    return colliders_[static_cast<std::size_t>(index)].Get();
}

// Derives the kernel radius, rest density and relaxation from the particle radius. The work is
// done again only when the radius changes, so calling it each step costs one comparison.
void FluidSolver::PrepareKernel() {
    const float r = std::max(1e-4f, settings.particleRadius);
    if (r == preparedRadius_) {
        return;
    }
    preparedRadius_ = r;
    const float spacing = 2.0f * r;
    // Four particle radii, so the kernel spans two rest spacings: radius 0.01 gives spacing 0.02
    // and kernel radius 0.04.
    kernelRadius_ = 2.0f * spacing;
    const float h = kernelRadius_;
    const float h2 = h * h;
    // Both kernels are normalised over a disc, hence the powers 8 and 5 of the 2D forms.
    // SolveDensity uses the same two factors; changing them in one place only would make the rest
    // density wrong.
    const float poly6 = 4.0f / (Math::Pi * std::pow(h, 8.0f));
    const float spiky = 30.0f / (Math::Pi * std::pow(h, 5.0f));
    // Rest density: a particle inside a hexagonal packing at the rest spacing, itself included,
    // so a calm, packed liquid has no constraint error.
    float density = 0.0f;
    // Sum of squared gradient lengths in the same packing. Divided by the squared density it has
    // the scale of the denominator in SolveDensity, so the relaxation suits any particle radius.
    float gradSq = 0.0f;
    const float rowHeight = spacing * std::sqrt(3.0f) * 0.5f;
    // Four rows either way are more than enough: rows lie 0.87 spacings apart, so the third is
    // already 2.6 spacings off, outside the kernel's 2.
    for (int row = -4; row <= 4; ++row) {
        for (int col = -4; col <= 4; ++col) {
            // Odd rows are shifted by half a spacing, which makes the packing hexagonal.
            const float x = (static_cast<float>(col) + ((row & 1) != 0 ? 0.5f : 0.0f)) * spacing;
            const float y = static_cast<float>(row) * rowHeight;
            const float d2 = x * x + y * y;
            if (d2 < h2) {
                density += poly6 * Square(h2 - d2) * (h2 - d2);
                const float d = std::sqrt(d2);
                if (d > 0.0f) {
                    gradSq += Square(spiky * Square(h - d));
                }
            }
        }
    }
    restDensity_ = density;
    // Softens the constraint so that a few passes converge without overshooting.
    relaxation_ = 0.2f * gradSq / (density * density);
}

// Rebuilds the outlines from the colliders' present transforms. This happens once per step, so
// colliders stand still during the substeps.
void FluidSolver::GatherColliders() {
    shapes_.clear();
    const float planeZ = PlaneZ();
    for (Collider* collider : World::FindObjectsOfType<Collider>()) {
        // Bit n of the mask admits layer n: layer 3 needs the bit 1 << 3 = 8.
        if (collider->isTrigger || !collider->IsActiveAndEnabled() ||
            (settings.collisionLayerMask & (1 << collider->gameObject().Layer())) == 0) {
            continue;
        }
        FluidDetail::FluidShape shape;
        if (!FluidDetail::MakeFluidShape(*collider, planeZ, shape)) {
            continue;
        }
        // A collider seen before keeps its index, so a contact's colliderIndex means the same
        // collider from step to step.
        int index = -1;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (colliders_[i].Id() == collider->Id()) {
                index = static_cast<int>(i);
                break;
            }
        }
        if (index < 0) {
            colliders_.emplace_back(collider);
            index = static_cast<int>(colliders_.size()) - 1;
        }
        shape.colliderIndex = index;
        shapes_.push_back(shape);
    }
}

// Runs one fixed step. A dt of zero or less does nothing at all and sends no report.
void FluidSolver::Step(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    PrepareKernel();
    // Emit first: new particles take part in this step.
    const std::vector<FluidEmitter*> emitters = FluidService::Get().emitters;
    for (FluidEmitter* emitter : emitters) {
        // Only emitters that feed this solver get a slot in it.
        if (emitter->TargetSolver() == this) {
            emitter->Emit(*this, dt, SlotOf(*emitter));
        }
    }
    GatherColliders();
    const int substeps = std::max(1, settings.substeps);
    const float h = dt / static_cast<float>(substeps);
    // Substep needs at least one particle, because BuildPairs starts its extent from the first
    // one.
    if (!particles_.empty()) {
        for (int s = 0; s < substeps; ++s) {
            Substep(h);
        }
    }
    // Age and remove: past the emitter's lifetime or fallen out of the scene.
    for (FluidParticle& p : particles_) {
        p.age += dt;
    }
    // Looked up once per slot instead of once per particle. A slot whose emitter is gone keeps 0,
    // so its particles do not expire by age.
    std::vector<float> lifetimes(emitterSlots_.size(), 0.0f);
    for (std::size_t i = 0; i < emitterSlots_.size(); ++i) {
        if (const FluidEmitter* e = emitterSlots_[i].Get()) {
            lifetimes[i] = e->lifetime;
        }
    }
    const float killY = settings.killBelowY;
    // The position tests are negated comparisons so that a NaN, for which every comparison is
    // false, is removed as well.
    std::erase_if(particles_, [&](const FluidParticle& p) {
        // Also drops a particle thrown far out of any scene, before it can stretch the grid.
        if (!(p.position.y >= killY) || !(std::abs(p.position.x) < FarAway) || !(p.position.y < FarAway)) {
            return true;
        }
        if (p.emitterSlot >= 0) {
            const float life = lifetimes[static_cast<std::size_t>(p.emitterSlot)];
            return life > 0.0f && p.age >= life;
        }
        return false;
    });
    // Comes after the removal so that the reported particle indices match particles_ as listeners
    // find it.
    ReportContacts();
}

// Advances all particles by h seconds; particles_ must not be empty. The buffers are members so
// that their memory is reused from one substep to the next.
void FluidSolver::Substep(float h) {
    const std::size_t n = particles_.size();
    predicted_.resize(n);
    start_.resize(n);
    delta_.resize(n);
    density_.resize(n);
    lambda_.resize(n);
    velocityScratch_.resize(n);

    const float maxSpeed = settings.maxSpeed;
    for (std::size_t i = 0; i < n; ++i) {
        FluidParticle& p = particles_[i];
        Vector2 v = p.velocity + settings.gravity * h;
        const float speed2 = glm::dot(v, v);
        // Caps how far a particle can move in one substep at maxSpeed * h. Comparing squares saves
        // the root for slow particles.
        if (speed2 > maxSpeed * maxSpeed) {
            v *= maxSpeed / std::sqrt(speed2);
        }
        p.velocity = v;
        // The position before the move serves three uses: the side a box was entered from, the
        // slide that friction reduces, and the new velocity.
        start_[i] = p.position;
        predicted_[i] = p.position + v * h;
    }
    // Must follow the prediction, since pairs are found from predicted positions, and precede the
    // passes, which use the pair list. It also changes the order of the particles.
    BuildPairs();
    const int iterations = std::max(1, settings.iterations);
    for (int it = 0; it < iterations; ++it) {
        SolveDensity();
        // Friction acts in the last pass only. Applied in three passes, a friction of 0.5 would
        // leave about 0.125 of the slide instead of half.
        Collide(it == iterations - 1);
    }

    const float inv = 1.0f / h;
    for (std::size_t i = 0; i < n; ++i) {
        // Taking the velocity from the actual displacement carries the density and collider
        // corrections into it: a particle held by a wall loses its speed into the wall.
        particles_[i].velocity = (predicted_[i] - start_[i]) * inv;
        particles_[i].position = predicted_[i];
    }

    // Viscosity: each velocity moves towards the kernel-weighted mean of its neighbours'.
    const float c = Math::Clamp01(settings.viscosity);
    if (c > 0.0f) {
        const float h2 = kernelRadius_ * kernelRadius_;
        std::fill(velocityScratch_.begin(), velocityScratch_.end(), Vector2{0, 0});
        // In this block density_ holds the sum of neighbour weights, not a density.
        std::fill(density_.begin(), density_.end(), 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 pi = predicted_[i];
            const Vector2 vi = particles_[i].velocity;
            Vector2 sumV{0, 0};
            float sumW = 0.0f;
            for (std::int32_t k = pairStart_[i]; k < pairStart_[i + 1]; ++k) {
                const auto j = static_cast<std::size_t>(pairJ_[static_cast<std::size_t>(k)]);
                const Vector2 d = pi - predicted_[j];
                const float q = h2 - glm::dot(d, d);
                if (q <= 0.0f) {
                    continue;
                }
                // The kernel's constant factor is left out because it cancels in the division
                // below.
                const float w = q * q * q;
                const Vector2 dv = (particles_[j].velocity - vi) * w;
                sumV += dv;
                sumW += w;
                // Each pair is listed once, so the opposite change is booked for the second
                // particle here.
                velocityScratch_[j] -= dv;
                density_[j] += w;
            }
            velocityScratch_[i] += sumV;
            density_[i] += sumW;
        }
        // Applied in a separate loop so that the pairs above all read velocities from before the
        // blend.
        for (std::size_t i = 0; i < n; ++i) {
            if (density_[i] > 0.0f) {
                // Weighted as if the particle itself counted once at the centre.
                const float self = h2 * h2 * h2;
                // With viscosity 1 and a single neighbour at the same spot, both weights are equal
                // and each particle moves half the difference, so the two meet at their mean
                // velocity.
                particles_[i].velocity += velocityScratch_[i] * (c / (density_[i] + self));
            }
        }
    }
}

// Sorts the particles into grid cells and lists each pair closer than the kernel radius once.
// Pairs of particle i occupy pairStart_[i] up to pairStart_[i + 1] in pairJ_, and the second index
// is always the larger one.
void FluidSolver::BuildPairs() {
    const std::size_t n = particles_.size();
    // A dense grid over the particles' extent, cells at least one kernel radius wide. Cells grow
    // (never shrink below the kernel radius) when particles spread far, so the grid stays small.
    Vector2 lo = predicted_[0];
    Vector2 hi = predicted_[0];
    for (std::size_t i = 1; i < n; ++i) {
        lo = glm::min(lo, predicted_[i]);
        hi = glm::max(hi, predicted_[i]);
    }
    float cell = kernelRadius_;
    // Bounds the grid by the number of particles: 1000 of them allow 4256 cells. One stray
    // particle then costs larger cells, not a huge allocation.
    const std::int64_t budget = static_cast<std::int64_t>(4 * n) + 256;
    std::int32_t gw = 0;
    std::int32_t gh = 0;
    for (;;) {
        gw = static_cast<std::int32_t>((hi.x - lo.x) / cell) + 1;
        gh = static_cast<std::int32_t>((hi.y - lo.y) / cell) + 1;
        if (static_cast<std::int64_t>(gw) * gh <= budget) {
            break;
        }
        cell *= 2.0f;
    }
    const float invCell = 1.0f / cell;
    const auto cells = static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh);
    cellOf_.resize(n);
    // Counts go one place to the right of their cell, so the running sum below turns them into
    // start indices: counts 2, 0, 3 become 0, 2, 2, 5.
    cellStart_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        // Rounding could put the outermost particle one cell beyond the grid; the minimum keeps it
        // in the last one.
        const auto cx = std::min(gw - 1, static_cast<std::int32_t>((predicted_[i].x - lo.x) * invCell));
        const auto cy = std::min(gh - 1, static_cast<std::int32_t>((predicted_[i].y - lo.y) * invCell));
        cellOf_[i] = cy * gw + cx;
        ++cellStart_[static_cast<std::size_t>(cellOf_[i]) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) {
        cellStart_[c + 1] += cellStart_[c];
    }
    // Reorder the particles by cell (a stable counting sort, so equal cells keep their order):
    // neighbours then sit close together in memory and a row of three cells is one range.
    sorted_.resize(n);
    // A copy, because filling advances these positions while the pair search below still needs
    // cellStart_ intact.
    fillScratch_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        // Holds the new index of the particle now at i.
        sorted_[i] = fillScratch_[static_cast<std::size_t>(cellOf_[i])]++;
    }
    // All arrays filled so far have to move together; one left in the old order would mix up data
    // of different particles.
    Permute(particles_, particleScratch_);
    Permute(predicted_, vectorScratch_);
    Permute(start_, vectorScratch_);
    cellScratch_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        cellScratch_[static_cast<std::size_t>(sorted_[i])] = cellOf_[i];
    }
    std::swap(cellOf_, cellScratch_);

    // Each pair once: the rest of the particle's own cell and the cell to its right, then the
    // three cells of the row above.
    const float h2 = kernelRadius_ * kernelRadius_;
    // One entry more than there are particles, so the last particle's range also has an end.
    pairStart_.resize(n + 1);
    std::size_t count = 0;
    // Written through a raw pointer into room made ahead: at most every candidate becomes a pair.
    auto scan = [&](std::int32_t* out, Vector2 pi, std::int32_t from, std::int32_t to) {
        const Vector2* pos = predicted_.data();
        for (std::int32_t j = from; j < to; ++j) {
            const float dx = pi.x - pos[j].x;
            const float dy = pi.y - pos[j].y;
            // Each candidate is written, but count advances only for a hit, so a miss is
            // overwritten by the next one and the loop needs no branch.
            out[count] = j;
            count += (dx * dx + dy * dy < h2) ? 1 : 0;
        }
    };
    for (std::size_t a = 0; a < n; ++a) {
        pairStart_[a] = static_cast<std::int32_t>(count);
        const std::int32_t c = cellOf_[a];
        const std::int32_t cx = c % gw;
        const std::int32_t cy = c / gw;
        const auto i = static_cast<std::int32_t>(a);
        // The own cell and its right neighbour are adjacent in the sorted order. In the last
        // column the range stops at the own cell, since the next cell already belongs to the row
        // above.
        const std::int32_t sameEnd = cellStart_[static_cast<std::size_t>(cx + 1 < gw ? c + 1 : c) + 1];
        std::int32_t rowBegin = 0;
        std::int32_t rowEnd = 0;
        if (cy + 1 < gh) {
            // With 10 cells per row, cell 12 looks at cells 21 to 23, the range from
            // cellStart_[21] to cellStart_[24]. The tests on cx keep the range from wrapping into
            // another row at the edges.
            rowBegin = cellStart_[static_cast<std::size_t>(c + gw - (cx > 0 ? 1 : 0))];
            rowEnd = cellStart_[static_cast<std::size_t>(c + gw + (cx + 1 < gw ? 1 : 0)) + 1];
        }
        const std::size_t room = count + static_cast<std::size_t>(sameEnd - i - 1 + rowEnd - rowBegin) + 1;
        // Doubling keeps the number of reallocations low while the list grows.
        if (pairJ_.size() < room) {
            pairJ_.resize(std::max(room, pairJ_.size() * 2));
        }
        // Fetched after the resize, which may move the storage.
        std::int32_t* out = pairJ_.data();
        const Vector2 pi = predicted_[a];
        scan(out, pi, i + 1, sameEnd);
        scan(out, pi, rowBegin, rowEnd);
    }
    pairStart_[n] = static_cast<std::int32_t>(count);
    pairGrad_.resize(count);
}

// One Jacobi pass: densities and gradients from the current positions, then a multiplier per
// particle, then the moves. Positions change only at the end, so the result does not depend on the
// order of the pairs.
void FluidSolver::SolveDensity() {
    const std::size_t n = particles_.size();
    const float h = kernelRadius_;
    const float h2 = h * h;
    const float poly6 = 4.0f / (Math::Pi * std::pow(h, 8.0f));
    const float spiky = 30.0f / (Math::Pi * std::pow(h, 5.0f));
    // The kernel at distance zero, a particle's own share of its density; PrepareKernel counts it
    // in the rest density too.
    const float self = poly6 * h2 * h2 * h2;
    const float invRest = 1.0f / restDensity_;

    // Pairs are grouped by their first particle: its sums stay in registers, only the second
    // particle's are written per pair, all four in one place.
    const std::int32_t* start = pairStart_.data();
    const std::int32_t* second = pairJ_.data();
    Vector2* pos = predicted_.data();
    Vector2* grad = pairGrad_.data();
    accum_.resize(n);
    DensitySum* sums = accum_.data();
    float* lambda = lambda_.data();
    Vector2* delta = delta_.data();

    for (std::size_t i = 0; i < n; ++i) {
        sums[i] = {self, 0.0f, 0.0f, 0.0f};
        delta[i] = {0, 0};
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 pi = pos[i];
        DensitySum own{0.0f, 0.0f, 0.0f, 0.0f};
        for (std::int32_t k = start[i]; k < start[i + 1]; ++k) {
            const auto j = static_cast<std::size_t>(second[k]);
            const float dx = pi.x - pos[j].x;
            const float dy = pi.y - pos[j].y;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= h2) {
                // Earlier moves can carry a listed pair out of range. Its gradient from the last
                // pass must be cleared, as the loop over moves below reads every pair.
                grad[k] = {0, 0};
                continue;
            }
            const float q = h2 - d2;
            const float w = poly6 * q * q * q;
            const float len = std::sqrt(d2);
            // Coincident particles add density but push nowhere.
            const float s = len > 1e-9f ? -spiky * invRest * Square(h - len) / len : 0.0f;
            const float gx = dx * s;
            const float gy = dy * s;
            grad[k] = {gx, gy};
            const float g2 = gx * gx + gy * gy;
            own.density += w;
            own.gx += gx;
            own.gy += gy;
            own.gradSq += g2;
            DensitySum& other = sums[j];
            other.density += w;
            // The gradient seen from the other particle is the opposite one, while its squared
            // length is the same.
            other.gx -= gx;
            other.gy -= gy;
            other.gradSq += g2;
        }
        sums[i].density += own.density;
        sums[i].gx += own.gx;
        sums[i].gy += own.gy;
        sums[i].gradSq += own.gradSq;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const DensitySum& d = sums[i];
        // A density 10 percent above rest gives 0.1; at or below rest it gives 0, so sparse
        // particles are not pulled together.
        const float constraint = std::max(0.0f, d.density * invRest - 1.0f);
        // The relaxation also keeps the denominator above zero for a particle whose neighbours all
        // lie exactly on it.
        lambda[i] = -constraint / (d.gx * d.gx + d.gy * d.gy + d.gradSq + relaxation_);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float li = lambda[i];
        Vector2 sum{0, 0};
        for (std::int32_t k = start[i]; k < start[i + 1]; ++k) {
            const auto j = static_cast<std::size_t>(second[k]);
            // Multipliers and the factor in the gradient are both zero or negative, so the product
            // pushes the first particle away from the second. The second gets the opposite move,
            // which leaves the pair's centre in place.
            const Vector2 move = grad[k] * (li + lambda[j]);
            sum += move;
            delta[j] -= move;
        }
        delta[i] += sum;
    }
    for (std::size_t i = 0; i < n; ++i) {
        pos[i] += delta[i];
    }
}

// Pushes predicted positions out of the shapes one after the other, so a later shape sees the
// position an earlier one left.
void FluidSolver::Collide(bool withFriction) {
    if (shapes_.empty()) {
        return;
    }
    const float r = settings.particleRadius;
    const float friction = Math::Clamp01(settings.friction);
    const std::size_t n = particles_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2& p = predicted_[i];
        for (const FluidDetail::FluidShape& shape : shapes_) {
            // A cheap test against the bounds, widened by the radius, spares most distant shapes
            // the exact distance.
            if (p.x + r < shape.boundsMin.x || p.x - r > shape.boundsMax.x || p.y + r < shape.boundsMin.y ||
                p.y - r > shape.boundsMax.y) {
                continue;
            }
            Vector2 normal;
            const float sd = FluidDetail::SignedDistance(shape, p, start_[i], normal);
            if (sd >= r) {
                continue;
            }
            // Leaves the centre one radius off the surface: with radius 0.01 and distance -0.02
            // the move is 0.03.
            p += normal * (r - sd);
            if (withFriction && friction > 0.0f) {
                // Only the part of this substep's move along the surface is reduced. Friction 1
                // cancels it fully, and the velocity taken from the positions afterwards follows.
                const Vector2 moved = p - start_[i];
                const Vector2 slide = moved - normal * glm::dot(moved, normal);
                p -= slide * friction;
            }
        }
    }
}

void FluidSolver::ReportContacts() {
    lastEvent_.solver = this;
    lastEvent_.contacts.clear();
    const float r = settings.particleRadius;
    // The small extra keeps particles that rest exactly at the limit from dropping in and out
    // through rounding.
    const float reach = r + std::max(0.0f, settings.contactOffset) + 1e-5f;
    const float z = PlaneZ();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Vector2 p = particles_[i].position;
        for (const FluidDetail::FluidShape& shape : shapes_) {
            if (p.x + reach < shape.boundsMin.x || p.x - reach > shape.boundsMax.x ||
                p.y + reach < shape.boundsMin.y || p.y - reach > shape.boundsMax.y) {
                continue;
            }
            Vector2 normal;
            // The point is passed as its own previous position, so inside a box the nearest face
            // is reported.
            const float sd = FluidDetail::SignedDistance(shape, p, p, normal);
            if (sd >= reach) {
                continue;
            }
            // Going back along the normal by the signed distance reaches the outline from inside
            // as well as from outside.
            const Vector2 point = p - normal * sd;
            FluidContact contact;
            contact.point = {point.x, point.y, z};
            contact.normal = {normal.x, normal.y, 0.0f};
            // The last pass leaves touching particles a rounding error off the surface.
            contact.distance = std::abs(sd - r) < 1e-5f ? 0.0f : sd - r;
            contact.colliderIndex = shape.colliderIndex;
            contact.particleIndex = static_cast<int>(i);
            lastEvent_.contacts.push_back(contact);
        }
    }
    // The event object is reused, and its contacts are cleared when the next report is built.
    collided_.OnNext(lastEvent_);
}

} // namespace Engine
