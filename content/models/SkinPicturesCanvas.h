#pragma once
// The drawing kit of the skin pictures: signed distance shapes and a canvas that paints them.
// Internal to the skin pictures (SkinPictures.cpp and SkinPicturesPortrait.cpp).
//
//   Pictures::Canvas canvas(256);                                // 128 design units across
//   canvas.Paint(Color::White, Pictures::Around({64, 64}, 40),
//                [](Vector2 p) { return Pictures::Circle(p, {64, 64}, 40); });
//   Engine::TexturePtr texture = canvas.ToTexture("Badge");

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Content::Models::Pictures {

using Engine::Color;
using Engine::Vector2;

// Pictures are designed on a 128-unit square (y up, origin bottom-left) and scaled to their size.
inline constexpr float DesignSize = 128.0f;

struct Box {
    Vector2 min;
    Vector2 max;
};

inline Box Around(Vector2 centre, Vector2 half) {
    return {centre - half, centre + half};
}
inline Box Around(Vector2 centre, float radius) {
    return Around(centre, Vector2{radius, radius});
}

using Sdf = std::function<float(Vector2)>;

// Signed distances in design units, negative inside, as Engine::SdfShapes draws them; written on
// plain floats because start-up (and every test that boots the game) pays for each evaluation.
inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
inline float Circle(Vector2 p, Vector2 c, float r) {
    return Length(p.x - c.x, p.y - c.y) - r;
}
inline float RoundedBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    r = std::min(r, std::min(half.x, half.y));
    const float qx = std::abs(p.x - c.x) - half.x + r;
    const float qy = std::abs(p.y - c.y) - half.y + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A stroke of half thickness t with round ends.
inline float Segment(Vector2 p, Vector2 a, Vector2 b, float t) {
    const float px = p.x - a.x;
    const float py = p.y - a.y;
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    const float h = len2 > 0.0f ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * h, py - by * h) - t;
}
template <std::size_t N> inline float Polygon(Vector2 p, const std::array<Vector2, N>& v) {
    float d = 1e18f;
    float s = 1.0f;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const float ex = v[j].x - v[i].x;
        const float ey = v[j].y - v[i].y;
        const float wx = p.x - v[i].x;
        const float wy = p.y - v[i].y;
        const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        const float bx = wx - ex * h;
        const float by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
// A band of half width w along the edge of d.
inline float Outline(float d, float w) {
    return std::abs(d) - w;
}

// Half planes: inside is above (or below) the line y.
inline float Above(Vector2 p, float y) {
    return y - p.y;
}
inline float Below(Vector2 p, float y) {
    return p.y - y;
}

inline Color Darker(const Color& c, float t) {
    return {c.r * (1.0f - t), c.g * (1.0f - t), c.b * (1.0f - t), c.a};
}
inline Color Lighter(const Color& c, float t) {
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}
inline float Luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// ---- The canvas ----------------------------------------------------------------------------
// Like Engine::SpriteCanvas (straight alpha, "over", one pixel of anti-aliasing), but a shape is
// evaluated only inside its box, and there block by block, halving blocks down to pixels: every
// distance function here is 1-Lipschitz (exact distances combined by min and max), so one sample
// at a block's centre that lies farther from the edge than the block reaches settles the whole
// block as inside or outside. That keeps start-up cheap: only the pixels along an edge are
// evaluated one by one.
class Canvas {
public:
    explicit Canvas(int size)
        : size_(std::max(16, size)), unit_(static_cast<float>(size_) / DesignSize),
          count_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_)),
          pixels_(std::make_unique<Pixel[]>(count_)), px_(pixels_.get()) {}

    [[nodiscard]] int Size() const { return size_; }

    template <class F> void Paint(const Color& unclamped, const Box& box, F&& sdf) {
        const Color color = Clamped(unclamped);
        auto edge = [&](std::size_t i, float d) {
            Blend(px_[i], color, Coverage(d));
        };
        auto deep = [&](std::size_t i, int n) {
            Fill(px_ + i, n, color);
        };
        ForCoverage(box, sdf, edge, deep);
    }
    // Lays `layer` (a canvas of the same size) over this one, inside the shape `clip`.
    template <class F> void Composite(const Canvas& layer, const Box& box, F&& clip) {
        auto edge = [&](std::size_t i, float d) {
            const Pixel& c = layer.px_[i];
            if (c.a > 0.0f) {
                Blend(px_[i], Color{c.r, c.g, c.b, c.a}, Coverage(d));
            }
        };
        auto deep = [&](std::size_t i, int n) {
            const Pixel* from = layer.px_ + i;
            Pixel* to = px_ + i;
            for (int k = 0; k < n; ++k) {
                if (from[k].a >= 1.0f) {
                    to[k] = from[k];
                } else if (from[k].a > 0.0f) {
                    Blend(to[k], Color{from[k].r, from[k].g, from[k].b, from[k].a}, 1.0f);
                }
            }
        };
        ForCoverage(box, clip, edge, deep);
    }

    // For every pixel, how far (in pixels) its centre lies outside what is painted here with at
    // least half opacity, ignoring everything below `minY` design units; 0 inside, and the
    // largest float for pixels farther than `maxDistance` design units. Exact Euclidean distances
    // to the nearest such pixel (a distance transform: lower envelopes of parabolas, down the
    // columns and then along the rows), so an outline drawn from them is round at any width and
    // costs the same whatever the picture holds.
    [[nodiscard]] std::vector<float> DistanceOutside(float minY, float maxDistance) const {
        const int n = size_;
        std::vector<float> out(count_, std::numeric_limits<float>::max());
        std::vector<double> grid(count_, Far);
        double* g = grid.data();
        const int firstRow = std::clamp(static_cast<int>(std::ceil(minY * unit_ - 0.5f)), 0, n);
        int x0 = n;
        int x1 = -1;
        int y0 = n;
        int y1 = -1;
        for (int y = firstRow; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                if (px_[Index(x, y)].a >= 0.5f) {
                    g[Index(x, y)] = 0.0;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            return out;
        }
        // Only the window that reaches maxDistance around what is inside needs transforming.
        const int margin = static_cast<int>(std::ceil(maxDistance * unit_)) + 1;
        const int wx0 = std::max(0, x0 - margin);
        const int wx1 = std::min(n - 1, x1 + margin);
        const int wy0 = std::max(0, y0 - margin);
        const int wy1 = std::min(n - 1, y1 + margin);
        std::vector<double> scratch(4 * static_cast<std::size_t>(n) + 1);
        std::vector<int> v(static_cast<std::size_t>(n));
        double* f = scratch.data();
        double* d = f + n;
        double* z = d + n;
        // Columns beside the inside hold nothing inside: they stay far until the row pass.
        for (int x = x0; x <= x1; ++x) {
            const int length = wy1 - wy0 + 1;
            for (int k = 0; k < length; ++k) {
                f[k] = g[Index(x, wy0 + k)];
            }
            EnvelopeDistances(f, length, d, v.data(), z);
            for (int k = 0; k < length; ++k) {
                g[Index(x, wy0 + k)] = d[k];
            }
        }
        for (int y = wy0; y <= wy1; ++y) {
            const int length = wx1 - wx0 + 1;
            double* row = g + Index(wx0, y);
            std::copy(row, row + length, f);
            EnvelopeDistances(f, length, row, v.data(), z);
            float* o = out.data() + Index(wx0, y);
            for (int k = 0; k < length; ++k) {
                if (row[k] < Far) {
                    o[k] = static_cast<float>(std::sqrt(row[k]));
                }
            }
        }
        return out;
    }

    struct Band {
        Color color;
        float width; // design units beyond the painted shape's edge
    };
    // Paints each band, in order, over the pixels whose distance (as DistanceOutside gives it) is
    // within the band's width of the painted shape's edge, anti-aliased at its outer side.
    void PaintAround(const std::vector<float>& distance, std::initializer_list<Band> bands) {
        std::vector<Band> inPixels;
        float nearest = std::numeric_limits<float>::max();
        float farthest = 0.0f;
        // Where every band covers the pixel fully, their colours laid over one another ("over"
        // is associative) make one colour.
        Pixel all{0, 0, 0, 0};
        for (const Band& band : bands) {
            // The edge lies half a pixel beyond the centres of the last pixels inside.
            inPixels.push_back({Clamped(band.color), band.width * unit_ + 0.5f});
            nearest = std::min(nearest, inPixels.back().width);
            farthest = std::max(farthest, inPixels.back().width);
            Blend(all, inPixels.back().color, 1.0f);
        }
        const Color covered{all.r, all.g, all.b, all.a};
        const Band* first = inPixels.data();
        const std::size_t count = inPixels.size();
        const float* dist = distance.data();
        for (std::size_t i = 0; i < count_; ++i) {
            const float d = dist[i];
            if (d >= farthest + 0.5f) {
                continue;
            }
            if (d <= nearest - 0.5f) {
                Blend(px_[i], covered, 1.0f);
                continue;
            }
            for (std::size_t k = 0; k < count; ++k) {
                Blend(px_[i], first[k].color, Coverage(d - first[k].width));
            }
        }
    }

    [[nodiscard]] Engine::TexturePtr ToTexture(const std::string& name) const {
        // Grown from one pixel: Resize clears the new pixels in one go, where the constructor
        // fills them one by one, and every pixel is written below anyway.
        auto texture = std::make_shared<Engine::Texture>(1, 1);
        texture->Resize(size_, size_);
        texture->name = name;
        std::uint8_t* bytes = texture->MutablePixels().data();
        // Every channel is within 0..1: painted colours are clamped on the way in and blending
        // stays between its inputs.
        for (std::size_t i = 0; i < count_; ++i) {
            const Pixel& c = px_[i];
            std::uint8_t* out = bytes + i * 4;
            if (c.a <= 0.0f) {
                // Uncovered pixels are white: both pictures end in white at their outer edge, so
                // filtering never darkens it.
                out[0] = out[1] = out[2] = 255;
                out[3] = 0;
            } else {
                out[0] = static_cast<std::uint8_t>(c.r * 255.0f + 0.5f);
                out[1] = static_cast<std::uint8_t>(c.g * 255.0f + 0.5f);
                out[2] = static_cast<std::uint8_t>(c.b * 255.0f + 0.5f);
                out[3] = static_cast<std::uint8_t>(c.a * 255.0f + 0.5f);
            }
        }
        texture->MarkChanged();
        return texture;
    }

private:
    // Blocks of this many pixels are looked at first, then halved down to single pixels.
    static constexpr int Block = 32;

    // Coverage of a pixel whose centre lies `d` pixels from the edge (negative inside).
    static float Coverage(float d) { return d >= 0.5f ? 0.0f : d <= -0.5f ? 1.0f : 0.5f - d; }

    // Calls edge(pixel index, distance in pixels) for every pixel of `box` near the shape's edge,
    // and deep(first pixel index, count) for runs of a row wholly inside.
    template <class F, class Edge, class Deep>
    void ForCoverage(const Box& box, F& sdf, Edge& edge, Deep& deep) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.min.x * unit_)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(box.min.y * unit_)) - 1);
        const int x1 = std::min(size_, static_cast<int>(std::ceil(box.max.x * unit_)) + 1);
        const int y1 = std::min(size_, static_cast<int>(std::ceil(box.max.y * unit_)) + 1);
        for (int y = y0; y < y1; y += Block) {
            for (int x = x0; x < x1; x += Block) {
                Cover(x, y, std::min(x + Block, x1), std::min(y + Block, y1), sdf, edge, deep);
            }
        }
    }
    template <class F, class Edge, class Deep>
    void Cover(int x0, int y0, int x1, int y1, F& sdf, Edge& edge, Deep& deep) {
        const int w = x1 - x0;
        const int h = y1 - y0;
        if (w <= 0 || h <= 0) {
            return;
        }
        if (w == 1 && h == 1) {
            const float d = sdf(Vector2{(static_cast<float>(x0) + 0.5f) / unit_,
                                        (static_cast<float>(y0) + 0.5f) / unit_}) *
                            unit_;
            if (d < 0.5f) {
                edge(Index(x0, y0), d);
            }
            return;
        }
        // From the block's centre to its farthest pixel centre, plus the anti-aliased half pixel.
        const float reach =
            (0.5f * Length(static_cast<float>(w - 1), static_cast<float>(h - 1)) + 0.5f) / unit_;
        const float d = sdf(
            Vector2{static_cast<float>(x0 + x1) * 0.5f / unit_, static_cast<float>(y0 + y1) * 0.5f / unit_});
        if (d > reach) {
            return;
        }
        if (d < -reach) {
            for (int y = y0; y < y1; ++y) {
                deep(Index(x0, y), w);
            }
            return;
        }
        const int mx = x0 + (w + 1) / 2;
        const int my = y0 + (h + 1) / 2;
        Cover(x0, y0, mx, my, sdf, edge, deep);
        Cover(mx, y0, x1, my, sdf, edge, deep);
        Cover(x0, my, mx, y1, sdf, edge, deep);
        Cover(mx, my, x1, y1, sdf, edge, deep);
    }
    [[nodiscard]] std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x);
    }
    // Plain floats (Engine::Color would initialise every pixel one by one).
    struct Pixel {
        float r, g, b, a;
    };

    // The squared distance transform of one line of samples f (0 inside, huge outside) into d,
    // with v and z (n and n + 1 long) as scratch.
    // Squared distance of a sample with nothing inside its line.
    static constexpr double Far = 1e20;

    static void EnvelopeDistances(const double* f, int n, double* d, int* v, double* z) {
        constexpr double Infinity = 1e300;
        int k = 0;
        v[0] = 0;
        z[0] = -Infinity;
        z[1] = Infinity;
        const auto meet = [f](int q, int r) {
            return ((f[q] + static_cast<double>(q) * q) - (f[r] + static_cast<double>(r) * r)) /
                   (2.0 * (q - r));
        };
        for (int q = 1; q < n; ++q) {
            // z[0] is minus infinity, so k never drops below 0.
            double s = meet(q, v[k]);
            while (s <= z[k]) {
                --k;
                s = meet(q, v[k]);
            }
            ++k;
            v[k] = q;
            z[k] = s;
            z[k + 1] = Infinity;
        }
        k = 0;
        for (int q = 0; q < n; ++q) {
            while (z[k + 1] < q) {
                ++k;
            }
            const double dq = q - v[k];
            d[q] = dq * dq + f[v[k]];
        }
    }

    static Color Clamped(const Color& c) {
        return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                std::clamp(c.a, 0.0f, 1.0f)};
    }
    static void Fill(Pixel* to, int n, const Color& color) {
        if (color.a >= 1.0f) {
            const Pixel p{color.r, color.g, color.b, 1.0f};
            for (int k = 0; k < n; ++k) {
                to[k] = p;
            }
        } else {
            for (int k = 0; k < n; ++k) {
                Blend(to[k], color, 1.0f);
            }
        }
    }

    static void Blend(Pixel& dst, const Color& color, float coverage) {
        const float a = color.a * coverage;
        if (a <= 0.0f) {
            return;
        }
        if (a >= 1.0f) {
            dst = {color.r, color.g, color.b, 1.0f};
            return;
        }
        const float outA = a + dst.a * (1.0f - a);
        const float keep = dst.a * (1.0f - a);
        dst.r = (color.r * a + dst.r * keep) / outA;
        dst.g = (color.g * a + dst.g * keep) / outA;
        dst.b = (color.b * a + dst.b * keep) / outA;
        dst.a = outA;
    }

    int size_;
    float unit_;
    std::size_t count_;
    std::unique_ptr<Pixel[]> pixels_; // rows bottom-up, zero (clear) until painted
    Pixel* px_;                       // pixels_, indexed in the inner loops
};

} // namespace Velmora::Content::Models::Pictures
