#version 330 core
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float up = clamp(normalize(vDirection).y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, sqrt(up));
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
