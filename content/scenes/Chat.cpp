/*
 * Lays out the messaging app as a UI tree under the play layer and gives the scene component
 * references to its parts. A clipped view holds the message list, whose layout group and size
 * fitter derive its height from the rows in it; no rows are made here, only the names of their two
 * templates are passed on. The typing dots, the send hint and the reply buttons are built once and
 * start hidden. Their vertical positions depend on one another, so the constants at the top have
 * to be changed together.
 */
#include "Chat.h"

#include "content/models/Skins.h"
#include "content/scenes/ChatSet.h"
#include "content/scenes/Props.h"
#include "content/ui/Conversation.h"
#include "content/ui/GameUi.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/minigames/chat/ChatScene.h"

#include <memory>
#include <string>

namespace Velmora::Content::Scenes {
namespace {

using namespace Engine;

constexpr float FirstButtonY = 262.0f;
constexpr float ButtonStep = 172.0f;
constexpr int ReplyButtons = 3;
// The list's visible area, between the header and the reply buttons (canvas units from the top
// and from the bottom).
constexpr float ListTop = 420.0f;
// The status row, 96 high and centred on 738, reaches up to 786, which leaves 14 units below the
// list's edge at 800.
constexpr float ListBottom = 800.0f;
// The row between the list and the buttons: the typing dots on her side, the hint beside them.
constexpr float StatusY = 738.0f;

// The title card drops in on show and shrinks away on "hide".
std::shared_ptr<const AnimatorController> TitleAnimations() {
    // Built on the first call and shared afterwards. The clips address the child by the name
    // "Card", which has to match the picture made in BuildTitle.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto shown = std::make_shared<AnimationClip>("Shown");
        shown->AddScaleKey("Card", 0.0f, Vector3{1.0f}).AddActiveKey("Card", 0.0f, true);
        auto hide = std::make_shared<AnimationClip>("Hide");
        // The card swells to 1.08, then shrinks to nothing and is switched off at 0.35 seconds,
        // just as its scale reaches zero. Only the card is deactivated, so the parent with the
        // animator and the title controller stays active.
        hide->AddScaleKey("Card", 0.0f, Vector3{1.0f})
            .AddScaleKey("Card", 0.12f, Vector3{1.08f})
            .AddScaleKey("Card", 0.35f, Vector3{0.0f})
            .AddActiveKey("Card", 0.0f, true)
            .AddActiveKey("Card", 0.35f, false);
        auto ctrl = std::make_shared<AnimatorController>("ChatTitle");
        ctrl->AddTrigger("hide");
        ctrl->AddState("Shown", shown);
        ctrl->AddState("Hidden", hide);
        // With no blend time the Shown clip cannot dull the swell in the first 0.12 seconds. No
        // transition leads back from Hidden.
        ctrl->AddTransition("Shown", "Hidden").When("hide").SetDuration(0.0f);
        return ctrl;
    }();
    return controller;
}

// In the header beside her picture, over the objective, which it uncovers as it goes.
Game::Chat::TitleController& BuildTitle(GameObject& header) {
    GameObject& title = Engine::Ui::CreateElement("ChatTitle", header);
    auto* rect = title.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->sizeDelta = {820, 124};
    // Centred at 580 and 820 wide, the card spans 170 to 990 in the header, clear of the
    // portrait's right edge at 146.
    rect->SetAnchoredPosition({580, 0});
    Image& card = Props::Picture(title, "Card", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {820, 124},
                                 Color::Hex(0xFFF1C9), true);
    Props::Picture(card.gameObject(), "Pin", "Heart", {0, 0.5f}, {56, 0}, {60, 60}, Props::Rose);
    Label& label =
        Props::Text(card.gameObject(), "Label", {0.5f, 0.5f}, {34, 0}, {680, 110}, 56, Props::Ink, true);
    label.wrap = false;
    auto& animator = title.AddComponent<Animator>();
    animator.SetController(TitleAnimations());
    auto& ctrl = title.AddComponent<Game::Chat::TitleController>();
    ctrl.label = label;
    ctrl.animator = animator;
    return ctrl;
}

// Three dots in a small balloon, bobbing one after another.
GameObject& BuildTyping(GameObject& layer) {
    Image& bubble =
        Props::Picture(layer, "Typing", "RoundedRect", {0, 0}, {150, StatusY}, {190, 96}, Color::White, true);
    // The dots sit at x -48, 0 and 48 and start 0, 0.12 and 0.24 seconds late. Equal legs of 0.3
    // seconds keep those gaps constant, which makes the wave.
    for (int i = 0; i < 3; ++i) {
        Image& dot =
            Props::Picture(bubble.gameObject(), "Dot" + std::to_string(i), "Circle", {0.5f, 0.5f},
                           {-48.0f + 48.0f * static_cast<float>(i), 0}, {30, 30}, Color::Hex(0xB8A8D0));
        Tweens::LocalMoveY(dot.transform(), 14.0f, 0.3f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .SetDelay(0.12f * static_cast<float>(i));
    }
    bubble.gameObject().SetActive(false);
    return bubble.gameObject();
}

GameObject& BuildHint(GameObject& layer) {
    Image& pill = Props::Picture(layer, "TapToSend", "RoundedRect", {0.5f, 0}, {130, StatusY}, {700, 96},
                                 Props::Rose, true);
    Label& label = Props::LocalizedText(pill.gameObject(), "Label", "CHAT_HINT", {0.5f, 0.5f}, {36, 0},
                                        {580, 86}, 44, Color::White, true);
    Props::FitOneLine(label);
    Image& arrow =
        Props::Picture(pill.gameObject(), "Arrow", "Arrow", {0, 0.5f}, {56, 0}, {64, 64}, Color::White);
    arrow.transform().SetLocalEulerAngles({0, 0, -90});
    Tweens::Scale(pill.transform(), 1.05f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    pill.gameObject().SetActive(false);
    return pill.gameObject();
}

} // namespace

void RegisterChatPrefabs() {
    ChatSet::RegisterPrefabs();
}

void BuildChat() {
    World::BuildScope scope;
    Models::RegisterSkins();
    RegisterChatPrefabs();

    auto& root = World::CreateGameObject("Chat");
    auto& chat = root.AddComponent<Game::Chat::ChatScene>();
    chat.stageMaster = Game::Chat::StageMaster::Load();
    Props::Camera(root, ChatSet::CameraPosition, {0, 0, 0}, ChatSet::CameraFov, Color::Hex(0xFFE4EE));
    Props::Lighting(root, {30, -20, 0});

    // No purpose key is passed, unlike in the can scene: the objective is the header label created
    // below and assigned to purposeUI.
    Ui::GameSceneUi ui = Ui::BuildGameSceneUi(chat, {});
    GameObject& layer = *ui.playLayer;

    // The app: a soft panel behind the list, a header with her picture.
    Props::Picture(layer, "AppPanel", "RoundedRect", {0.5f, 1},
                   {0, -260 - (1920 - 260 - ListBottom + 40) * 0.5f}, {1020, 1920 - 260 - ListBottom + 40},
                   Color::White.WithAlpha(0.35f), true);
    // Runs from 260 to 400 units below the top, so it covers the panel's upper edge and ends 20
    // units above the list.
    Image& header = Props::Picture(layer, "ChatHeader", "RoundedRect", {0.5f, 1}, {0, -330}, {1020, 140},
                                   Color::White.WithAlpha(0.94f), true);
    Image& frame = Props::Picture(header.gameObject(), "GirlFrame", "Circle", {0, 0.5f}, {90, 0}, {112, 112},
                                  Props::Rose);
    Image& icon = Props::Picture(frame.gameObject(), "GirlIcon", "Circle", {0.5f, 0.5f}, {0, 0}, {100, 100},
                                 Color::White);
    Props::Picture(header.gameObject(), "Online", "Circle", {0, 0.5f}, {130, -38}, {30, 30},
                   Color::Hex(0x4FBF7A));
    Label& purpose = Props::LocalizedText(header.gameObject(), "PurposeUI", "CHAT_PURPOSE", {0, 0.5f},
                                          {590, 0}, {780, 110}, 50, Props::Ink, true);
    Props::FitOneLine(purpose);
    chat.purposeUI = purpose.gameObject();

    // The list: clipped to its visible area; its content grows downwards from the top.
    GameObject& view = Engine::Ui::CreateElement("MessageView", layer);
    auto* viewRect = view.GetComponent<RectTransform>();
    // The anchors stretch the view over the whole layer, so the offsets below act as margins: 40
    // at each side, 800 at the bottom and 420 at the top. Anchors and pivot come first because the
    // offsets are measured against them.
    viewRect->anchorMin = {0, 0};
    viewRect->anchorMax = {1, 1};
    // Pivot on the top edge, so the list's local y is how far it has scrolled up.
    viewRect->pivot = {0.5f, 1};
    viewRect->SetOffsetMin({40, ListBottom});
    viewRect->SetOffsetMax({-40, -ListTop});
    auto& viewImage = view.AddComponent<Image>();
    viewImage.sprite = Sprites::Get("RoundedRect");
    viewImage.type = Image::Type::Sliced; // small corners: the mask must not round off the messages
    viewImage.raycastTarget = false;
    // The mask takes its shape from the Image on the same object, so that Image has to stay even
    // though it is not drawn.
    view.AddComponent<Mask>().showMaskGraphic = false;

    GameObject& list = Engine::Ui::CreateElement("MessageList", view);
    auto* listRect = list.GetComponent<RectTransform>();
    listRect->anchorMin = {0, 1};
    listRect->anchorMax = {1, 1};
    listRect->pivot = {0.5f, 1};
    listRect->sizeDelta = {0, 0};
    listRect->SetAnchoredPosition({0, 0});
    // The group sets each row's height from its preferred height, which RowHeight in ChatSet.cpp
    // keeps up to date, and the fitter sizes the list to the total. Two short rows of 128 give 20
    // + 128 + 26 + 128 + 20 = 322. Forced height expansion is off so that rows are not stretched
    // beyond their balloons.
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 20, 20};
    group.spacing = 26;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = false;
    list.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& creator = list.AddComponent<Game::Chat::ChatBalloonCreator>();
    creator.scrollView = *viewRect;
    // The boy's template comes first, then the girl's; RegisterChatPrefabs above has registered
    // both names.
    creator.balloonTemplates = {ChatSet::BoyBalloon, ChatSet::GirlBalloon};

    // Created after the objective label in the same header, so the card draws over it.
    chat.titleCtrl = BuildTitle(header.gameObject());
    chat.girlIcon = icon;
    chat.balloonCreator = creator;
    chat.typing = BuildTyping(layer);
    chat.tapToSendMessage = BuildHint(layer);
    for (int i = 0; i < ReplyButtons; ++i) {
        // Counted from the bottom: button 2 is at 262, button 1 at 434 and button 0 at 606, so the
        // first reply is on top.
        const float y = FirstButtonY + ButtonStep * static_cast<float>(ReplyButtons - 1 - i);
        Game::MessageButton& button =
            Ui::BuildMessageButton(layer, "SelectButton" + std::to_string(i), i, {0, y});
        button.SetActive(false);
        chat.buttons.emplace_back(button);
    }
}

} // namespace Velmora::Content::Scenes
