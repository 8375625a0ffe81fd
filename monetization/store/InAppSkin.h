// A single car skin sold in the store.
#pragma once

#include "monetization/store/InApp.h"

class InAppSkin : public InApp {
public:
    using InApp::InApp;
};
