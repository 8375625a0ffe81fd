/*
 * Maps a tap to the link id under it and hands that id to the host's opener once ShouldOpen
 * accepts it.
 */
#include "ui/widgets/HyperLinkText.h"

#include "frame/GameHost.h"
#include "platform/canvas.h"
#include "platform/links.h"

bool HyperLinkText::ShouldOpen(const std::string& linkId)
{
    return linkId.find("https") != std::string::npos && IsSafeLinkURL(linkId);
}

void HyperLinkText::OnPointerClick(PointerEventData& eventData)
{
    if (!text) return;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    // Stays null without a parent canvas or a canvas camera; LinkAt is then given no camera.
    const Camera* camera = canvas ? canvas->worldCamera().get() : nullptr;
    const std::string link = text->LinkAt(eventData.position, camera);
    if (!ShouldOpen(link)) return;
    if (LinkOpener* links = GameHost::links()) links->OpenURL(link);
}
