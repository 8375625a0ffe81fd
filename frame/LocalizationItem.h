// Binds a text object to a translation key: the text shows the key's translation in the current language, with
// `tags` filled into its "{0}", "{1}" ... places, and follows every change of language while active.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

class Text;

class LocalizationItem : public Component {
public:
    Ref<Text> text;              // the plain text, used when set
    Ref<Text> textMeshProUGUI;   // the rich text, used otherwise
    std::vector<std::string> tags;
    std::string key;

    void UpdateText();
    // Editor reset: both texts are looked up on the same object and the key is cleared.
    void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
