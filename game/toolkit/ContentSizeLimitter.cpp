/*
 * Compares the fitted width with the limit each frame, after looking up whichever part is still
 * missing.
 */
#include "ContentSizeLimitter.h"

#include "engine/core/GameObject.h"

void ContentSizeLimitter::Awake() {
    FindParts();
}

void ContentSizeLimitter::FindParts() {
    if (!fitter) {
        fitter = GetComponent<Engine::ContentSizeFitter>();
    }
    if (!rectTransform) {
        rectTransform = GetComponent<Engine::RectTransform>();
    }
}

void ContentSizeLimitter::Update() {
    FindParts();
    Engine::ContentSizeFitter* fit = fitter.Get();
    Engine::RectTransform* rect = rectTransform.Get();
    if (fit == nullptr || rect == nullptr) {
        return;
    }
    // An unconstrained fitter is either already pinned or never fitted the width, so the cap is
    // applied only once.
    if (fit->horizontalFit == Engine::ContentSizeFitter::FitMode::Unconstrained ||
        rect->Width() <= horizontalMax) {
        return;
    }
    // The fitter lets go first, otherwise it could size the width back to the content.
    fit->horizontalFit = Engine::ContentSizeFitter::FitMode::Unconstrained;
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, horizontalMax);
}
