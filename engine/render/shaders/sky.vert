#version 330 core
// One triangle over the whole viewport; each pixel looks up its view direction.
// It lies on the far plane, so it is drawn after everything opaque and only
// shades the pixels that nothing covers; and it is cut off at the horizon,
// below which the sky is the horizon's colour all over, as the pass cleared it.
// The direction is linear across the screen, so the cut is exact.
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_ClipDistance[0] = vDirection.y;
    gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
