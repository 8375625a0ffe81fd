/*
 * Carries the GLSL sources of the backend's built-in programs and turns them into linked programs
 * whose uniform locations are looked up once. Programs::Build goes through them in turn:
 * Program::Build compiles both stages through Compile and links them, then the locations are
 * stored for the draw code. The first failure stops the chain and leaves its reason in the error
 * string. The vertex shaders fix their attribute locations, so vertex arrays must be laid out to
 * the same numbers. Two small name tests sort material shaders into lit, unlit and blur.
 */
#include "platform/rendering/gl_programs.h"

#include <algorithm>
#include <vector>

namespace gl {

namespace {

// Locations 4 to 15 hold the per-instance data, apart from uv2 at 12; the matrix alone takes 4 to
// 7. Together with the mesh's own attributes all 16 locations are in use, which is as many as
// OpenGL 3.3 guarantees, so a new value has to share a slot with an existing one, as
// receivesProjectors does with the emission's alpha. The light indices are flat because
// interpolation could turn them into fractions. On car paint a vertex alpha of 0.4 gives a
// brightness of 0.4 and leaves the opacity to instanceColor.
const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in mat4 instanceMatrix;
layout(location = 8) in vec4 instanceColor;
layout(location = 9) in vec4 instanceEmission;
layout(location = 10) in vec4 instanceSurface;
layout(location = 11) in vec4 instanceColorB;
layout(location = 12) in vec2 uv2;
layout(location = 13) in vec4 instanceLightsA;
layout(location = 14) in vec4 instanceLightsB;
layout(location = 15) in vec4 instanceLightmapST;
uniform mat4 viewProjection;
uniform vec4 textureTransform;
uniform int vertexColors;
uniform int carPaint;          // 1: the vertex colours' alpha is the paint's brightness, not its opacity
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texcoord;
out vec4 tint;
out float brightness;
out vec3 emission;
out vec4 surface;
out vec4 colorB;
out float receivesProjectors;
out vec3 localPosition;
out vec3 localNormal;
out vec2 lightmapcoord;
flat out vec4 lightsA;
flat out vec4 lightsB;
void main() {
    lightmapcoord = uv2 * instanceLightmapST.xy + instanceLightmapST.zw;
    lightsA = instanceLightsA;
    lightsB = instanceLightsB;
    localPosition = position;
    localNormal = normal;
    emission = instanceEmission.rgb;
    receivesProjectors = instanceEmission.a;
    surface = instanceSurface;
    colorB = instanceColorB;
    vec4 world = instanceMatrix * vec4(position, 1.0);
    worldPosition = world.xyz;
    // Uniform scale assumed: the upper 3x3 keeps normals' directions then.
    worldNormal = mat3(instanceMatrix) * normal;
    texcoord = uv * textureTransform.xy + textureTransform.zw;
    bool painted = vertexColors != 0 && carPaint != 0;
    brightness = painted ? clamp(color.a, 0.0, 1.0) : 1.0;
    vec4 vertexTint = painted ? vec4(color.rgb, 1.0) : color;
    tint = vertexColors != 0 ? instanceColor * vertexTint : instanceColor;
    gl_Position = viewProjection * world;
}
)";

// The order of the steps matters. Dithered pixels are dropped first, then light, highlight and rim
// add up, the shadow factor in surface.z darkens them, and the peak is scaled back to 1: (2, 1, 0)
// becomes (1, 0.5, 0). Projectors, cracks, emission and fog follow, so emission can still exceed 1
// and fog covers everything. Unlit draws skip the whole lighting block, projectors included. A
// point light of range 10 at distance 5 brings (1 - 0.5) squared, a quarter of its colour.
// kMaxLights must not be smaller than the number of lights uploaded.
const char* kSceneFragment = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texcoord;
in vec4 tint;
in float brightness;          // car paint: darkened by the vertex colours' alpha (shaded places)
in vec3 emission;
in vec4 surface;              // glossiness, metallic, in-game shadow factor, crack overlay
in vec4 colorB;               // second body tone, a = its weight
in float receivesProjectors;
in vec3 localPosition;        // the crack overlay sticks to the object
in vec3 localNormal;
in vec2 lightmapcoord;
flat in vec4 lightsA;         // indices into the view's lights, -1 for none
flat in vec4 lightsB;
uniform sampler2D mainTexture;
uniform sampler2D projShadowTexture;
uniform sampler2D projLightTexture;
uniform mat4 projShadowMatrix;
uniform mat4 projLightMatrix;
uniform float projShadowStrength;
uniform float projLightStrength;
uniform vec3 projShadowTint;
uniform int lit;
const int kMaxLights = 32;
const float kFresnelScale = 0.25;   // a rim of full intensity at grazing angles adds a quarter of the sky light
uniform int lightCount;
uniform vec4 lightPosition[kMaxLights];    // xyz; w = 0 directional, 1 point, 2 spot
uniform vec4 lightDirection[kMaxLights];   // the way the light travels; w = cosine of half the spot cone
uniform vec4 lightColor[kMaxLights];       // rgb times intensity; a = range
uniform vec3 ambient;
uniform int carPaint;          // 1: the car's ambient colour and the vertex colours tint and darken the paint
uniform vec3 ambientCar;
uniform vec2 fresnel;          // a paint's rim of sky light: its share facing the viewer, its intensity (0: none)
uniform samplerCube reflectionCube;
uniform int hasReflection;     // 1: glossy surfaces reflect reflectionCube instead of the sky's gradient
uniform float ditherFade;      // below 1: this share of the pixels, in a 4x4 ordered pattern, is drawn;
                               // negative: that share from the other end of the pattern
uniform int lightmapMode;      // 0 none, 1 one lightmap, 2 two blended by lerpLM
uniform sampler2D lightmapA;
uniform sampler2D lightmapB;
uniform float lerpLM;
uniform int shadowLight;       // index of the light whose shadow map is bound, -1 for none
uniform sampler2DShadow shadowMap;
uniform mat4 shadowMatrix;
uniform vec3 shadowParams;     // strength, depth bias (clip units), normal bias (metres)
uniform float shadowTexel;
uniform vec4 shadowColor;      // a > 0: shade takes this colour
uniform vec3 cameraPosition;
uniform int fogMode;           // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 fogColor;
uniform vec3 fogParams;        // start, end, density
out vec4 fragment;
// Where a world point falls in a projector's clip volume; inside < 0 when outside it. The look-ups take the
// full-size texture: beside the volume's border the screen-space slope of these coordinates jumps, and a mipmap
// chosen from it would draw the texture's mean colour along the border as a line.
vec3 ProjectorUv(mat4 projection, out float inside) {
    vec4 clip = projection * vec4(worldPosition, 1.0);
    inside = -1.0;
    if (clip.w <= 1e-5) return vec3(0.0);
    vec3 ndc = clip.xyz / clip.w;
    if (any(greaterThan(abs(ndc), vec3(1.0)))) return vec3(0.0);
    inside = 1.0;
    return ndc * 0.5 + 0.5;
}
// 1 lit, 0 in full shadow, from four bilinear look-ups half a texel apart (a soft 3x3 footprint); outside the
// covered square nothing shades.
float SunShadow(vec3 n) {
    if (shadowLight < 0 || shadowParams.x <= 0.0) return 1.0;
    vec4 clip = shadowMatrix * vec4(worldPosition + n * shadowParams.z, 1.0);
    vec3 at = clip.xyz / clip.w * 0.5 + 0.5;
    if (any(lessThan(at, vec3(0.0))) || any(greaterThan(at, vec3(1.0)))) return 1.0;
    float depth = at.z - shadowParams.y;
    float h = 0.5 * shadowTexel;
    float sum = texture(shadowMap, vec3(at.xy + vec2(-h, -h), depth)) + texture(shadowMap, vec3(at.xy + vec2(h, -h), depth)) +
                texture(shadowMap, vec3(at.xy + vec2(-h, h), depth)) + texture(shadowMap, vec3(at.xy + vec2(h, h), depth));
    return mix(1.0, sum * 0.25, shadowParams.x);
}
// What one of the view's lights brings to a surface of normal n: colour times facing times falloff.
vec3 LightFrom(int index, vec3 n) {
    vec4 where = lightPosition[index];
    vec4 along = lightDirection[index];
    vec4 colour = lightColor[index];
    if (where.w == 0.0) return colour.rgb * max(0.0, dot(n, -along.xyz));
    vec3 toLight = where.xyz - worldPosition;
    float distance = length(toLight);
    if (distance >= colour.a || distance < 1e-4) return vec3(0.0);
    vec3 l = toLight / distance;
    float falloff = 1.0 - distance / colour.a;
    falloff *= falloff;
    if (where.w == 2.0) falloff *= smoothstep(along.w, mix(along.w, 1.0, 0.2), dot(-l, along.xyz));
    return colour.rgb * max(0.0, dot(n, l)) * falloff;
}
// The direction the strongest picked light travels, for highlights.
vec3 MainDirection() {
    int first = int(lightsA.x);
    if (first < 0) return vec3(0.0, -1.0, 0.0);
    vec4 where = lightPosition[first];
    if (where.w == 0.0) return lightDirection[first].xyz;
    return normalize(worldPosition - where.xyz);
}
// Thin bright lines along the borders of a jittered cell grid over the object's own surface (the plane that
// faces its normal best, about nine cells a metre): broken glass that stays put on a moving car.
float Cracks() {
    vec3 a = abs(localNormal);
    vec2 uv = a.x >= a.y && a.x >= a.z ? localPosition.zy : (a.y >= a.z ? localPosition.xz : localPosition.xy);
    vec2 p = uv * 9.0;
    vec2 cell = floor(p);
    float nearest = 9.0, second = 9.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            vec2 c = cell + vec2(x, y);
            vec2 jitter = fract(sin(vec2(dot(c, vec2(127.1, 311.7)), dot(c, vec2(269.5, 183.3)))) * 43758.5453);
            float d = length(c + jitter - p);
            if (d < nearest) { second = nearest; nearest = d; } else if (d < second) { second = d; }
        }
    return 1.0 - smoothstep(0.03, 0.1, second - nearest);
}
// The 4x4 ordered-dither threshold of this pixel, in (0, 1).
float DitherThreshold() {
    const float pattern[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                        3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    return (pattern[cell.y * 4 + cell.x] + 0.5) / 16.0;
}
void main() {
    if (ditherFade < 1.0) {
        float threshold = DitherThreshold();
        if (ditherFade >= 0.0 ? threshold >= ditherFade : threshold < 1.0 + ditherFade) discard;
    }
    vec4 base = texture(mainTexture, texcoord) * tint;
    if (lit != 0 && dot(worldNormal, worldNormal) > 1e-6) {
        vec3 n = normalize(worldNormal);
        // A two-tone body turns towards its second colour where the surface faces away from the viewer.
        if (colorB.a > 0.0) {
            float facing = abs(dot(n, normalize(cameraPosition - worldPosition)));
            base.rgb = mix(base.rgb, colorB.rgb, colorB.a * pow(1.0 - facing, 2.0));
        }
        vec3 albedo = base.rgb;
        float metallic = clamp(surface.y, 0.0, 1.0);
        float sunShadow = receivesProjectors > 0.5 ? SunShadow(n) : 1.0;
        vec3 shade = shadowColor.a > 0.0 ? shadowColor.rgb : vec3(0.0);
        vec3 light = vec3(0.0);
        vec3 sunLight = vec3(0.0);
        for (int slot = 0; slot < 8; ++slot) {
            int index = int(slot < 4 ? lightsA[slot] : lightsB[slot - 4]);
            if (index < 0 || index >= lightCount) continue;
            if (lightmapMode != 0 && lightPosition[index].w == 0.0) continue;   // baked into the lightmap
            vec3 brought = LightFrom(index, n);
            if (index == shadowLight) sunLight += brought; else light += brought;
        }
        vec3 lighting;
        if (lightmapMode != 0) {
            // Baked light holds the sun and the sky; real-time shadow darkens it towards the shade colour.
            vec3 baked = texture(lightmapA, lightmapcoord).rgb;
            if (lightmapMode == 2) baked = mix(baked, texture(lightmapB, lightmapcoord).rgb, clamp(lerpLM, 0.0, 1.0));
            vec3 shaded = shadowColor.a > 0.0 ? baked * shade : baked * 0.45;
            lighting = mix(shaded, baked, sunShadow) + light;
        } else {
            vec3 sky = carPaint != 0 ? ambientCar : ambient;
            float sunStrength = max(sunLight.r, max(sunLight.g, sunLight.b));
            lighting = sky + light + sunLight * sunShadow + shade * sunStrength * (1.0 - sunShadow) * 0.5;
        }
        base.rgb = albedo * (1.0 - 0.5 * metallic) * lighting;
        vec3 lightColour = sunLight + light;
        vec3 mainDirection = MainDirection();
        // Up to the default glossiness of 0.5 a surface reads as matte; above it a highlight and a reflection
        // of the sky (a gradient from the ambient light) grow in, tinted by the albedo as metals are.
        float shine = smoothstep(0.5, 1.0, surface.x);
        if (shine > 0.0) {
            vec3 v = normalize(cameraPosition - worldPosition);
            vec3 h = normalize(v - mainDirection);
            float power = exp2(2.0 + 9.0 * shine);
            vec3 f0 = mix(vec3(0.04), albedo, metallic);
            float fresnel = pow(1.0 - max(0.0, dot(n, v)), 5.0);
            vec3 f = f0 + (vec3(1.0) - f0) * fresnel;
            float highlight = pow(max(0.0, dot(n, h)), power) * (power + 8.0) / 25.0;
            vec3 r = reflect(-v, n);
            vec3 ambientLight = carPaint != 0 ? ambientCar : ambient;
            vec3 sky = hasReflection != 0
                           ? texture(reflectionCube, r).rgb
                           : mix(ambientLight * 0.6, ambientLight * 2.5 + vec3(0.08), clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
            vec3 glint = lightColour * sunShadow * highlight * max(0.0, dot(n, -mainDirection));
            base.rgb += shine * f * (glint + sky);
        }
        if (fresnel.y > 0.0) {
            // The rim catches the sky's light, the more the more the surface turns away from the viewer.
            float facing = max(0.0, dot(n, normalize(cameraPosition - worldPosition)));
            float rim = mix(fresnel.x, 1.0, pow(1.0 - facing, 5.0));
            vec3 ambientLight = carPaint != 0 ? ambientCar : ambient;
            base.rgb += rim * fresnel.y * kFresnelScale * (ambientLight + vec3(0.05));
        }
        base.rgb *= surface.z;
        // Light beyond full scale would clip channel by channel and turn a saturated paint's hue (an orange to
        // yellow): brought down as a whole instead, it keeps its colour.
        float peak = max(base.r, max(base.g, base.b));
        if (peak > 1.0) base.rgb /= peak;
        if (receivesProjectors > 0.5) {
            float inside;
            vec3 at = ProjectorUv(projShadowMatrix, inside);
            if (inside > 0.0 && projShadowStrength > 0.0) {
                vec3 shade = textureLod(projShadowTexture, at.xy, 0.0).rgb;
                shade += projShadowTint * (vec3(1.0) - shade);
                base.rgb *= mix(vec3(1.0), shade, projShadowStrength);
            }
            at = ProjectorUv(projLightMatrix, inside);
            if (inside > 0.0 && projLightStrength > 0.0) {
                base.rgb += textureLod(projLightTexture, at.xy, 0.0).rgb * projLightStrength;
            }
        }
    }
    base.rgb *= brightness;
    if (surface.w > 0.0) {
        float crack = Cracks() * surface.w;
        base = mix(base, vec4(0.92, 0.95, 1.0, max(base.a, 0.85)), crack);
    }
    base.rgb += emission;
    if (fogMode != 0) {
        float distance = length(worldPosition - cameraPosition);
        float keep = 1.0;
        if (fogMode == 1) keep = (fogParams.y - distance) / max(1e-4, fogParams.y - fogParams.x);
        if (fogMode == 2) keep = exp(-fogParams.z * distance);
        if (fogMode == 3) keep = exp(-(fogParams.z * distance) * (fogParams.z * distance));
        base.rgb = mix(fogColor, base.rgb, clamp(keep, 0.0, 1.0));
    }
    fragment = base;
}
)";

// Depth from the sun for the shadow map: positions only.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 4) in mat4 instanceMatrix;
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * (instanceMatrix * vec4(position, 1.0));
}
)";

