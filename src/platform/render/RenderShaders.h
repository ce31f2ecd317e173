// GLSL 3.30 sources of the forward renderer.
#pragma once

namespace gn::shaders {

// Shader sources for lit meshes, depth-only drawing, the sky and sprites, each a complete program
// stage. Meshes are instanced: locations 0 to 2 come from the mesh, 3 to 8 from the instance, and
// the w of iEmission carries the receive-shadows flag that LitFragment tests. Names and locations
// are a contract with the code that fills them. In this stage a scale of 2 along x divides that
// normal component by 4 and multiplies it by 2, giving the needed 1/2; the floor of 1e-8 guards
// against a zero scale.
inline constexpr const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadowPosition;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of rotation * scale without a matrix inverse.
    vec3 squared = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(squared, vec3(1e-8)));
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vEmission = iEmission;
    vShadowPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Fog returns 1 for clear and 0 for full fog; its modes match the FogMode values, and any other
// number means no fog. Linear fog from 40 to 160 gives 0.5 at distance 100. Lit leaves points
// outside the map unshadowed and uses a larger bias at grazing angles, where a surface would
// otherwise shade itself. Shadows fade over the last fifth of their distance: for 45 that is 36 to
// 45, so full shade of strength 0.75 leaves 0.625 of the sun at 40.5. Point lights fall to a
// quarter at half range, and uPointCount must not exceed 16.
inline constexpr const char* LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadowPosition;
out vec4 fragColor;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uShadows;
uniform int uSoftShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowDistance;
uniform sampler2DShadow uShadowMap;
uniform int uPointCount;
uniform vec4 uPointPosition[16];
uniform vec4 uPointColor[16];
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParameters;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uUnlit;

float Fog(float distance) {
    if (uFogMode == 1) return clamp((uFogParameters.y - distance) / max(uFogParameters.y - uFogParameters.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParameters.z * distance);
    if (uFogMode == 3) { float d = uFogParameters.z * distance; return exp(-d * d); }
    return 1.0;
}

float Lit(vec3 normal) {
    if (uShadows == 0 || vEmission.w < 0.5) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float facing = clamp(dot(normal, uSunDirection), 0.0, 1.0);
    float bias = mix(0.0030, 0.0008, facing);
    float sum = 0.0;
    if (uSoftShadows != 0) {
        // Four bilinear comparisons a texel and a half apart give a smooth edge; where
        // two opposite corners agree the spot is wholly lit or shaded and that is enough.
        vec2 d = vec2(0.75 * uShadowTexel);
        float a = texture(uShadowMap, vec3(p.xy - d, p.z - bias));
        float b = texture(uShadowMap, vec3(p.xy + d, p.z - bias));
        if (abs(a - b) < 0.001 && (a < 0.001 || a > 0.999)) {
            sum = a;
        } else {
            sum = a + b + texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z - bias)) +
                  texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z - bias));
            sum *= 0.25;
        }
    } else {
        sum = texture(uShadowMap, vec3(p.xy, p.z - bias));
    }
    float fade = clamp((distance(vWorld, uCameraPosition) - uShadowDistance * 0.8) / (uShadowDistance * 0.2), 0.0, 1.0);
    return 1.0 - uShadowStrength * (1.0 - sum) * (1.0 - fade);
}

void main() {
    vec4 base = vColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 color;
    if (uUnlit != 0) {
        color = base.rgb + vEmission.rgb;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float sun = max(dot(n, uSunDirection), 0.0);
        if (sun > 0.0) light += uSunColor * sun * Lit(n);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPosition[i].xyz - vWorld;
            float d = length(toLight);
            float range = uPointPosition[i].w;
            if (d >= range) continue;
            float fall = 1.0 - d / range;
            float facing = max(dot(n, toLight / max(d, 1e-4)), 0.0);
            light += uPointColor[i].rgb * facing * fall * fall;
        }
        color = base.rgb * light + vEmission.rgb;
    }
    color = mix(uFogColor, color, Fog(distance(vWorld, uCameraPosition)));
    fragColor = vec4(color, base.a);
}
)";

// The matrix columns keep locations 3 to 6 as in LitVertex, so one vertex layout can feed both
// stages. The matrix in uViewProjection alone decides whose view the depth is taken from.
inline constexpr const char* DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// No colour output is needed, since the rasteriser supplies the depth by itself.
inline constexpr const char* DepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle made from gl_VertexID, so no vertex buffer is read and the draw must cover vertices
// 0 to 2. Its corners reach 3 so that it covers the whole -1 to 1 square without a diagonal seam.
// Depth lands exactly on the far plane, where a strict "less" depth test would reject it against a
// buffer cleared to 1.
inline constexpr const char* SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corners[3] = vec2[](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vNdc = corners[gl_VertexID];
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Finds each pixel's view direction by taking its far-plane point back to world space, so the
// inverse must belong to the same camera as uCameraPosition. The ground colour is reached in full
// at dir.y = -0.25. The sun is a tight disc (power 600) plus a wide glow (power 12). Fog goes on
// last: at or below the horizon it replaces everything, sun glow included, at dir.y 0.09 it covers
// half, and above 0.18 none.
inline constexpr const char* SkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uFog;
uniform vec3 uFogColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 color;
    if (dir.y >= 0.0) color = mix(uHorizon, uTop, pow(dir.y, 0.55));
    else color = mix(uHorizon, uGround, pow(min(-dir.y * 4.0, 1.0), 0.7));
    float toSun = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (pow(toSun, 600.0) * 0.9 + pow(toSun, 12.0) * 0.12);
    // With fog the far ground and the low sky meet in the fog colour, hiding the edge.
    if (uFog != 0) color = mix(uFogColor, color, smoothstep(0.0, 0.18, dir.y));
    fragColor = vec4(color, 1.0);
}
)";

// Positions arrive already in world space, so there is no model matrix. Colour is interpolated
// between corners, which is what makes a line's colours blend along its length.
inline constexpr const char* SpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog repeats the function in LitFragment, as each source stands alone; change both together or
// sprites and meshes at the same distance will fade differently. Pixels with alpha below 0.004,
// about one step in 255, are dropped as invisible. Fog changes only the colour and leaves alpha as
// it was. Mixing additive light towards the fog colour would add that colour to the image, hence
// the separate branch.
inline constexpr const char* SpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParameters;
uniform int uAdditive;
float Fog(float distance) {
    if (uFogMode == 1) return clamp((uFogParameters.y - distance) / max(uFogParameters.y - uFogParameters.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParameters.z * distance);
    if (uFogMode == 3) { float d = uFogParameters.z * distance; return exp(-d * d); }
    return 1.0;
}
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a < 0.004) discard;
    float f = Fog(distance(vWorld, uCameraPosition));
    // Additive light fades to nothing in fog; blended sprites fade to the fog colour.
    if (uAdditive != 0) c.rgb *= f;
    else c.rgb = mix(uFogColor, c.rgb, f);
    fragColor = c;
}
)";

}  // namespace gn::shaders
