// A separable blur in three passes over a reduced copy: 0 reduces, 1 blurs up and down, 2 blurs across.
// _Parameter.x is the spread in texels of the buffer that a pass reads; seven taps are weighted like a bell.
#shader "Hidden/FastBlur"
#blend off
#default _Parameter 1 -1 0 0
uniform vec4 _Parameter;

#fragment
void main() {
    vec2 corner = 0.5 / vec2(textureSize(_MainTex, 0));
    o_color = 0.25 * (texture(_MainTex, v_uv + corner) + texture(_MainTex, v_uv - corner) +
                      texture(_MainTex, v_uv + vec2(corner.x, -corner.y)) +
                      texture(_MainTex, v_uv + vec2(-corner.x, corner.y)));
}

#fragment
vec4 Along(vec2 axis) {
    const float weights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 step = axis / vec2(textureSize(_MainTex, 0)) * _Parameter.x;
    vec4 sum = texture(_MainTex, v_uv) * weights[0];
    for (int i = 1; i < 4; ++i) {
        sum += texture(_MainTex, v_uv + step * float(i)) * weights[i];
        sum += texture(_MainTex, v_uv - step * float(i)) * weights[i];
    }
    return sum;
}
void main() { o_color = Along(vec2(0.0, 1.0)); }

#fragment
vec4 Along(vec2 axis) {
    const float weights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 step = axis / vec2(textureSize(_MainTex, 0)) * _Parameter.x;
    vec4 sum = texture(_MainTex, v_uv) * weights[0];
    for (int i = 1; i < 4; ++i) {
        sum += texture(_MainTex, v_uv + step * float(i)) * weights[i];
        sum += texture(_MainTex, v_uv - step * float(i)) * weights[i];
    }
    return sum;
}
void main() { o_color = Along(vec2(1.0, 0.0)); }
