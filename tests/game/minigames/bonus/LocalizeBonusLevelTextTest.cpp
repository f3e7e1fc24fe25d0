#include "game/minigames/bonus/LocalizeBonusLevelText.h"

#include "tests/engine/ui/UiFixture.h"

#include "engine/platform/Application.h"
#include "engine/render/sprites/ProceduralSprites.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "game/toolkit/LocalizeTextMaster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Velmora::Bonus::Scripts::LocalizeBonusLevelText;

// Where a texture is drawn: the mask it is drawn through (the texture of the innermost
// BeginMask enclosing it, null when unmasked).
struct Draw {
    Engine::TexturePtr mask;
    int stencilDepth = 0;
};

std::vector<Draw> DrawsOf(const Engine::TexturePtr& texture) {
    Engine::UiDrawList list;
    Engine::Ui::BuildDrawList(list);
    std::vector<Engine::TexturePtr> masks;
    std::vector<Draw> draws;
    for (const auto& cmd : list.commands) {
        if (cmd.kind == Engine::UiDrawKind::BeginMask) {
            masks.push_back(cmd.texture);
        } else if (cmd.kind == Engine::UiDrawKind::EndMask) {
            masks.pop_back();
        } else if (cmd.texture == texture && cmd.indexCount > 0) {
            draws.push_back({masks.empty() ? nullptr : masks.back(), cmd.stencilDepth});
        }
    }
    return draws;
}

class LocalizeBonusLevelTextTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root_ = fs::temp_directory_path() / ("velmora-bonus-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        Engine::Resources::SetDataRoot(root_);
        std::ofstream(root_ / "LocalizeTextMaster.tsv")
            << "key\ten\tja\tzh-Hans\tzh-Hant\tde\tfr\tko\tru\n"
            << "BONUS\tBonus Stage\tボーナスステージ\t奖励关卡\t獎勵關卡\tBonuslevel\tNiveau bonus\t보너스 "
               "스테이지\tБонусный уровень\n";
        Velmora::LocalizeTextMaster::Reset();
    }
    void TearDown() override {
        UiTest::TearDown();
        Velmora::LocalizeTextMaster::Reset();
        Engine::Resources::Reset();
        fs::remove_all(root_);
    }

    // The bonus title as content builds it: label and mask on one object, the shine a child.
    LocalizeBonusLevelText& MakeTitle(const std::string& languageCode) {
        Engine::Application::SetLanguageCode(languageCode);
        auto& canvas = MakeCanvas();
        Engine::World::BuildScope scope;
        auto& title = MakeRect(canvas, "Title", {900, 200}).gameObject();
        auto& label = title.AddComponent<Engine::Label>();
        label.fontSize = 96;
        label.alignment = Engine::TextAnchor::MiddleCenter;
        (void)title.AddComponent<Engine::Mask>();
        auto& shine = MakeImage(title, "Shine", {120, 300}, {-300, 0});
        shine.sprite = shineSprite_;
        shine.color = Engine::Color::White.WithAlpha(0.8f);
        auto& text = title.AddComponent<LocalizeBonusLevelText>();
        text.key = "BONUS";
        text.slashEffect = shine;
        return text;
    }

    fs::path root_;
    // A texture of its own, so the draw list tells the shine apart from everything else.
    Engine::SpritePtr shineSprite_ = Engine::ProceduralSprites::RoundedRect(16, 64, 4, "TestShine");
};

TEST_F(LocalizeBonusLevelTextTest, TextTheMainFontCoversKeepsItsOwnMaskAndShine) {
    LocalizeBonusLevelText& text = MakeTitle("en_US");
    auto& label = *text.GetComponent<Engine::Label>();
    Step(3);
    EXPECT_EQ(label.Text(), "Bonus Stage");
    EXPECT_TRUE(label.SubMeshes().empty());
    EXPECT_TRUE(text.GetComponent<Engine::Mask>()->Enabled());
    EXPECT_TRUE(text.slashEffect->Enabled());
    EXPECT_EQ(text.SubMeshSlashEffect(), nullptr);

    const auto draws = DrawsOf(shineSprite_->texture);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mask, label.ResolvedFont()->Atlas()) << "the shine shows through the label's letters";
    EXPECT_EQ(draws[0].stencilDepth, 1);

    // A sub-mesh that shows up later (the text changed) takes the shine over as well.
    label.SetText("Bonus ボーナス");
    Step();
    ASSERT_NE(text.SubMeshSlashEffect(), nullptr);
    EXPECT_FALSE(text.GetComponent<Engine::Mask>()->Enabled());
}

TEST_F(LocalizeBonusLevelTextTest, FallbackSubMeshGetsTheShineOverItsGlyphsOnly) {
    LocalizeBonusLevelText& text = MakeTitle("ja_JP");
    auto& label = *text.GetComponent<Engine::Label>();
    EXPECT_EQ(label.Text(), "ボーナスステージ");
    // Japanese glyphs are not in the Latin main font, so the label draws them in a sub-mesh.
    const auto subMeshes = label.SubMeshes();
    ASSERT_EQ(subMeshes.size(), 1u);
    Engine::GameObject& subMesh = subMeshes[0]->gameObject();
    Step();

    EXPECT_NE(subMesh.GetComponent<Engine::Mask>(), nullptr);
    EXPECT_FALSE(text.GetComponent<Engine::Mask>()->Enabled());
    EXPECT_FALSE(text.slashEffect->Enabled());
    Engine::Image* copy = text.SubMeshSlashEffect();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().Parent(), &subMesh.transform());

    const auto draws = DrawsOf(shineSprite_->texture);
    ASSERT_EQ(draws.size(), 1u) << "only the copy draws; the original shine is off";
    EXPECT_EQ(draws[0].mask, subMeshes[0]->SubFont()->Atlas())
        << "the shine shows through the fallback glyphs";
    EXPECT_EQ(draws[0].stencilDepth, 1);

    // The content's animation moves the original; the copy follows in world space.
    text.slashEffect->rectTransform().SetAnchoredPosition({250, 20});
    Step();
    const Engine::Vector3 expected = text.slashEffect->transform().Position();
    const Engine::Vector3 actual = copy->transform().Position();
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);

    // The copy lives and dies with the sub-mesh.
    Engine::Ref<Engine::Image> copyRef = copy;
    label.SetText("Bonus");
    Step();
    EXPECT_FALSE(copyRef);
}

} // namespace
