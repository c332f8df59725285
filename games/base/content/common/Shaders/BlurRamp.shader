// A picture blurred by _blurSizeXY: 0 is sharp, 0.5 spreads nine taps over a twentieth of the picture.
#shader "Custom/BlurRamp"
#default _blurSizeXY 0
uniform float _blurSizeXY;

#fragment
void main() {
    vec2 spread = vec2(_blurSizeXY * 0.1);
    vec4 sum = vec4(0.0);
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) sum += texture(_MainTex, v_uv + spread * vec2(float(x), float(y)));
    }
    o_color = sum / 9.0 * v_color * _Color;
}
