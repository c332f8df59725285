// A page that turns over from its upper right corner to show a second picture, `_Tex2`, beneath. `_FlipValue` 1 shows
// the page whole and 0 the picture beneath; between them the fold runs diagonally with a shadow along it. Draw calls
// find the clipped variants by these names.
#shader "Wistmere/Transparent Flip"
#shader "Hidden/Wistmere/Transparent Flip 1" CLIP_LEVELS=1
#shader "Hidden/Wistmere/Transparent Flip 2" CLIP_LEVELS=2
#shader "Hidden/Wistmere/Transparent Flip 3" CLIP_LEVELS=3
#shader "Hidden/Wistmere/Transparent Flip 4" CLIP_LEVELS=4
#shader "Hidden/Wistmere/Transparent Flip (TextureClip)" CLIP_LEVELS=1 CLIP_TEXTURE
#shader "Hidden/Wistmere/Transparent Flip (TextureClip) 1" CLIP_LEVELS=2 CLIP_TEXTURE
#shader "Hidden/Wistmere/Transparent Flip (TextureClip) 2" CLIP_LEVELS=3 CLIP_TEXTURE
#shader "Hidden/Wistmere/Transparent Flip (TextureClip) 3" CLIP_LEVELS=4 CLIP_TEXTURE
#default _FlipValue 1
uniform sampler2D _Tex2;
uniform float _FlipValue;
#fragment
void main() {
    // 0 at the lower left corner, 1 at the upper right.
    float along = (v_uv.x + v_uv.y) * 0.5;
    float fold = _FlipValue - along;
    vec4 page = texture(_MainTex, v_uv) * v_color * _Color;
    vec4 beneath = texture(_Tex2, v_uv) * vec4(1.0, 1.0, 1.0, v_color.a * _Color.a);
    // The turned part darkens toward the fold, where the page casts its shadow.
    float shadow = 1.0 - 0.5 * clamp(1.0 - abs(fold) * 12.0, 0.0, 1.0);
    o_color = fold >= 0.0 ? page : vec4(beneath.rgb * shadow, beneath.a);
    o_color.a *= ClipAlpha();
}
