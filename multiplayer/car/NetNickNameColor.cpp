/*
 * Passes a player's colour to the sprite renderer beside it.
 */
#include "multiplayer/car/NetNickNameColor.h"

#include "platform/line_renderer.h"

void NetNickNameColor::SetColor(const Color& color)
{
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) sprite->SetColor(color);
}
