// The developer cheats page of the garage menu, built by code: the player page with its figures and buttons,
// and the blueprints and challenges pages behind their tab buttons.
#pragma once

class UICheats;

void BuildCheatsPage(UICheats& page);
