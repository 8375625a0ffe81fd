/*
 * Stores first and raises second, so a listener that reads the field back already sees the new
 * value.
 */
#include "multiplayer/match/UserConnectionData.h"

void UserConnectionData::SetUserName(const std::string& name)
{
    userName = name;
    UserNameChanged.Raise(name);
}

void UserConnectionData::SetUserColor(const Color& color)
{
    userColor = color;
    UserColorChanged.Raise(color);
}
