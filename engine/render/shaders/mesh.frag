#version 330 core
// Colours arrive gamma-encoded (vertex colours) or already linear (uniforms,
// sRGB textures); light is summed in linear space and encoded on the way out.
const int kMaxPointLights = 8;  // the same as Lighting::kMaxPointLights

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform vec3 uCameraPosition;
uniform bool uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointLightCount;
uniform vec4 uPointLightPositionRange[kMaxPointLights];
uniform vec3 uPointLightColor[kMaxPointLights];
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
uniform float uShadowStrength;
uniform vec3 uShadowFade;  // fade from distance x to y; z: the map's texel in metres

out vec4 fragColor;

// How much of the sun reaches this point: four filtered look-ups round it
// in the shadow map (each one blends 2 x 2 texels), from a little off the
// surface so that it doesn't shade itself.
float sunlight(vec3 n) {
    float distance = length(vWorldPosition - uCameraPosition);
    float fade = clamp((distance - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 1e-4), 0.0, 1.0);
    if (fade >= 1.0) return 1.0;
    vec4 p = uLightViewProjection * vec4(vWorldPosition + n * uShadowFade.z * 1.5, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2(float(i & 1), float(i >> 1)) * 2.0 - 1.0;
        lit += texture(uShadowMap, vec3(c.xy + offset * texel, c.z - 0.0015));
    }
    return mix(mix(1.0, lit * 0.25, uShadowStrength), 1.0, fade);
}

void main() {
    vec4 base = uColor * texture(uTexture, vUv) * vColor;
    vec3 color = base.rgb;
    if (uLit) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        if (uHasSun) {
            // Slightly wrapped diffuse: faces turned a little away stay soft, not black.
            float facing = dot(n, -uSunDirection);
            float direct = clamp((facing + 0.2) / 1.2, 0.0, 1.0);
            if (uShadows && direct > 0.0) direct *= sunlight(n);
            light += uSunColor * direct;
        }
        for (int i = 0; i < uPointLightCount; ++i) {
            vec3 toLight = uPointLightPositionRange[i].xyz - vWorldPosition;
            float distance = length(toLight);
            float falloff = clamp(1.0 - distance / uPointLightPositionRange[i].w, 0.0, 1.0);
            float facing = max(dot(n, toLight / max(distance, 1e-4)), 0.0);
            light += uPointLightColor[i] * falloff * falloff * facing;
        }
        color *= light;
    }
    if (uFog) {
        float distance = length(vWorldPosition - uCameraPosition);
        float amount = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(color, uFogColor, amount);
    }
    fragColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
