// The OpenGL backend's built-in programs. Every shader name of the model maps to one of them (ProgramFor):
//   scene   meshes, sprites, lines and particles: main texture and colour, per-instance colour and matrix,
//           vertex colours; on lit shaders up to eight of the view's lights per draw (directional, point, spot),
//           the sun's shadow map, lightmaps through uv2 (one, or two blended), ambient, a highlight and a sky
//           reflection for glossy surfaces, emission, fog; on lit surfaces also a second body tone, the
//           in-game shadow factor, the two projector slots (shadow and light) and a crack overlay for glass;
//   flare   lens-flare glows, added over the scene;
//   overlay the UI: quads in pixels or in a world canvas's plane, a texture and a colour per vertex;
//   quad    full-screen quads and blits: a texture times a colour, optionally blurred;
//   sky     the skybox: a cube map (or two blended), or a vertical gradient between two colours;
//   shadow  depth from the sun into the shadow map;
//   grade   the colour table and vignette pass over the finished picture.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the driver's log in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint id() const { return handle; }
    GLint Location(const char* uniform) const { return glGetUniformLocation(handle, uniform); }

private:
    GLuint handle = 0;
};

// Vertex attribute slots shared by the scene program and the mesh layouts.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kInstanceMatrix = 4,   // four slots: 4..7
    kInstanceColor = 8,
    kInstanceEmission = 9,   // rgb of "_EmissionColor"
    kInstanceSurface = 10,   // "_Glossiness", "_Metallic", "_InGameShadow", "_ShatterOpacity"
    kInstanceColorB = 11,    // second body tone, a = its weight
    kUv2 = 12,               // lightmap coordinates
    kInstanceLightsA = 13,   // the draw's light indices 0..3 (-1 none)
    kInstanceLightsB = 14,   // and 4..7
    kInstanceLightmapST = 15,   // lightmap scale and offset
};

struct ScenePrograms {
    Program program;
    GLint viewProjection = -1, cameraPosition = -1, lit = -1, vertexColors = -1, mainTexture = -1,
          textureTransform = -1, lightDirection = -1, lightColor = -1, ambient = -1, fogMode = -1,
          fogColor = -1, fogParams = -1, projShadowTexture = -1, projLightTexture = -1, projShadowMatrix = -1,
          projLightMatrix = -1, projShadowStrength = -1, projLightStrength = -1, projShadowTint = -1,
          lightCount = -1, lightPosition = -1, carPaint = -1, ditherFade = -1, ambientCar = -1, lightmapMode = -1, lightmapA = -1,
          lightmapB = -1, lerpLM = -1, shadowLight = -1, shadowMap = -1, shadowMatrix = -1, shadowParams = -1,
          shadowTexel = -1, shadowColor = -1, fresnel = -1, reflectionCube = -1, hasReflection = -1;
};

struct ShadowProgram {
    Program program;
    GLint viewProjection = -1;
};

struct GradeProgram {
    Program program;
    GLint mainTexture = -1, lut = -1, grade = -1, vignette = -1, vigIntensity = -1, vigSurface = -1, vigColor = -1;
};

struct FlareProgram {
    Program program;
    GLint viewProjection = -1;
};

struct OverlayProgram {
    Program program;
    GLint placement = -1, mainTexture = -1, alphaMask = -1;
};

struct QuadProgram {
    Program program;
    GLint color = -1, mainTexture = -1, useTexture = -1, blurStep = -1;
};

struct SkyProgram {
    Program program;
    GLint inverseViewProjection = -1, cubeMode = -1, cube = -1, cubeB = -1, blend = -1, top = -1, bottom = -1,
          tint = -1;
};

struct Programs {
    ScenePrograms scene;
    OverlayProgram overlay;
    QuadProgram quad;
    SkyProgram sky;
    FlareProgram flare;
    ShadowProgram shadow;
    GradeProgram grade;
    bool Build(std::string& error);
};

// Whether a model shader lights what it draws: the unlit families, sprites, UI and particles do not.
bool IsLitShader(std::string_view shaderName);
bool IsBlurShader(std::string_view shaderName);

}  // namespace gl
