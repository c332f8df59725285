// The blended kind of effect, clipped in the same levels.
#shader "Tarsk/Effect Blended"
#shader "Tarsk/Effect Blended 1" CLIP_LEVELS=1
#shader "Tarsk/Effect Blended 2" CLIP_LEVELS=2
#shader "Tarsk/Effect Blended 3" CLIP_LEVELS=3
#shader "Tarsk/Effect Blended 4" CLIP_LEVELS=4
#fragment
void main() {
    o_color = texture(_MainTex, v_uv) * v_color * _Color;
    o_color.a *= ClipAlpha();
}
