#version 330 core
// Variants: TEXTURED samples the material's texture; SHADOWED looks the sun
// up in its shadow map; POINT_LIGHTS is how many point lights reach what is
// drawn. The count is built in, not a uniform: on a software renderer a loop
// bounded at run time cost every pixel as much as the most lights it could
// take. Light is summed in linear space and encoded on the way out.

in vec3 vShade;
in vec3 vSun;
in float vAlpha;
#ifdef TEXTURED
in vec2 vUv;
in vec3 vFog;
uniform sampler2D uTexture;
#endif
#if POINT_LIGHTS > 0
in vec3 vWorldPosition;
in vec3 vNormal;
in vec3 vBase;
uniform vec4 uPointLightPositionRange[POINT_LIGHTS];  // w: 1 / range
uniform vec3 uPointLightColor[POINT_LIGHTS];
#endif
#ifdef SHADOWED
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif

out vec4 fragColor;

// How much of the sun reaches this point: one filtered look-up, which blends
// the 2 x 2 texels round it.
float sunlight() {
#ifdef SHADOWED
    vec3 c = vShadow.xyz;
    if (vShadow.w >= 1.0 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, vec3(c.xy, c.z - 0.0015));
    return mix(mix(1.0, lit, uShadowStrength), 1.0, vShadow.w);
#else
    return 1.0;
#endif
}

void main() {
    vec3 color = vShade + vSun * sunlight();
#if POINT_LIGHTS > 0
    vec3 points = vec3(0.0);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointLightPositionRange[i].xyz - vWorldPosition;
        float squared = dot(toLight, toLight);
        float inverse = inversesqrt(max(squared, 1e-8));  // one root a light for both the falloff and the facing
        float falloff = clamp(1.0 - squared * inverse * uPointLightPositionRange[i].w, 0.0, 1.0);
        float facing = max(dot(vNormal, toLight) * inverse, 0.0);
        points += uPointLightColor[i] * (falloff * falloff * facing);
    }
    color += vBase * points;
#endif
    float alpha = vAlpha;
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    color = color * t.rgb + vFog;
    alpha *= t.a;
#endif
    fragColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), alpha);
}