// Empty on purpose: the depth of each fragment is written without the shader's help, and the
// shadow framebuffer has no colour to receive.
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// The colour pass over the finished picture: a 1024 x 32 colour table (32 blue slices of 32 x 32, red across,
// row g holding green 1 - g / 31) under grading, and a soft fall-off towards the border under the vignette.
const char* kGradeFragment = R"(#version 330 core
in vec2 texcoord;
uniform sampler2D mainTexture;
uniform sampler2D lut;
uniform int grade;
uniform int vignette;
uniform float vigIntensity;
uniform float vigSurface;
uniform vec3 vigColor;
out vec4 fragment;
vec3 Graded(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    float blue = c.b * 31.0;
    float low = floor(blue), high = min(31.0, low + 1.0);
    vec2 inSlice = vec2(c.r * 31.0 + 0.5, (1.0 - c.g) * 31.0 + 0.5);
    vec3 a = texture(lut, vec2((low * 32.0 + inSlice.x) / 1024.0, inSlice.y / 32.0)).rgb;
    vec3 b = texture(lut, vec2((high * 32.0 + inSlice.x) / 1024.0, inSlice.y / 32.0)).rgb;
    return mix(a, b, blue - low);
}
void main() {
    vec4 c = texture(mainTexture, texcoord);
    if (grade != 0) c.rgb = Graded(c.rgb);
    if (vignette != 0) {
        // 1 / 16 at the centre, 0 on the border; the intensity lifts the middle to clear and the surface, an
        // exponent, sets how far in the fall-off reaches: a surface of 0 leaves the picture untouched.
        vec2 edges = texcoord * (1.0 - texcoord);
        float lifted = clamp(edges.x * edges.y * vigIntensity, 0.0, 1.0);
        float clear = vigSurface > 0.0 ? pow(lifted, vigSurface) : 1.0;
        c.rgb = mix(vigColor, c.rgb, clear);
    }
    fragment = vec4(c.rgb, 1.0);
}
)";

