// A car pack's _standard or _limited store product.
#pragma once

#include "monetization/store/InApp.h"

class InAppBundle : public InApp {
public:
    using InApp::InApp;
};
