// The face variants of a character, drawn on the front of the head from ovals and strokes.

#include "content/models/Character.h"
#include "content/models/CharacterBuild.h"
#include "content/models/Parts.h"

namespace Velmora::Content::Models {

using namespace Engine;

namespace {

using Build::FaceDepth;
using Build::Side;
using Build::Stroke;

// Colours that are the same for every character. The eye colour varies with the look, so BuildFace
// makes that material itself.
struct FaceMaterials {
    MaterialPtr shine = Flat("EyeShine", Color::White);
    MaterialPtr mouth = Flat("Mouth", Color::Hex(0xD9667F));
    MaterialPtr mouthInside = Flat("MouthInside", Color::Hex(0x9C3557));
    MaterialPtr tongue = Flat("Tongue", Color::Hex(0xFF8FA6));
    MaterialPtr lips = Flat("Lips", Color::Hex(0xF0607F));
};

// Built on the first call and kept for the rest of the run, so all faces share one set of
// materials.
const FaceMaterials& Materials() {
    static const FaceMaterials materials;
    return materials;
}

// Offsets from the head's origin, since BuildFace puts the face bone at zero on the head. EyeX is
// the distance to either side; the builders multiply it by -1 or 1.
constexpr float EyeX = 0.1f;
constexpr float EyeY = 0.02f;
constexpr float MouthY = -0.1f;

// `height` changes only the eyeballs; the shines and lashes keep their size and place.
void OpenEyes(Transform& face, const MaterialPtr& eyes, const CharacterLook& look, float height) {
    const FaceMaterials& m = Materials();
    for (int side : {-1, 1}) {
        const std::string suffix = Side(side);
        const auto fs = static_cast<float>(side);
        Part("Eye" + suffix, face, Kit().sphere, eyes, {EyeX * fs, EyeY, FaceDepth(EyeX, EyeY, 0.0f)},
             {0.07f, height, 0.04f});
        // The 0.015 is not multiplied by the side, so both highlights sit toward +x of their eye,
        // at x -0.085 and 0.115, as if lit from one direction.
        Part("EyeShine" + suffix, face, Kit().sphere, m.shine,
             {EyeX * fs + 0.015f, EyeY + 0.025f, FaceDepth(EyeX, EyeY, 0.02f)}, {0.025f, 0.03f, 0.01f});
        if (look.lashes) {
            Stroke("Lash" + suffix, face, eyes, {(EyeX + 0.03f) * fs, EyeY + 0.035f},
                   {(EyeX + 0.055f) * fs, EyeY + 0.06f}, 0.016f);
        }
    }
}

// Each eye as an arc through three points: `dip` above 0 bows it up (a happy "^"), below 0
// down (eyes shut softly).
void ArcEyes(Transform& face, const MaterialPtr& eyes, const CharacterLook& look, float dip) {
    for (int side : {-1, 1}) {
        const std::string suffix = Side(side);
        const auto fs = static_cast<float>(side);
        const Vector2 inner{(EyeX - 0.04f) * fs, EyeY};
        const Vector2 middle{EyeX * fs, EyeY + dip};
        const Vector2 outer{(EyeX + 0.04f) * fs, EyeY};
        Stroke("EyeIn" + suffix, face, eyes, inner, middle, 0.022f);
        Stroke("EyeOut" + suffix, face, eyes, middle, outer, 0.022f);
        // The lash carries on the slope of the outer stroke. With dip 0.035 the arc falls from y
        // 0.055 to 0.02 and the lash on to 0.008; with dip -0.02 it rises from 0 to 0.02 and on to
        // 0.03.
        if (look.lashes) {
            Stroke("Lash" + suffix, face, eyes, outer,
                   {(EyeX + 0.06f) * fs, EyeY + (dip > 0 ? -0.012f : 0.01f)}, 0.014f);
        }
    }
}

} // namespace

GameObject& BuildFace(Expression expression, const CharacterLook& look, Transform& head) {
    const MeshKit& s = Kit();
    const FaceMaterials& m = Materials();
    const MaterialPtr eyes = Flat(look.name + "Eyes", look.eyes);
    GameObject& face = Bone(FaceObjectName(expression), head, {0, 0, 0});
    Transform& t = face.transform();
    // There is no default case: an expression without a case here would give a face object with no
    // parts.
    switch (expression) {
    case Expression::Base:
        OpenEyes(t, eyes, look, 0.1f);
        Part("Mouth", t, s.capsule, m.mouth, {0, MouthY, FaceDepth(0, MouthY, 0.01f)}, {0.025f, 0.03f, 0.02f},
             {0, 0, 90});
        break;
    case Expression::Kiss:
        ArcEyes(t, eyes, look, -0.02f);
        // Lips pushed forward into a little round pucker.
        Part("Pucker", t, s.sphere, m.lips, {0.01f, MouthY - 0.005f, FaceDepth(0, MouthY, 0.01f)},
             {0.07f, 0.06f, 0.07f});
        // Same x and y as the pucker but a larger depth offset, 0.045 against 0.01, or the ball of
        // the lips would hide it.
        Part("PuckerHole", t, s.sphere, m.mouthInside, {0.01f, MouthY - 0.005f, FaceDepth(0, MouthY, 0.045f)},
             {0.025f, 0.02f, 0.01f});
        break;
    case Expression::Smile:
        ArcEyes(t, eyes, look, 0.035f);
        Part("MouthOpen", t, s.sphere, m.mouthInside, {0, MouthY - 0.005f, FaceDepth(0, MouthY, 0.0f)},
             {0.11f, 0.07f, 0.03f});
        Part("Tongue", t, s.sphere, m.tongue, {0, MouthY - 0.02f, FaceDepth(0, MouthY - 0.02f, 0.01f)},
             {0.06f, 0.03f, 0.02f});
        break;
    case Expression::Upset:
        // Eyes narrowed to three quarters of the Base height.
        OpenEyes(t, eyes, look, 0.075f);
        for (int side : {-1, 1}) {
            const auto fs = static_cast<float>(side);
            // Inner ends low: a cross frown.
            Stroke(std::string("Brow") + Side(side), t, eyes, {0.045f * fs, EyeY + 0.075f},
                   {0.15f * fs, EyeY + 0.115f}, 0.022f);
        }
        // Both halves share the point (0, -0.102), with the corners lower at y -0.122. Move that
        // point in both strokes or the mouth splits.
        Stroke("FrownIn_L", t, m.mouth, {-0.045f, MouthY - 0.022f}, {0, MouthY - 0.002f}, 0.022f);
        Stroke("FrownIn_R", t, m.mouth, {0, MouthY - 0.002f}, {0.045f, MouthY - 0.022f}, 0.022f);
        break;
    }
    return face;
}

} // namespace Velmora::Content::Models
