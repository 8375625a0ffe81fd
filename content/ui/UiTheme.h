// The look of every screen content builds by code: its palette, its type sizes, the sizes of the panels and
// buttons the screens share, and the page each screen stands on. A screen says what a thing is (a popup's panel,
// the main way on, a muted caption) and takes how it looks from here, so a restyle changes this file, not the
// screens. Sizes are in the pixels of the 1920 x 1080 screen the pages are laid out for.
#pragma once

#include "platform/color.h"
#include "platform/math.h"

class Button;
class GameObject;
class Image;
enum class Icon : int;
enum class UiShape : int;

namespace UiTheme {
inline constexpr Vector2 kReferenceResolution{1920.0f, 1080.0f};

// The colour with its alpha replaced: a tint of a theme colour, as a layer over another.
constexpr Color WithAlpha(const Color& colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// ---- the palette's roles ----
// The few colours every screen is made of; the named surfaces and accents below are shades of them.
inline constexpr Color kBackground{0.04f, 0.05f, 0.07f, 1.0f};    // behind everything: the start-up, an empty page
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.5f};           // under a raised panel

// ---- surfaces, from clear to solid ----
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};            // takes taps or holds content, shows nothing
inline constexpr Color kWell{0.0f, 0.0f, 0.0f, 0.3f};             // the window a scrolled row of cards shows in
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.45f};             // lighter: behind a mission card, over a waiting card
inline constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};         // behind a popup or the pause page, over a lock
inline constexpr Color kDarkBackdrop{0.0f, 0.0f, 0.0f, 0.85f};    // behind a photo being shared
inline constexpr Color kLetterbox{0.0f, 0.0f, 0.0f, 1.0f};        // the bars of a cinematic
inline constexpr Color kPanel{0.07f, 0.08f, 0.11f, 0.94f};        // the body of a popup or a page
inline constexpr Color kOverlayPanel{0.06f, 0.07f, 0.1f, 0.85f};  // a bar or panel over the live scene: the top bar
inline constexpr Color kToastPanel{0.05f, 0.06f, 0.08f, 0.75f};   // a toast, tip box or countdown over the drive
inline constexpr Color kHudPanel{0.05f, 0.06f, 0.08f, 0.55f};     // the HUD's buttons and readouts
inline constexpr Color kCard{0.13f, 0.15f, 0.2f, 1.0f};           // a card, tile or row on a panel
inline constexpr Color kChip{0.2f, 0.23f, 0.3f, 1.0f};            // a toggle, tab or field
inline constexpr Color kNeutral{0.25f, 0.28f, 0.33f, 1.0f};       // a quiet button: later, decline, skip, an arrow
inline constexpr Color kHandle{1.0f, 1.0f, 1.0f, 1.0f};          // a slider's handle
inline constexpr Color kHudControl{1.0f, 1.0f, 1.0f, 0.85f};      // the pedals, the steering wheel, the arrows
inline constexpr Color kFaint{1.0f, 1.0f, 1.0f, 0.12f};           // a track, a touch area, a picture's placeholder
inline constexpr Color kSheen{1.0f, 1.0f, 1.0f, 0.4f};            // a glow, a separator, a layer sweeping a button
inline constexpr Color kBusy{1.0f, 1.0f, 1.0f, 0.8f};             // a loader's mark
inline constexpr Color kCursor{1.0f, 1.0f, 1.0f, 0.9f};           // the gamepad's cursor
inline constexpr Color kLockMark{0.1f, 0.1f, 0.1f, 0.9f};         // the mark on an item not owned yet
inline constexpr Color kDeveloperFace{0.1f, 0.1f, 0.1f, 0.7f};    // a developer tool's button

