#version 330 core
// Surfaces are flat-faced, so what the sun and the ambient give a face is the
// same all over it and is worked out here, per corner, with the colour and
// the fog. A software renderer pays for every value handed from corners to
// pixels and for every operation of every pixel, so each variant hands over
// only what its pixels use: without a texture or point lights the corners
// hand over the finished, gamma-encoded colours in the sun and in the shade,
// and a pixel only blends the two by its shadow; otherwise they hand over
// linear light (what shows in shade and what the sun adds), which the pixels
// light, texture and encode. Vertex colours arrive linear.
#if defined(TEXTURED) || POINT_LIGHTS > 0
#define LINEAR_PIXELS
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;  // per instance

uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
uniform vec4 uColor;        // linear
uniform vec3 uCameraPosition;
uniform bool uLit;
uniform bool uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform mat4 uLightViewProjection;
uniform vec3 uShadowFade;  // fade from distance x to y; z: the map's texel in metres
uniform float uShadowStrength;

#ifdef LINEAR_PIXELS
out vec3 vShade;  // the colour in shade: ambient light, and with no texture the fog
out vec3 vSun;    // what the sun's direct light adds before its shadow
out float vAlpha;
#else
out vec4 vSunlit;  // encoded, with the alpha
#ifdef SHADOWED
out vec3 vShaded;  // encoded, as the shadow leaves it
#endif
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vFog;  // the fog's part, added after the texture
#endif
#if POINT_LIGHTS > 0
out vec3 vWorldPosition;
out vec3 vNormal;  // turned towards the camera
out vec3 vBase;    // the colour left by the fog, for the point lights to light
#endif
#ifdef SHADOWED
out vec4 vShadow;  // xyz: the point in the shadow map, w: how far the shadow has faded
#endif

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The cofactors turn normals as the inverse transpose does, up to scale and the mirror's sign.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactor * aNormal) * sign(dot(m[0], cofactor[0]));
    float distance = length(world.xyz - uCameraPosition);
    // A flat face sees the camera from one side all over: light that side.
    if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;

    vec3 ambient = vec3(1.0);
    vec3 sun = vec3(0.0);
    if (uLit) {
        ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        // Slightly wrapped diffuse: faces turned a little away stay soft, not black.
        if (uHasSun) sun = uSunColor * clamp((dot(n, -uSunDirection) + 0.2) / 1.2, 0.0, 1.0);
    }
    float fog = uFog ? clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0) : 0.0;
    vec4 base = uColor * aColor;
    vec3 kept = base.rgb * (1.0 - fog);
    vec3 shade = kept * ambient;
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vFog = uFogColor * fog;
#else
    shade += uFogColor * fog;
#endif
#ifdef LINEAR_PIXELS
    vShade = shade;
    vSun = kept * sun;
    vAlpha = base.a;
#else
    vSunlit = vec4(pow(clamp(shade + kept * sun, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
#ifdef SHADOWED
    vShaded = pow(clamp(shade + kept * sun * (1.0 - uShadowStrength), 0.0, 1.0), vec3(1.0 / 2.2));
#endif
#endif
#if POINT_LIGHTS > 0
    vWorldPosition = world.xyz;
    vNormal = n;
    vBase = kept;
#endif
#ifdef SHADOWED
    // From a little off the surface, so that it doesn't shade itself.
    vec4 p = uLightViewProjection * vec4(world.xyz + n * uShadowFade.z * 1.5, 1.0);
    vShadow.xyz = p.xyz / p.w * 0.5 + 0.5;
    vShadow.w = clamp((distance - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 1e-4), 0.0, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
