// Compiles a set of shader variants a frame after its scene starts, on the profiles listed for it only, with the
// frame-rate check paused around the work.
#pragma once

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "world/quality/PerformanceProfileRuntime.h"

class ShaderVariantCollection;

class WarmUpShaderVariants : public Component {
public:
    void WarmUpShaders();

    std::shared_ptr<ShaderVariantCollection> collection;
    std::vector<PerformanceProfileRuntime::PerfomanceProfiles> warmUpProfiles;

protected:
    void Start() override;

private:
    Routine WarmUpNextFrame();
};