// ---- text ----
inline constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kTextSoft{1.0f, 1.0f, 1.0f, 0.85f};        // a card's second line
inline constexpr Color kTextMuted{0.6f, 0.64f, 0.7f, 1.0f};       // captions over values, old prices, totals
inline constexpr Color kTextOff{1.0f, 1.0f, 1.0f, 0.25f};         // a digit that does not count: leading zeros
inline constexpr Color kInk{0.05f, 0.06f, 0.08f, 1.0f};           // text on a bright face

// ---- accents ----
inline constexpr Color kPrimary{0.98f, 0.62f, 0.07f, 1.0f};       // the main way on: resume, start, continue, share
inline constexpr Color kSecondary{0.2f, 0.42f, 0.8f, 1.0f};       // the other ways: store, photo mode, retry
inline constexpr Color kHighlight{1.0f, 0.77f, 0.0f, 1.0f};       // selected, new or ready; the menu's buy and accept
inline constexpr Color kUrgent{0.95f, 0.45f, 0.1f, 0.9f};         // what calls for the player now: a respawn, the revs
inline constexpr Color kPositive{0.2f, 0.7f, 0.35f, 1.0f};        // done, won, passed, drive, apply
inline constexpr Color kNegative{1.0f, 0.2f, 0.2f, 1.0f};         // failed, a warning badge, no connection
inline constexpr Color kPremium{0.55f, 0.25f, 0.75f, 1.0f};       // skins, car packs, multiplayer, paid items
inline constexpr Color kKeyboardSelection{0.62f, 0.62f, 0.62f, 1.0f};   // the tint of the button the keyboard selected

// ---- currencies and offers ----
inline constexpr Color kSoftCurrency = kHighlight;                 // the coin's mark
inline constexpr Color kSoftCurrencyFace{0.85f, 0.65f, 0.1f, 1.0f};     // a coin button or block, under white text
inline constexpr Color kHardCurrency{0.3f, 0.8f, 1.0f, 1.0f};      // the gem's mark
inline constexpr Color kHardCurrencyFace{0.15f, 0.55f, 0.85f, 1.0f};    // a gem button or block, under white text
inline constexpr Color kVideo{0.15f, 0.75f, 1.0f, 1.0f};           // paying by watching a video
inline constexpr Color kVideoToken{0.9f, 0.3f, 0.9f, 1.0f};        // the video token's mark
inline constexpr Color kStarterPackCard{0.45f, 0.18f, 0.62f, 0.95f};
inline constexpr Color kDealCard{0.12f, 0.42f, 0.72f, 0.95f};      // the time-limited car pack
inline constexpr Color kDailyCard{0.14f, 0.5f, 0.34f, 0.95f};      // the daily reward

// ---- type sizes by role ----
enum class TypeRole { Title, Body, Label, Figure };
constexpr float TypeSize(TypeRole role)
{
    switch (role) {
    case TypeRole::Title: return 48.0f;   // a screen's or popup's title
    case TypeRole::Body: return 34.0f;    // a message, a description
    case TypeRole::Label: return 26.0f;   // a button's or a counter's caption
    case TypeRole::Figure: return 56.0f;  // a number that is the point: a speed, a price, a record
    }
    return 34.0f;
}

// ---- spacing ----
// Every gap, margin and size is a whole number of grid steps.
inline constexpr float kGrid = 8.0f;
constexpr float Grid(int steps) { return kGrid * static_cast<float>(steps); }

// ---- type sizes ----
inline constexpr float kTypeHero = 110.0f;      // a headline over the whole screen: a zone's name, a mission's end
inline constexpr float kTypeBanner = 96.0f;     // a mission's name on its card
inline constexpr float kTypeBig = 60.0f;        // a banner's word, a big number: coins paid, a countdown
inline constexpr float kTypeDisplay = 56.0f;    // a popup's title, the speedometer's digits
inline constexpr float kTypeTitle = 48.0f;      // a title, a record, a result
inline constexpr float kTypeHeading = 44.0f;    // a heading, a value on a card
inline constexpr float kTypeLarge = 40.0f;      // an action button's label, a prominent line
inline constexpr float kTypeBody = 34.0f;       // a message, a button's label written by code
inline constexpr float kTypeText = 30.0f;       // rows, captions, small buttons
inline constexpr float kTypeLabel = 28.0f;      // a small button, a toast's line
inline constexpr float kTypeSmall = 24.0f;      // a second line, a card's name, a HUD button
inline constexpr float kTypeCaption = 22.0f;    // fine print, a developer tool's label
inline constexpr float kTypeTiny = 18.0f;       // an odometer, a debug row
inline constexpr float kTypeMicro = 14.0f;      // a developer's note on a card

