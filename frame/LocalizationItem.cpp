/*
 * UpdateText looks the key up, fills in the tags and writes the result to one text object.
 * OnEnable runs it at once and again on each OnLocalized, until OnDisable unsubscribes.
 */
#include "frame/LocalizationItem.h"

#include "frame/LocalizationManager.h"
#include "platform/culture.h"
#include "platform/ui_text.h"

void LocalizationItem::OnEnable()
{
    LocalizationManager::OnLocalized.Remove(this, &LocalizationItem::UpdateText);
    LocalizationManager::OnLocalized.Add(this, &LocalizationItem::UpdateText);
    // A language change missed while disabled is caught up here.
    UpdateText();
}

void LocalizationItem::OnDisable()
{
    LocalizationManager::OnLocalized.Remove(this, &LocalizationItem::UpdateText);
}

void LocalizationItem::UpdateText()
{
    const LocalizationManager* manager = LocalizationManager::instance();
    std::string translated = manager ? manager->GetLocalizedText(key) : key;
    // Without tags the formatter is skipped, so braces in a translation show literally.
    if (!tags.empty()) {
        const std::vector<FormatArg> arguments(tags.begin(), tags.end());
        translated = FormatComposite(CultureInfo::Invariant(), translated, std::span<const FormatArg>(arguments));
    }
    if (text) {
        text->SetText(std::move(translated));
    } else if (textMeshProUGUI) {
        textMeshProUGUI->SetText(std::move(translated));
    }
}

void LocalizationItem::Reset()
{
    text = GetComponent<Text>();
    textMeshProUGUI = GetComponent<Text>();
    key.clear();
}
