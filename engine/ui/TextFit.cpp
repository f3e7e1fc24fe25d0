#include "TextFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextFitWaiver.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace Engine {
namespace {

// A label as drawn: its own glyphs and those of its fallback-font sub-meshes.
struct DrawnLabel {
    Label* label = nullptr;
    const UiDrawnGraphic* first = nullptr; // for the rectangle, canvas and draw order
    UiRect ink;
    int lastOrder = 0; // the last of its own graphics in draw order
    float alpha = 0;
    bool occluded = false;
};

float Right(const UiRect& r) {
    return r.x + r.width;
}
float Top(const UiRect& r) {
    return r.y + r.height;
}

UiRect Union(const UiRect& a, const UiRect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(Right(a), Right(b)) - x0, std::max(Top(a), Top(b)) - y0};
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    return {x0, y0, std::max(0.0f, std::min(Right(a), Right(b)) - x0),
            std::max(0.0f, std::min(Top(a), Top(b)) - y0)};
}

bool Holds(const UiRect& outer, const UiRect& inner, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           Right(inner) <= Right(outer) + tolerance && Top(inner) <= Top(outer) + tolerance;
}

bool IsAncestor(const GameObject& maybeAncestor, const GameObject& of) {
    for (const Transform* t = of.transform().Parent(); t != nullptr; t = t->Parent()) {
        if (&t->gameObject() == &maybeAncestor) {
            return true;
        }
    }
    return false;
}

std::string Px(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f px", std::ceil(v));
    return buf;
}

// How far `inner` reaches out of `outer` on each side, as "34 px at the right" (the worst side
// first); empty when within the tolerance.
std::string Overflow(const UiRect& outer, const UiRect& inner, float tolerance, float& worst) {
    const struct {
        const char* side;
        float by;
    } sides[] = {{"left", outer.x - inner.x},
                 {"right", Right(inner) - Right(outer)},
                 {"bottom", outer.y - inner.y},
                 {"top", Top(inner) - Top(outer)}};
    std::string out;
    worst = 0;
    for (const auto& s : sides) {
        if (s.by > tolerance) {
            out += (out.empty() ? "" : ", ") + Px(s.by) + " at the " + s.side;
            worst = std::max(worst, s.by);
        }
    }
    return out;
}

std::string Quote(const std::string& text) {
    constexpr std::size_t Max = 48;
    std::string t = text;
    std::replace(t.begin(), t.end(), '\n', ' ');
    if (t.size() > Max) {
        std::size_t cut = Max;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) {
            --cut; // never split a UTF-8 sequence
        }
        t = t.substr(0, cut) + "...";
    }
    return "\"" + t + "\"";
}

std::vector<DrawnLabel> CollectLabels(const std::vector<UiDrawnGraphic>& drawn) {
    std::vector<DrawnLabel> labels;
    std::unordered_map<const Label*, std::size_t> index;
    for (const UiDrawnGraphic& d : drawn) {
        Label* label = dynamic_cast<Label*>(d.graphic);
        float alpha = d.alpha;
        if (label == nullptr) {
            if (auto* sub = dynamic_cast<LabelSubMesh*>(d.graphic)) {
                label = sub->Owner();
                alpha *= label != nullptr ? label->color.a : 0.0f;
            }
        }
        if (label == nullptr) {
            continue;
        }
        const UiRect ink = d.clipped ? Intersect(d.ink, d.clip) : d.ink;
        const auto [it, added] = index.emplace(label, labels.size());
        if (added) {
            labels.push_back(
                {.label = label, .first = &d, .ink = ink, .lastOrder = d.drawOrder, .alpha = alpha});
            continue;
        }
        DrawnLabel& l = labels[it->second];
        l.ink = Union(l.ink, ink);
        l.lastOrder = std::max(l.lastOrder, d.drawOrder);
        l.alpha = std::max(l.alpha, alpha);
    }
    return labels;
}

bool IsText(const Graphic* g) {
    return dynamic_cast<const Label*>(g) != nullptr || dynamic_cast<const LabelSubMesh*>(g) != nullptr;
}

} // namespace

std::string TextFitFault::Describe() const {
    return "\"" + path + "\" (" + Quote(text) + "): " + rule + ": " + detail;
}