// The attribute locations do not follow the order in which AddQuad writes its floats: there the
// texture coordinates and colour come before the mask coordinates. The vertex array has to match
// each offset to its location. Items are flat at z = 0, so placement alone decides whether they
// lie on the screen or in a canvas's plane in the scene.
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 maskUv;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec3 shine;   // distance from the band's centre line (half widths), softness, brightness
uniform mat4 placement;        // item space (screen pixels, or a world canvas's plane) to clip space
out vec2 texcoord;
out vec2 maskcoord;
out vec4 tint;
out vec3 band;
void main() {
    texcoord = uv;
    maskcoord = maskUv;
    tint = color;
    band = shine;
    gl_Position = placement * vec4(position, 0.0, 1.0);
}
)";

// The mask scales only the opacity, and the shine only moves the colour towards white. With a
// softness of 0.4 the band is fully bright up to 0.6 half widths from its centre line and half
// bright at 0.8; a brightness of 0.5 then takes the colour a quarter of the way to white. A
// brightness of 0 leaves the colour alone, which is how quads without a shine pass through. The
// lower limit of 0.001 keeps the two edges of smoothstep apart, since its result is undefined when
// they meet.
const char* kOverlayFragment = R"(#version 330 core
in vec2 texcoord;
in vec2 maskcoord;
in vec4 tint;
in vec3 band;
uniform sampler2D mainTexture;
uniform sampler2D alphaMask;
out vec4 fragment;
void main() {
    fragment = texture(mainTexture, texcoord) * tint;
    fragment.a *= texture(alphaMask, maskcoord).a;
    float light = 1.0 - smoothstep(1.0 - max(band.y, 0.001), 1.0, abs(band.x));
    fragment.rgb = mix(fragment.rgb, vec3(1.0), light * band.z);
}
)";

