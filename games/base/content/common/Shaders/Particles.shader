// Particles that add their light to what is behind them. A numbered variant is clipped by as many panels, for
// particles shown among the widgets of a screen.
#shader "Particles/Additive"
#shader "Particles/Additive 1" CLIP_LEVELS=1
#shader "Particles/Additive 2" CLIP_LEVELS=2
#shader "Particles/Additive 3" CLIP_LEVELS=3
#shader "Particles/Additive 4" CLIP_LEVELS=4
#blend additive

#fragment
void main() {
    o_color = texture(_MainTex, v_uv) * v_color * _Color;
    o_color.a *= ClipAlpha();
}
