// The settings page of the garage menu, built by code: the three tab toggles over their pages (game: controls,
// units and language; graphics and sound: a toggle per graphics profile and the three volumes; account: sign-in,
// the player's id, rate us, privacy and terms) and the hidden developer section.
#pragma once

class UISettings;

void BuildSettingsPage(UISettings& page);
