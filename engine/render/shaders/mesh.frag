#version 330 core
// Variants: TEXTURED samples the material's texture; SHADOWED looks the sun
// up in its shadow map; POINT_LIGHTS is how many point lights reach what is
// drawn. The count is built in, not a uniform: on a software renderer a loop
// bounded at run time cost every pixel as much as the most lights it could
// take. With a texture or point lights, light is summed in linear space and
// encoded on the way out; without, the corners have encoded it already.
#if defined(TEXTURED) || POINT_LIGHTS > 0
#define LINEAR_PIXELS
#endif

#ifdef LINEAR_PIXELS
in vec3 vShade;
in vec3 vSun;
in float vAlpha;
#else
in vec4 vSunlit;
#ifdef SHADOWED
in vec3 vShaded;
#endif
#endif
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
#endif
uniform float uShadowStrength;

out vec4 fragColor;

// How far this point is in the sun, from 0 in the shadow's full strength to
// 1: one filtered look-up, which blends the 2 x 2 texels round it.
float inSun() {
#ifdef SHADOWED
    vec3 c = vShadow.xyz;
    if (vShadow.w >= 1.0 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, vec3(c.xy, c.z - 0.0015));
    return mix(lit, 1.0, vShadow.w);
#else
    return 1.0;
#endif
}

void main() {
#ifdef LINEAR_PIXELS
    vec3 color = vShade + vSun * (1.0 - uShadowStrength * (1.0 - inSun()));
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
#elif defined(SHADOWED)
    fragColor = vec4(mix(vShaded, vSunlit.rgb, inSun()), vSunlit.a);
#else
    fragColor = vSunlit;
#endif
}