// Two triangles over clip space from the vertex number alone: no buffers.
const char* kQuadVertex = R"(#version 330 core
out vec2 texcoord;
void main() {
    const vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
    vec2 corner = corners[gl_VertexID];
    texcoord = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Serves three jobs: a plain fill with color when useTexture is 0, a copy when blurStep is zero,
// and otherwise the even average of a 3 x 3 grid of taps. blurStep is added straight to
// coordinates that run from 0 to 1, so a step of one texel on a picture 512 wide is 1 / 512. color
// multiplies the result in each case, so white leaves a copy unchanged.
const char* kQuadFragment = R"(#version 330 core
in vec2 texcoord;
uniform vec4 color;
uniform sampler2D mainTexture;
uniform int useTexture;
uniform vec2 blurStep;   // texels between taps; zero for a plain copy
out vec4 fragment;
void main() {
    vec4 sampled = vec4(1.0);
    if (useTexture != 0) {
        if (blurStep == vec2(0.0)) {
            sampled = texture(mainTexture, texcoord);
        } else {
            sampled = vec4(0.0);
            for (int x = -1; x <= 1; ++x)
                for (int y = -1; y <= 1; ++y) sampled += texture(mainTexture, texcoord + vec2(x, y) * blurStep);
            sampled /= 9.0;
        }
    }
    fragment = sampled * color;
}
)";

