// The settings window over the room: a dimmed background (a tap on it closes), a panel with the
// title, the vibration, sound and music switches, the privacy button, room for further rows (the rows are a
// column layout) and the publisher's five links.

#include "content/models/SkinPicturesCanvas.h"
#include "content/scenes/Props.h"
#include "content/scenes/RoomUi.h"
#include "engine/render/Sprite.h"
#include "engine/render/sprites/Sprites.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/room/SettingWindow.h"
#include "game/services/EnableGDPR.h"

#include <array>
#include <string>
#include <utility>

namespace Velmora::Content::Scenes::RoomUi {
namespace {

using namespace Engine;
using namespace Models::Pictures;

// The on colour of all three switches; the grey off cover hides it when a switch is off.
constexpr Color Mint = Color::Hex(0x8EDBC0);

// White glyphs for the link buttons, drawn once.
SpritePtr Glyph(const std::string& name, int kind) {
    // Each lambda returns a signed distance, negative inside the shape, so std::min joins shapes
    // and a later Paint lies over an earlier one. RoundedBox takes a centre and half extents, and
    // y grows upwards: the bubble's body spans y 42 to 98 and the tail's tip hangs below it at y
    // 28.
    Canvas canvas(128);
    const Box whole{{0, 0}, {DesignSize, DesignSize}};
    switch (kind) {
    case 0: // a speech bubble
        canvas.Paint(Color::White, whole, [](Vector2 p) {
            // The tail's two upper corners sit at y 50, inside the body, so the union shows no gap
            // between them.
            return std::min(
                RoundedBox(p, {64, 70}, {40, 28}, 18),
                Polygon(p, std::array<Vector2, 3>{Vector2{44, 50}, Vector2{64, 50}, Vector2{38, 28}}));
        });
        break;
    case 1: // a camera
        canvas.Paint(Color::White, whole, [](Vector2 p) {
            return Outline(RoundedBox(p, {64, 62}, {40, 32}, 12), 5);
        });
        canvas.Paint(Color::White, whole, [](Vector2 p) { return Outline(Circle(p, {64, 62}, 14), 5); });
        canvas.Paint(Color::White, whole, [](Vector2 p) { return Circle(p, {90, 82}, 4); });
        break;
    case 2: // two people
        canvas.Paint(Color::White, whole, [](Vector2 p) {
            // Both heads begin at y 66 while the bodies end at y 60 and 58, which leaves a visible
            // neck gap. The bodies overlap from x 66 to 72 and merge into one group.
            return std::min(
                std::min(Circle(p, {50, 80}, 14), Circle(p, {82, 78}, 12)),
                std::min(RoundedBox(p, {50, 42}, {22, 18}, 14), RoundedBox(p, {84, 42}, {18, 16}, 12)));
        });
        break;
    case 3: // a play button
        canvas.Paint(Color::White, whole, [](Vector2 p) { return RoundedBox(p, {64, 64}, {44, 32}, 12); });
        // The triangle has the same 0xFF6F9C as the fourth link's disc in BuildSettings, so it
        // looks like a hole in the white plate. Change the two colours together.
        canvas.Paint(Color::Hex(0xFF6F9C), whole, [](Vector2 p) {
            return Polygon(p, std::array<Vector2, 3>{Vector2{54, 48}, Vector2{54, 80}, Vector2{80, 64}});
        });
        break;
    default: // a globe
        canvas.Paint(Color::White, whole, [](Vector2 p) { return Outline(Circle(p, {64, 64}, 40), 5); });
        // The box's half height of 40 equals the circle's radius, so this meridian touches both
        // poles, and the bar painted next has the same half width and ends on the rim.
        canvas.Paint(Color::White, whole, [](Vector2 p) {
            return Outline(RoundedBox(p, {64, 64}, {16, 40}, 16), 4);
        });
        canvas.Paint(Color::White, whole, [](Vector2 p) { return RoundedBox(p, {64, 64}, {40, 2.5f}, 1); });
        break;
    }
    return Sprite::Make(name, canvas.ToTexture(name));
}

// Returns the sprite name for a link and registers its painter the first time it is asked for. The
// order of the names must match the cases in Glyph and the arrays in BuildSettings. The index is
// not checked, so kind has to stay within 0 to 4.
const char* LinkGlyph(int kind) {
    static constexpr std::array<const char*, 5> Names{"LinkGlyph_Post", "LinkGlyph_Photo", "LinkGlyph_People",
                                                      "LinkGlyph_Video", "LinkGlyph_Web"};
    if (!Sprites::Has(Names[static_cast<std::size_t>(kind)])) {
        // The painter runs after this call has returned, so the lambda keeps its own copy of the
        // name.
        const std::string name = Names[static_cast<std::size_t>(kind)];
        Sprites::RegisterDeferred(name, [name, kind] { return Glyph(name, kind); });
    }
    return Names[static_cast<std::size_t>(kind)];
}

// The sound row's speaker and the music row's two notes, drawn once.
SpritePtr SoundGlyph(const std::string& name, bool music) {
    Canvas canvas(128);
    const Box whole{{0, 0}, {DesignSize, DesignSize}};
    if (music) {
        canvas.Paint(Color::White, whole, [](Vector2 p) {
            // Each stem starts at the height of its head's centre, y 38 and y 46. The right note
            // is the left one moved by 48 across and 8 up, which is why the beam over them slopes.
            const float heads = std::min(Circle(p, {42, 38}, 15), Circle(p, {90, 46}, 15));
            const float stems =
                std::min(RoundedBox(p, {54, 70}, {4.5f, 32}, 2), RoundedBox(p, {102, 78}, {4.5f, 32}, 2));
            const float beam = Polygon(p, std::array<Vector2, 4>{Vector2{50, 96}, Vector2{106, 106},
                                                                 Vector2{106, 92}, Vector2{50, 82}});
            return std::min(std::min(heads, stems), beam);
        });
    } else {
        canvas.Paint(Color::White, whole, [](Vector2 p) {
            // The box reaches x 42 and the cone starts at x 36, so they overlap and join. The cone
            // widens from 32 units at the back to 76 at its mouth, x 66.
            const float box = RoundedBox(p, {30, 64}, {12, 16}, 4);
            const float cone = Polygon(p, std::array<Vector2, 4>{Vector2{36, 48}, Vector2{36, 80},
                                                                 Vector2{66, 102}, Vector2{66, 26}});
            return std::min(box, cone);
        });
        // Two waves share a centre on the cone's mouth, so they stay concentric.
        for (float radius : {22.0f, 40.0f}) {
            canvas.Paint(Color::White, whole, [radius](Vector2 p) {
                // The right half of a ring: a sound wave leaving the speaker.
                return std::max(Outline(Circle(p, {66, 64}, radius), 4.5f), 72.0f - p.x);
            });
        }
    }
    return Sprite::Make(name, canvas.ToTexture(name));
}

// Registers on first use, like LinkGlyph. It returns a literal and not name.c_str(), because the
// local string dies with the call; the two pairs of literals must therefore stay equal.
const char* SoundGlyphName(bool music) {
    const std::string name = music ? "SettingGlyph_Music" : "SettingGlyph_Sound";
    if (!Sprites::Has(name)) {
        Sprites::RegisterDeferred(name, [name, music] { return SoundGlyph(name, music); });
    }
    return music ? "SettingGlyph_Music" : "SettingGlyph_Sound";
}

// A row of the column: a label on the left, the control on the right.
GameObject& Row(GameObject& column, const std::string& name) {
    GameObject& row = Ui::CreateElement(name, column);
    row.GetComponent<RectTransform>()->sizeDelta = {760, 150};
    // The column in BuildSettings controls its children's size on both axes, so a row states its
    // wishes through this element. Keep it equal to sizeDelta above.
    auto& element = row.AddComponent<LayoutElement>();
    element.preferredHeight = 150;
    element.preferredWidth = 760;
    return row;
}

// A row with an icon, a label and an on/off switch like the vibration row's.
std::pair<Button*, GameObject*> SwitchRow(GameObject& column, const std::string& name, const char* icon,
                                          const std::string& textKey) {
    // The name is a stem for the objects made here: "Sound" gives SoundRow, SoundButton and
    // SoundOffIcon.
    GameObject& row = Row(column, name + "Row");
    // Made first so that the icon, label and switch are drawn over it.
    Image& back =
        Props::Picture(row, "Back", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {760, 150}, Color::White, true);
    back.GetComponent<RectTransform>()->Stretch();
    Props::Picture(row, "Icon", icon, {0, 0.5f}, {70, 0}, {76, 76}, Props::Rose);
    Label& text =
        Props::LocalizedText(row, "Label", textKey, {0, 0.5f}, {300, 0}, {360, 110}, 52, Props::Ink, true);
    text.alignment = TextAnchor::MiddleLeft;
    Props::FitOneLine(text);
    Button& toggle =
        PictureButton(row, name + "Button", "RoundedRect", {1, 0.5f}, {-120, 0}, {180, 96}, Mint);
    Props::Picture(toggle.gameObject(), "Knob", "Circle", {1, 0.5f}, {-48, 0}, {80, 80}, Color::White);
    // The off look is a grey pill of the button's own size with the knob on the left. As the last
    // child it covers the mint pill and its right-hand knob, so showing or hiding this one object
    // flips the switch's whole picture.
    Image& off = Props::Picture(toggle.gameObject(), name + "OffIcon", "RoundedRect", {0.5f, 0.5f}, {0, 0},
                                {180, 96}, Color::Hex(0xCFC8D8), true);
    Props::Picture(off.gameObject(), "Knob", "Circle", {0, 0.5f}, {48, 0}, {80, 80}, Color::White);
    return {&toggle, &off.gameObject()};
}

} // namespace

// Called for the registration alone; the returned names are dropped. Each helper checks
// Sprites::Has first, so the later calls from BuildSettings register nothing twice.
void RegisterSettingsPictures() {
    for (int kind = 0; kind < 5; ++kind) {
        LinkGlyph(kind);
    }
    SoundGlyphName(false);
    SoundGlyphName(true);
}

// Builds the window from back to front, since later siblings are drawn over earlier ones, and
// stores each control in the SettingWindow component as it goes.
void BuildSettings(GameObject& canvas, Room::RoomScene& room) {
    GameObject& window = Ui::CreateElement("SettingWindow", canvas);
    window.GetComponent<RectTransform>()->Stretch();
    auto& settings = window.AddComponent<Room::SettingWindow>();
    settings.links = Room::SettingLinks::Load();

    // Neither the circle nor the 10 by 10 size remains: the sprite is cleared and Stretch fits the
    // image to the window.
    Image& dim = Props::Picture(window, "Background", "Circle", {0.5f, 0.5f}, {0, 0}, {10, 10},
                                Color::Hex(0x2A1F3A, 0.6f));
    dim.sprite = nullptr;
    dim.GetComponent<RectTransform>()->Stretch();
    // Without this the image would not be hit by pointers and its PointerTrigger would get no
    // taps.
    dim.raycastTarget = true;
    dim.gameObject().AddComponent<PointerTrigger>();
    settings.background = dim;

    Image& panel = Props::Picture(window, "Panel", "RoundedRect", {0.5f, 0.5f}, {0, 60}, {880, 1240},
                                  Color::Hex(0xFFF8F1), true);
    panel.raycastTarget = true; // a tap on the panel is not a tap on the background
    Props::FitOneLine(Props::LocalizedText(panel.gameObject(), "Title", "SETTING_TITLE", {0.5f, 1}, {0, -100},
                                           {640, 110}, 72, Props::Rose, true));
    Button& close = PictureButton(panel.gameObject(), "CloseButton", "Circle", {1, 1}, {-70, -70}, {120, 120},
                                  Color::White);
    Props::Picture(close.gameObject(), "Icon", "Cross", {0.5f, 0.5f}, {0, 0}, {60, 60}, Props::Ink);
    settings.closeButton = close;

    // The rows stack in a column, so a later row (sound, music) slots in under these two.
    GameObject& column = Ui::CreateElement("Rows", panel.gameObject());
    auto* columnRect = column.GetComponent<RectTransform>();
    // Anchor and pivot both sit at the top centre, so the column hangs 200 below the panel's top
    // edge and its rows run downwards.
    columnRect->anchorMin = columnRect->anchorMax = {0.5f, 1};
    columnRect->pivot = {0.5f, 1};
    // Four rows of 150 with three gaps of 24 take 672 of these 700 units. The column's foot is 340
    // above the panel's foot, just over the follow label, whose box ends at 330. A fifth row would
    // need 846, so adding one means moving the links or enlarging the panel.
    columnRect->sizeDelta = {760, 700};
    columnRect->SetAnchoredPosition({0, -200});
    auto& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 24;
    layout.childControlWidth = layout.childControlHeight = true;
    layout.childForceExpandWidth = true;
    // Keeps the rows at their preferred 150 instead of spreading the spare height among them.
    layout.childForceExpandHeight = false;

    // This row is put together by hand from the same parts as SwitchRow, so a change to the look
    // of the switches has to be made in both places.
    GameObject& hapticRow = Row(column, "HapticRow");
    Image& rowBack = Props::Picture(hapticRow, "Back", "RoundedRect", {0.5f, 0.5f}, {0, 0}, {760, 150},
                                    Color::White, true);
    rowBack.GetComponent<RectTransform>()->Stretch();
    Props::Picture(hapticRow, "Icon", "Heart", {0, 0.5f}, {70, 0}, {70, 70}, Props::Rose);
    Label& hapticText = Props::LocalizedText(hapticRow, "Label", "SETTING_HAPTIC", {0, 0.5f}, {300, 0},
                                             {360, 110}, 52, Props::Ink, true);
    hapticText.alignment = TextAnchor::MiddleLeft;
    Props::FitOneLine(hapticText);
    Button& toggle =
        PictureButton(hapticRow, "HapticButton", "RoundedRect", {1, 0.5f}, {-120, 0}, {180, 96}, Mint);
    Props::Picture(toggle.gameObject(), "Knob", "Circle", {1, 0.5f}, {-48, 0}, {80, 80}, Color::White);
    Image& off = Props::Picture(toggle.gameObject(), "HapticOffIcon", "RoundedRect", {0.5f, 0.5f}, {0, 0},
                                {180, 96}, Color::Hex(0xCFC8D8), true);
    Props::Picture(off.gameObject(), "Knob", "Circle", {0, 0.5f}, {48, 0}, {80, 80}, Color::White);
    settings.hapticButton = toggle;
    settings.hapticOffIcon = off.gameObject();

    const auto [sound, soundOff] = SwitchRow(column, "Sound", SoundGlyphName(false), "SETTING_SOUND");
    settings.soundButton = *sound;
    settings.soundOffIcon = *soundOff;
    const auto [music, musicOff] = SwitchRow(column, "Music", SoundGlyphName(true), "SETTING_MUSIC");
    settings.musicButton = *music;
    settings.musicOffIcon = *musicOff;

    GameObject& privacyRow = Row(column, "PrivacyRow");
    privacyRow.AddComponent<EnableGDPR>();
    // Stretched over the row, so the whole strip takes the tap and not just the label.
    Button& privacy = PictureButton(privacyRow, "PrivacyButton", "RoundedRect", {0.5f, 0.5f}, {0, 0},
                                    {760, 150}, Color::Hex(0xCBBDF2));
    privacy.GetComponent<RectTransform>()->Stretch();
    Props::Picture(privacy.gameObject(), "Icon", "Lock", {0, 0.5f}, {70, 0}, {64, 64}, Color::White);
    Props::FitOneLine(Props::LocalizedText(privacy.gameObject(), "Label", "SETTING_PRIVACY", {0.5f, 0.5f},
                                           {30, 0}, {560, 110}, 52, Color::White, true));
    settings.privacyButton = privacy;

    // The links along the panel's foot.
    Props::FitOneLine(Props::LocalizedText(panel.gameObject(), "FollowLabel", "SETTING_FOLLOW", {0.5f, 0},
                                           {0, 290}, {700, 80}, 46, Props::Ink.WithAlpha(0.75f), true));
    // Colors, Names and targets are parallel arrays, and the same index goes to LinkGlyph as its
    // kind. Index 3, for example, joins YoutubeButton, the play glyph and 0xFF6F9C. Reorder all of
    // them together.
    static constexpr unsigned Colors[] = {0x7FC8F8, 0xF7A8B8, 0x9CA8F0, 0xFF6F9C, 0x8EDBC0};
    static constexpr const char* Names[] = {"TwitterButton", "InstagramButton", "SocialPageButton",
                                            "YoutubeButton", "WebsiteButton"};
    Ref<Button>* targets[] = {&settings.twitterButton, &settings.instagramButton, &settings.socialPageButton,
                              &settings.youtubeButton, &settings.websiteButton};
    for (int i = 0; i < 5; ++i) {
        // The centres fall at x -320, -160, 0, 160 and 320. Discs of 130 leave gaps of 30, and the
        // row ends at 385 on either side, inside the panel's half width of 440.
        Button& link = PictureButton(panel.gameObject(), Names[i], "Circle", {0.5f, 0},
                                     {-320.0f + 160.0f * static_cast<float>(i), 160}, {130, 130},
                                     Color::Hex(Colors[i]), false);
        // A white tint leaves the painted colours as they are, which the play glyph's pink
        // triangle needs.
        Props::Picture(link.gameObject(), "Icon", LinkGlyph(i), {0.5f, 0.5f}, {0, 0}, {84, 84}, Color::White);
        *targets[i] = link;
    }

    // Hidden only once everything is in place; the room still gets its reference and can open the
    // window later.
    window.SetActive(false);
    room.settingWindow = settings;
}

} // namespace Velmora::Content::Scenes::RoomUi
