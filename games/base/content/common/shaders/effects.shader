// Effects that draw through renderers of their own, such as particles and meshes, among the widgets of a screen.
// A numbered variant is clipped by as many panels: the program that clips them sets the ranges of those levels and
// the matrix that brings the mesh into the space in which the ranges are given.
#shader "Tarsk/Effect Additive"
#shader "Tarsk/Effect Additive 1" CLIP_LEVELS=1
#shader "Tarsk/Effect Additive 2" CLIP_LEVELS=2
#shader "Tarsk/Effect Additive 3" CLIP_LEVELS=3
#shader "Tarsk/Effect Additive 4" CLIP_LEVELS=4
#blend additive
#fragment
void main() {
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
    // Added light fades with the clip as its colour, since the blend ignores alpha.
    o_color = vec4(color.rgb * color.a * ClipAlpha(), 1.0);
}
