// The consent popup page (the resource the navigation manager opens it from) and the pages of the tracking
// flow: its explanation popup and its loader.
#pragma once

class Engine;

inline constexpr const char* kPrivacyPolicyLink = "https://torvane.example/privacy-policy";
inline constexpr const char* kTermsOfUseLink = "https://torvane.example/terms-of-use";

void RegisterConsentPopups(Engine& engine);
