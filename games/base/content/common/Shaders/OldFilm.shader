// An old film: the picture in one tint of its brightness, darker towards the edges, with scratches and dust.
// Textures that are not set are white, which leaves their part out.
#shader "Hidden/OldFilm"
#blend off
#default _SepiaColor 1 1 1 1
#default _VignetteAmount 1
#default _EffectAmount 1
uniform vec4 _SepiaColor;
uniform float _VignetteAmount;
uniform float _EffectAmount;
uniform sampler2D _VignetteTex;
uniform sampler2D _ScratchesTex;
uniform float _ScratchesXSpeed;
uniform float _ScratchesYSpeed;
uniform sampler2D _DustTex;
uniform float _DustXSpeed;
uniform float _DustYSpeed;
uniform float _RandomValue;

#fragment
void main() {
    vec4 picture = texture(_MainTex, v_uv);
    float brightness = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
    vec4 film = vec4(vec3(brightness) * _SepiaColor.rgb, 1.0);

    vec4 vignette = texture(_VignetteTex, v_uv);
    film.rgb *= mix(vec3(1.0), vignette.rgb, _VignetteAmount);

    vec2 drift = vec2(_ScratchesXSpeed, _ScratchesYSpeed) * _Time;
    film.rgb *= texture(_ScratchesTex, v_uv + drift).rgb;
    vec2 jitter = vec2(_DustXSpeed, _DustYSpeed) * _RandomValue;
    film.rgb *= texture(_DustTex, v_uv + jitter).rgb;

    o_color = vec4(mix(picture.rgb, film.rgb, _EffectAmount), 1.0);
}
