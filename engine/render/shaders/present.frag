#version 330 core
// The finished frame in one pass over its pixels: the scene, its edges
// softened when FILTERED, with the UI layer over it when OVERLAY.
//
// The filter: where a pixel stands out from its four neighbours, it takes
// some of the neighbour across the edge, the more the further it stands out
// from their average. Flat areas and fine detail of low contrast stay as
// they are.
uniform sampler2D uScene;
uniform sampler2D uOverlay;  // premultiplied by its alpha
out vec4 fragColor;

#ifdef FILTERED
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec3 filtered(ivec2 p) {
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 c = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
    vec3 s = texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(uScene, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
    vec3 w = texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lc = luma(c), ln = luma(n), ls = luma(s), le = luma(e), lw = luma(w);
    float lo = min(lc, min(min(ln, ls), min(le, lw)));
    float hi = max(lc, max(max(ln, ls), max(le, lw)));
    float range = hi - lo;
    // Rows that differ make an edge along them: blend across it, towards the side that differs most.
    bool alongRows = abs(ln + ls - 2.0 * lc) >= abs(le + lw - 2.0 * lc);
    vec3 a = alongRows ? n : e, b = alongRows ? s : w;
    float la = alongRows ? ln : le, lb = alongRows ? ls : lw;
    vec3 across = abs(la - lc) >= abs(lb - lc) ? a : b;
    float standsOut = clamp(abs((ln + ls + le + lw) * 0.25 - lc) / max(range, 1e-4), 0.0, 1.0);
    float amount = range < max(0.04, hi * 0.12) ? 0.0 : smoothstep(0.0, 1.0, standsOut) * 0.5;
    return mix(c, across, amount);
}
#endif

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
#ifdef FILTERED
    vec3 color = filtered(p);
#else
    vec3 color = texelFetch(uScene, p, 0).rgb;
#endif
#ifdef OVERLAY
    vec4 over = texelFetch(uOverlay, p, 0);
    color = over.rgb + color * (1.0 - over.a);
#endif
    fragColor = vec4(color, 1.0);
}
