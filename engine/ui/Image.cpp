/*
 * Turns a sprite and a rectangle into a mesh in one of three ways: a single quad, a bordered grid
 * of nine patches, or a partial fill that is either a cropped quad or a pie. The rectangle is
 * first fitted to the sprite's proportions if asked, then passed with the sprite's texture
 * rectangle to the builder for the image type. Positions and texture coordinates are interpolated
 * together, so a partial fill cuts the picture off instead of squeezing it.
 */
#include "Image.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {
Vector4 SpriteUv(const SpritePtr& sprite) {
    // Holds the low corner in x, y and the high corner in z, w. Without a sprite or texture the
    // whole 0 to 1 range is used.
    return sprite && sprite->texture ? sprite->UvRect() : Vector4{0, 0, 1, 1};
}
} // namespace

void Image::SetNativeSize() {
    if (sprite) {
        auto& rt = rectTransform();
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->Size().x);
        rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->Size().y);
    }
}

UiRect Image::DrawRect() const {
    UiRect r = rectTransform().Rect();
    // Sliced images keep the full rectangle even when the sprite has no border and is drawn as a
    // simple quad. The size checks also guard the divisions by the sprite's height and aspect
    // below.
    if (!preserveAspect || !sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0 ||
        type == Type::Sliced) {
        return r;
    }
    const float spriteAspect = sprite->Size().x / sprite->Size().y;
    // The rectangle is wider than the sprite, so height decides and the spare width is split by
    // the pivot. A square sprite in a 200 by 100 rectangle with pivot 0.5 becomes 100 wide, moved
    // right by 50.
    if (r.width / std::max(r.height, 1e-6f) > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * rectTransform().pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * rectTransform().pivot.y;
        r.height = h;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh) const {
    mesh.Clear();
    const UiRect r = DrawRect();
    const Vector4 uv = SpriteUv(sprite);
    switch (type) {
    case Type::Simple:
        AddSimple(mesh, r, uv);
        break;
    case Type::Sliced:
        // AddSliced dereferences the sprite, so this check must stay ahead of it.
        if (sprite && sprite->HasBorder()) {
            AddSliced(mesh, r, uv);
        } else {
            AddSimple(mesh, r, uv);
        }
        break;
    case Type::Filled:
        AddFilled(mesh, r, uv);
        break;
    }
}

void Image::AddSimple(UiMesh& mesh, const UiRect& r, const Vector4& uv) const {
    const auto v = [this](float x, float y, float u, float w) {
        return UiVertex{{x, y}, {u, w}, color};
    };
    mesh.AddQuad(v(r.x, r.y, uv.x, uv.y), v(r.x, r.y + r.height, uv.x, uv.w),
                 v(r.x + r.width, r.y + r.height, uv.z, uv.w), v(r.x + r.width, r.y, uv.z, uv.y));
}

void Image::AddSliced(UiMesh& mesh, const UiRect& r, const Vector4& uv) const {
    const Vector4 b = sprite->border; // left, bottom, right, top in texture pixels
    const Vector2 spriteSize = sprite->Size();
    // Borders larger than the rectangle shrink in proportion.
    const float sx = (b.x + b.z) > r.width && (b.x + b.z) > 0 ? r.width / (b.x + b.z) : 1.0f;
    // Each axis shrinks by itself. Borders of 20 and 20 in a width of 30 scale by 0.75 to 15 each,
    // leaving a middle of zero width instead of overlapping patches.
    const float sy = (b.y + b.w) > r.height && (b.y + b.w) > 0 ? r.height / (b.y + b.w) : 1.0f;
    const float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
    const float du = uv.z - uv.x;
    const float dv = uv.w - uv.y;
    // The texture cuts use the unscaled borders, so a shrunken border still shows its whole strip
    // of the sprite.
    const float us[4] = {uv.x, uv.x + du * b.x / spriteSize.x, uv.z - du * b.z / spriteSize.x, uv.z};
    const float vs[4] = {uv.y, uv.y + dv * b.y / spriteSize.y, uv.w - dv * b.w / spriteSize.y, uv.w};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            // Skipping the middle patch leaves just the frame.
            if (ix == 1 && iy == 1 && !fillCenter) {
                continue;
            }
            const auto v = [&](int x, int y) {
                return UiVertex{{xs[x], ys[y]}, {us[x], vs[y]}, color};
            };
            mesh.AddQuad(v(ix, iy), v(ix, iy + 1), v(ix + 1, iy + 1), v(ix + 1, iy));
        }
    }
}

void Image::AddFilled(UiMesh& mesh, const UiRect& r, const Vector4& uv) const {
    const float amount = Math::Clamp01(fillAmount);
    if (amount <= 0.0f) {
        return;
    }
    // Point at fractions (fx, fy) of the rectangle, with the matching texture coordinates.
    const auto at = [&](float fx, float fy) {
        return UiVertex{{r.x + r.width * fx, r.y + r.height * fy},
                        {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy},
                        color};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        // For straight fills, origin 1 starts at the right or top and any other value at the left
        // or bottom. An amount of 0.25 from the right covers x from 0.75 to 1.
        const bool fromEnd = fillOrigin == 1;
        if (fillMethod == FillMethod::Horizontal) {
            (fromEnd ? x0 : x1) = fromEnd ? 1 - amount : amount;
        } else {
            (fromEnd ? y0 : y1) = fromEnd ? 1 - amount : amount;
        }
        mesh.AddQuad(at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0));
        return;
    }
    // Radial: a fan from the centre to points on the border of the unit square, so the pie is
    // even in the sprite's own proportions. Angles grow from the origin direction.
    static constexpr Vector2 Starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Origins 0 to 3 are bottom, right, top and left; other values are clamped into that range.
    const Vector2 start = Starts[std::clamp(fillOrigin, 0, 3)];
    const auto direction = [&](float degrees) {
        const float a = degrees * Math::Deg2Rad;
        const float c = std::cos(a);
        const float s = std::sin(a);
        // Rotates the start direction with y pointing up: from the bottom, 90 degrees clockwise
        // points left, and counter-clockwise points right.
        return fillClockwise ? Vector2{start.x * c + start.y * s, -start.x * s + start.y * c}
                             : Vector2{start.x * c - start.y * s, start.x * s + start.y * c};
    };
    const auto border = [&](float degrees) {
        Vector2 d = direction(degrees);
        // Dividing by the larger component pushes the direction out to the edge of the square; 45
        // degrees from any origin lands exactly on a corner.
        d /= std::max(std::abs(d.x), std::abs(d.y));
        return at(0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y);
    };
    const float end = amount * 360.0f;
    std::vector<float> angles{0.0f};
    // Corners passed by the sweep need their own points, or a triangle's straight edge would cut
    // them off. An amount of 0.3 ends at 108 degrees, giving angles 0, 45, 108 and two triangles;
    // a full fill gives five.
    for (float corner = 45.0f; corner < end; corner += 90.0f) {
        angles.push_back(corner);
    }
    angles.push_back(end);
    const UiVertex centre = at(0.5f, 0.5f);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // Drops a sliver left when the sweep ends almost on a corner.
        if (angles[i + 1] - angles[i] > 1e-4f) {
            mesh.AddTriangle(centre, border(angles[i]), border(angles[i + 1]));
        }
    }
}

} // namespace Engine
