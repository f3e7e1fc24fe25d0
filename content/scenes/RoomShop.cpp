// The room's two shop screens: the skin screen (a boy tab and a girl tab) and the furniture
// screen (a tab per slot), each a panel along the bottom with a scrolling grid of tiles, and the
// tile templates the shop controller copies.

#include "content/models/Furniture.h"
#include "content/scenes/Props.h"
#include "content/scenes/RoomUi.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/sprites/ProceduralSprites.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/rx/FrameSources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#include "game/persistence/SaveData.h"
#include "game/room/FurnitureImageUI.h"
#include "game/room/FurnitureSelectButton.h"
#include "game/room/NotificationIcon.h"
#include "game/room/SkinImageUI.h"
#include "game/room/SkinShopController.h"

#include <string>

namespace Velmora::Content::Scenes::RoomUi {
namespace {

using namespace Engine;

// These names tie RegisterTilePrefabs to BuildShop, which hands them to the controller in place of
// objects. Both sides use the constants so they cannot drift apart.
constexpr const char* SkinTilePrefab = "RoomSkinTile";
constexpr const char* FurnitureTilePrefab = "RoomFurnitureTile";
constexpr const char* TileFrameSprite = "RoomTileFrame";
// Also the grid's cell size: three columns with two gaps of 24 take 948 of the view's 1000 units.
constexpr Vector2 TileSize{300, 340};
// Measured from the foot of the screen. With BottomLine at 150 the panel is 910 high.
constexpr float PanelTop = 1060.0f;
constexpr Color PanelColor = Color::Hex(0xFFF3F7);
constexpr Color Lavender = Color::Hex(0xB7A3EE);

// The coins as a label, refreshed whenever they change.
class CoinText : public Component {
public:
    Ref<Label> label;
    void Start() override {
        // AddTo binds the subscription to this component, so the handler, which holds a bare this,
        // does not run after the component is gone.
        EveryValueChanged(*this, [] { return SaveData::Coin(); })
            .Subscribe([this](int coins) {
                // CoinPill sets the label only after adding the component, so it is tested at each
                // change instead of being taken for granted.
                if (label) {
                    label->SetText(std::to_string(coins));
                }
            })
            .AddTo(*this);
    }
};

void RegisterSprites() {
    // Reached both from RegisterShopPictures at start-up and from BuildShop, so the second call
    // must find the sprite already registered and leave it.
    if (!Sprites::Has(TileFrameSprite)) {
        Sprites::RegisterDeferred(
            TileFrameSprite, [] { return ProceduralSprites::RoundedFrame(64, 64, 24, 7, TileFrameSprite); });
    }
}

// A sliced picture over the whole tile. The stretch makes it follow the tile's real size, and
// slicing keeps its rounded corners from being distorted.
Image& Layer(GameObject& parent, const char* name, const char* sprite, const Color& color) {
    Image& image = Props::Picture(parent, name, sprite, {0.5f, 0.5f}, {0, 0}, TileSize, color, true);
    image.GetComponent<RectTransform>()->Stretch();
    return image;
}

// The parts every tile shares; the picture is the caller's.
void BuildTileParts(GameObject& tile, Room::ShopTileParts& parts) {
    // An invisible image over the tile gives the button its graphic, so the tap surface does not
    // depend on which of the visible layers is showing.
    Image& hit = tile.AddComponent<Image>();
    hit.color = Color::Clear;
    auto& button = tile.AddComponent<Button>();
    button.targetGraphic = hit;
    parts.uiButton = button;

    // White, Grad and Gray are three backgrounds stacked in the same place. All of them are left
    // active here, and the choice between them belongs to whoever holds parts. They must be made
    // before the picture, or they would cover it.
    parts.imageWhite = Layer(tile, "White", "RoundedRect", Color::White).gameObject();
    Image& grad = Layer(tile, "Grad", "RoundedRect", Color::Hex(0xD9C8FF));
    // Half of 170 below the top edge, so the glow fills exactly the upper half of the 340 high
    // tile.
    Image& glow = Props::Picture(grad.gameObject(), "Glow", "RoundedRect", {0.5f, 1}, {0, -85}, {300, 170},
                                 Color::Hex(0xFFC2D6, 0.75f), true);
    (void)glow;
    // A child of Grad, so the video mark appears and vanishes with that background; the lock hangs
    // on Gray in the same way.
    Image& video = Props::Picture(grad.gameObject(), "VideoPill", "RoundedRect", {0.5f, 0}, {0, 44},
                                  {170, 64}, Props::Rose, true);
    Props::Picture(video.gameObject(), "Icon", "IconVideo", {0.5f, 0.5f}, {0, 0}, {52, 52}, Color::White);
    parts.imageGrad = grad.gameObject();
    Image& gray = Layer(tile, "Gray", "RoundedRect", Color::Hex(0xE4E0EA));
    Props::Picture(gray.gameObject(), "Lock", "Lock", {0.5f, 0}, {0, 44}, {60, 60}, Color::Hex(0x9D93AD));
    parts.imageGray = gray.gameObject();
}

// Marks, state text and price tag: drawn over the picture.
void BuildTileMarks(GameObject& tile, Room::ShopTileParts& parts) {
    // The check disc is a child of the frame, so switching selectedImage is enough to show or hide
    // both.
    Image& selected = Layer(tile, "Selected", TileFrameSprite, Props::Rose);
    Image& check =
        Props::Picture(selected.gameObject(), "Check", "Circle", {1, 1}, {-34, -34}, {62, 62}, Props::Rose);
    Props::Picture(check.gameObject(), "Mark", "Check", {0.5f, 0.5f}, {0, 0}, {44, 44}, Color::White);
    parts.selectedImage = selected.gameObject();
    parts.selectableImage = Layer(tile, "Selectable", TileFrameSprite, Lavender.WithAlpha(0.6f)).gameObject();
    Image& buying = Props::Picture(tile, "Buying", "IconShop", {0, 1}, {36, -36}, {44, 44}, Lavender);
    parts.buyingImage = buying.gameObject();

    // The state text, the bill, the video pill and the lock are all centred 44 above the tile's
    // foot. They are alternatives, and two shown together would overlap.
    Label& state = Props::Text(tile, "StateText", {0.5f, 0}, {0, 44}, {270, 60}, 40, Props::Ink, true);
    state.wrap = false;
    parts.stateText = state;
    Image& bill = Props::Picture(tile, "Bill", "RoundedRect", {0.5f, 0}, {0, 44}, {220, 68},
                                 Color::Hex(0x7E6BA8), true);
    Props::Picture(bill.gameObject(), "Coin", "Coin", {0, 0.5f}, {36, 0}, {48, 48}, Color::White);
    Label& price =
        Props::Text(bill.gameObject(), "PriceText", {0.5f, 0.5f}, {22, 0}, {150, 60}, 42, Color::White, true);
    price.wrap = false;
    parts.priceText = price;
    parts.billImage = bill.gameObject();
    bill.gameObject().SetActive(false); // shown only for coin items
}

// The order of the three steps is the drawing order: backgrounds, picture, marks. The component
// itself is passed as the ShopTileParts, so the two helpers fill its fields directly. The parent
// is dereferenced at once and must not be null.
GameObject& SkinTile(Transform* parent) {
    GameObject& tile = Ui::CreateElement("SkinTile", parent->gameObject());
    tile.GetComponent<RectTransform>()->sizeDelta = TileSize;
    auto& ui = tile.AddComponent<Room::SkinImageUI>();
    BuildTileParts(tile, ui);
    Image& picture =
        Props::Picture(tile, "SkinImage", "Circle", {0.5f, 1}, {0, -130}, {210, 210}, Color::White);
    // Lets a picture that is not square fit the 210 by 210 box without being stretched.
    picture.preserveAspect = true;
    ui.skinImage = picture;
    BuildTileMarks(tile, ui);
    return tile;
}

// Built in the same order as SkinTile, with one more element for a tile without a picture.
GameObject& FurnitureTile(Transform* parent) {
    GameObject& tile = Ui::CreateElement("FurnitureTile", parent->gameObject());
    tile.GetComponent<RectTransform>()->sizeDelta = TileSize;
    auto& ui = tile.AddComponent<Room::FurnitureImageUI>();
    BuildTileParts(tile, ui);
    Image& picture =
        Props::Picture(tile, "FurnitureImage", "Circle", {0.5f, 1}, {0, -125}, {200, 200}, Color::White);
    picture.preserveAspect = true;
    ui.furnitureImage = picture;
    // Centred on the same point as the picture, so it stands in for it and is not meant to be seen
    // beside it. It starts hidden.
    Label& empty = Props::LocalizedText(tile, "EmptyText", "FURNITURE_EMPTY", {0.5f, 1}, {0, -125}, {240, 80},
                                        44, Props::Ink.WithAlpha(0.6f), true);
    empty.gameObject().SetActive(false);
    ui.emptyText = empty;
    BuildTileMarks(tile, ui);
    return tile;
}

// The builders capture nothing, so the registered entries hold no reference to the scene that was
// being built when they were added.
void RegisterTilePrefabs() {
    Prefabs::Register({SkinTilePrefab, [](Transform* parent) -> GameObject& {
                           return SkinTile(parent);
                       }});
    Prefabs::Register({FurnitureTilePrefab, [](Transform* parent) -> GameObject& {
                           return FurnitureTile(parent);
                       }});
}

// A tab: the picture, the overlay that marks it inactive, a badge.
struct Tab {
    Button* button;
    Image* overlay;
};
Tab MakeTab(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 position,
            Vector2 size, const Color& iconColor, Room::NotificationIconEnum badge) {
    // The icon is a square 26 smaller than the tab's height. Both kinds of tab are 120 high, so it
    // is 94 in either, whatever the width.
    Button& button = PictureButton(parent, name, "RoundedRect", {0.5f, 1}, position, size, Color::White);
    Image& icon = Props::Picture(button.gameObject(), "Icon", "Circle", {0.5f, 0.5f}, {0, 0},
                                 {size.y - 26, size.y - 26}, iconColor);
    // Replaces the circle that Picture was given just above.
    icon.sprite = Sprites::Get(sprite);
    icon.preserveAspect = true;
    // Comes after the icon so that it dims the button and the icon together. The badge is made
    // later still and keeps its full colour on an inactive tab.
    Image& overlay = Props::Picture(button.gameObject(), "Overlay", "RoundedRect", {0.5f, 0.5f}, {0, 0}, size,
                                    Room::SkinShopController::_disableButtonColor, true);
    Image& dot = Props::Picture(button.gameObject(), "Badge", "Circle", {1, 1}, {-14, -14}, {44, 44},
                                Color::Hex(0xFF3B6B));
    dot.gameObject().AddComponent<Room::NotificationIcon>()._enum = badge;
    return {&button, &overlay};
}

// The screen's frame: the tap area above the panel, the panel, the scrolling grid, the close
// button and the coins. Returns the grid's content.
struct Screen {
    GameObject* root;
    GameObject* panel;
    Transform* grid;
};
// The flag skins picks the object names and decides which of the room's fields receive the tap
// area and the close button; the layout is the same for both screens.
Screen MakeScreen(GameObject& canvas, const std::string& name, Room::RoomScene& room, bool skins) {
    GameObject& screen = Ui::CreateElement(name, canvas);
    screen.GetComponent<RectTransform>()->Stretch();

    // Above the close button and below the top pills: a tap there goes back to the room.
    constexpr float AreaBottom = PanelTop + 110;
    // On the 1920 high layout the area runs from 1170 to 1690, so it is 520 high around 1430. The
    // close button's top is at 1162 and the coin pill's foot at 1720, which leaves 8 and 30 units
    // between them and the area.
    constexpr float AreaTop = 1920 - 230;
    Image& area =
        Props::Picture(screen, skins ? "SkinTapCloseArea" : "FurnitureTapCloseArea", "Circle", {0.5f, 0},
                       {0, (AreaBottom + AreaTop) / 2}, {1080, AreaTop - AreaBottom}, Color::Clear);
    area.raycastTarget = true;
    area.gameObject().AddComponent<PointerTrigger>();
    (skins ? room.skinTapCloseArea : room.furnitureTapCloseArea) = area;

    // The anchor is the screen's foot and the position is the panel's middle: 150 + 910 / 2 = 605,
    // so the panel covers 150 to 1060.
    Image& panel = Props::Picture(screen, "Panel", "RoundedRect", {0.5f, 0},
                                  {0, BottomLine + (PanelTop - BottomLine) / 2},
                                  {1040, PanelTop - BottomLine}, PanelColor, true);
    panel.raycastTarget = true; // taps between tiles stay on the panel

    GameObject& view = Ui::CreateElement("GridView", panel.gameObject());
    auto* viewRect = view.GetComponent<RectTransform>();
    viewRect->anchorMin = {0, 0};
    viewRect->anchorMax = {1, 1};
    // The view is 190 shorter than the panel and moved down by 75, which leaves 95 + 75 = 170
    // above it for the tabs and 95 - 75 = 20 below. The tabs end 112 under the panel's top.
    viewRect->sizeDelta = {-40, -190};
    viewRect->SetAnchoredPosition({0, -75});
    // The mask takes its shape from this image, while showMaskGraphic off keeps the white itself
    // from being drawn.
    Image& maskImage = view.AddComponent<Image>();
    maskImage.color = Color::White;
    view.AddComponent<Mask>().showMaskGraphic = false;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Elastic;

    GameObject& content = Ui::CreateElement("Grid", view);
    auto* contentRect = content.GetComponent<RectTransform>();
    // Pinned to the view's top with the pivot there too, so the content grows downwards and its
    // first row stays at the top.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    // The height of 100 is only a start; the ContentSizeFitter below sets it from the grid. Seven
    // tiles, for example, make three rows of 1068 units before padding, more than the view's 720,
    // and so they scroll.
    contentRect->sizeDelta = {0, 100};
    contentRect->SetAnchoredPosition({0, 0});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = TileSize;
    grid.spacing = {24, 24};
    grid.columns = 3;
    grid.padding = {0, 0, 16, 30};
    grid.childAlignment = TextAnchor::UpperCenter;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = *contentRect;

    // A child of the screen and not of the panel, centred 40 above the panel's top edge and made
    // after it, so the button overlaps that edge and is drawn in front.
    Button& close = PictureButton(screen, skins ? "SkinCloseButton" : "FurnitureCloseButton", "Circle",
                                  {1, 0}, {-90, PanelTop + 40}, {124, 124}, Color::White);
    Props::Picture(close.gameObject(), "Icon", "Cross", {0.5f, 0.5f}, {0, 0}, {64, 64}, Props::Ink);
    (skins ? room.skinCloseButton : room.furnitureCloseButton) = close;
    CoinPill(screen, {0, 1}, {200, -150});
    screen.SetActive(false); // until the room opens it
    // Plain pointers into objects that belong to the canvas; grid is the scrolled content, the
    // parent for the tiles.
    return {&screen, &panel.gameObject(), &content.transform()};
}

} // namespace

Button& PictureButton(GameObject& parent, const std::string& name, const char* sprite, Vector2 anchor,
                      Vector2 position, Vector2 size, const Color& color, bool sliced) {
    Image& image = Props::Picture(parent, name, sprite, anchor, position, size, color, sliced);
    // Makes the picture itself the surface that catches the tap for the Button added next.
    image.raycastTarget = true;
    return image.gameObject().AddComponent<Button>();
}

GameObject& CoinPill(GameObject& parent, Vector2 anchor, Vector2 position) {
    Image& pill = Props::Picture(parent, "CoinPill", "RoundedRect", anchor, position, {300, 100},
                                 Color::White.WithAlpha(0.92f), true);
    Props::Picture(pill.gameObject(), "Coin", "Coin", {0, 0.5f}, {56, 0}, {70, 70}, Color::White);
    Label& coins =
        Props::Text(pill.gameObject(), "CoinText", {0.5f, 0.5f}, {30, 0}, {200, 90}, 52, Props::Ink, true);
    coins.wrap = false;
    // CoinText does the refreshing, so callers only place the pill and need not update it.
    pill.gameObject().AddComponent<CoinText>().label = coins;
    return pill.gameObject();
}

void RegisterShopPictures() {
    RegisterSprites();
}

// Registers the tile templates before the controller is given their names, then builds both
// screens and wires their tabs. It copies room.cameraManager, so the caller must have set that
// field beforehand.
void BuildShop(GameObject& root, GameObject& canvas, Room::RoomScene& room) {
    RegisterSprites();
    RegisterTilePrefabs();
    auto& shop = root.AddComponent<Room::SkinShopController>();
    shop.cameraManager = room.cameraManager;
    shop.skinImageUI = SkinTilePrefab;
    shop.furnitureImageUI = FurnitureTilePrefab;
    room.skinShopController = shop;

    const Screen skins = MakeScreen(canvas, "SkinScreen", room, true);
    room.skinObject = *skins.root;
    shop.skinUIRootTransform = *skins.grid;
    // Shared by both screens. The two skin tabs are 460 wide at -250 and 250, which leaves 40
    // between them and 40 to each side of the panel.
    const float tabY = -52;
    const Tab boy = MakeTab(*skins.panel, "MaleSkinButton", "SkinIcon_boy_01", {-250, tabY}, {460, 120},
                            Color::White, Room::NotificationIconEnum::MaleSkin);
    const Tab girl = MakeTab(*skins.panel, "FemaleSkinButton", "SkinIcon_girl_01", {250, tabY}, {460, 120},
                             Color::White, Room::NotificationIconEnum::FemaleSkin);
    shop.maleSkinButton = *boy.button;
    // The field receives the dimming overlay, not the tab's icon, so tinting or hiding it does not
    // touch the picture.
    shop.maleButtonImage = *boy.overlay;
    shop.femaleSkinButton = *girl.button;
    shop.femaleButtonImage = *girl.overlay;

    const Screen furniture = MakeScreen(canvas, "FurnitureScreen", room, false);
    room.furnitureObject = *furniture.root;
    shop.furnitureUIRootTransform = *furniture.grid;
    // One number serves as the furniture slot, the badge kind and the position, so the first five
    // values of both enums must stay in step. The centres run from -400 to 400 in steps of 200,
    // and tabs of 184 leave gaps of 16.
    for (int s = 0; s <= 4; ++s) {
        const auto slot = static_cast<FurnitureEnum>(s);
        const Tab tab =
            MakeTab(*furniture.panel, FurnitureEnumExtensions::ToStringQuick(slot) + "Tab",
                    Models::FurnitureTabIcon(slot), {-400.0f + 200.0f * static_cast<float>(s), tabY},
                    {184, 120}, Props::Ink, static_cast<Room::NotificationIconEnum>(s));
        auto& select = tab.button->gameObject().AddComponent<Room::FurnitureSelectButton>();
        select.type = slot;
        select.furnitureIconImage = *tab.overlay;
        // Appended in slot order, so an entry's index in this list equals its slot number.
        shop.furnitureSelectButtons.emplace_back(select);
    }
}

} // namespace Velmora::Content::Scenes::RoomUi