// ---- panels and buttons ----
// Where a panel lies on its page, as shares of the page: min is its bottom-left corner, max its top-right one.
struct Area {
    Vector2 min;
    Vector2 max;
};
inline constexpr Area kPopupSmall{{0.3f, 0.3f}, {0.7f, 0.7f}};      // a question with two answers
inline constexpr Area kPopupWide{{0.2f, 0.3f}, {0.8f, 0.7f}};       // a question with a longer message
inline constexpr Area kPopupMedium{{0.25f, 0.2f}, {0.75f, 0.8f}};   // a result, a recommendation
inline constexpr Area kPopupLarge{{0.2f, 0.15f}, {0.8f, 0.85f}};    // an offer
inline constexpr Area kPopupTall{{0.15f, 0.12f}, {0.85f, 0.88f}};   // a choice of ways to play
inline constexpr Area kPopupFull{{0.08f, 0.12f}, {0.92f, 0.88f}};   // a calendar
inline constexpr Area kPageBody{{0.05f, 0.05f}, {0.95f, 0.8f}};     // a page's body under the top bar
inline constexpr Area kPausePanel{{0.06f, 0.06f}, {0.94f, 0.86f}};  // the pause page's panel under the top bar
// A popup's buttons, as shares of its panel: the two answers side by side, the close button under them or in
// the top-right corner.
inline constexpr Area kAnswerLeft{{0.08f, 0.08f}, {0.48f, 0.3f}};
inline constexpr Area kAnswerRight{{0.52f, 0.08f}, {0.92f, 0.3f}};
inline constexpr Area kCloseButton{{0.3f, 0.06f}, {0.7f, 0.2f}};
inline constexpr Area kCornerButton{{0.8f, 0.84f}, {0.97f, 0.97f}};
inline constexpr float kTopBarHeight = 120.0f;
inline constexpr Vector2 kHudButtonSize{260.0f, 100.0f};
inline constexpr Vector2 kDeveloperButtonSize{220.0f, 60.0f};

// ---- faces ----
// Gives `image` the theme's face `shape` (a raised panel with its shadow, a card, a button, a pill, a plain
// face), nine-sliced where it stretches, keeping its colour as the tint. Returns `image`.
Image& Face(Image& image, UiShape shape);
// Shows `icon` on `image`, its proportions kept; white icons take `tint`.
Image& IconFace(Image& image, Icon icon, const Color& tint = kText);
// A button's looks in its states: lighter while pointed at, darker while pressed, greyed while it takes no taps.
void ButtonStates(Button& button);

// ---- the page ----
// What a page carries besides its canvas: a ray caster, so its buttons take taps, and a canvas group, so it fades
// in and out as one.
struct PageParts {
    bool takesTaps = true;
    bool fades = true;
};
// Makes `root` a page: a rectangle over all of its parent with a canvas of its own. Every screen, popup and
// overlay stands on one. Returns `root`.
GameObject& Page(GameObject& root, PageParts parts = {});
// Makes `root` a popup's page, dimmed over what lies behind it, and returns its panel over `area`.
GameObject& PopupPage(GameObject& root, const Area& area);
// Makes `root` the page of a developer tool, drawn over the HUD and the pages. Returns `root`.
GameObject& DeveloperPage(GameObject& root);
}  // namespace UiTheme