// A triangle over the screen at the far plane; each pixel looks along its own view direction.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 inverseViewProjection;
out vec3 direction;
void main() {
    const vec2 corners[3] = vec2[3](vec2(-1, -1), vec2(3, -1), vec2(-1, 3));
    vec2 corner = corners[gl_VertexID];
    vec4 nearPoint = inverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = inverseViewProjection * vec4(corner, 1.0, 1.0);
    direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The direction is normalised for each pixel because its length varies across the triangle.
// Without cube maps the height alone picks the colour: straight up gives top, straight down gives
// bottom, and the horizon the even mix of both. With cube maps a blend of 0 skips the second
// look-up, values above 1 count as 1, and the result is opaque whatever the tint's alpha. The
// gradient passes on the alpha of its two colours.
const char* kSkyFragment = R"(#version 330 core
in vec3 direction;
uniform int cubeMode;
uniform samplerCube cube;
uniform samplerCube cubeB;
uniform float blend;   // 0 the first cube, 1 the second
uniform vec4 top;
uniform vec4 bottom;
uniform vec4 tint;   // cube maps: tint times exposure, already doubled as the cube-map shader does
out vec4 fragment;
void main() {
    vec3 d = normalize(direction);
    if (cubeMode != 0) {
        vec3 first = texture(cube, d).rgb;
        if (blend > 0.0) first = mix(first, texture(cubeB, d).rgb, min(blend, 1.0));
        fragment = vec4(first * tint.rgb, 1.0);
    } else {
        fragment = mix(bottom, top, clamp(d.y * 0.5 + 0.5, 0.0, 1.0));
    }
}
)";

