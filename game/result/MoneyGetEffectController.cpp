/*
 * Spawns a burst of bills that spread out from a start point, converge on the coin counter and
 * report the first arrival to the caller. Play builds all the bills in one pass and gives each its
 * own tween sequence. The sequences share one finished flag and one callback, so whichever bill
 * lands first triggers the payout and the rest just clean up after themselves.
 */
#include "MoneyGetEffectController.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/result/MoneyCounter.h"

#include <memory>
#include <utility>

void MoneyGetEffectController::Play(std::function<void()> onFinish) {
    const Engine::Transform* source = billTemplate.Get();
    if (!billPrefab.build || source == nullptr || billNum <= 0) {
        // Nothing to fly: pay at once rather than never.
        if (onFinish) {
            onFinish();
        }
        return;
    }
    Engine::Audio::Play("coins_fly");
    // The target is read once, in world space, so a counter that moves during the flight is not
    // followed.
    const Engine::Vector3 target = moneyCounter ? moneyCounter->LocaterPosition() : transform().Position();
    // A zero size stands for a template without a RectTransform; the bills then keep the size
    // their prefab gave them.
    const Engine::Vector2 size = source->gameObject().GetComponent<Engine::RectTransform>() != nullptr
                                     ? source->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta
                                     : Engine::Vector2{0, 0};
    auto finished = std::make_shared<bool>(false);
    auto finish = std::make_shared<std::function<void()>>(std::move(onFinish));
    // The callbacks hold a Ref instead of this, because the effect may be gone when a bill lands.
    Engine::Ref<MoneyGetEffectController> self = this;
    for (int i = 0; i < billNum; ++i) {
        Engine::GameObject& bill = Engine::Instantiate(billPrefab, &transform());
        bill.SetActive(true);
        Engine::Transform& t = bill.transform();
        t.SetLocalPosition(source->LocalPosition());
        t.SetLocalRotation(source->LocalRotation());
        t.SetLocalScale(source->LocalScale());
        if (auto* rect = bill.GetComponent<Engine::RectTransform>();
            rect != nullptr && size != Engine::Vector2{0, 0}) {
            rect->sizeDelta = size;
        }

        const auto angle = static_cast<float>(Engine::Random::Range(-180, 180));
        const float distance = Engine::Random::Range(0.0f, radius);
        // The scatter point is in local space around the template's position, which is why the
        // first leg uses LocalMove and the second, towards the world target, uses Move.
        const Engine::Vector3 scatter =
            t.LocalPosition() +
            Engine::Math::AngleAxis(angle, Engine::Math::Forward) * Engine::Math::Up * distance;
        // The random part staggers the arrivals: with the default durations a bill lands between
        // 0.9 and 1.1 seconds after the start.
        const float explode = explodeDuration + Engine::Random::Range(-0.1f, 0.1f);

        ++activeBills_;
        Engine::Ref<Engine::GameObject> billRef = bill;
        auto sequence = Engine::Tweens::Sequence();
        sequence.Append(Engine::Tweens::LocalMove(t, scatter, explode).SetEase(Engine::Ease::OutExpo))
            .Append(Engine::Tweens::Move(t, target, adsorbDuration).SetEase(Engine::Ease::InQuad))
            .Join(Engine::Tweens::Scale(t, 0.0f, adsorbDuration).SetEase(Engine::Ease::InQuad))
            .OnComplete([self, billRef, finished, finish] {
                // The flag is set before the callback runs, so the callback cannot be entered
                // twice. The effect is looked up only afterwards, since the callback may have
                // destroyed it.
                if (!*finished) {
                    *finished = true;
                    if (*finish) {
                        (*finish)();
                    }
                }
                if (MoneyGetEffectController* effect = self.Get()) {
                    --effect->activeBills_;
                }
                if (Engine::GameObject* go = billRef.Get()) {
                    Engine::World::Destroy(*go);
                }
            });
    }
}
