/*
 * Fills the named slots of the online canvas with working room widgets. Fill walks a table that
 * pairs a slot name with a builder; the builder makes the slot's child objects, adds the widget
 * component and hands it the labels, images and buttons it drives. The builders share no state:
 * they work on the slot they are given and draw on common helpers for pictures, fitted labels and
 * icon buttons. Slots are switched off while they are built, so the order "create, wire,
 * reactivate" has to be kept. Live values come later from the components; what is written here is
 * their starting look.
 */
#include "content/multiplayer/OnlineRoomContent.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "content/multiplayer/MultiplayerCarContent.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/IconPainter.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/hud/RectTransformMiniMap.h"
#include "multiplayer/ui/PrintRTT.h"
#include "multiplayer/ui/ShowNumPlayers.h"
#include "multiplayer/ui/UI_Emoji.h"
#include "multiplayer/ui/UI_EmojisHUD.h"
#include "multiplayer/ui/UI_RoomCode.h"
#include "multiplayer/ui/UI_RoomPlayerItem.h"
#include "multiplayer/ui/UI_RoomPlayers.h"
#include "multiplayer/ui/UI_RoomSettings.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/sprite_asset.h"
#include "platform/texture.h"
#include "platform/transform.h"
#include "platform/ui_graphics.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

namespace {
constexpr Color kOnlineRoomContentFull{1.0f, 0.3f, 0.25f, 1.0f};
// Lower bound of the best-fit range in OnlineRoomContentLabel, so a label's `size` must not be
// smaller than this. The smallest computed one is the row's, 26 x 0.68 = 17.68.
constexpr float kOnlineRoomContentSmallestType = 10.0f;
// The list adds 2 units of spacing between rows, so 21 rows take 21 x 26 + 20 x 2 = 586 of the
// 600. At a height of 27 they would need 607 and run over.
constexpr float kOnlineRoomContentRowHeight = 26.0f;   // canvas units at the 1920 x 1080 reference: 21 rows in 600
constexpr float kOnlineRoomContentEmojiCell = 80.0f;

// Searches the whole tree under `root`, inactive objects included, and returns the first match; a
// second object of the same name is ignored. The result is null when nothing matches, which Fill
// must check before it builds.
GameObject* OnlineRoomContentSlot(GameObject& root, const char* name)
{
    for (RectTransform* rect : root.GetComponentsInChildren<RectTransform>(true))
        if (rect->gameObject().name() == name) return &rect->gameObject();
    root.engine().log().Warning(std::string("The online canvas has no ") + name + "; its widget is left out");
    return nullptr;
}

// A picture painted once by code, nine-sliced by `border` pixels when it stretches.
std::shared_ptr<Sprite> OnlineRoomContentPicture(const char* name, int size, float border,
                                                 const std::function<void(IconPainter&)>& paint)
{
    // The paint callback runs here, before the function returns, and nothing keeps it. Each call
    // paints a new texture, with no cache, so call it once per widget and share the sprite if
    // several images need it.
    IconPainter painter(size);
    paint(painter);
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->SetName(name);
    texture->SetPixels32(painter.Pixels());
    // Apply uploads the pixels set above; without it the texture would not show what was painted.
    texture->Apply();
    // The sprite covers the whole texture with its pivot in the centre. The border is in pixels
    // and equal on all four sides, so it must stay under half of `size`: 24 of 64 leaves a middle
    // of 16 to stretch.
    auto sprite = Sprite::Create(texture, {0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f},
                                 100.0f, {border, border, border, border});
    sprite->SetName(name);
    return sprite;
}

// Two overlapping sheets of paper. The back one is a true outline with a hole, the front one a
// solid shape with a smaller one painted over it.
std::shared_ptr<Sprite> OnlineRoomContentCopyIcon()
{
    return OnlineRoomContentPicture("RoomCopyIcon", 64, 0.0f, [](IconPainter& painter) {
        // Outer and inner boxes share a centre and differ by 0.14 on both axes, which keeps the
        // outline equally wide all round.
        const ShapeDistance back = Shapes::Subtract(Shapes::RoundedBox({-0.18f, 0.18f}, {0.5f, 0.55f}, 0.12f),
                                                    Shapes::RoundedBox({-0.18f, 0.18f}, {0.36f, 0.41f}, 0.05f));
        painter.Fill(back, UiTheme::kText);
        painter.Fill(Shapes::RoundedBox({0.2f, -0.2f}, {0.5f, 0.55f}, 0.12f), UiTheme::kText);
        // Painted last, so the front sheet's middle hides the back sheet's lines behind it. It
        // uses kChip because that is the face colour OnlineRoomContentIconButton gives the button
        // under the icon; change one and the other has to follow.
        painter.Fill(Shapes::RoundedBox({0.2f, -0.2f}, {0.36f, 0.41f}, 0.05f), UiTheme::kChip);
    });
}

// The minimap's frame: a rounded rim around a clear middle the minimap camera draws into.
std::shared_ptr<Sprite> OnlineRoomContentFrame()
{
    // The hole is cut out with Subtract instead of being painted over, since a painted middle
    // would cover the map. The 24 pixel border keeps the rounded corners unstretched at any slot
    // size.
    return OnlineRoomContentPicture("MiniMapFrame", 64, 24.0f, [](IconPainter& painter) {
        painter.Fill(Shapes::Subtract(Shapes::RoundedBox({0, 0}, {0.98f, 0.98f}, 0.3f),
                                      Shapes::RoundedBox({0, 0}, {0.86f, 0.86f}, 0.2f)),
                     Color(0.07f, 0.08f, 0.11f, 0.95f));
    });
}

// A label that takes the largest type size, up to `size`, at which its text fits its rectangle, so it fits a slot
// of any size.
Text& OnlineRoomContentLabel(GameObject& parent, const char* name, Vector2 min, Vector2 max, float size,
                             TextAnchor alignment)
{
    Text& label = Caption(parent, name, min, max, size, alignment);
    label.SetColor(UiTheme::kText);
    // Labels sit on top of buttons and panels; as raycast targets they would catch the taps meant
    // for what lies under them.
    label.SetRaycastTarget(false);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextBounds(kOnlineRoomContentSmallestType, size);
    return label;
}

// Builds a chip with a centred icon and returns its button with no listener, so the caller or the
// component that receives it has to bind the tap. The icon covers the middle 64% of the face, from
// 0.18 to 0.82.
Button& OnlineRoomContentIconButton(GameObject& parent, const char* name, Vector2 min, Vector2 max,
                                    std::shared_ptr<Sprite> icon)
{
    GameObject& object = Box(parent, name, min, max, UiTheme::kChip);
    UiTheme::Face(*object.GetComponent<Image>(), UiShape::Button);
    Button& button = object.AddComponent<Button>();
    // The button tints this image for its states, so the face has to exist before ButtonStates is
    // applied.
    button.SetTargetGraphic(object.GetComponent<Image>());
    UiTheme::ButtonStates(button);
    GameObject& mark = parent.engine().CreateGameObject("Icon", object.transform());
    Span(mark, {0.18f, 0.18f}, {0.82f, 0.82f});
    Image& image = mark.AddComponent<Image>();
    image.SetSprite(std::move(icon));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return button;
}

// The zero is a placeholder until the component writes the count. ShowNumPlayers shares the
// label's object and is handed just the two colours it chooses between.
void OnlineRoomContentCount(GameObject& slot)
{
    Text& label = OnlineRoomContentLabel(slot, "PlayerCountLabel", {0, 0}, {1, 1}, UiTheme::kTypeHeading,
                                         TextAnchor::MiddleCenter);
    label.SetText("0");
    ShowNumPlayers& count = label.gameObject().AddComponent<ShowNumPlayers>();
    count.standardRoomColor = UiTheme::kText;
    count.fullRoomColor = kOnlineRoomContentFull;
}

// The first text comes from PrintRTT's own formatter with a value of 0, so the line has its final
// wording before a measurement arrives. The soft colour must be set after the helper, which paints
// every label kText.
void OnlineRoomContentRtt(GameObject& slot)
{
    Text& label = OnlineRoomContentLabel(slot, "RttLabel", {0, 0}, {1, 1}, UiTheme::kTypeSmall, TextAnchor::MiddleLeft);
    label.SetText(PrintRTT::Line(0));
    label.SetColor(UiTheme::kTextSoft);
    label.gameObject().AddComponent<PrintRTT>();
}

// Used both to register the row template and to instantiate it; the two calls must agree on the
// name.
constexpr const char* kOnlineRoomContentRowTemplate = "OnlineRoomPlayerRow";

// A row of the list: a card with the player's name.
void OnlineRoomContentRow(GameObject& row, float height, const Color& face)
{
    // Serves the own row as well as the template of the others, which differ in `face` alone. The
    // anchors set here are a starting value: once the row is in the list, the layout group places
    // it.
    Span(row, {0, 0}, {1, 1});
    UiTheme::Face(row.AddComponent<Image>(), UiShape::Card).SetColor(face);
    row.GetComponent<Image>()->SetRaycastTarget(false);
    LayoutElement& size = row.AddComponent<LayoutElement>();
    size.preferredHeight = height;
    // Minimum and preferred height are equal, so an overfull list runs past its end instead of
    // squeezing the rows until the names are unreadable.
    size.minHeight = height;
    UI_RoomPlayerItem& item = row.AddComponent<UI_RoomPlayerItem>();
    item.lblPlayerName = OnlineRoomContentLabel(row, "PlayerName", {0.05f, 0}, {0.97f, 1}, height * 0.68f,
                                                TextAnchor::MiddleLeft);
}

// The header, two lines: the count with the copy and share buttons, then the room code; under it the own row and
// the rows of the others. Rows of other players are copies of a template, made as players join.
void OnlineRoomContentList(GameObject& slot)
{
    Engine& engine = slot.engine();
    // Share of the panel's height given to the header. The header spans 0.84 to 0.99 and the list
    // 0.01 to 0.825, so changing this number moves both and keeps the gap of 0.015 between them.
    constexpr float header = 0.16f;
    const float rowHeight = kOnlineRoomContentRowHeight;
    const float lineType = UiTheme::kTypeText;
    const float codeType = UiTheme::kTypeText;
    GameObject& panel = Box(slot, "RoomPlayers", {0, 0}, {1, 1}, UiTheme::kHudPanel);
    UiTheme::Face(*panel.GetComponent<Image>(), UiShape::Panel);
    panel.GetComponent<Image>()->SetRaycastTarget(false);
    UI_RoomPlayers& players = panel.AddComponent<UI_RoomPlayers>();

    GameObject& top = engine.CreateGameObject("Header", panel.transform());
    Span(top, {0.03f, 1.0f - header}, {0.97f, 0.99f});
    IconSpan(top, "PlayersIcon", Icon::Car, {0.0f, 0.55f}, {0.14f, 0.98f});
    players.lblPlayerCount = OnlineRoomContentLabel(top, "PlayerCount", {0.16f, 0.5f}, {0.5f, 1}, lineType,
                                                    TextAnchor::MiddleLeft);
    UI_RoomSettings& settings = top.AddComponent<UI_RoomSettings>();
    // The buttons are handed to UI_RoomSettings, not bound here. Both are 0.18 wide in the
    // header's upper half, clear of the code label in the lower half.
    settings.btnCopy = OnlineRoomContentIconButton(top, OnlineRoomContent::kCopyButton, {0.6f, 0.54f}, {0.78f, 0.98f},
                                                   OnlineRoomContentCopyIcon());
    settings.btnShare = OnlineRoomContentIconButton(top, OnlineRoomContent::kShareButton, {0.82f, 0.54f}, {1.0f, 0.98f},
                                                    IconAtlas::Of(engine).Get(Icon::Share));
    settings.lobbyCodeText = OnlineRoomContentLabel(top, "LobbyCode", {0.0f, 0.0f}, {1.0f, 0.5f}, codeType,
                                                    TextAnchor::MiddleCenter);
    settings.lobbyCodeText->SetColor(UiTheme::kHighlight);

    GameObject& list = engine.CreateGameObject("PlayerList", panel.transform());
    Span(list, {0.03f, 0.01f}, {0.97f, 0.985f - header});
    VerticalLayoutGroup& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 2.0f;
    // Without this the group would spread a few rows over the full height; with it they keep their
    // own 26 units.
    layout.childForceExpandHeight = false;
    players.playerListContainer = list;
    // Made before the template copy, so it is the list's first child and the layout keeps the own
    // row on top.
    GameObject& owner = engine.CreateGameObject("OwnerPlayer", list.transform());
    OnlineRoomContentRow(owner, rowHeight, UiTheme::kSecondary);
    players.ownerPlayerItem = owner.GetComponent<UI_RoomPlayerItem>();
    // The height is captured by value because the engine keeps this builder after the function and
    // its locals are gone.
    engine.RegisterTemplate(kOnlineRoomContentRowTemplate,
                            [rowHeight](GameObject& row) { OnlineRoomContentRow(row, rowHeight, UiTheme::kCard); });
    GameObject* base = engine.Instantiate(kOnlineRoomContentRowTemplate, {.parent = &list.transform()});
    // If the copy cannot be made, the panel stays usable with its header and own row, but
    // otherPlayerItemBase is left unset.
    if (!base) return;
    base->SetName("OtherPlayer");
    // Inactive, so the base row neither shows nor takes a place in the layout; it is there to be
    // copied.
    base->SetActive(false);
    players.otherPlayerItemBase = base->GetComponent<UI_RoomPlayerItem>();
}

// The toggle fills the slot; the group of eight opens to its left, in two rows of four.
void OnlineRoomContentEmojis(GameObject& slot)
{
    Engine& engine = slot.engine();
    UI_EmojisHUD& picker = slot.AddComponent<UI_EmojisHUD>();
    const Resources& resources = Resources::Of(engine);
    // Contains is asked first so that an absent emoji asset gives a null pointer here. The picker
    // is then still built in full, with empty pictures on its buttons.
    const std::shared_ptr<SpriteAsset> emojis = resources.Contains<SpriteAsset>(NetVehicleController::kEmojiSpriteAsset)
                                                    ? resources.Load<SpriteAsset>(NetVehicleController::kEmojiSpriteAsset)
                                                    : nullptr;
    // The toggle shows the first emoji while the group is closed. The picker also gets the close
    // icon and, further down, the image itself, which is what it needs to swap the two.
    picker.emojiSprite = emojis ? emojis->Share(MultiplayerCarContent::kEmojiNames[0]) : nullptr;
    picker.closeSprite = IconAtlas::Of(engine).Get(Icon::Close);

    GameObject& toggleObject = engine.CreateGameObject(OnlineRoomContent::kEmojiGroupButton, slot.transform());
    Stretched(toggleObject);
    UiTheme::Face(toggleObject.AddComponent<Image>(), UiShape::Disc).SetColor(UiTheme::kHudPanel);
    toggleObject.GetComponent<Image>()->SetPreserveAspect(true);
    Button& toggle = toggleObject.AddComponent<Button>();
    toggle.SetTargetGraphic(toggleObject.GetComponent<Image>());
    UiTheme::ButtonStates(toggle);
    toggle.onClick.Add(&picker, &UI_EmojisHUD::EmojiGroupClicked);
    GameObject& iconObject = engine.CreateGameObject("Icon", toggleObject.transform());
    Span(iconObject, {0.18f, 0.18f}, {0.82f, 0.82f});
    Image& icon = iconObject.AddComponent<Image>();
    icon.SetSprite(picker.emojiSprite);
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    picker.spriteImage = icon;

    const float cell = kOnlineRoomContentEmojiCell;
    GameObject& group = engine.CreateGameObject("EmojiGroup", slot.transform());
    RectTransform& groupRect = Anchored(group, {0.0f, 0.5f}, {-UiTheme::kGrid, 0.0f}, {cell * 4.2f, cell * 2.2f});
    // With the pivot on its right edge, the group grows leftwards from a point kGrid left of the
    // slot's left edge. Its size is 80 x 4.2 = 336 by 80 x 2.2 = 176 units.
    groupRect.SetPivot({1.0f, 0.5f});
    UiTheme::Face(group.AddComponent<Image>(), UiShape::Panel).SetColor(UiTheme::kToastPanel);
    picker.emojiGroup = group;
    group.SetActive(false);
    constexpr int count = static_cast<int>(std::size(MultiplayerCarContent::kEmojiNames));
    for (int i = 0; i < count; ++i) {
        // Columns are 0.2125 wide and 0.2375 apart. For i = 5 the column is 1, so x runs from
        // 0.2625 to 0.475 and y from 0.04 to 0.48 in the lower row. The grid holds eight: a ninth
        // name (i = 8) would get the same place as i = 4.
        const float x = 0.025f + 0.2375f * static_cast<float>(i % 4);
        const float y = i < 4 ? 0.52f : 0.04f;
        // Object names count from 1 while the emoji names count from 0, so "Emoji_1" shows
        // kEmojiNames[0].
        GameObject& cellObject = engine.CreateGameObject("Emoji_" + std::to_string(i + 1), group.transform());
        Span(cellObject, {x, y}, {x + 0.2125f, y + 0.44f});
        Image& face = cellObject.AddComponent<Image>();
        face.SetSprite(emojis ? emojis->Share(MultiplayerCarContent::kEmojiNames[i]) : nullptr);
        face.SetPreserveAspect(true);
        Button& button = cellObject.AddComponent<Button>();
        button.SetTargetGraphic(&face);
        UiTheme::ButtonStates(button);
        UI_Emoji& emoji = cellObject.AddComponent<UI_Emoji>();
        emoji.uiEmojisHud = picker;
        emoji.emoji = face;
    }
}

void OnlineRoomContentMiniMap(GameObject& slot)
{
    // The rectangle the minimap component reads has no image of its own. The rim is a separate,
    // later sibling, so it draws above the map's area.
    GameObject& frame = slot.engine().CreateGameObject("MiniMapFrame", slot.transform());
    RectTransform& rect = Stretched(frame);
    frame.AddComponent<RectTransformMiniMap>().m_rect = rect;
    GameObject& rim = slot.engine().CreateGameObject("MiniMapRim", slot.transform());
    // On a stretched rectangle the size delta is added to the slot's size: 16 in all, so the rim
    // stands out 8 units on each side.
    Stretched(rim).SetSizeDelta({16.0f, 16.0f});
    Image& border = rim.AddComponent<Image>();
    border.SetSprite(OnlineRoomContentFrame());
    border.SetType(ImageType::Sliced);
    border.SetRaycastTarget(false);
}

// The highlight colour replaces the helper's default, and the component is given its own object's
// label to write the code into.
void OnlineRoomContentRoomCode(GameObject& slot)
{
    Text& label = OnlineRoomContentLabel(slot, "RoomCodeLabel", {0, 0}, {1, 1}, UiTheme::kTypeTitle,
                                         TextAnchor::MiddleCenter);
    label.SetColor(UiTheme::kHighlight);
    label.gameObject().AddComponent<UI_RoomCode>().lblRoomCode = label;
}
}  // namespace

// Call it once per canvas: nothing checks for widgets already present, so a second call would add
// another set to the same slots.
void OnlineRoomContent::Fill(GameObject& canvasRoot)
{
    const struct {
        const char* slot;
        void (*build)(GameObject&);
    } widgets[] = {
        {kPlayerCountSlot, OnlineRoomContentCount}, {kRttSlot, OnlineRoomContentRtt},
        {kPlayerListSlot, OnlineRoomContentList},   {kEmojiSlot, OnlineRoomContentEmojis},
        {kMiniMapSlot, OnlineRoomContentMiniMap},   {kRoomCodeLabelSlot, OnlineRoomContentRoomCode},
    };
    for (const auto& widget : widgets) {
        GameObject* slot = OnlineRoomContentSlot(canvasRoot, widget.slot);
        // One absent slot costs its own widget; the remaining ones are still built.
        if (!slot) continue;
        // Built inactive, so each widget wakes with its references set.
        const bool active = slot->activeSelf();
        slot->SetActive(false);
        widget.build(*slot);
        // Restores the state found before the build rather than switching the slot on, so a slot
        // the canvas keeps hidden stays hidden.
        slot->SetActive(active);
    }
}