// Lens-flare glows: camera-facing quads, brightest in the middle, added to the picture.
const char* kFlareVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
uniform mat4 viewProjection;
out vec2 texcoord;
out vec4 tint;
void main() {
    texcoord = uv;
    tint = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// The glow falls from the middle to zero at the inscribed circle, and the clamp keeps the quad's
// corners dark. Halfway out it is 0.5 squared, a quarter, times the tint's alpha. The colour comes
// out already multiplied by the glow, so it can be added to the picture without a further alpha
// factor.
const char* kFlareFragment = R"(#version 330 core
in vec2 texcoord;
in vec4 tint;
out vec4 fragment;
void main() {
    float glow = pow(max(0.0, 1.0 - length(texcoord * 2.0 - 1.0)), 2.0) * tint.a;
    fragment = vec4(tint.rgb * glow, glow);
}
)";

// Gives the shader's name, or 0 on failure with the compiler's log in error. On success error is
// not touched. The caller owns the shader and has to delete it.
GLuint Compile(GLenum stage, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so that the text below is a terminated string even when the
    // driver reports no log.
    std::vector<char> log(static_cast<std::size_t>(std::max(1, length)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string("a built-in shader did not compile: ") + log.data();
    // A failed shader is deleted here, so a return of 0 leaves the caller nothing to clean up.
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Deleting a program needs its context to be current, so a Program that was built has to be
// destroyed before the context goes away.
Program::~Program()
{
    if (handle) glDeleteProgram(handle);
}

// Compiles both stages, links them and keeps the program in handle. False means that error holds
// the reason. After a failed link handle still names the program, and the destructor deletes it;
// after a failed compile no program was created.
bool Program::Build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        // The vertex shader already exists at this point and would otherwise leak.
        glDeleteShader(vertex);
        return false;
    }
    handle = glCreateProgram();
    glAttachShader(handle, vertex);
    glAttachShader(handle, fragment);
    glLinkProgram(handle);
    // Once attached, a shader marked for deletion lives on until its program is deleted, so both
    // can be let go here whether or not the link works.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(handle, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    // Zeroed and passed with its size, so the text is always terminated; a log longer than 1023
    // characters is cut.
    char log[1024] = {};
    glGetProgramInfoLog(handle, sizeof log, nullptr, log);
    error = std::string("a built-in shader did not link: ") + log;
    return false;
}

// Needs a current context. It returns at the first program that fails, leaving the later ones
// unbuilt and their locations unset, so a false result means that none of the set should be drawn
// with.
bool Programs::Build(std::string& error)
{
    if (!scene.program.Build(kSceneVertex, kSceneFragment, error)) return false;
    const Program& s = scene.program;
    // Locations stay fixed once a program is linked, so one look-up here serves every later draw.
    // The strings must match the GLSL declarations letter for letter; the C++ compiler cannot
    // check them.
    scene.viewProjection = s.Location("viewProjection");
    scene.cameraPosition = s.Location("cameraPosition");
    scene.lit = s.Location("lit");
    scene.vertexColors = s.Location("vertexColors");
    scene.mainTexture = s.Location("mainTexture");
    scene.textureTransform = s.Location("textureTransform");
    scene.ambient = s.Location("ambient");
    scene.fogMode = s.Location("fogMode");
    scene.fogColor = s.Location("fogColor");
    // With linear fog from 50 to 150, a point 100 away keeps (150 - 100) / 100, half of its own
    // colour. The exponential modes read only the density.
    scene.fogParams = s.Location("fogParams");
    scene.projShadowTexture = s.Location("projShadowTexture");
    scene.projLightTexture = s.Location("projLightTexture");
    scene.projShadowMatrix = s.Location("projShadowMatrix");
    scene.projLightMatrix = s.Location("projLightMatrix");
    scene.projShadowStrength = s.Location("projShadowStrength");
    scene.projLightStrength = s.Location("projLightStrength");
    // Lifts the projected shadow towards white before it darkens: a shade of 0.2 with a tint of
    // 0.5 becomes 0.2 + 0.5 * 0.8 = 0.6, and a tint of 1 removes the shadow.
    scene.projShadowTint = s.Location("projShadowTint");
    scene.lightCount = s.Location("lightCount");
    // The bare name of an array gives the location of its first element; SetLightUniforms then
    // uploads as many elements as there are lights.
    scene.lightPosition = s.Location("lightPosition");
    scene.lightDirection = s.Location("lightDirection");
    scene.lightColor = s.Location("lightColor");
    scene.carPaint = s.Location("carPaint");
    // x is the rim's share when seen head on, y its intensity. With x = 0.1 and a facing of 0.5
    // the rim is 0.1 + 0.9 * 0.03125, about 0.13.
    scene.fresnel = s.Location("fresnel");
    scene.reflectionCube = s.Location("reflectionCube");
    scene.hasReflection = s.Location("hasReflection");
    // 0.25 draws the 4 of 16 pixels with the lowest thresholds, and -0.75 draws the other 12. Two
    // objects with such a pair of values fill the pattern without gap or overlap, so one can fade
    // into the other.
    scene.ditherFade = s.Location("ditherFade");
    scene.ambientCar = s.Location("ambientCar");
    // In either lightmap mode the scene shader skips directional lights, whose light the maps
    // already hold. The shadow map then darkens the baked light instead.
    scene.lightmapMode = s.Location("lightmapMode");
    scene.lightmapA = s.Location("lightmapA");
    scene.lightmapB = s.Location("lightmapB");
    scene.lerpLM = s.Location("lerpLM");
    scene.shadowLight = s.Location("shadowLight");
    scene.shadowMap = s.Location("shadowMap");
    scene.shadowMatrix = s.Location("shadowMatrix");
    scene.shadowParams = s.Location("shadowParams");
    scene.shadowTexel = s.Location("shadowTexel");
    scene.shadowColor = s.Location("shadowColor");

    if (!shadow.program.Build(kShadowVertex, kShadowFragment, error)) return false;
    shadow.viewProjection = shadow.program.Location("viewProjection");

    // Shares its vertex shader with the quad program. Both build their six corners from the vertex
    // number, so they read no attributes, though a core profile still wants a vertex array bound.
    if (!grade.program.Build(kQuadVertex, kGradeFragment, error)) return false;
    grade.mainTexture = grade.program.Location("mainTexture");
    // The table is read in two neighbouring blue slices and mixed between them: a blue of 0.5
    // falls at 15.5, halfway between slices 15 and 16.
    grade.lut = grade.program.Location("lut");
    grade.grade = grade.program.Location("grade");
    grade.vignette = grade.program.Location("vignette");
    // With an intensity of 8 the centre reaches 8 / 16 = 0.5, and a surface of 2 then keeps 0.5
    // squared, a quarter of the picture, against the vignette's colour. From an intensity of 16 on
    // the centre is fully clear.
    grade.vigIntensity = grade.program.Location("vigIntensity");
    grade.vigSurface = grade.program.Location("vigSurface");
    grade.vigColor = grade.program.Location("vigColor");

    if (!flare.program.Build(kFlareVertex, kFlareFragment, error)) return false;
    flare.viewProjection = flare.program.Location("viewProjection");

    if (!overlay.program.Build(kOverlayVertex, kOverlayFragment, error)) return false;
    overlay.placement = overlay.program.Location("placement");
    overlay.mainTexture = overlay.program.Location("mainTexture");
    overlay.alphaMask = overlay.program.Location("alphaMask");

    if (!quad.program.Build(kQuadVertex, kQuadFragment, error)) return false;
    quad.color = quad.program.Location("color");
    quad.mainTexture = quad.program.Location("mainTexture");
    quad.useTexture = quad.program.Location("useTexture");
    quad.blurStep = quad.program.Location("blurStep");

    // Three vertices cover the screen. They lie exactly at the far plane, so over a depth buffer
    // cleared to 1 the sky passes a less-or-equal test but not a strict less test.
    if (!sky.program.Build(kSkyVertex, kSkyFragment, error)) return false;
    sky.inverseViewProjection = sky.program.Location("inverseViewProjection");
    sky.cubeMode = sky.program.Location("cubeMode");
    sky.cube = sky.program.Location("cube");
    sky.cubeB = sky.program.Location("cubeB");
    sky.blend = sky.program.Location("blend");
    sky.top = sky.program.Location("top");
    sky.bottom = sky.program.Location("bottom");
    sky.tint = sky.program.Location("tint");
    return true;
}

// Goes by the start of the name alone and minds upper and lower case: "Unlit/Texture" is unlit,
// while "Mobile/Unlit/Texture" counts as lit. A name that matches none of the prefixes, an empty
// one included, is lit.
bool IsLitShader(std::string_view name)
{
    for (std::string_view unlit : {"Unlit/", "Sprites/", "UI/", "Particles/", "Skybox/", "Hidden/", "GUI/"}) {
        // substr stops at the end of a shorter name, which then simply fails to match.
        if (name.substr(0, unlit.size()) == unlit) return false;
    }
    return true;
}

// Looks for the word anywhere in the name, with a capital B: "Hidden/FastBlur" matches and
// "Custom/blur" does not. A name can be both unlit and a blur, since the two tests do not know of
// each other.
bool IsBlurShader(std::string_view name)
{
    return name.find("Blur") != std::string_view::npos;
}

}  // namespace gl