std::vector<TextFitFault> TextFit::Check(const TextFitSettings& settings) {
    const std::vector<UiDrawnGraphic> drawn = Ui::DrawnGraphics();
    std::vector<DrawnLabel> labels = CollectLabels(drawn);
    const float tol = settings.tolerance;

    // Hidden whole under a later, mostly opaque graphic (a dialog's backdrop or card), or
    // clipped away by a mask: not on screen now, so not judged now.
    for (DrawnLabel& l : labels) {
        if (l.ink.width <= 0 || l.ink.height <= 0 || l.alpha < MinAlpha) {
            l.occluded = true;
            continue;
        }
        for (const UiDrawnGraphic& d : drawn) {
            if (d.drawOrder > l.lastOrder && d.alpha >= 0.5f && !IsText(d.graphic) &&
                !IsAncestor(l.label->gameObject(), *d.gameObject) &&
                Holds(d.clipped ? Intersect(d.ink, d.clip) : d.ink, l.ink, 0.0f)) {
                l.occluded = true;
                break;
            }
        }
    }

    std::vector<TextFitFault> faults;
    for (const DrawnLabel& l : labels) {
        if (l.occluded) {
            continue;
        }
        const GameObject& go = l.label->gameObject();
        const TextFitWaiver* waiver = go.GetComponent<TextFitWaiver>();
        // A waiver must say why; one without a reason lifts nothing.
        const auto waived = [&](bool TextFitWaiver::*rule) {
            return waiver != nullptr && !waiver->reason.empty() && waiver->*rule;
        };
        const auto fault = [&](const char* rule, std::string detail, float pixels) {
            faults.push_back({.rule = rule,
                              .path = go.transform().Path(),
                              .text = l.label->Text(),
                              .detail = std::move(detail),
                              .pixels = pixels});
        };
        const UiDrawnGraphic& d = *l.first;
        float worst = 0;

        if (!waived(&TextFitWaiver::box)) {
            // The unclipped ink: a mask may hide part of a text, its box is still its box.
            UiRect ink{};
            bool any = false;
            for (const UiDrawnGraphic& g : drawn) {
                const Label* owner = dynamic_cast<const Label*>(g.graphic);
                if (owner == nullptr) {
                    if (const auto* sub = dynamic_cast<const LabelSubMesh*>(g.graphic)) {
                        owner = sub->Owner();
                    }
                }
                if (owner == l.label) {
                    ink = any ? Union(ink, g.ink) : g.ink;
                    any = true;
                }
            }
            if (std::string out = Overflow(d.rect, ink, tol, worst); !out.empty()) {
                fault("box", out + " out of its box (" + Px(d.rect.width) + " x " + Px(d.rect.height) + ")",
                      worst);
            }
        }

        if (!waived(&TextFitWaiver::screen) && !d.clipped) {
            const Canvas* canvas = d.rootCanvas;
            // A notch hides a text whatever canvas it is on; the banner only those that keep clear
            // of it (an overlay over the banner hides the banner instead).
            const bool banner = canvas == nullptr || canvas->keepClearOfBanner;
            const ScreenRect screen = Ui::ClearArea(false, false);
            const ScreenRect clear = Ui::ClearArea(true, banner);
            const UiRect screenRect{screen.x, screen.y, screen.width, screen.height};
            const UiRect clearRect{clear.x, clear.y, clear.width, clear.height};
            if (std::string out = Overflow(screenRect, l.ink, tol, worst); !out.empty()) {
                fault("screen", "cut by the screen edge: " + out, worst);
            } else if (out = Overflow(clearRect, l.ink, tol, worst); !out.empty()) {
                fault("screen",
                      std::string(Ui::BannerHeight() > 0 && banner
                                      ? "under the banner strip or out of the safe area: "
                                      : "out of the safe area: ") +
                          out,
                      worst);
            }
        }

        if (!waived(&TextFitWaiver::overlap)) {
            for (const DrawnLabel& other : labels) {
                if (&other == &l || other.occluded || other.first->drawOrder < d.drawOrder ||
                    IsAncestor(go, other.label->gameObject()) || IsAncestor(other.label->gameObject(), go)) {
                    continue; // each pair once, from the one drawn first
                }
                const TextFitWaiver* w = other.label->gameObject().GetComponent<TextFitWaiver>();
                if (w != nullptr && !w->reason.empty() && w->overlap) {
                    continue;
                }
                const UiRect meet = Intersect(l.ink, other.ink);
                if (meet.width > tol && meet.height > tol) {
                    fault("overlap",
                          "overlaps the text \"" + other.label->gameObject().transform().Path() + "\" (" +
                              Quote(other.label->Text()) + ") by " + Px(meet.width) + " x " + Px(meet.height),
                          std::min(meet.width, meet.height));
                }
            }
            // The topmost graphic under the text that holds all of it (its card, a dialog's
            // backdrop): what lies below that is behind the text's own background.
            int backdrop = -1;
            for (const UiDrawnGraphic& g : drawn) {
                if (g.drawOrder < d.drawOrder && !IsText(g.graphic) && g.alpha >= MinAlpha &&
                    Holds(g.clipped ? Intersect(g.ink, g.clip) : g.ink, l.ink, tol)) {
                    backdrop = std::max(backdrop, g.drawOrder);
                }
            }
            for (const UiDrawnGraphic& g : drawn) {
                const bool under = g.drawOrder < d.drawOrder;
                // Its own children (a shine sweeping over a title) are part of its look.
                if (IsText(g.graphic) || g.drawOrder <= backdrop || IsAncestor(go, *g.gameObject) ||
                    g.alpha < (under ? MinSolidAlpha : MinAlpha)) {
                    continue;
                }
                const UiRect box = g.clipped ? Intersect(g.ink, g.clip) : g.ink;
                if (Holds(box, l.ink, tol)) {
                    continue; // (drawn later) what hides it; (an ancestor) the panel it sits on
                }
                const UiRect meet = Intersect(l.ink, box);
                if (IsAncestor(*g.gameObject, go)) {
                    // Its own panel or button under it, which it partly leaves: a text hanging
                    // off the edge of its card.
                    if (meet.width > tol && meet.height > tol) {
                        float out = 0;
                        fault("overlap",
                              "runs off the edge of the image \"" + g.gameObject->transform().Path() +
                                  "\" it sits on: " + Overflow(box, l.ink, tol, out),
                              out);
                    }
                    continue;
                }
                if (meet.width > tol && meet.height > tol) {
                    fault("overlap",
                          std::string(g.drawOrder > d.drawOrder ? "covered by" : "runs onto") +
                              " the image \"" + g.gameObject->transform().Path() + "\" by " + Px(meet.width) +
                              " x " + Px(meet.height),
                          std::min(meet.width, meet.height));
                }
            }
        }

        if (!waived(&TextFitWaiver::size) && settings.minTextSize > 0 &&
            l.label->FittedFontSize() < settings.minTextSize - 0.01f) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "drawn at %.0f units, below the minimum of %.0f",
                          static_cast<double>(l.label->FittedFontSize()),
                          static_cast<double>(settings.minTextSize));
            fault("size", buf, l.label->FittedFontSize());
        }
    }
    return faults;
}

} // namespace Engine
